/*
 * Drives the supplier list through its commands to filter, find, print and export, and calls the
 * functions behind them directly where no dialog is needed. The fixture adds four suppliers, logs
 * in and opens the list; row numbers and counts in the tests rest on those four. A test first
 * queues with User the dialogs, message boxes and file names it expects, then gives the command
 * that meets them. Print tests read the words of the resulting PDF, and the later ones also their
 * places and heights, to tell whether a value was broken, shrunk or replaced by marks.
 */
#include "Product.h"
#include "platform/richtext/Rtf.h"
#include "records/Criteria.h"
#include "records/Finding.h"
#include "records/ListExport.h"
#include "records/ListForm.h"
#include "records/MessageNumbers.h"
#include "records/PrintList.h"
#include "support/FileSystem.h"
#include "support/FileTargets.h"
#include "support/OfficeTest.h"
#include "support/Printouts.h"

#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>

namespace vm::test {

using namespace records;
using testing::ElementsAre;

class ListCommands : public OfficeTest {
protected:
    ListCommands()
    {
        // The cities hold "Perth" in two spellings and as part of "East Perth", to tell apart the
        // ways of matching. The names carry an apostrophe, quotation marks, brackets, a bar and an
        // umlaut, which criteria and searches must take as plain text. Listed by name, they are
        // rows 0 to 3 in this order.
        for (const auto& [name, city] : {std::pair{"Abbot", "Perth"},
                                         {"Birch | Oak; Ltd", "PERTH"},
                                         {"O'Neill and Sons", "Sydney"},
                                         {"Über [City] \"Co\"", "East Perth"}})
            Add(Suppliers::Table, {{Suppliers::SupplierName, name}, {Suppliers::CityName, city}});
        LogIn();
        Menu("mnuSuppliers");
    }

    void Command(const QString& name) { Click(List("Suppliers"), name); }
    Grid& Rows() { return Find<Grid>(List("Suppliers"), "TDBGrid1"); }
    QStringList Names() { return ColumnOf(List("Suppliers"), Suppliers::SupplierName); }
    QString CityCaption() { return Rows().Columns()[Suppliers::CityName - 1].caption; }

    // Queues one prompt of a running search: the grid must already stand on `row` when the prompt
    // opens, and `button` then decides how the search goes on. The grid's address is taken now, so
    // the list has to stay open until the prompt has come.
    void ExpectMatch(qsizetype row, const QString& button)
    {
        User.ExpectDialog("FindPrompt", [grid = &Rows(), row, button](QWidget& prompt) {
            EXPECT_EQ(grid->CurrentRow(), row);
            Screenshot(prompt, "FindPrompt");
            Click(prompt, button);
        });
    }

