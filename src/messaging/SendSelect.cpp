/*
 * Lets the user pick one letter, any number of documents and one file, and sends them to a contact
 * by printer, local e-mail, Internet e-mail or fax. The constructor fills two trees, and the click
 * handlers keep the ticks, the letter box and the custom-letter flag in step. Send reads that
 * state, merges the letter, asks about fields left unfilled, then prints or builds one message for
 * another user, the outbox or the mail program. The contact's e-mail address and fax number are
 * cached and must be looked up again when the account or contact changes. An activity is logged
 * only when the chosen route reports success.
 */
#include "messaging/SendSelect.h"

#include "foundation/data/Databases.h"
#include "foundation/data/Definitions.h"
#include "foundation/data/Documents.h"
#include "foundation/data/Global.h"
#include "foundation/data/Lookups.h"
#include "foundation/data/Messages.h"
#include "foundation/windows/ContactOfAccount.h"
#include "foundation/windows/DocumentPrinting.h"
#include "messaging/CLetter.h"
#include "messaging/Letterhead.h"
#include "messaging/Merge.h"
#include "messaging/MessageNumbers.h"
#include "messaging/Outbox.h"
#include "messaging/PostOffice.h"
#include "messaging/SendLog.h"
#include "platform/database/Dialect.h"
#include "platform/mailstore/MailError.h"
#include "platform/mailstore/MailStore.h"
#include "platform/printing/PagePrinter.h"
#include "platform/richtext/Rtf.h"
#include "platform/system/FileWriter.h"
#include "platform/system/Paths.h"
#include "platform/system/Settings.h"
#include "platform/widgets/ChoiceBox.h"
#include "records/TableLookup.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>

namespace vm::messaging {
namespace {

// The item data role that holds the tick itself. TickedLetter and TickedDocuments read this flag,
// not the check mark that Qt draws.
constexpr int IsTicked = Qt::UserRole;

// An item that was never ticked or unticked, such as a category row, has no value under this role
// and counts as false.
bool Ticked(const QTreeWidgetItem& item)
{
    return item.data(0, IsTicked).toBool();
}

// Writes the flag and the visible mark together. Setting one without the other would let the
// window show something else than it sends.
void Tick(QTreeWidgetItem& item, bool ticked)
{
    item.setData(0, IsTicked, ticked);
    item.setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
}

/// A tree of letters or documents to tick. The window alone ticks, so that what shows is what it sends; the space bar
/// ticks the current entry as a click on it does.
class TickTree final : public QTreeWidget {
protected:
    // Emitting itemClicked sends the key through the same handlers as the mouse, so the rules for
    // letters and documents hold for both. With a modifier held, or without a current entry, the
    // key keeps its usual meaning in the base class.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && currentItem())
            Q_EMIT itemClicked(currentItem(), 0);
        else
            QTreeWidget::keyPressEvent(event);
    }
};

// Serves both trees from the constructor's initializer list, so it must not rely on any member of
// the window.
QTreeWidget* LetterTree(const QString& name, const QString& tag)
{
    auto* tree = Named(new TickTree, name, tag);
    tree->setHeaderHidden(true);
    tree->setMinimumSize(300, 200);
    return tree;
}

/// The fixed box of a letter that could not be printed.
void ReportLetterFailure(const QString& path, const QString& description)
{
    Prompts().Show({"Print Custom Letter", "An error occurred while trying to run:\n\n" + path + "\n\n" + description,
                    BoxStyle::Exclamation});
}

}

