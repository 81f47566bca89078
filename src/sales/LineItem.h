#pragma once

#include "foundation/data/Records.h"
#include "foundation/windows/Window.h"
#include "sales/DocumentLine.h"

class QComboBox;

namespace vm::sales {

/// The dialog in which one line of a document, or a material of a service request, is edited. It writes nothing.
class LineItem : public Window {
public:
    struct FormArgs {
        EditMode mode = EditMode::New;
        /// The table whose line it is, such as "Sales Orders Detail" or "Request Materials".
        QString sourceTable;
        /// The nine texts of the line, of which a new line has only the first two.
        RecordValues line;
        /// Takes the line as saved, and says whether it was; one that it refuses stays in the dialog as typed.
        std::function<bool(const RecordValues&)> accepts;
    };

    /// The line's nine texts; none when the dialog was closed without saving.
    static std::optional<RecordValues> EditLine(const FormArgs& args);

private:
    explicit LineItem(const FormArgs& args);
    void FillLineFromProduct();
    void RecalculateLineValue();
    /// The line of the boxes, with `number` in the box at `position`.
    DocumentLine LineWith(int position, double number) const;
    /// What money cannot hold of the line with that number in the box at `position`; empty when it holds it all.
    QString Beyond(int position, double number) const;
    void Save();

    FormArgs m_args;
    /// The line as it stood when its value was last worked out.
    RecordValues m_fitting;
    std::optional<RecordValues> m_result;
};

}
