/*
 * Exercises the office library as a directly loaded shared object, as a component made in this
 * process, and from separate host programs. What was filed is read back from the attachment and
 * activity tables and from the Attachments folder. The save window is worked by a handler queued
 * with User.ExpectDialog, which has to stand before the call that opens the window. The component
 * is found by its ProgID, so a test that files through it registers the library first, either by
 * the host's --register argument or by RegisterClass.
 */
#include "OfficeFilingTest.h"
#include "outlook/MessageNumbers.h"
#include "platform/components/Registry.h"
#include "platform/mailstore/Files.h"
#include "platform/mailstore/MailStore.h"
#include "platform/system/Paths.h"
#include "platform/system/Settings.h"
#include "support/FakeDesktop.h"

#include <QProcess>
#include <QRegularExpression>

#include <dlfcn.h>

#include <thread>

namespace vm::office {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Adds the running of helper programs to the filing fixture, whose constructor has put the account
// Harbour Tools and its contact Mia Lund in place.
class Library : public OfficeFilingTest {
protected:
    /// Runs one of the programs and answers its exit code; the standard error goes to `errors`.
    static int Run(const QString& program, const QStringList& arguments, QString* errors = nullptr,
                   const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        // A program that does not start, or that runs past 60 seconds, answers -1 and leaves
        // `errors` untouched. The destructor of QProcess kills one that is still running.
        if (!process.waitForFinished(60'000))
            return -1;
        if (errors)
            *errors = process.readAllStandardError();
        // A crash answers -1 too, because exitCode() has a meaning only after a normal end.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
};

TEST_F(Library, ExportsItsFourEntryPointsAndNothingElse)
{
    QProcess nm;
    nm.start("nm", {"--dynamic", "--defined-only", VM_OFFICE_LIBRARY});
    ASSERT_TRUE(nm.waitForFinished());
    QStringList names;
    // nm prints address, type and name with single spaces between them, so section 2 of
    // "0000000000001139 T DllCanUnloadNow" is the name.
    for (const QString& line : QString(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        names += line.section(' ', 2);
    EXPECT_THAT(names, UnorderedElementsAre("DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                            "DllUnregisterServer"));

    // RTLD_NOW resolves the library's symbols at once, so that a missing one fails here and not in
    // a later call.
    void* library = dlopen(VM_OFFICE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr);
    auto* classObject = reinterpret_cast<ClassEntryPoint*>(dlsym(library, "DllGetClassObject"));
    auto* canUnload = reinterpret_cast<ServerEntryPoint*>(dlsym(library, "DllCanUnloadNow"));
    EXPECT_EQ(classObject("vmOSave.vmOther"), nullptr);
    Component* office = classObject(_vmOffice::ProgID);
    ASSERT_NE(office, nullptr);
    // The object still held must keep the library loaded. Release drops that reference, and the
    // answer turns to true.
    EXPECT_FALSE(canUnload());
    office->Release();
    EXPECT_TRUE(canUnload());
}

// The road: register, file a message with its attachments, a document and a workbook through the library as another
// program loads it, file from the inbox, and unregister.
TEST_F(Library, FilesWhatItsHostsHandOverUntilItIsUnregistered)
{
    // The host registers in its own process, so the next check also shows that the entry reaches
    // this one.
    ASSERT_EQ(Run(VM_OFFICE_HOST, {"--register", VM_OFFICE_LIBRARY}), 0);
    ASSERT_TRUE(IsRegistered(_vmOffice::ProgID));

    const QString mail = Mail("order.eml", "Order 1042", "Please find the drawings attached.",
                              {{"drawing.pdf", "%PDF-1.4 drawing"}, {"prices.csv", "item;price\n1042;12.50\n"}});
    const QString document = Zipped("Quote.docx", "docProps/core.xml",
                                    "<cp:coreProperties xmlns:cp='urn:cp' xmlns:dc='urn:dc'>"
                                    "<dc:creator>Eva Holm</dc:creator></cp:coreProperties>");
    const QString workbook = Write("Prices.ods", "a workbook");
    {
        const auto office = CreateObject<_vmOffice>();
        // The contact is typed before FillIn, because FillIn ends by pressing bSave.
        User.ExpectDialog("frmSave", [](QWidget& window) {
            Type(window, "ContactName", "Mia Lund");
            FillIn(window, "Harbour Tools", "SaveOption_1", "AttachOption_0");
        });
        // False does not mean failure here: the checks below find the message filed. The outcome
        // has to be read from the tables and the folder.
        EXPECT_FALSE(office->SaveMessage(QFile::encodeName(mail)));
        User.ExpectDialog("frmSave", [](QWidget& window) { FillIn(window, "Harbour Tools"); });
        EXPECT_FALSE(office->SaveDocument(QFile::encodeName(document)));
        User.ExpectDialog("frmSave", [](QWidget& window) { FillIn(window, "Harbour Tools"); });
        EXPECT_FALSE(office->SaveSpreadsheet(QFile::encodeName(workbook)));

        // A thread without the application's event loop cannot show the window, and no window comes.
        bool answer = true;
        // `answer` starts as true, so a false can come only from the call, and join() makes it fit
        // to read on this thread.
        std::thread([&] { answer = office->SaveMessage(QFile::encodeName(mail)); }).join();
        EXPECT_FALSE(answer);
    }

    // Attachments keep their own names, while the document and the workbook are numbered. Both
    // bear 00000001 and differ by their extension.
    EXPECT_THAT(FiledNames(), ElementsAre("00000001.docx", "00000001.ods", "drawing.pdf", "prices.csv"));
    EXPECT_EQ(FiledContent("prices.csv"), "item;price\n1042;12.50\n");
    std::vector<QStringList> rows;
    for (const Record& row : Rows(CustomerAttachments::Table)) {
        rows.push_back({row[CustomerAttachments::CustomerName].Text(), row[CustomerAttachments::FileName].Text(),
                        row[CustomerAttachments::AddedBy].Text()});
    }
    const QString user = MailStore::CurrentUser();
    // The last column is the current user for mail attachments and the dc:creator of core.xml for
    // the document. The workbook is plain bytes without metadata, so its column stays empty.
    EXPECT_THAT(rows, UnorderedElementsAre(QStringList{"Harbour Tools", "Attachments\\drawing.pdf", user},
                                           QStringList{"Harbour Tools", "Attachments\\prices.csv", user},
                                           QStringList{"Harbour Tools", "Attachments\\00000001.docx", "Eva Holm"},
                                           QStringList{"Harbour Tools", "Attachments\\00000001.ods", ""}));
    // SaveOption_1 was clicked for the message alone, so the document and the workbook added no
    // activity, and neither did the call from the thread.
    const auto activities = Rows(Activities::Table);
    ASSERT_EQ(activities.size(), 1u);
    EXPECT_EQ(activities[0][Activities::Description].Text(), "Order 1042");
    EXPECT_EQ(activities[0][Activities::ContactName].Text(), "Mia Lund");
    // The account window opens a file by its stored name.
    for (const QStringList& row : rows)
        EXPECT_TRUE(QFileInfo(ResolveStoredName(Global.DataFolder, row[1])).isFile()) << row[1].toStdString();

    // The inbox hands the selected message to the same library.
    SaveSetting("Options", "Mail Location", TemporaryFile("Mail"));
    const QString inboxFolder = MailStore(MailStore::RootFolder()).GetDefaultFolder(DefaultFolder::Inbox).Path();
    // A maildir keeps mail that has not been seen yet in its "new" folder.
    WriteAtomically(inboxFolder + "/new/1.host", "Subject: Delivery dates\n\nMonday\n", inboxFolder);
    SaveSetting("Options", "EmailType", "1");
    LogIn();
    Menu("selectcheckinbox");
    Window& inbox = Child("olInbox");
    auto* tree = inbox.findChild<QTreeWidget*>();
    const auto found = tree->findItems("Delivery dates", Qt::MatchExactly | Qt::MatchRecursive);
    // An assertion, since front() on an empty list would be undefined.
    ASSERT_EQ(found.size(), 1);
    tree->setCurrentItem(found.front());
    User.ExpectDialog("frmSave", [](QWidget& window) { FillIn(window, "Harbour Tools", "SaveOption_1"); });
    Click(inbox, "SaveDetails");
    ReopenDatabases();
    EXPECT_EQ(CountOf(Activities::Table), 2);

    // The account shows what was filed, and its files open from there.
    RecordWindow& account = *OpenStoredRecord(Customers::Table, {"Harbour Tools"});
    account.SetCurrentTab(Activities::Table);
    EXPECT_THAT(ColumnOf(account, Activities::Description), UnorderedElementsAre("Order 1042", "Delivery dates"));
    account.SetCurrentTab(CustomerAttachments::Table);
    EXPECT_THAT(ColumnOf(account, CustomerAttachments::FileName),
                UnorderedElementsAre("Attachments\\drawing.pdf", "Attachments\\prices.csv",
                                     "Attachments\\00000001.docx", "Attachments\\00000001.ods"));
    SelectRow(account, CustomerAttachments::FileName, "Attachments\\drawing.pdf");
    Click(account, "SubButton_1");
    // Set up before the click on Openf, so that the click starts this program, which records its
    // arguments.
    const test::FakeDesktopProgram desktop("xdg-open");
    Click(Child("Attachment"), "Openf");
    EXPECT_EQ(desktop.Arguments().value(0), ResolveStoredName(Global.DataFolder, "Attachments\\drawing.pdf"));
    Child("Attachment").close();
    account.close();

    ASSERT_EQ(Run(VM_OFFICE_HOST, {"--unregister", VM_OFFICE_LIBRARY}), 0);
    EXPECT_THROW(CreateObject<_vmOffice>(), ComponentError);
    // The inbox window is still open with the message selected, so the same click now meets the
    // missing registration.
    User.Expect(Msg::CannotFileMessage);
    Click(inbox, "SaveDetails");
    EXPECT_THAT(User.LastText().toStdString(), testing::HasSubstr("not registered"));
}

TEST_F(Library, TwoHostsFilingAtOnceOverwriteNothing)
{
    ASSERT_TRUE(RegisterClass(_vmOffice::ProgID, VM_OFFICE_LIBRARY));
    // The attachments all bear one name, so that the two hosts race each other for the same names.
    constexpr int attachmentsEach = 40;
    constexpr int filingsEach = 3;
    std::vector<MailAttachment> attachments;
    // The content is the attachment's index, "0" to "39", so a filed copy tells which attachment
    // it came from whatever name it got.
    for (int i = 0; i < attachmentsEach; ++i)
        attachments.push_back({"drawing.pdf", QByteArray::number(i)});
    const QString mail = Mail("order.eml", "Order 1042", "Drawings", attachments);
    std::vector<std::unique_ptr<QProcess>> hosts;
    // Both hosts are started before either is waited for; otherwise their filings would not
    // overlap.
    for (const QString customer : {"Harbour Tools", "Nordic Marine"}) {
        auto& host = hosts.emplace_back(std::make_unique<QProcess>());
        host->start(VM_OFFICE_DRIVER, {mail, customer, QString::number(filingsEach)});
    }
    for (auto& host : hosts) {
        ASSERT_TRUE(host->waitForFinished(120'000));
        EXPECT_EQ(host->exitCode(), 0) << host->readAllStandardError().toStdString();
    }

    // Two hosts with three filings each make 6 activities, and 6 times 40 attachments make 240
    // rows and files.
    constexpr int filings = 2 * filingsEach;
    EXPECT_EQ(CountOf(Activities::Table), filings);
    const auto rows = Rows(CustomerAttachments::Table);
    ASSERT_EQ(rows.size(), size_t{filings * attachmentsEach});
    QSet<QString> names;
    std::map<QByteArray, int> contents;
    for (const Record& row : rows) {
        // Drops the folder, so "Attachments\drawing.pdf" becomes "drawing.pdf".
        const QString name = row[CustomerAttachments::FileName].Text().section('\\', 1);
        names.insert(name);
        ++contents[FiledContent(name)];
    }
    // Two rows sharing a name would leave fewer than 240 names in the set. The folder count then
    // shows that no file lacks a row.
    EXPECT_EQ(names.size(), filings * attachmentsEach);
    EXPECT_EQ(FiledNames().size(), filings * attachmentsEach);
    // Each index must turn up six times. A file overwritten by the other host would leave one
    // index short.
    for (int i = 0; i < attachmentsEach; ++i)
        EXPECT_EQ(contents[QByteArray::number(i)], filings) << i;
}

TEST_F(Library, AHostThatCannotShowWindowsHearsFalseAndGoesOn)
{
    ASSERT_TRUE(RegisterClass(_vmOffice::ProgID, VM_OFFICE_LIBRARY));
    QProcessEnvironment headless = QProcessEnvironment::systemEnvironment();
    // Without these three variables Qt is given neither a display nor a platform to use.
    for (const QString variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        headless.remove(variable);
    QString errors;
    // The host ends with 0 and writes no error, although no window could be shown: an unfiled
    // message is no failure to it.
    EXPECT_EQ(Run(VM_OFFICE_HOST, {Mail("order.eml", "Order 1042", "Thanks")}, &errors, headless), 0);
    EXPECT_EQ(errors, "");
    // This run has the ordinary environment again, so code 1 comes from the absent file and not
    // from the lack of a display.
    EXPECT_EQ(Run(VM_OFFICE_HOST, {TemporaryFile("absent.eml")}, &errors), 1);
    EXPECT_THAT(errors.toStdString(), testing::HasSubstr("There is no file"));
    EXPECT_TRUE(FiledNames().isEmpty());
    EXPECT_EQ(CountOf(Activities::Table), 0);
}

}