// Builds the controls, fills the trees and only then puts in the opening values. The contact box's
// list is drawn from the account box each time its function runs, so it follows the account typed
// at that moment.
SendSelect::SendSelect(const FormArgs& args)
    : Window(
          {.name = "SendSelect", .caption = "Send Letters/Documents", .icon = "mail-send", .size = Twips{9000, 6900}}),
      m_letters(LetterTree("LetterList", "LetterList")), m_documents(LetterTree("DocumentList", "DocList")),
      m_customFlag(FormLabel("Custom letter created", "CustomFlag")),
      m_fileFlag(FormLabel("File selected", "FileFlag")), m_numDocs(FormLabel("0", "NumDocs")),
      m_customer(Named(new QLineEdit, "CustomerName")),
      m_contact(Named(new ChoiceBox([this] { return ContactsOf(m_customer->text()); }), "ContactName", "ContactName")),
      m_campaign(Named(new ChoiceBox([] { return FillList(SalesCampaigns::Table); }), "Campaign", "Campaign")),
      m_envelope(Named(new QCheckBox("Print Envelope"), "EnvPrint", "PrintEnvelope")),
      m_addressLabel(FormLabel("Electronic Mail Address:", "EMailAddress")),
      m_address(Named(new QLineEdit, "Address", "EmailAddress")),
      m_subjectLabel(FormLabel("Message Subject:", "Subject")), m_subject(Named(new QLineEdit, "Subject", "Subject")),
      m_priority(Named(new QCheckBox("Priority Message"), "Priority", "Priority"))
{
    m_customFlag->setObjectName("CustomFlag");
    m_fileFlag->setObjectName("FileFlag");
    m_numDocs->setObjectName("NumDocs");
    m_addressLabel->setObjectName("Label6");
    m_subjectLabel->setObjectName("Label5");
    for (QWidget* box : std::initializer_list<QWidget*>{m_customer, m_contact, m_campaign, m_address, m_subject})
        box->setMinimumWidth(220);
    m_contact->setToolTip("The name of the point of contact for this letter/document.");
    m_address->setToolTip("Enter the email address for delivery of selected documents");
    m_subject->setToolTip("Enter a subject string for the currently selected documents");

    auto* channels = new QButtonGroup(this);
    // The order matters: a button's position here becomes its id and its index in m_channels, and
    // CurrentChannel maps 1, 2 and 3 to local e-mail, Internet e-mail and fax.
    const char* names[][2] = {
        {"Printer", "Printer"}, {"Local E-Mail", "LocalEmail"}, {"Internet E-Mail", "InternetEmail"}, {"Fax", "Fax"}};
    auto* channelBox = new QVBoxLayout;
    for (int index = 0; index < 4; ++index) {
        auto* option = Named(new QRadioButton(names[index][0]), "SendVia_" + QString::number(index), names[index][1]);
        channels->addButton(option, index);
        channelBox->addWidget(option);
        m_channels.push_back(option);
    }
    m_channels[0]->setChecked(true);
    // idClicked comes only from a user's click, not from setChecked, which is why the constructor
    // calls ChooseChannel itself further down.
    On(channels, &QButtonGroup::idClicked, [this] { ChooseChannel(); });

    QToolButton* pick = SmallCommand({"Searchf", "Search", "Pick an account", "edit-find"}, [this] { PickAccount(); });
    m_send = Command({"Sendf", "Send", "&Send", "mail-send", true}, [this] { Send(); });
    m_send->setToolTip("Click this button to send the current letters/documents.");
    m_outbox = Command({"ShowOutbox", "Outbox", "&Outbox...", "mail-folder-outbox"}, [this] { ShowOutbox(); });
    QPushButton* cancel = CloseCommand("Cancelf", "Cancel", "&Cancel");
    cancel->setToolTip("Click this button to cancel from this process.");

    auto* tabs = Named(new QTabWidget, "TabStrip1");
    // clang-format off
    Lay(Column{
        Row{Grow(Tabs{tabs, {{"Letters", "Letters", LettersPanel()}, {"Documents", "Documents", DocumentsPanel()}}}, 3),
            Grow(Column{Group{"Send Document To:", "Group2",
                              Form{Labelled(FormLabel("Customer Name:", "CustomerName"), Row{Grow(m_customer), pick}),
                                   Labelled(FormLabel("Contact Name:", "ContactName"), m_contact),
                                   Labelled(FormLabel("Sales Campaign:", "Campaign"), m_campaign),
                                   m_envelope}},
                        Group{"Send Letter Via", "Group4", channelBox},
                        Form{Labelled(m_addressLabel, m_address), Labelled(m_subjectLabel, m_subject), m_priority},
                        Stretch()}, 2)},
        Commands{m_outbox, Stretch(), m_send, cancel}});
    // clang-format on

    LoadLetterTree(*m_letters, FormLetters::Table, FormLetters::Category);
    LoadLetterTree(*m_documents, DocumentList::Table, DocumentList::Category);
    // Each handler takes the entry clicked, which need not be the current one.
    connect(m_letters, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { Guarded([&] { ChooseLetter(item); }); });
    // A double-click delivers its first click too, so ChooseLetter runs on the entry before
    // EditLetter does.
    connect(m_letters, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { Guarded([&] { EditLetter(item); }); });
    connect(m_documents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { Guarded([&] { ToggleDocument(item); }); });
    // The activated signal is sent when the user chooses from the list, not when code sets the
    // text. Code that fills the box must therefore load the numbers itself, as the constructor
    // does below.
    On(m_contact, &QComboBox::activated, [this] {
        if (!m_contact->currentText().isEmpty()) {
            LoadContactNumbers();
            ShowChannelAddress();
        }
    });

    // Read once for the life of the window. With 0 the outbox button shows; with 1 Send hands
    // messages to the mail program; with any other value, 0 included, it queues them in the
    // outbox.
    m_emailType = static_cast<int>(GetNumberSetting("Options", "EmailType"));
    m_outbox->setVisible(m_emailType == 0);
    m_customFlag->hide();
    m_fileFlag->hide();
    // Hides the address, subject and priority controls for the printer, which is the channel
    // chosen at the start.
    ChooseChannel();

    m_customer->setText(args.customerName);
    m_contact->setEditText(args.contactName);
    if (!args.contactName.isEmpty())
        LoadContactNumbers();
    // The address of another account's contact is never sent to.
    KeepContactOfAccount(*this, *m_customer, *m_contact, [this] {
        LoadContactNumbers();
        ShowChannelAddress();
    });
    m_subject->setText(args.subject);
    // Tests whether a letter was passed, not whether it holds text: an empty reply still counts as
    // a custom letter.
    if (args.customLetter)
        ShowCustomLetter(*args.customLetter);
}