    // Two more commands are written out where they are used: ListCommand_7 runs the list's query
    // again, and ListCommand_10 exports it.
    const QString find = "ListCommand_4", filter = "ListCommand_5", print = "ListCommand_6";
};

TEST_F(ListCommands, FiltersAndKeepsTheFilterUnderAName)
{
    const QString city = CityCaption();
    // This answers the first press of filterbutton_0 below, which comes before any name has been
    // typed.
    User.Expect(Msg::FilterNeedsName);
    User.ExpectDialog("Filter", [&](QWidget& dialog) {
        // No field is chosen for this value, so it goes to the field with which the dialog opens.
        // Its apostrophe must not end the text in the criterion.
        Type(dialog, "cboValue", "O'Neill and Sons");
        Click(dialog, "cmdAnd");
        Choose(dialog, "cboField", city);
        Click(dialog, "cmdGetValues");
        // Four suppliers give three values, because "Perth" and "PERTH" count as one.
        EXPECT_EQ(EntriesOf(dialog, "cboValue").size(), 3);
        Choose(dialog, "cboValue", "East Perth");
        Click(dialog, "cmdOr");
        Choose(dialog, "cboOrderByField", city);
        Click(dialog, "filterbutton_0");
        // A name that differs only in case replaces the filter kept before, and the last spelling
        // stays: one entry, "MINE".
        for (const char* name : {"Mine", "MINE"}) {
            Type(dialog, "filters", name);
            Click(dialog, "filterbutton_0");
        }
        EXPECT_THAT(EntriesOf(dialog, "filters"), ElementsAre("MINE"));
        Screenshot(dialog, "Filter");
        Click(dialog, "cmdClose");
    });
    Command(filter);
    EXPECT_EQ(Status(), MessageText(Msg::FilterSaved));
    // The dialog was left with cmdClose, which keeps the filter but does not run it, so the list
    // still shows all four.
    EXPECT_EQ(Names().size(), 4);

    // Criteria that fail leave no rows, and Refresh tries them again.
    for (const char* criteria : {"1) Or (1=1", "[Name] = 'Abbot' Or [City] = 12"}) {
        // The first criterion closes a bracket that it never opened. Set between brackets without
        // a check, it would become (1) Or (1=1), which is true for every row; it has to fail
        // instead.
        User.Expect(Msg::CannotOpenRecords);
        User.ExpectDialog("Filter", [criteria](QWidget& dialog) {
            Type(dialog, "txtCriteria", criteria);
            Click(dialog, "cmdRunQuery");
        });
        Command(filter);
        EXPECT_THAT(Names(), ElementsAre()) << criteria;
        // The message is expected a second time because Refresh repeats the failing filter. It
        // must not fall back to the unfiltered rows, which would look like a result.
        User.Expect(Msg::CannotOpenRecords);
        Command("ListCommand_7");
        EXPECT_THAT(Names(), ElementsAre()) << criteria;
        Screenshot(List("Suppliers"), "ListOfAFailingFilter");
    }

    User.ExpectDialog("Filter", [](QWidget& dialog) {
        Choose(dialog, "filters", "MINE");
        Click(dialog, "cmdRunQuery");
    });
    Command(filter);
    // Refreshing after the run shows that the filter and its order both outlast a new query.
    Command("ListCommand_7");
    // The row with "East Perth" comes through the Or and the other through the name. Ordered by
    // city, East Perth stands before Sydney, the reverse of the order by name.
    EXPECT_THAT(Names(), ElementsAre("Über [City] \"Co\"", "O'Neill and Sons"));

    // The question belongs to filterbutton_1, pressed inside the script that is queued next, so
    // its answer must be ready before the command opens the dialog.
    User.Expect(Msg::ConfirmDelete, Answer::Yes);
    User.ExpectDialog("Filter", [](QWidget& dialog) {
        Choose(dialog, "filters", "MINE");
        Click(dialog, "filterbutton_1");
        Click(dialog, "cmdRunQuery");
    });
    Command(filter);
    // Running right after the deletion lists everything: with the kept filter its criteria have
    // left the dialog as well.
    EXPECT_EQ(Names().size(), 4);
    EXPECT_EQ(CountOf(Filters::Table), 0);
}

TEST_F(ListCommands, CriteriaAreOneConditionOverTheTable)
{
    const TableInfo table = DataDb().Table(Suppliers::Table);
    const auto fields = FieldsByCaption(table, {"Name", "Street", "City"});
    // Takes the criteria through the translation of captions into field names and then into a real
    // select, so a condition that the database rejects shows as an exception here.
    const auto count = [&](const QString& criteria) {
        return DataDb().Select(FilterSelect(table, TranslateCaptions(criteria, fields), {})).Count();
    };
    // The conditions are joined in the order they are written: (Sydney Or Perth) And A* leaves
    // Abbot alone. If And were to bind first, as it does in plain SQL, O'Neill would count too and
    // the result would be 2.
    EXPECT_EQ(count("[City] = 'Sydney'\r\n Or [City] = 'Perth'\r\nAnd [Name] Like 'A*'"), 1);
    // The brackets inside the value look like a caption, and must stay part of the text.
    EXPECT_EQ(count(ConditionLine(fields[0], "=", "Über [City] \"Co\"")), 1);
    // An unknown caption, a select on another table and a clause after the condition all have to
    // throw, so that criteria cannot be more than one condition on this table.
    for (const char* criteria : {"[Nonsense] = 1", "[Name] In (SELECT UserId FROM [System Users])", "1=1 ORDER BY 1"})
        EXPECT_THROW(count(criteria), DatabaseError) << criteria;

    // A typed date is read day first, so 01/02 is 1 February, and is written with the month as a
    // word, which leaves no doubt about the order. The time is added where one was typed, and the
    // century is kept as given, for 1929 as for 2031.
    const CriteriaField due{"Due", {.type = FieldType::Date}};
    EXPECT_EQ(ConditionLine(due, ">", "01/02/2031"), "[Due] > #01-Feb-2031#");
    EXPECT_EQ(ConditionLine(due, "=", "01/02/1929 09:30:05"), "[Due] = #01-Feb-1929 09:30:05#");
}

TEST_F(ListCommands, FindGoesFromMatchToMatchWrapsOnceAndOpensTheRow)
{
    // The current cell gives the search both its starting row and its column; the dialog then
    // names that column as the field searched.
    Rows().setCurrentIndex(Rows().model()->index(1, Suppliers::CityName - 1));
    const auto expectFind = [this](const QString& text, const QStringList& options = {}) {
        // The script runs after this helper has returned, so it holds copies of the text, the
        // options and the caption.
        User.ExpectDialog("FindForm", [=, city = CityCaption()](QWidget& dialog) {
            EXPECT_EQ(TextOf(dialog, "SearchFieldName"), city);
            Type(dialog, "findstring", text);
            for (const QString& option : options)
                Click(dialog, option);
            Screenshot(dialog, "FindForm");
            Click(dialog, "ListCommand_0");
        });
    };
    expectFind("perth");
    // The search begins with the current row itself: rows 1 and 3 match, then it asks whether to
    // go on at the start, and finds 0, 1 and 3. Row 2, in Sydney, is passed over. At the second
    // end it gives up instead of asking again.
    for (const int row : {1, 3, 0, 1, 3})
        ExpectMatch(row, "nextf");
    User.Expect("continue at the start", Answer::Yes);
    User.Expect("Unable to locate");
    Command(find);
    User.Verify();

    // "neill" stands in a supplier's name and in no city, so this search has to leave the current
    // column. It comes to row 2 after going round once.
    expectFind("neill", {"searchin_1", "direction_0"});
    User.Expect("continue at the start", Answer::Yes);
    // This button ends the search by opening the record found, which the form checked below shows.
    ExpectMatch(2, "openf");
    Command(find);
    EXPECT_EQ(TextOf(Child("Supplier"), "SupplierName"), "O'Neill and Sons");
}

TEST_F(ListCommands, FindHonoursModeCaseAndDirectionOverManyRows)
{
    // The first 300 new rows hold "perth" in small letters and the rest no city that matches, so a
    // search that minds case has a long way to go between its hits.
    DataDb().Transact([] {
        for (int row = 0; row < 5000; ++row)
            Add(Suppliers::Table,
                {{Suppliers::SupplierName, QString("P%1").arg(row)}, {Suppliers::CityName, row < 300 ? "perth" : "x"}});
    });
    const RecordSet rows = DataDb().Select(Suppliers::Table);
    // The rows come ordered by name. The new ones, from P0 to P999, fall between O'Neill and Über,
    // so the first three suppliers keep rows 0 to 2 and Über moves from 3 to 5003, the last of
    // 5004.
    const qsizetype last = rows.Count() - 1;
    // Each case gives a request, the row to start from and the row expected, or nothing. "Perth"
    // with its case minded passes "PERTH" at row 1 and all the "perth" rows, and stops at "East
    // Perth" in the last; asked for at the start of the field, it finds nothing.
    const std::tuple<FindRequest, qsizetype, std::optional<qsizetype>> cases[] = {
        {{.text = "über"}, 0, last},
        {{.text = "über", .matchCase = true}, 0, {}},
        {{.text = "Perth", .matchCase = true}, 1, last},
        {{.text = "Perth", .mode = FindMode::StartsWith, .matchCase = true}, 1, {}},
        {{.text = "PERTH", .mode = FindMode::WholeField, .upwards = true, .matchCase = true}, last, 1},
        {{.text = "sydney", .upwards = true}, last, 2},
        {{.text = "sydney", .position = Suppliers::SupplierName}, 0, {}},
        {{.text = "[city]"}, 0, last},
        {{.text = "*"}, 0, {}},
        {{.text = "Abbot", .upwards = true}, -1, {}},
    };
    // FindRow does not go round by itself: the search from row 1 for a field starting with "Perth"
    // ends empty, although row 0 would match. Brackets and the asterisk are searched as they
    // stand, and going upwards from -1 finds nothing.
    for (const auto& [request, from, expected] : cases)
        EXPECT_EQ(FindRow(rows, request, from, [] { return true; }), expected) << qPrintable(request.text);
}

TEST_F(ListCommands, PrintsTheColumnsAsTheyAreShown)
{
    // The printout carries the date in its footer, so the day is fixed for the comparison below.
    SetNow(QDate(2031, 2, 1));
    // moveSection counts places as shown, while hiding and setting a width go by the column's own
    // number. The two agree only until something has moved, so the move comes first.
    Rows().horizontalHeader()->moveSection(Suppliers::CityName - 1, 0);
    Rows().setColumnHidden(Suppliers::Street - 1, true);
    // Far wider than a sheet of paper: at 150 points for 200 pixels this makes 1500 points, where
    // A4 is 595 points across. The telephone column does not reach the paper.
    Rows().setColumnWidth(Suppliers::PostalCode - 1, 2000);
    const auto printIt = [](QWidget& dialog) {
        EXPECT_EQ(TextOf(dialog, "RecordCount"), "4");
        Type(dialog, "ReportHeading", "Our suppliers");
        Choose(dialog, "TableBorders", "All");
        Screenshot(dialog, "PrintList");
        Click(dialog, "Printf");
    };

    // The footer names the user who printed it.
    DataDb().Execute("UPDATE [System Users] SET UserName = 'Ada Admin' WHERE [User Id] = 'admin'");
    // The PDF printer has to be in place before the command, which prints into its file.
    const PdfPrinter pdf;
    User.ExpectDialog("PrintList", printIt);
    Command(print);
    ScreenshotPdf(pdf.File(), "ListPrintout");
    const QString text = pdf.Text();
    // The heading prints in capitals though it was typed in small letters, and the city leads the
    // columns because it was moved there on screen.
    EXPECT_TRUE(text.startsWith("OUR SUPPLIERS Page 1 of 1 " + CityCaption() + " Supplier Name")) << qPrintable(text);
    EXPECT_TRUE(text.contains("Perth Abbot PERTH Birch | Oak; Ltd Sydney")) << qPrintable(text);
    EXPECT_TRUE(text.contains("01/02/2031 " + QString(ProductText)) && text.endsWith("Ada Admin")) << qPrintable(text);
    EXPECT_FALSE(text.contains("Street") || text.contains("Telephone"));

    // Without a printer the print is refused and the dialog stays open, so the script presses
    // Cancelf after the attempt; otherwise the command would go on waiting.
    CurrentPrinter() = {};
    User.Expect("no printer");
    User.ExpectDialog("PrintList", [&](QWidget& dialog) {
        printIt(dialog);
        Click(dialog, "Cancelf");
    });
    Command(print);
}

// Printer Setup chooses a link to the archived printout; the print goes into that file, and never over a file that
// the user may not write, which Printer Setup and the print refuse in the same words.
TEST_F(ListCommands, PrintsIntoTheFileThatALinkNamesAndNotOverAFileTheUserMayNotWrite)
{
    const PdfPrinter restoresThePrinter;
    QDir().mkpath(TemporaryFile("archive"));
    const QString archived = TemporaryFile("archive/suppliers.pdf");
    const QString link = TemporaryFile("latest.pdf");
    QFile old(archived);
    // The file must exist beforehand, since that is what makes Printer Setup ask, and its few
    // bytes must be gone after the print.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("earlier") == 7);
    old.close();
    // A relative target is looked up from the folder of the link, not from the working directory
    // of the test.
    ASSERT_TRUE(QFile::link("archive/suppliers.pdf", link));

    // Printer Setup asks about a file that is there, or refuses it; `answer` plays the user at that box.
    const auto chooseTheLink = [&](std::function<void(QMessageBox&)> answer, bool keep) {
        // `keep` is a parameter of the helper and is gone when the script runs, so it is copied;
        // `link` lives as long as the test and may be held by reference.
        User.ExpectDialog("PrinterSetup", [&, keep](QWidget& dialog) {
            auto& printers = Find<QComboBox>(dialog, "printers");
            // The last entry of the printers is the one that takes a file name.
            printers.setCurrentIndex(printers.count() - 1);
            Find<QLineEdit>(dialog, "filename").setText(link);
            Screenshot(dialog, "PrinterSetupIntoAFile");
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            // A refused file leaves Printer Setup open, so the script itself has to dismiss it; an
            // accepted one has closed it already.
            if (!keep)
                dynamic_cast<QDialog&>(dialog).reject();
        });
        // Queued second because this box opens from within the OK click of the script above. It
        // has no name to be expected by.
        User.ExpectDialog("", [answer](QWidget& box) { answer(dynamic_cast<QMessageBox&>(box)); });
    };
    chooseTheLink(
        [](QMessageBox& question) {
            EXPECT_THAT(question.text().toStdString(), testing::HasSubstr("already exists"));
            question.button(QMessageBox::Yes)->click();
        },
        true);
    Menu("mnuPrintSetup");
    // The printer keeps the path as the user gave it, not the file to which the link leads.
    ASSERT_EQ(CurrentPrinter().pdfFile, link);

    const auto printIt = [](QWidget& dialog) { Click(dialog, "Printf"); };
    User.ExpectDialog("PrintList", printIt);
    Command(print);
    // A print that put a new file in the place of the given path would have turned the link into a
    // plain file and left the old bytes in the archive.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_THAT(PdfText(archived).toStdString(), testing::HasSubstr("O'Neill and Sons"));
    EXPECT_EQ(PdfText(link), PdfText(archived));

    // The bytes are kept as they are on disk, to show later that a refused print changed nothing
    // at all.
    const QByteArray printed = [&] {
        old.open(QIODevice::ReadOnly);
        const QByteArray bytes = old.readAll();
        old.close();
        return bytes;
    }();
    // The file stays unwritable while this object lives, which must span both the setup and the
    // print below.
    const UnwritableFile unwritable(archived);
    ASSERT_TRUE(unwritable.Made());
    // The refusal names the link that the user chose, not the archived file behind it.
    const QString refusal = QString("File %1 is not writable.\nPlease choose a different file name.").arg(link);
    chooseTheLink(
        [&](QMessageBox& box) {
            EXPECT_EQ(box.text(), refusal);
            box.button(QMessageBox::Ok)->click();
        },
        false);
    // This attempt is refused and dismissed, so the link accepted earlier is still the printer's
    // file, and the print below meets the same refusal by itself.
    Menu("mnuPrintSetup");
    CurrentPrinter().filesWritten = 0;
    User.Expect(refusal);
    User.ExpectDialog("PrintList", [&](QWidget& dialog) {
        printIt(dialog);
        Click(dialog, "Cancelf");
    });
    Command(print);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), printed);
    // Hidden files are listed too, so that a half-written file left beside the target would show.
    EXPECT_EQ(QDir(TemporaryFile("archive")).entryList(QDir::Files | QDir::Hidden), QStringList("suppliers.pdf"));
}

