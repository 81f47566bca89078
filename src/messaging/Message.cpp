/*
 * Shows one inbox message in a window and carries out what the user does with it.
 * ShowMessageDetails loads the row and keeps its number, arrival time and channel in members,
 * since no box shows them; the commands then work on those members and on the boxes as they stand,
 * edits included. Reassigning and filing close the window when they succeed and leave it open when
 * they do not. Closing marks the message read, unless a reassignment has just made it unread for
 * someone else.
 */
#include "messaging/Message.h"

#include "foundation/data/Databases.h"
#include "foundation/data/Lookups.h"
#include "foundation/data/Messages.h"
#include "messaging/Filing.h"
#include "messaging/MessageNumbers.h"
#include "messaging/PostOffice.h"
#include "messaging/Reading.h"
#include "messaging/SendSelect.h"
#include "platform/richtext/RichTextBox.h"
#include "platform/widgets/ChoiceBox.h"
#include "records/TableLookup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace vm::messaging {

// The contact list is fetched by a lambda that reads the customer box when it is called. It must
// not be called while the members are being set up, because m_contact is initialised before
// m_customer.
Message::Message()
    : Window({.name = "Message",
              .caption = "Inbox Message",
              .icon = "mail-message",
              .definitionsKey = "Inbox",
              .place = {.key = "Message"},
              .size = Twips{7260, 6900}}),
      m_toName(ShownBox("ToName", "3")), m_toAddress(ShownBox("ToAddress", "4")), m_userId(ShownBox("UserId", "5")),
      m_contact(Named(new ChoiceBox([this] { return ContactsOf(m_customer->text()); }), "ContactName", "6")),
      m_customer(ShownBox("CustomerName", "7")), m_fromAddress(ShownBox("CustAddress", "8")),
      m_subject(Named(new QLineEdit, "MsgSubject", "10")), m_body(Named(new RichTextBox, "RichTextBox1", "11")),
      m_attachments(Named(new QComboBox, "Attachments", "12"))
{
    for (QWidget* box : std::initializer_list<QWidget*>{m_customer, m_contact, m_fromAddress, m_toName})
        box->setMinimumWidth(200);
    // Editable, so the name handed to the open command is the text in the box, which may be typed
    // rather than picked.
    m_attachments->setEditable(true);
    m_attachments->setMinimumContentsLength(24);
    m_body->setMinimumHeight(160);
    QToolButton* pick =
        SmallCommand({"Searchf", "FindCustomer", "Pick an account", "edit-find"}, [this] { PickAccount(); });
    QPushButton* open = Command({"OpenAttachment", "OpenAttachment", "&Open...", "document-open"},
                                [this] { OpenMessageAttachment(m_attachments->currentText()); });
    // clang-format off
    Lay(Column{
        Commands{ToolCommand({"ReAssign", "Reassign", "Re&assign", "mail-forward"}, [this] { Reassign(); }),
                 ToolCommand({"Respondf", "Respond", "&Respond", "mail-reply-sender"}, [this] { Respond(); }),
                 ToolCommand({"SaveDetails", "Save", "&File", "document-save"}, [this] { FileUnderAccount(); }),
                 Stretch(),
                 CloseCommand("Cancelf", "Cancel")},
        Row{Group{"Recipient Details", "Frame1",
                  Form{Labelled("Name:", m_toName, "3"), Labelled("Address:", m_toAddress, "4"),
                       Labelled("User Id:", m_userId, "5")}},
            Group{"Sender Details", "Frame2",
                  Form{Labelled("Name:", m_contact, "6"), Labelled("Company:", Row{m_customer, pick}, "7"),
                       Labelled("Address:", m_fromAddress, "8")}}},
        Form{Labelled("Subject:", m_subject, "10")},
        Grow(m_body),
        Form{Labelled("Attachments:", Row{Grow(m_attachments), open}, "12")}});
    // clang-format on
}