void SendSelect::Open(const FormArgs& args)
{
    // The window lives on the stack, so its choices are gone once ShowModal returns and the next
    // opening starts afresh.
    SendSelect window(args);
    window.ShowModal();
}

// Called while the constructor lays out the window. It also sets m_newLetter, which has no value
// before this.
QWidget* SendSelect::LettersPanel()
{
    m_newLetter =
        Command({"NewDoc", "CustomLetter", "Custom &Letter...", "document-new"}, [this] { NewCustomLetter(); });
    m_newLetter->setToolTip("Click this button to create a custom letter.");
    return Column{Row{m_newLetter, Stretch(), m_customFlag}, Grow(m_letters),
                  Note("Double-click form letter to edit...", "Tip1")}
        .Panel();
}

QWidget* SendSelect::DocumentsPanel()
{
    QPushButton* browse = Command({"Browsef", "Browse", "&Browse...", "document-open"}, [this] { Browse(); });
    return Column{Row{browse, Stretch(), m_fileFlag}, Grow(m_documents),
                  Phrase({m_numDocs, FormLabel("documents selected as attachments.", "DocCount")})}
        .Panel();
}

// Makes a two-level tree: categories at the top, entries beneath. The handlers tell the two apart
// by whether an item has a parent. When the query fails, the tree stays empty.
void SendSelect::LoadLetterTree(QTreeWidget& tree, const QString& table, int categoryPosition)
{
    const QString noCategory = GetCaptionText("SendSelect", "NoCategory");
    // The order by category is what lets the loop below open a new branch simply on a change of
    // name; unsorted rows would give the same category several branches.
    const auto rows = OpenRecordset("SELECT * FROM " + Bracketed(table) + " ORDER BY Category, Description");
    if (!rows)
        return;
    QTreeWidgetItem* category = nullptr;
    for (const Record& row : *rows) {
        QString name = row[categoryPosition].Text();
        if (name.isEmpty())
            name = noCategory;
        // Compares with the last branch only. Rows with the categories "", "" and "Sales" give one
        // branch with the no-category caption and two entries, then a "Sales" branch with one.
        if (!category || category->text(0) != name) {
            category = new QTreeWidgetItem(&tree, {name});
            category->setIcon(0, Icon("folder"));
        }
        // The text shown is also the key: letters and document files are later looked up by it, so
        // it must stay exactly as stored.
        auto* entry = new QTreeWidgetItem(category, {row[1].Text()});
        // Tree items can be checked by the user by default. Qt would then flip the mark on a click
        // by itself, while the flag under IsTicked stayed behind.
        entry->setFlags(entry->flags() & ~Qt::ItemIsUserCheckable);
        Tick(*entry, false);
    }
}