TEST_F(ListCommands, ExportsIntoTheFileThatALinkNamesAndNotOverAFileTheUserMayNotWrite)
{
    QDir().mkpath(TemporaryFile("archive"));
    const QString archived = TemporaryFile("archive/suppliers.csv");
    const QString link = TemporaryFile("suppliers.csv");
    ASSERT_TRUE(QFile::link("archive/suppliers.csv", link));
    // Gives nothing when the file cannot be opened, so a failed export shows up in the comparison
    // of its first words.
    const auto contents = [&] {
        QFile file(archived);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    User.ExpectFile(link);
    User.Expect(Msg::ListExported);
    Command("ListCommand_10");
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    // Kept from the export that succeeded; the refused one must leave exactly these bytes, neither
    // cut short nor emptied.
    const QByteArray exported = contents();
    EXPECT_TRUE(exported.startsWith("\"Supplier Name\",")) << exported.left(40).data();

    const UnwritableFile unwritable(archived);
    ASSERT_TRUE(unwritable.Made());
    User.ExpectFile(link);
    User.Expect(Msg::CannotWriteExport);
    Command("ListCommand_10");
    // The message begins with the export's own words and ends with the reason, which is the same
    // sentence that printing gives.
    EXPECT_THAT(User.LastText().toStdString(),
                testing::EndsWith(
                    QString("File %1 is not writable.\nPlease choose a different file name.").arg(link).toStdString()));
    EXPECT_EQ(contents(), exported);
    EXPECT_EQ(QDir(TemporaryFile("archive")).entryList(QDir::Files | QDir::Hidden), QStringList("suppliers.csv"));
}

// Every kind of file that a user can name, exported into and printed into through the list window, by the user of the
// team and, where the test runs as root, by root.
TEST_F(ListCommands, ExportsAndPrintsIntoEveryKindOfFileAsACarefulEditorWrites)
{
    // An export into a plain new file gives the bytes that every other export must match.
    const QString reference = TemporaryFile("reference.csv");
    User.ExpectFile(reference);
    User.Expect(Msg::ListExported);
    Command("ListCommand_10");
    const QByteArray exported = Contents(reference);
    ASSERT_TRUE(exported.startsWith("\"Supplier Name\","));
    const auto isTheExport = [&](const QByteArray& written) { EXPECT_EQ(written, exported); };
    // A printout is judged by its first bytes and its text instead of being compared byte for
    // byte. The copy in a file is needed because PdfText reads from a path.
    const auto isThePrintout = [&](const QByteArray& written) {
        ASSERT_TRUE(written.startsWith("%PDF")) << written.left(20).toStdString();
        QFile copy(TemporaryFile("printout.pdf"));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly) && copy.write(written) == written.size());
        copy.close();
        EXPECT_THAT(PdfText(copy.fileName()).toStdString(), testing::HasSubstr("O'Neill and Sons"));
    };
    ::chmod(QFile::encodeName(TemporaryFile("")), 0755);
    // The loops put a new printer in place for each printed target, so the former one is kept here
    // and put back at the end.
    const Printer former = CurrentPrinter();
    QStringList missing;
    for (const bool byRoot : {false, true}) {
        // The round by root needs a process that runs as root; elsewhere the round by the user is
        // all there is.
        if (byRoot && ::geteuid() != 0)
            continue;
        for (const bool printing : {false, true}) {
            SCOPED_TRACE(
                QString("%1 by %2").arg(printing ? "printed" : "exported", byRoot ? "root" : "the user").toStdString());
            // Each round makes its targets under a path of its own, so that nothing written in one
            // can pass for the result of another.
            const FileTargets targets(TemporaryFile(QString("%1 %2").arg(byRoot).arg(printing)), byRoot);
            missing = targets.Missing();
            for (const auto& target : targets.All()) {
                const bool refused = !target.refusal.isEmpty();
                // Queues what the target should lead to and then gives the command. A refused
                // print leaves its dialog open for Cancelf, while a refused export ends with its
                // message.
                const auto write = [&] {
                    if (printing) {
                        CurrentPrinter() = {.pdfFile = target.path};
                        User.ExpectDialog("PrintList", [refused](QWidget& dialog) {
                            Click(dialog, "Printf");
                            if (refused)
                                Click(dialog, "Cancelf");
                        });
                        if (refused)
                            User.Expect(target.refusal);
                        Command(print);
                    } else {
                        User.ExpectFile(target.path);
                        User.Expect(refused ? Msg::CannotWriteExport : Msg::ListExported);
                        Command("ListCommand_10");
                    }
                };
                // Root is not held back by file permissions, so a target closed to the user can be
                // tested only with the command run as that user.
                byRoot ? write() : AsTheUser(write);
                User.Verify();
                // The words of the last message are handed over only for a refusal; a target that
                // was written has none to check.
                FileTargets::Check(target, printing ? FileTargets::Expectation(isThePrintout) : isTheExport,
                                   refused ? std::optional(User.LastText()) : std::nullopt);
            }
        }
    }
    CurrentPrinter() = former;
    // This stands at the end so that every target the machine does offer has been checked;
    // skipping then reports the rest.
    if (!missing.isEmpty())
        GTEST_SKIP() << "Not on this machine: " << missing.join("; ").toStdString();
}

