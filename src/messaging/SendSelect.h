#pragma once

#include "foundation/windows/Window.h"
#include "messaging/Posting.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vm::inline widgets {
class ChoiceBox;
}

namespace vm::messaging {

/// Where one letter, with documents and a file, goes to one contact: the printer, another user, the outside gateway
/// or the desktop's mail program.
class SendSelect final : public Window {
public:
    struct FormArgs {
        QString customerName;
        QString contactName;
        QString subject;
        /// A reply's text, which the window holds as a custom letter.
        std::optional<QString> customLetter;
    };

    explicit SendSelect(const FormArgs& args = {});
    /// Shows the window modally; it exists once.
    static void Open(const FormArgs& args);

    /// Takes the e-mail address and fax number of the contact in the two boxes.
    void LoadContactNumbers();

private:
    QWidget* LettersPanel();
    QWidget* DocumentsPanel();
    void LoadLetterTree(QTreeWidget& tree, const QString& table, int categoryPosition);
    void ChooseLetter(QTreeWidgetItem* item);
    void EditLetter(QTreeWidgetItem* item);
    void NewCustomLetter();
    void ToggleDocument(QTreeWidgetItem* item);
    void Browse();
    void PickAccount();
    void ChooseChannel();
    void ShowChannelAddress();
    void ShowOutbox();
    void ShowCustomLetter(const QString& letter);

    Channel CurrentChannel() const;
    QString TickedLetter() const;
    QStringList TickedDocuments() const;
    QString GetDocumentPath(const QString& description) const;

    void Send();
    bool PrintSelection(const QString& letter);
    bool PrintLetter(const QString& merged);
    /// Whether a letter that still holds fields that no record filled may go as it stands; asks the user.
    bool MayGoUnfilled(const QString& merged);
    bool SendByMailProgram(Channel channel, const OutgoingMessage& message);
    QString MergedLetter() const;

    QTreeWidget* m_letters;
    QTreeWidget* m_documents;
    QLabel* m_customFlag;
    QLabel* m_fileFlag;
    QLabel* m_numDocs;
    QLineEdit* m_customer;
    ChoiceBox* m_contact;
    ChoiceBox* m_campaign;
    QCheckBox* m_envelope;
    std::vector<QRadioButton*> m_channels;
    QLabel* m_addressLabel;
    QLineEdit* m_address;
    QLabel* m_subjectLabel;
    QLineEdit* m_subject;
    QCheckBox* m_priority;
    QPushButton* m_send;
    QPushButton* m_outbox;
    QPushButton* m_newLetter;

    /// The letter box: the current letter, with its tokens, as rich text.
    QString m_letterBox;
    bool m_custom = false;
    QString m_attachmentFile;
    QString m_contactEmail;
    QString m_contactFax;
    int m_emailType = 0;
};

}