// Makes the text the current letter and marks it as custom, which from then on takes precedence
// over a ticked form letter.
void SendSelect::ShowCustomLetter(const QString& letter)
{
    m_letterBox = letter;
    m_custom = true;
    m_customFlag->show();
}

// Works like a radio button: the clicked letter becomes the only one ticked, and clicking it again
// leaves it ticked. Category rows are ignored.
void SendSelect::ChooseLetter(QTreeWidgetItem* item)
{
    if (!item || !item->parent())
        return;
    // Loading a form letter overwrites m_letterBox, the only place this window keeps the custom
    // text, so the user is asked first.
    if (m_custom) {
        if (!Confirm(Msg::DiscardCustomLetter)) {
            // On refusal the mark is set again from the stored flag, and both the custom letter
            // and the ticks stay as they were.
            Tick(*item, Ticked(*item));
            return;
        }
        m_custom = false;
        m_customFlag->hide();
    }
    m_letterBox = LookupValue(FormLetters::Table, {item->text(0)}, FormLetters::Letter);
    // Visits category rows as well, which are skipped because they carry no tick.
    for (QTreeWidgetItemIterator each(m_letters); *each; ++each) {
        if ((*each)->parent())
            Tick(**each, *each == item);
    }
}

// Opens the stored form letter in the editor and takes the result as a custom letter; nothing is
// written back to the table here. If the editor returns no text, the ticks and the letter box do
// not change.
void SendSelect::EditLetter(QTreeWidgetItem* item)
{
    if (!item || !item->parent())
        return;
    if (const auto edited = CLetter::Edit(LookupValue(FormLetters::Table, {item->text(0)}, FormLetters::Letter))) {
        ShowCustomLetter(*edited);
        // The edited text is no longer the stored letter, so no form letter may stay ticked;
        // otherwise TickedLetter would still name one.
        for (QTreeWidgetItemIterator each(m_letters); *each; ++each) {
            if ((*each)->parent())
                Tick(**each, false);
        }
        m_letters->clearSelection();
    }
}

// Continues with the custom letter if there is one and otherwise starts blank, even when a form
// letter is ticked.
void SendSelect::NewCustomLetter()
{
    if (const auto edited = CLetter::Edit(m_custom ? m_letterBox : QString()))
        ShowCustomLetter(*edited);
}

// Unlike letters, documents are ticked independently of each other. An entry without text is
// refused because its text is the key to its file.
void SendSelect::ToggleDocument(QTreeWidgetItem* item)
{
    if (!item || !item->parent() || item->text(0).isEmpty())
        return;
    Tick(*item, !Ticked(*item));
    // Counted afresh from the tree rather than adjusted by one, so the number cannot drift from
    // the ticks. A browsed file is not part of it.
    m_numDocs->setText(QString::number(TickedDocuments().size()));
}

void SendSelect::Browse()
{
    const auto file = Prompts().AskFile(
        {.title = "Find Message Attachment", .start = Global.DefinitionsFolder, .filter = "All Files (*)"});
    // A cancel keeps the file that was picked before.
    if (!file)
        return;
    // Holds a single file: a second pick replaces the first. Send adds it after the ticked
    // documents when it builds a message.
    m_attachmentFile = *file;
    m_fileFlag->show();
}

void SendSelect::PickAccount()
{
    const auto picked = records::PickValue({.table = Customers::Table, .position = 1, .startText = m_customer->text()});
    if (picked && !picked->isEmpty())
        m_customer->setText(*picked);
}

// Looks the contact up by account and name together, since the name alone does not tell which
// account is meant. When there is no such record both numbers become empty, so those of the
// previous contact cannot linger.
void SendSelect::LoadContactNumbers()
{
    const auto contact = DataDb().Find(Contacts::Table, {m_customer->text(), m_contact->currentText()});
    m_contactEmail = contact ? (*contact)[Contacts::EMailAddress].Text() : QString();
    m_contactFax = contact ? (*contact)[Contacts::FaxNo].Text() : QString();
}

Channel SendSelect::CurrentChannel() const
{
    // Starts at 1 because the printer, button 0, is the answer when none of the others is checked.
    for (int index = 1; index < 4; ++index) {
        if (m_channels[index]->isChecked())
            return index == 1 ? Channel::LocalEmail : index == 2 ? Channel::InternetEmail : Channel::Fax;
    }
    return Channel::Printer;
}