// Printer Setup takes a pipe as it is, without opening it, so that its reader gets the printout and not an end before
// it; refuses a socket by name, and a new file in a folder that takes none for its folder.
TEST_F(ListCommands, PrinterSetupTakesAPipeAsItIsAndRefusesASocketOrAFolderThatTakesNoFile)
{
    const PdfPrinter restoresThePrinter;
    const QString pipe = TemporaryFile("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe), 0666), 0);
    QByteArray read;
    // Opening a pipe for reading waits until a writer opens it, which would halt the test on its
    // own thread. `read` belongs to this thread until it is joined.
    std::thread reader([&] {
        QFile end(pipe);
        if (end.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            read = end.readAll();
    });
    const auto choose = [&](const QString& file, bool keep) {
        User.ExpectDialog("PrinterSetup", [file, keep](QWidget& dialog) {
            auto& printers = Find<QComboBox>(dialog, "printers");
            printers.setCurrentIndex(printers.count() - 1);
            Find<QLineEdit>(dialog, "filename").setText(file);
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            if (!keep)
                dynamic_cast<QDialog&>(dialog).reject();
        });
    };
    choose(pipe, true);
    Menu("mnuPrintSetup");
    ASSERT_EQ(CurrentPrinter().pdfFile, pipe);
    User.ExpectDialog("PrintList", [](QWidget& dialog) { Click(dialog, "Printf"); });
    Command(print);
    // The reader returns when the writer has closed the pipe, so the join also waits for the whole
    // printout.
    reader.join();
    // The path must still be a pipe: a print that replaced it with a new file would have changed
    // its kind.
    EXPECT_TRUE(S_ISFIFO(StatOf(pipe).st_mode));
    QFile piped(TemporaryFile("piped.pdf"));
    ASSERT_TRUE(piped.open(QIODevice::WriteOnly) && piped.write(read) == read.size());
    piped.close();
    EXPECT_THAT(PdfText(piped.fileName()).toStdString(), testing::HasSubstr("O'Neill and Sons"));
    ScreenshotPdf(piped.fileName(), "PrintedIntoAPipe");

    const QString socketPath = TemporaryFile("socket");
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    // One byte fewer than the array holds is copied into an array of zeros, so the path keeps its
    // closing zero.
    std::strncpy(address.sun_path, QFile::encodeName(socketPath).constData(), sizeof address.sun_path - 1);
    // Binding is what makes the socket appear under its path in the file system.
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    choose(socketPath, false);
    User.ExpectDialog("", [&](QWidget& box) {
        EXPECT_EQ(dynamic_cast<QMessageBox&>(box).text(),
                  socketPath + " is a socket, which takes no file.\nPlease choose a different file name.");
        dynamic_cast<QMessageBox&>(box).button(QMessageBox::Ok)->click();
    });
    Menu("mnuPrintSetup");
    // The refused choice was dismissed, so the printer chosen before it stays as it was.
    EXPECT_EQ(CurrentPrinter().pdfFile, pipe);
    ::close(socket);

    QDir().mkpath(TemporaryFile("closed"));
    const UnwritableFile closed(TemporaryFile("closed"));
    ASSERT_TRUE(closed.Made());
    // The file does not exist yet, so the refusal can come only from its folder, and the message
    // names that folder.
    choose(TemporaryFile("closed/new.pdf"), false);
    User.ExpectDialog("", [&](QWidget& box) {
        EXPECT_EQ(dynamic_cast<QMessageBox&>(box).text(), "No file can be made in the folder " +
                                                              TemporaryFile("closed") +
                                                              ".\nPlease choose a different folder.");
        dynamic_cast<QMessageBox&>(box).button(QMessageBox::Ok)->click();
    });
    Menu("mnuPrintSetup");
    EXPECT_EQ(CurrentPrinter().pdfFile, pipe);
}

TEST_F(ListCommands, EveryPageOfALongListSaysHowManyThereAre)
{
    DataDb().Transact([] {
        // The numbers are filled up to three digits, as in "Supplier 007", so that ordering by
        // name is also ordering by number.
        for (int row = 0; row < 150; ++row)
            Add(Suppliers::Table, {{Suppliers::SupplierName, QString("Supplier %1").arg(row, 3, 10, QChar('0'))}});
    });
    // The list was opened before these rows were added and has to be read again: 150 and the first
    // four make 154.
    Command("ListCommand_7");
    const PdfPrinter pdf;
    User.ExpectDialog("PrintList", [](QWidget& dialog) {
        EXPECT_EQ(TextOf(dialog, "RecordCount"), "154");
        Click(dialog, "Printf");
    });
    Command(print);
    ScreenshotPdf(pdf.File(), "LongListPrintout", true);
    const QStringList pages = pdf.Pages();
    // With more than two pages there is at least one between the first and the last, so the total
    // is checked on a middle page too.
    ASSERT_GT(pages.size(), 2);
    for (int page = 0; page < pages.size(); ++page)
        EXPECT_THAT(pages[page].simplified().toStdString(),
                    testing::HasSubstr(QString("Page %1 of %2").arg(page + 1).arg(pages.size()).toStdString()));
    // The number of pages has to be known before page 1 is finished, and finding it must not cost
    // a second print job.
    EXPECT_EQ(pdf.Jobs(), 1);
}

TEST_F(ListCommands, FiguresInMemoryStayUnderTheirHeadings)
{
    Grid grid;
    // The formats tell the columns apart: 1 prints as 1.0 under North and 2 as 2.00 under South,
    // also after South has moved before North. TOTAL has a heading but no value in the record, and
    // prints an empty cell.
    grid.SetColumns({{"Rep"}, {"North", "0.0"}, {"South", "0.00"}, {"TOTAL"}});
    grid.horizontalHeader()->moveSection(2, 1);
    const PdfPrinter pdf;
    PrintRows({}, grid, std::vector{Record({"pat", 1, 2})}, 1);
    EXPECT_EQ(pdf.Text(), "Rep South North TOTAL pat 2.00 1.0");
}

/// A figure prints whole on one line: its column as wide as the widest figure where the grid fitted the width, in a
/// smaller type where the user made the column narrow, and as marks that it does not fit where even that is too wide.
TEST_F(ListCommands, APrintedFigureIsNeverBroken)
{
    const struct {
        const char* name;
        int width;
        const char* printed;
    } cases[] = {
        {"the grid's width", 0, "1234567891.25"}, {"the user's width", 70, "1234567891.25"}, {"too narrow", 10, "#"}};
    for (const auto& [name, width, printed] : cases) {
        SCOPED_TRACE(name);
        Grid grid;
        // A small type on screen, so that the width fitted to it is too narrow on paper.
        grid.setFont(QFont("Arial", 5));
        GridColumn amount{"Amount", {}, Qt::AlignRight};
        amount.kind = ValueKind::Figure;
        grid.SetColumns({{"Rep"}, amount});
        std::vector<Record> rows;
        // The long figure stands in the 23rd of 25 rows, so a width measured on the first rows
        // alone would be too small for it.
        for (int row = 0; row < 25; ++row)
            rows.push_back(Record({QString("rep %1").arg(row), row == 22 ? 1234567891.25 : 1.5}));
        grid.ShowRecords(rows);
        // A width of 0 stands for a column that the user left alone, which keeps the width that
        // the grid gave it.
        if (width > 0)
            grid.setColumnWidth(1, width);
        const PdfPrinter pdf;
        PrintRows({}, grid, rows, std::ssize(rows));
        ScreenshotPdf(pdf.File(), QString("FigurePrintout-%1").arg(width));
        const QStringList words = pdf.Pages().join(' ').split(QRegularExpression("\\s+"));
        // Where marks are expected, a whole word of them will do, whatever their number; otherwise
        // the figure must stand as one word.
        EXPECT_TRUE(std::ranges::any_of(words, [&](const QString& word) {
            return printed == QString("#") ? !word.isEmpty() && word.count('#') == word.size() : word == printed;
        })) << qPrintable(words.join(' '));
        // A word that starts with 1234 or ends with .25 without being the whole figure is a piece
        // of it, which a reader could take for another amount.
        EXPECT_FALSE(std::ranges::any_of(words, [](const QString& word) {
            return word != "1234567891.25" && (word.startsWith("1234") || word.endsWith(".25"));
        })) << qPrintable(words.join(' '));
    }
}

// A telephone number is text, whatever it looks like: in a column that the user narrowed it wraps, never marks.
TEST_F(ListCommands, ATelephoneNumberInANarrowedColumnWrapsAndNeverPrintsAsMarks)
{
    DataDb().Execute("UPDATE Suppliers SET TelephoneNo = '+44 20 7946 0958' WHERE [Supplier Name] = 'Abbot'");
    DataDb().Execute(
        "UPDATE Suppliers SET TelephoneNo = '0049-30-1234567' WHERE [Supplier Name] = 'O''Neill and Sons'");
    Command("ListCommand_7");
    // Only the telephone column stays visible, so that any mark in the text must come from it.
    for (int column = 0; column < std::ssize(Rows().Columns()); ++column)
        Rows().setColumnHidden(column, column != Suppliers::TelephoneNo - 1);
    Rows().setColumnWidth(Suppliers::TelephoneNo - 1, 40);
    const PdfPrinter pdf;
    User.ExpectDialog("PrintList", [](QWidget& dialog) { Click(dialog, "Printf"); });
    Command(print);
    ScreenshotPdf(pdf.File(), "NarrowTelephonePrintout");
    const QString text = pdf.Text();
    EXPECT_FALSE(text.contains('#')) << qPrintable(text);
    // Wrapping may split a number anywhere, so the blanks are taken out before comparing: "+44 20
    // 7946 0958" becomes "+442079460958".
    const QString joined = QString(text).remove(' ');
    EXPECT_TRUE(joined.contains("+442079460958") && joined.contains("0049-30-1234567")) << qPrintable(text);
}

/// Prints into `pdf` a list of one row: "pat" beside `value` in `column`, which the user made `width` pixels wide.
void PrintInAColumnOf(const PdfPrinter& pdf, const GridColumn& column, const Value& value, int width,
                      const QString& shot)
{
    Grid grid;
    grid.SetColumns({{"Rep"}, column});
    const std::vector rows{Record({"pat", value})};
    grid.ShowRecords(rows);
    // The width comes after the rows are shown, so that it is the last word on the column, as when
    // a user drags it.
    grid.setColumnWidth(1, width);
    PrintRows({}, grid, rows, 1);
    ScreenshotPdf(pdf.File(), shot);
}

/// What a column holds comes with it from its field: a figure prints whole, a date or a time is never broken inside
/// itself, and text wraps; none of them prints as marks where a smaller type or wrapping makes it fit.
TEST_F(ListCommands, EachKindOfValuePrintsWholeWhereItsColumnHasRoom)
{
    const Moment when({2024, 12, 25}, {15, 30});
    const struct {
        const char* name;
        ValueKind kind;
        Value value;
        int width;
    } cases[] = {
        {"a figure", ValueKind::Figure, 1234567891.25, 70},
        {"a moment", ValueKind::Moment, when, 45},
        {"a code that looks like a figure", ValueKind::Text, "0049-30-1234567", 30},
    };
    for (const auto& [name, kind, value, width] : cases) {
        SCOPED_TRACE(name);
        GridColumn column{"Value", kind == ValueKind::Moment ? "yyyy-mm-dd hh:nn" : ""};
        column.kind = kind;
        const PdfPrinter pdf;
        PrintInAColumnOf(pdf, column, value, width, QString("KindPrintout-%1").arg(width));
        const QStringList words = pdf.Text().split(' ');
        EXPECT_FALSE(pdf.Text().contains('#')) << qPrintable(pdf.Text());
        // Text may break even inside the code, so its pieces are joined again, and the check by
        // whole words below does not apply.
        if (kind == ValueKind::Text) {
            EXPECT_TRUE(pdf.Text().remove(' ').contains("0049-30-1234567")) << qPrintable(pdf.Text());
            continue;
        }
        // The shown value is split at its blanks, and each part must print as one word: the moment
        // gives "2024-12-25" and "15:30", the figure a single part.
        for (const QString& part : column.TextOf(value).split(' '))
            EXPECT_TRUE(words.contains(part)) << qPrintable(part) << ": " << qPrintable(pdf.Text());
    }
}

/// The printed lines of the words that are not among `others`, each the words on one baseline of a page, from the left.
QStringList PrintedLines(const QString& file, const QStringList& others)
{
    // The key is the page and the bottom of the word in quarters of a point, which takes up small
    // differences on a baseline: 99.98 and 100.02 both give 400. The map's order then runs page by
    // page and down each page.
    std::map<std::pair<int, int>, std::vector<PdfWord>> lines;
    for (const PdfWord& word : PdfWords(file)) {
        if (!others.contains(word.text))
            lines[{word.page, qRound(word.box.bottom() * 4)}].push_back(word);
    }
    QStringList printed;
    for (auto& [place, words] : lines) {
        // The words of a PDF need not come in reading order, so each line is sorted by its left
        // edges.
        std::ranges::sort(words, {}, [](const PdfWord& word) { return word.box.left(); });
        QStringList texts;
        for (const PdfWord& word : words)
            texts << word.text;
        printed << texts.join(' ');
    }
    return printed;
}

/// In a column that the user narrowed, a moment takes a smaller type rather than break inside its date or its time,
/// and text breaks at its blanks and hyphens before it breaks inside a word.
TEST_F(ListCommands, ANarrowedColumnBreaksAValueOnlyBetweenItsParts)
{
    const struct {
        const char* name;
        ValueKind kind;
        const char* format;
        Value value;
        int width;
        QStringList lines;
    } cases[] = {
        {"a birthday", ValueKind::Moment, "dd mmm", Moment({1980, 1, 28}), 30, {"28 Jan"}},
        {"a date and time",
         ValueKind::Moment,
         "yyyy-mm-dd hh:nn:ss",
         Moment({2023, 12, 28}, {10, 0}),
         60,
         {"2023-12-28", "10:00:00"}},
        {"a telephone number", ValueKind::Text, "", "555-0199-1234", 45, {"555-", "0199-", "1234"}},
        // The word that a smaller type lets stand stands, though the one after it is too wide even so.
        {"a word beside one too wide", ValueKind::Text, "", "Answered Incomprehensibilities", 45, {"Answered"}},
    };
    for (const auto& [name, kind, format, value, width, lines] : cases) {
        SCOPED_TRACE(name);
        GridColumn column{"Value", format};
        column.kind = kind;
        const PdfPrinter pdf;
        PrintInAColumnOf(pdf, column, value, width, QString("NarrowedPrintout-%1").arg(width));
        // Only as many lines as the case names are compared. "Answered" must be whole on the first
        // line, while the way the longer word after it is broken stays open.
        EXPECT_EQ(PrintedLines(pdf.File(), {"Rep", "Value", "pat"}).first(lines.size()), lines);
    }
}

/// Text columns that wrap anyway give their room to a figure, which then prints in the type of the rest, and never
/// take it from a column whose width the user gave.
TEST_F(ListCommands, TextColumnsGiveWayToAFigureAndKeepAWidthThatTheUserGave)
{
    Grid grid;
    grid.setFont(QFont("Arial", 12));
    GridColumn amount{"Amount", "#,##0.00", Qt::AlignRight};
    amount.kind = ValueKind::Figure;
    grid.SetColumns({{"Kept"}, {"Visit"}, {"Talk"}, amount, {"Offer"}, {"Order"}, {"Next"}});
    const QString note = "a long note of all that was said at the visit, and of what was agreed there in the end";
    const std::vector rows{Record({"kept", note, note, 1234567890123.25, note, note, note})};
    grid.ShowRecords(rows);
    // Set after the rows are shown, this counts as the user's width for "Kept"; the other columns
    // stay free to give or take room.
    grid.setColumnWidth(0, 200);
    const PdfPrinter pdf;
    PrintRows({}, grid, rows, 1);
    ScreenshotPdf(pdf.File(), "FigureBesideNotesPrintout");
    const std::vector<PdfWord> words = PdfWords(pdf.File());
    // Finds the first word with exactly this text. A missing one comes back empty, with an empty
    // box, which is why the figure is checked before it is measured.
    const auto word = [&](const QString& text) {
        const auto found = std::ranges::find(words, text, &PdfWord::text);
        return found == words.end() ? PdfWord() : *found;
    };
    const PdfWord figure = word("1,234,567,890,123.25");
    ASSERT_FALSE(figure.text.isEmpty()) << qPrintable(PdfText(pdf.File()));
    EXPECT_NEAR(figure.box.height(), word("kept").box.height(), 0.05) << "the figure took a smaller type";
    // The user's 200 pixels are 150 points, from the margin of 54 points; a cell's text starts 2.5 points in.
    EXPECT_NEAR(word("Visit").box.left(), 54 + 150 + 2.5, 0.1);
    // The 5 points are twice the 2.5 of a cell's margin: the figure has to end within its own
    // column and not run into the next.
    EXPECT_LT(figure.box.right(), word("Offer").box.left() - 5);
}

/// A list of the office, printed as it opens: its moments and codes stand on one line where its text columns, which
/// wrap anyway, can give them the room.
TEST_F(ListCommands, AListAsItOpensGivesItsMomentsAndCodesTheRoomOfItsText)
{
    // The names and descriptions are too long for their columns and wrap in any case, which is the
    // room that the moments and codes may take.
    const QString name = "Worthington-Fairbanks International Engineering";
    const QString description = "Answered the questions on leasing, and sent the price list of the series";
    for (int row = 0; row < 3; ++row) {
        Add(Activities::Table, {{Activities::CustomerName, name},
                                {Activities::DateTime, Moment({2023, 12, 28}, {10, 15 * row})},
                                {Activities::ActivityType, "Call"},
                                {Activities::Description, description},
                                {Activities::ContactName, "Ruth Kaur-Fairbanks"}});
        Add(QuotationsDetail::Table, {{QuotationsDetail::QuoteNo, 1001},
                                      {QuotationsDetail::LineNo, row + 1},
                                      {QuotationsDetail::ProductCode, "LONG-CODE-0012"},
                                      {QuotationsDetail::Description, description},
                                      {QuotationsDetail::Quantity, 1000},
                                      {QuotationsDetail::UnitPrice, 37895000.5},
                                      {QuotationsDetail::DiscountRate, 12.5},
                                      {QuotationsDetail::TaxRate, 2000000},
                                      {QuotationsDetail::LineValue, 33158125437.5}});
    }
    // The time beside its date; the code in the type of the quotation's number.
    for (const auto& [table, value, beside] :
         {std::tuple{Activities::Table, "10:15:00", "2023"}, {QuotationsDetail::Table, "LONG-CODE-0012", "1001"}}) {
        SCOPED_TRACE(qPrintable(table));
        ShowListForm(table);
        const PdfPrinter pdf;
        User.ExpectDialog("PrintList", [](QWidget& dialog) { Click(dialog, "Printf"); });
        Click(List(table), print);
        ScreenshotPdf(pdf.File(), QString(table).remove(' ') + "Printout");
        const std::vector<PdfWord> words = PdfWords(pdf.File());
        const auto shown = std::ranges::find(words, value, &PdfWord::text);
        ASSERT_NE(shown, words.end()) << qPrintable(pdf.Text());
        // A neighbour on the same baseline shows that the value did not wrap, and one of the same
        // height that it did not shrink, both within 0.05 of a point.
        EXPECT_TRUE(std::ranges::any_of(words, [&](const PdfWord& word) {
            return word.text.contains(beside) && std::abs(word.box.bottom() - shown->box.bottom()) < 0.05 &&
                   std::abs(word.box.height() - shown->box.height()) < 0.05;
        })) << qPrintable(pdf.Pages().join('\n'));
    }
}

TEST_F(ListCommands, AnExportWritesEachMomentWithItsTimeOfDayAndTheTextOfRichNotes)
{
    // One moment has a time and the other none; the second must be written with 00:00:00 and not
    // as a bare date.
    for (const Moment when : {Moment({2030, 7, 1}, {9, 30}), Moment({2030, 7, 2})}) {
        Add(ScheduledActivities::Table, {{ScheduledActivities::CustomerName, "Acme"},
                                         {ScheduledActivities::SchedDateTime, when},
                                         {ScheduledActivities::Notes, RtfFromPlainText("Bring the\ndrawings")}});
    }
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    const QStringList captions{"Customer Name", "Date/Time", "Notes"};
    // The captions are passed separately, so the heading says "Date/Time" although the field is
    // called SchedDateTime.
    const RecordSet rows = DataDb().Select("SELECT [Customer Name], SchedDateTime, Notes FROM [Scheduled Activities]");
    ASSERT_TRUE(WriteCommaSeparated(file, captions, rows, [] { return true; }));
    // A program that reads the file back takes a date without a time for a whole day.
    EXPECT_EQ(file.data().toStdString(), "\"Customer Name\",\"Date/Time\",\"Notes\"\r\n"
                                         "\"Acme\",\"01/07/2030 09:30:00\",\"Bring the\ndrawings\"\r\n"
                                         "\"Acme\",\"02/07/2030 00:00:00\",\"Bring the\ndrawings\"\r\n");
}

}