void Message::ShowMessageDetails(qint64 number)
{
    m_contact->ForgetList();
    m_contact->setEditText({});
    const auto message = LoadMessageDetails(number);
    if (!message)
        return;
    using enum InboxMessages::Position;
    const Record& row = message->row;
    // Set only once the row has been read, so that reassigning, filing and marking read work on
    // the message whose details are in the boxes.
    m_number = number;
    // A row without an arrival time gives a default Moment instead of failing.
    m_received = row[Received].When().value_or(Moment());
    m_sentVia = row[SentVia].Text();
    m_toName->setText(row[ToName].Text());
    m_toAddress->setText(row[ToAddress].Text());
    m_userId->setText(row[UserId].Text());
    m_contact->setEditText(row[FromContact].Text());
    m_customer->setText(row[FromCustomer].Text());
    m_fromAddress->setText(row[FromAddress].Text());
    m_subject->setText(row[Subject].Text());
    m_body->SetRtfText(row[InboxMessages::Message].Text());
    m_attachments->clear();
    m_attachments->addItems(message->attachments);
    m_leftOut = message->leftOut;
}

// Replaces the sender's company with a picked account. Giving up the choice, or an empty value,
// changes nothing.
void Message::PickAccount()
{
    const QString kept = m_customer->text();
    const auto picked = records::PickValue({.table = Customers::Table, .position = 1, .startText = kept});
    if (!picked || picked->isEmpty())
        return;
    m_customer->setText(*picked);
    // The contact belongs to the old account, so both the name and the cached list go when the
    // account changes. Picking the same account again keeps the contact.
    if (*picked != kept) {
        m_contact->ForgetList();
        m_contact->setEditText({});
    }
}

void Message::Reassign()
{
    const auto user = records::PickValue({.table = SystemUsers::Table, .position = 1});
    if (!user || user->isEmpty())
        return;
    if (ReassignMessage(m_number, *user)) {
        // ReassignMessage has just stored "Unread"; without this, Closing would set the message to
        // "Read" before its new owner has seen it.
        m_marksRead = false;
        Close();
    }
}

// Opens the send window with the sender as recipient and the current body as the letter. A subject
// "Order" is passed on as "RE:Order". This window stays open.
void Message::Respond()
{
    SendSelect::Open({.customerName = m_customer->text(),
                      .contactName = m_contact->currentText(),
                      .subject = "RE:" + m_subject->text(),
                      .customLetter = m_body->RtfText()});
}

void Message::FileUnderAccount()
{
    const QString customer = m_customer->text();
    // The company box takes free text, so the account is looked up before anything is asked or
    // filed.
    if (!DataDb().Find(Customers::Table, {customer})) {
        ShowMessage(Msg::NoSuchAccount, customer);
        return;
    }
    QStringList attachments;
    // Takes the entries of the list, not the edit text, so a name typed into the box is not filed.
    for (int index = 0; index < m_attachments->count(); ++index)
        attachments += m_attachments->itemText(index);
    // The question is put only when there are files; with an empty list, copy is false without
    // asking.
    const bool copy = !attachments.isEmpty() && Confirm(Msg::CopyAttachments);
    const Filing filing{.messageNumber = m_number,
                        .customerName = customer,
                        .contactName = m_contact->currentText(),
                        .subject = m_subject->text(),
                        .received = m_received,
                        .sentVia = m_sentVia,
                        .body = m_body->RtfText(),
                        .attachments = attachments,
                        .copyAttachments = copy};
    if (!FileMessage(filing))
        return;
    // Told only after the filing succeeded, since until then nothing has been left out.
    if (!m_leftOut.isEmpty())
        ShowMessage(Msg::AttachmentsLeftOut, m_leftOut.join(", "));
    Close();
}

void Message::Closing()
{
    // Number 0 means that no message has been loaded, so there is nothing to mark.
    if (m_marksRead && m_number != 0)
        MarkMessageRead(m_number);
    // Back to the default, so that a reassignment suppresses the marking for one closing only.
    m_marksRead = true;
}

}