// Adapts the captions and the visible controls to the channel, then fills in the address. Since
// ShowChannelAddress replaces the text, an address typed by hand is lost on a change of channel.
void SendSelect::ChooseChannel()
{
    const Channel channel = CurrentChannel();
    const bool printer = channel == Channel::Printer;
    if (!printer) {
        const char* key = channel == Channel::LocalEmail      ? "LocalEMailAddress"
                          : channel == Channel::InternetEmail ? "EMailAddress"
                                                              : "FaxAddress";
        m_addressLabel->setText(GetCaptionText("SendSelect", key));
        m_address->setToolTip(GetToolTipText("SendSelect", key));
        // The boxes may name another contact than when the numbers were last looked up.
        LoadContactNumbers();
    }
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_addressLabel, m_address, m_subjectLabel, m_subject, m_priority})
        control->setVisible(!printer);
    ShowChannelAddress();
}

// Uses the cached numbers and does no lookup, so LoadContactNumbers must have run for the current
// contact beforehand.
void SendSelect::ShowChannelAddress()
{
    switch (CurrentChannel()) {
    case Channel::Printer:
        m_address->clear();
        break;
    case Channel::Fax:
        m_address->setText(m_contactFax);
        break;
    // Both kinds of e-mail use the contact's e-mail address.
    default:
        m_address->setText(m_contactEmail);
    }
}

void SendSelect::ShowOutbox()
{
    Outbox().ShowModal();
}

// Empty means that no form letter is ticked. The first hit is enough, as ChooseLetter never leaves
// more than one.
QString SendSelect::TickedLetter() const
{
    for (QTreeWidgetItemIterator each(m_letters); *each; ++each) {
        if ((*each)->parent() && Ticked(**each))
            return (*each)->text(0);
    }
    return {};
}

// Gives the descriptions in tree order, which is also the order in which they are printed or
// attached.
QStringList SendSelect::TickedDocuments() const
{
    QStringList ticked;
    for (QTreeWidgetItemIterator each(m_documents); *each; ++each) {
        if ((*each)->parent() && Ticked(**each))
            ticked += (*each)->text(0);
    }
    return ticked;
}

// Answers an empty path when no file name is stored for the description. Callers must expect that:
// PrintSelection reports it, and SendByMailProgram leaves the entry out.
QString SendSelect::GetDocumentPath(const QString& description) const
{
    const QString file = LookupValue(DocumentList::Table, {description}, DocumentList::FileName);
    return file.isEmpty() ? QString() : ResolveStoredName(Global.DataFolder, file);
}

// Merges into a new string and leaves the tokens in m_letterBox, so the same letter can be sent
// again to another contact. With documents alone the box is empty.
QString SendSelect::MergedLetter() const
{
    return MergeLetterFields(
        m_letterBox,
        {.customerName = m_customer->text(), .contactName = m_contact->currentText(), .userId = Global.CurrentUserId});
}

