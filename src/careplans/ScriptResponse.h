#pragma once

#include "foundation/windows/Window.h"

class QComboBox;

namespace vm::careplans {

struct Response {
    QString text;
    /// The number of the item that follows this response; empty for the next in order.
    QString branch;
};

/// One response of a script item and the item that it leads to.
class ScriptResponse final : public Window {
public:
    struct FormArgs {
        QString scriptName;
        QString branchId;
        QString prompt;
        QString responseType;
        QStringList offeredResponses;
        QStringList offeredBranches;
        Response response;
    };

    /// None when the dialog was closed, or left without a response. Tabs are kept out of both texts.
    static std::optional<Response> Ask(const FormArgs& args);

private:
    explicit ScriptResponse(const FormArgs& args);

    QComboBox* m_response;
    QComboBox* m_branch;
};

}
