#pragma once

#include "foundation/windows/Window.h"

class QComboBox;
class QLineEdit;

namespace vm::inline richtext {
class RichTextBox;
}

namespace vm::inline widgets {
class ChoiceBox;
}

namespace vm::messaging {

/// One inbox message: read it, open its files, answer it, hand it to another user, or file it under the account.
class Message final : public Window {
public:
    Message();

    /// Shows that message in place of the one shown; a message that cannot be read leaves the window as it is.
    void ShowMessageDetails(qint64 number);
    qint64 MessageNumber() const { return m_number; }

private:
    void PickAccount();
    void Reassign();
    void Respond();
    void FileUnderAccount();
    void Closing() override;

    qint64 m_number = 0;
    Moment m_received;
    QString m_sentVia;
    bool m_marksRead = true;
    /// Attachment rows that name a path, which the message is filed without.
    QStringList m_leftOut;
    QLineEdit* m_toName;
    QLineEdit* m_toAddress;
    QLineEdit* m_userId;
    ChoiceBox* m_contact;
    QLineEdit* m_customer;
    QLineEdit* m_fromAddress;
    QLineEdit* m_subject;
    RichTextBox* m_body;
    QComboBox* m_attachments;
};

}