void SendSelect::Send()
{
    CommitEditing();
    const QString letter = TickedLetter();
    if (letter.isEmpty() && !m_custom && TickedDocuments().isEmpty()) {
        ShowMessage(Msg::NothingToSend);
        return;
    }
    const Channel channel = CurrentChannel();
    // The body stays empty here and is filled in once the merged letter has been approved. A
    // custom letter goes by its caption even if a form letter is ticked, because the letter box
    // then holds the custom text.
    SentItem item{.channel = channel,
                  .customerName = m_customer->text(),
                  .contactName = m_contact->currentText(),
                  .campaign = m_campaign->currentText(),
                  .subject = m_subject->text(),
                  .letterName = m_custom ? GetCaptionText("SendSelect", "CustomCaption") : letter};
    if (channel == Channel::Printer) {
        const QString merged = m_custom || !letter.isEmpty() ? MergedLetter() : QString();
        if (!MayGoUnfilled(merged))
            return;
        // Printing waits on the printer and the envelope; a second Send meanwhile would print everything twice.
        m_send->setEnabled(false);
        // Enables the button again however this block is left, by an exception too.
        const auto enableSend = qScopeGuard([this] { m_send->setEnabled(true); });
        // The envelope and the activity depend on this result, so a failed letter produces
        // neither.
        if (PrintSelection(merged)) {
            if (m_envelope->isChecked())
                PrintContactEnvelope(m_customer->text(), m_contact->currentText());
            item.body = merged;
            LogSendActivity(item);
        }
    } else {
        // The contact and the address are checked before anything is merged or handed over, and
        // the focus goes to the box that needs filling.
        if (m_contact->currentText().isEmpty()) {
            m_contact->setFocus();
            ShowMessage(Msg::NoContactToSendTo);
            return;
        }
        if (m_address->text().isEmpty()) {
            m_address->setFocus();
            ShowMessage(Msg::NoAddressToSendTo);
            return;
        }
        OutgoingMessage message{.priority = m_priority->isChecked(),
                                .contactName = m_contact->currentText(),
                                .customerName = m_customer->text(),
                                .address = m_address->text(),
                                .subject = m_subject->text(),
                                .body = MergedLetter()};
        if (!MayGoUnfilled(message.body))
            return;
        for (const QString& document : TickedDocuments())
            message.attachments += GetDocumentPath(document);
        if (!m_attachmentFile.isEmpty())
            message.attachments += m_attachmentFile;
        item.body = message.body;

        bool sent = false;
        // Only the local channel looks for a user by the contact's name. If nobody matches, the
        // message takes the same route as the others: the mail program when m_emailType is 1, else
        // the outbox.
        const auto recipient =
            channel == Channel::LocalEmail ? ResolveLocalRecipient(message.contactName) : std::optional<QString>();
        if (recipient)
            sent = DeliverLocalMessage(message, *recipient);
        else if (m_emailType == 1)
            sent = SendByMailProgram(channel, message);
        else
            sent = QueueOutboxMessage(channel, message);
        // For the mail program, success means that the draft was opened, not that the user sent
        // it.
        if (sent)
            LogSendActivity(item);
    }
    if (GetNumberSetting("Options", "Auto Unload Send") != 0)
        Close();
}

// Groups the unfilled fields by the advice that would help, so that the question shows each piece
// of advice once. Answers true without asking when nothing is unfilled.
bool SendSelect::MayGoUnfilled(const QString& merged)
{
    const std::vector<UnfilledTable> unfilled = UnfilledFields(merged);
    if (unfilled.empty())
        return true;
    // Each table's fields, with what would fill them: without an account, nothing of it can.
    const bool hasAccount = !m_customer->text().trimmed().isEmpty();
    // Without an account the advice is always to fill that in first, whatever the table. With one,
    // a table that is not listed also falls back to the account.
    const auto adviceFor = [&](const QString& table) {
        static const std::pair<QString, MessageNumber> advice[]{
            {Contacts::Table, Msg::FillFromContact},
            {Activities::Table, Msg::FillFromActivity},
            {ScheduledActivities::Table, Msg::FillFromSchedule},
            {SalesOpportunities::Table, Msg::FillFromOpportunity},
            {Quotations::Table, Msg::FillFromQuotation},
            {QuotationsDetail::Table, Msg::FillFromQuotation},
            {SalesOrders::Table, Msg::FillFromOrder},
            {SalesOrdersDetail::Table, Msg::FillFromOrder},
        };
        const auto found = std::ranges::find(advice, table, &std::pair<QString, MessageNumber>::first);
        return !hasAccount || found == std::end(advice) ? Msg::FillFromAccount : found->second;
    };
    // A list rather than a map, so that the groups appear in the order in which their first table
    // was found.
    std::vector<std::pair<MessageNumber, QStringList>> byAdvice;
    for (const auto& [table, tokens] : unfilled) {
        const MessageNumber advice = adviceFor(table);
        // Several tables can share one advice: fields of Quotations and of QuotationsDetail end up
        // in the same group.
        auto group = std::ranges::find(byAdvice, advice, &std::pair<MessageNumber, QStringList>::first);
        if (group == byAdvice.end())
            group = byAdvice.insert(byAdvice.end(), {advice, {}});
        group->second += tokens;
    }
    QString fields;
    // Each group becomes a paragraph of its own: two tokens A and B give a blank line, "A, B", and
    // the advice on the next line.
    for (const auto& [advice, tokens] : byAdvice)
        fields += "\n\n" + tokens.join(", ") + '\n' + MessageText(advice);
    const bool contactsAsked =
        std::ranges::any_of(byAdvice, [](const auto& group) { return group.first == Msg::FillFromContact; });
    if (Confirm(Msg::LetterFieldsUnfilled, fields))
        return true;
    // After a refusal the focus goes to the box that would help: the account if it is empty, else
    // the contact if contact fields are missing. In other cases it stays put.
    if (!hasAccount)
        m_customer->setFocus();
    else if (contactsAsked)
        m_contact->setFocus();
    return false;
}

// Prints the letter first, then each ticked document through the desktop's print action. True
// needs two things: the letter did not fail, and at least one item went out.
bool SendSelect::PrintSelection(const QString& merged)
{
    SetStatusMessage(Msg::PrintingLetter);
    // Starts as true so that documents without a letter can succeed. One document alone gives true
    // and true; a failed letter with two printed documents gives false and true, hence false.
    bool letterPrinted = true;
    bool anything = false;
    if (m_custom || !TickedLetter().isEmpty()) {
        letterPrinted = PrintLetter(merged);
        anything = letterPrinted;
    }
    SetStatusMessage(Msg::PrintingDocuments);
    for (const QString& document : TickedDocuments()) {
        const QString path = GetDocumentPath(document);
        if (path.isEmpty())
            ShowMessage(Msg::DocumentHasNoFile, document);
        else if (ShellOpenFile(path, FileAction::Print))
            anything = true;
    }
    SetStatusMessage(Msg::LetterPrinted);
    return letterPrinted && anything;
}

// Saves the merged letter to the user's file, then prints it with the letterhead. If saving fails,
// nothing is printed.
bool SendSelect::PrintLetter(const QString& merged)
{
    // The user's last printed letter, kept in the data folder.
    const QString name = Global.CurrentUserId + ".rtf";
    // The user id becomes part of a path, so it must make a plain file name; one with a folder
    // separator would point elsewhere. An empty path marks the refusal, which is reported before
    // any writing.
    const QString path = IsBareFileName(name) ? DataFile(name) : QString();
    QTextDocument document;
    LoadRichText(document, merged);
    // A letter that is already rich text is kept as it came; plain text is converted by way of the
    // document. This is done before the letterhead is added, so the saved file does not contain
    // it.
    const QString rtf = IsRtf(merged) ? merged : ToRtf(document);
    if (path.isEmpty()) {
        ReportLetterFailure(name, "This user id cannot name a file.");
        return false;
    }
    try {
        WriteFile(path, rtf.toLatin1());
    } catch (const FileError& error) {
        ReportLetterFailure(path, error.Reason());
        return false;
    }
    BusyPointer busy;
    AddLetterhead(document);
    try {
        PagePrinter printer(PageSetup{.title = "Letter"});
        printer.PrintRichText(document);
        // Belongs inside the try block, so that a PrintError raised on finishing the job is
        // reported like one raised while printing.
        printer.Finish();
        return true;
    } catch (const PrintError& error) {
        ReportLetterFailure(path, error.Description() + " (" + QString::number(error.Code()) + ").");
        return false;
    }
}

// Opens a draft in the desktop's mail program and answers whether that worked.
bool SendSelect::SendByMailProgram(Channel channel, const OutgoingMessage& message)
{
    const bool simple = GetSwitchSetting("Options", "SimpleEmailAddress");
    QString to;
    // A fax number is always written with the contact's name, as in "Contact [fax:555 0100]". The
    // SimpleEmailAddress switch affects e-mail only: on, the bare address; off, "Contact
    // [smtp:address]".
    if (channel == Channel::Fax)
        to = message.contactName + " [fax:" + message.address + "]";
    else
        to = simple ? message.address : message.contactName + " [smtp:" + message.address + "]";
    // The draft takes plain text, so the formatting of the merged letter is dropped on this route.
    MailDraft draft{.to = to, .subject = message.subject, .body = PlainTextOf(message.body)};
    // Only paths that name an existing file are attached. A document without a stored file arrives
    // here as an empty path.
    for (const QString& path : message.attachments) {
        if (!path.isEmpty() && QFileInfo(path).isFile())
            draft.attachments += path;
    }
    try {
        DisplayNewMessage(draft);
        return true;
    } catch (const std::runtime_error& error) {
        ShowMessage(Msg::CannotHandToMailProgram, "\n\n" + QString::fromUtf8(error.what()));
        return false;
    }
}

}
