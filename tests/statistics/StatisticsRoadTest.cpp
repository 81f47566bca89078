/*
 * Drives the statistics windows as a user would: the start dialog, the cross table window, its
 * export, printout and chart, and saved profiles. Each test logs in, opens a window through
 * OpenStatistics or the menu, chooses fields and clicks Calculate, then compares the grid, the
 * file or the printed text with plain SQL or with an earlier result. Answers to messages, file
 * choices and dialogs are registered with User before the click that brings them up, because the
 * click does not return until they are dealt with. The fixture's forty activities are the data
 * shared by the tests.
 */
#include "foundation/data/Databases.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"
#include "platform/values/Numbers.h"
#include "statistics/CrossReference.h"
#include "statistics/Graphics.h"
#include "statistics/MessageNumbers.h"
#include "support/FileTargets.h"
#include "support/LocaleKept.h"
#include "support/OfficeTest.h"
#include "support/Printouts.h"

#include <QLocale>

#include <QListWidget>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>

namespace vm::test {

using namespace statistics;
using testing::ElementsAre;
using testing::HasSubstr;

class StatisticsRoad : public OfficeTest {
protected:
    StatisticsRoad()
    {
        const QStringList types{"Call", "Meeting", "Email"};
        // One activity every five days runs from 20 September 2025 to 3 April 2026, beyond both
        // ends of the Months() window. Customers alternate, types repeat in threes and durations
        // in fours, from 10 to 13.
        for (int index = 0; index < 40; ++index)
            Add(Activities::Table, {{Activities::CustomerName, index % 2 ? "Abbot" : "Birch"},
                                    {Activities::DateTime, Moment(QDate(2025, 9, 20).addDays(index * 5), QTime(9, 0))},
                                    {Activities::ActivityType, types[index % 3]},
                                    {Activities::Duration, 10 + index % 4}});
    }

    // Walks from the menu to the cross table window. The option has to be clicked before the entry
    // is chosen, because each list shows under its own option alone. The window returned is found
    // by name, so an earlier one should be closed first.
    Window& OpenStatistics(const QString& option, const QString& list, const QString& entry)
    {
        Menu("mnuStatistics");
        Window& start = Child("Statistics");
        Screenshot(start, "Statistics");
        Click(start, option);
        Choose(start, list, entry);
        Click(start, "ListCommand_0");
        Settle();
        return Child("CrossReference");
    }

    static QString Months() { return "[DateTime] >= #10/01/2025# And [DateTime] < #03/01/2026#"; }

    /// The result's cell as the grid shows it.
    static QString Shown(Window& window, const QString& x, qsizetype row)
    {
        const Grid& grid = Find<Grid>(window, "TDBGrid1");
        for (int column = 0; column < std::ssize(grid.Columns()); ++column) {
            // A record has one more value in front of the grid's columns, so column 0 shows value
            // 1. An unknown heading comes back as a text that matches no figure and names the
            // missing column in the failure.
            if (grid.Columns()[column].caption == x)
                return grid.Columns()[column].TextOf((*grid.RecordAt(row))[column + 1]);
        }
        return "no column " + x;
    }

    // Works out the expected figure for one type and one month, bound by the same Months()
    // criteria as the window. A month with no rows in the criteria gives 0.
    static double Sql(const QString& totals, const QString& type, int month)
    {
        // Months after June belong to 2025 and the others to 2026: 10 is October 2025, 1 is
        // January 2026.
        const QDate first(month > 6 ? 2025 : 2026, month, 1);
        return DataDb()
            .SelectValue("SELECT " + totals + " FROM Activities WHERE [Activity Type] = ? And [DateTime] >= ? And " +
                             "[DateTime] < ? And " + Months(),
                         {type, Moment(first), Moment(first.addMonths(1))})
            .Number();
    }
};

TEST_F(StatisticsRoad, TheStartDialogShowsEachListUnderItsOwnOption)
{
    LogIn();
    Menu("mnuStatistics");
    Window& start = Child("Statistics");
    // Heights are mapped to the dialog itself, so widgets with different parents can be compared;
    // y grows downwards.
    const auto top = [&start](const QString& name) { return Find(start, name).mapTo(&start, QPoint(0, 0)).y(); };
    EXPECT_GT(top("TableList"), top("StatOption_0"));
    EXPECT_LT(top("TableList"), top("StatOption_1"));
    Click(start, "StatOption_1");
    EXPECT_TRUE(Find(start, "ProfileList").isVisible());
    EXPECT_FALSE(Find(start, "TableList").isVisible());
    EXPECT_GT(top("ProfileList"), top("StatOption_1"));
    Screenshot(start, "StatisticsProfile");
}

// Save As writes the table into every kind of file that a user can name as the list's export does, by the user of the
// team and, where the test runs as root, by root.
TEST_F(StatisticsRoad, SavesIntoEveryKindOfFileAsACarefulEditorWrites)
{
    LogIn();
    Window& window = OpenStatistics("StatOption_0", "TableList", "Activities");
    Choose(window, "XAxis", "Activity Type");
    Choose(window, "YAxis", "DateTime");
    Choose(window, "YOptionList", "Month of Year");
    Click(window, "Calculatef");
    // The first save goes to an ordinary file. Its bytes are what the other targets must contain
    // afterwards.
    const QString reference = TemporaryFile("reference.csv");
    User.ExpectFile(reference);
    User.Expect("Statistics successfully written to: " + reference);
    Click(window, "Savef");
    const QByteArray saved = Contents(reference);
    ASSERT_TRUE(saved.startsWith("\"\",\"Call\""));

    ::chmod(QFile::encodeName(TemporaryFile("")), 0755);
    QStringList missing;
    for (const bool byRoot : {false, true}) {
        // The second pass needs root's rights and is left out without them.
        if (byRoot && ::geteuid() != 0)
            continue;
        SCOPED_TRACE(byRoot ? "by root" : "by the user");
        const FileTargets targets(TemporaryFile(byRoot ? "by root" : "by the user"), byRoot);
        missing = targets.Missing();
        for (const auto& target : targets.All()) {
            // A target with a refusal is one where saving has to fail; the expected message
            // follows from that.
            const bool refused = !target.refusal.isEmpty();
            const auto save = [&] {
                User.ExpectFile(target.path);
                User.Expect(refused ? "Unable to save the statistics to: "
                                    : "Statistics successfully written to: " + target.path);
                Click(window, "Savef");
            };
            // Both ways run the same save; just the user it runs as differs.
            byRoot ? save() : AsTheUser(save);
            // Verified for each target, so that a message or file dialog left over from one save
            // cannot be taken for the next one's.
            User.Verify();
            // Check compares the written bytes with the reference. For a refused target it also
            // gets the message shown, as the expectation above holds just its opening words.
            FileTargets::Check(
                target, [&](const QByteArray& written) { EXPECT_EQ(written, saved); },
                refused ? std::optional(User.LastText()) : std::nullopt);
        }
    }
    // Comes after the loops, so the targets that do exist have been checked, and failures recorded
    // by then still fail the test.
    if (!missing.isEmpty())
        GTEST_SKIP() << "Not on this machine: " << missing.join("; ").toStdString();
}

TEST_F(StatisticsRoad, CalculatesExportsPrintsChartsAndKeepsAProfile)
{
    LogIn();
    // Nothing is chosen in the list, so the click on ListCommand_0 below has to answer with this
    // message.
    User.Expect(Msg::NoStatisticsTable);
    Menu("mnuStatistics");
    EXPECT_FALSE(EntriesOf(Child("Statistics"), "TableList").contains("System Users"));
    EXPECT_TRUE(EntriesOf(Child("Statistics"), "TableList").contains("Activities"));
    Click(Child("Statistics"), "ListCommand_0");

    Window& window = OpenStatistics("StatOption_0", "TableList", "Activities");
    EXPECT_EQ(window.windowTitle(), "Velmora Statistics [Activities]");
    // Calculating before an X axis is chosen has to end in this message.
    User.Expect("You must supply a field name for the X Axis");
    Click(window, "Calculatef");
    Choose(window, "XAxis", "Activity Type");
    EXPECT_EQ(TextOf(window, "XOptionLabel"), "X-Axis Values");
    // Choosing a field selects all its values, so a user narrows the table by taking values away.
    EXPECT_EQ(Find<QListWidget>(window, "XOptionList").selectedItems().size(), EntriesOf(window, "XOptionList").size());
    Choose(window, "YAxis", "DateTime");
    EXPECT_EQ(EntriesOf(window, "YOptionList").size(), 8);
    Choose(window, "YOptionList", "Month of Year");
    Choose(window, "CalcField", "Duration");
    // These criteria would close a bracket round them and open another. They are refused with a
    // message, and the chart button stays disabled as there is no result to draw.
    Type(window, "txtCriteria", "1=1) Or (1=1");
    User.Expect("The criteria cannot be used");
    Click(window, "Calculatef");
    EXPECT_FALSE(Find<QPushButton>(window, "Graphf").isEnabled());
    Type(window, "txtCriteria", Months());
    Screenshot(window, "CrossReference-Fields");

    const QStringList types{"Call", "Meeting", "Email"};
    // Each pass replaces the result of the one before. Average comes last, so the printout, the
    // chart and the profile below all concern averages.
    for (const auto& [button, totals] :
         {std::pair{"CalcType_0", "COUNT(*)"}, {"CalcType_1", "SUM([Duration])"}, {"CalcType_2", "AVG([Duration])"}}) {
        Click(window, button);
        Click(window, "Calculatef");
        // Months() ends before 1 March 2026, but a window whose upper limit is that day includes
        // March. That makes six months, the last one empty, and the TOTAL row.
        ASSERT_EQ(Find<Grid>(window, "TDBGrid1").Count(), 7);
        for (int row = 0; row < 6; ++row) {
            for (const QString& type : types)
                EXPECT_EQ(Shown(window, type, row), NumberText(Sql(totals, type, (row + 9) % 12 + 1)))
                    << button << ' ' << type.toStdString() << row;
        }
    }
    Screenshot(window, "CrossReference-Results");
    EXPECT_EQ(ColumnOf(window, 1).front(), FormatMoment(Moment(QDate(2025, 10, 1)), u"mmm"));

    const QString file = TemporaryFile("stats.csv");
    User.ExpectFile(file);
    User.Expect("Statistics successfully written to: " + file);
    Click(window, "Savef");
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(written.readAll()).split("\r\n");
    // A heading line, seven rows and the empty piece after the last line end make 9, which puts
    // TOTAL at index 7.
    EXPECT_EQ(lines.size(), 9);
    EXPECT_TRUE(lines[0].startsWith("\"\",\"Call\"")) << lines[0].toStdString();
    EXPECT_TRUE(lines[7].startsWith("\"TOTAL\","));

    // The folder does not exist, so the save has to fail with a message.
    User.ExpectFile(TemporaryFile("missing/stats.txt"));
    User.Expect("Unable to save the statistics to: ");
    Click(window, "Savef");

    const PdfPrinter printer;
    // The dialog's code runs during the click on Printf below, so the window still holds the
    // averages that the heading names.
    User.ExpectDialog("PrintList", [](QWidget& dialog) {
        EXPECT_EQ(TextOf(dialog, "ReportHeading"), "Velmora Statistics (Average of Duration)");
        EXPECT_EQ(TextOf(dialog, "RecordCount"), "7");
        Click(dialog, "Printf");
    });
    Click(window, "Printf");
    EXPECT_THAT(printer.Text().toStdString(), HasSubstr("AVERAGE OF DURATION"));
    EXPECT_THAT(printer.Text().toStdString(), HasSubstr("Meeting"));
    // It says what was counted, and which rows.
    for (const QString& line : {QString("Table: Activities"), QString("Columns: Activity Type"),
                                QString("Rows: DateTime (Month of Year)"), "Criteria: " + Months()})
        EXPECT_THAT(printer.Text().toStdString(), HasSubstr(line.toStdString()));
    ScreenshotPdf(printer.File(), "CrossReference-Printout");

    User.ExpectDialog("Graphics", [&](QWidget& graphics) {
        // A reference to the live model, so the changes made in the options dialog further down
        // show up through it.
        Chart& chart = dynamic_cast<Graphics&>(graphics).View().Model();
        EXPECT_EQ(chart.title.text, "Velmora Statistics");
        EXPECT_EQ(chart.footnote.text, Months());
        EXPECT_EQ(chart.Categories().size(), EntriesOf(window, "XOptionList").size());
        // One series per month and none for the row of totals.
        EXPECT_EQ(chart.Series().size(), 6);
        EXPECT_EQ(chart.axes[0].title.text, "Activity Type");
        EXPECT_EQ(chart.axes[1].title.text, "Average of Duration");
        Screenshot(graphics, "Graphics");
        // Registered from within the first dialog's code, because the options dialog opens on top
        // of it when the menu action is triggered.
        User.ExpectDialog("ChartOptions", [](QWidget& options) {
            Screenshot(options, "ChartOptions");
            Click(options, "TypeOption_1");
            Choose(options, "ChartTypes", "Line");
            Type(options, "GraphText", "Activities by month");
            Type(options, "CHeight", "500");
            // A height below the least one allowed is raised to 1000 as soon as it is typed; 6000
            // is taken as it is.
            EXPECT_EQ(TextOf(options, "CHeight"), "1000");
            Type(options, "CHeight", "6000");
            Click(options, "okf");
        });
        Find<QAction>(graphics, "optionsmenu").trigger();
        // The second type option together with Line gives the three-dimensional line chart. The
        // dialog has closed by now, so its choices have reached the model.
        EXPECT_EQ(chart.type, ChartType::Line3d);
        EXPECT_EQ(chart.title.text, "Activities by month");
        EXPECT_EQ(chart.size.height(), 6000);
        Screenshot(graphics, "Graphics-Line3d");

        User.ExpectDialog("PrinterSetup", [](QWidget& dialog) { dynamic_cast<QDialog&>(dialog).accept(); });
        Find<QAction>(graphics, "selectprint").trigger();
        // Closes the chart window, which lets the click on Graphf return.
        Find<QAction>(graphics, "selectexit").trigger();
    });
    Click(window, "Graphf");
    EXPECT_THAT(printer.Text().toStdString(), HasSubstr("Activities by month"));
    EXPECT_THAT(printer.Text().toStdString(), HasSubstr("Average of Duration"));
    const QString printed = "Printed " + QLocale().toString(Today(), QLocale::LongFormat);
    EXPECT_THAT(printer.Text().toStdString(), HasSubstr(printed.toStdString()));
    ScreenshotPdf(printer.File(), "Graphics-Printout");

    Type(window, "ProfileName", "Activities by month");
    Click(window, "SaveProfile");
    EXPECT_EQ(Status(), MessageText(Msg::ProfileSaved));
    // The name is now taken, so a second save asks first. The answer No leaves the stored profile
    // as it was.
    User.Expect(Msg::ReplaceProfile, Answer::No);
    Click(window, "SaveProfile");
    // A copy, because the window that owns the result is closed next and the table is compared
    // once more at the end.
    const CrossTable first = dynamic_cast<CrossReference&>(window).Result();
    Click(window, "Cancelf");
    Settle();

    Window& reopened = OpenStatistics("StatOption_1", "ProfileList", "Activities by month");
    // Opened from a profile, the window's title carries the profile's name in place of the
    // table's.
    EXPECT_EQ(reopened.windowTitle(), "Velmora Statistics [Activities by month]");
    EXPECT_EQ(Find<QListWidget>(reopened, "YOptionList").currentItem()->text(), "Month of Year");
    EXPECT_EQ(TextOf(reopened, "txtCriteria"), Months());
    Click(reopened, "Calculatef");
    const CrossTable again = dynamic_cast<CrossReference&>(reopened).Result();
    // The labels and the grand total must come out as before without a field being chosen again,
    // so the profile has kept what the calculation depends on.
    EXPECT_EQ(again.XValues(), first.XValues());
    EXPECT_EQ(again.YValues(), first.YValues());
    EXPECT_EQ(again.Value(again.XCount() - 1, again.YCount() - 1), first.Value(first.XCount() - 1, first.YCount() - 1));
    Click(reopened, "DeleteProfile");
    EXPECT_EQ(Status(), MessageText(Msg::ProfileDeleted));
    // The answer No above stored no second profile, so deleting this one leaves the table empty.
    EXPECT_EQ(CountOf(StatisticsProfiles::Table), 0);
}

TEST_F(StatisticsRoad, AProfileKeptInOneLanguageCountsTheSameRowsInEveryOther)
{
    // Turns a table into texts: both lists of labels, then the figures column by column, totals
    // included. Column 0 is left out as it holds the labels. Texts can be kept after the window
    // and its result are gone.
    const auto figures = [](const CrossTable& table) {
        QStringList cells{table.XValues().join('|'), table.YValues().join('|')};
        for (int x = 1; x < table.XCount(); ++x)
            for (qsizetype y = 0; y < table.YCount(); ++y)
                cells << NumberText(table.Value(x, y));
        return cells;
    };
    // Built anew at each call, since the name of the month follows the locale in force at that
    // moment.
    const auto shownCriteria = [] {
        return "[DateTime] >= #" + FormatMoment(Moment({2025, 10, 1}), u"dd-mmm-yyyy") + "#\nAnd [DateTime] < #" +
               FormatMoment(Moment({2026, 3, 1}), u"dd-mmm-yyyy") + '#';
    };
    const LocaleKept keptLocale;
    LogIn();

    // A German workstation builds the criteria from days typed as its users type them.
    QLocale::setDefault(QLocale("de_DE"));
    Window& window = OpenStatistics("StatOption_0", "TableList", "Activities");
    Choose(window, "XAxis", "Activity Type");
    Choose(window, "YAxis", "Customer Name");
    // Each round builds one condition from field, operator and value, and cmdAnd adds it to the
    // criteria. The day is typed in the short German form, with the day before the month.
    for (const auto& [comparison, day] : {std::pair{">=", QDate(2025, 10, 1)}, {"<", QDate(2026, 3, 1)}}) {
        Choose(window, "cboField", "DateTime");
        Choose(window, "cboOperator", comparison);
        Type(window, "cboValue", ShortDate(day));
        Click(window, "cmdAnd");
    }
    EXPECT_EQ(TextOf(window, "txtCriteria"), shownCriteria());
    Click(window, "Calculatef");
    const CrossTable& result = dynamic_cast<CrossReference&>(window).Result();
    // The count must match SQL on the fixed dates of Months(). If day and month were swapped, 1
    // October would be taken as 10 January and the count would differ.
    ASSERT_EQ(result.Value(result.XCount() - 1, result.YCount() - 1),
              DataDb().SelectValue("SELECT COUNT(*) FROM Activities WHERE " + Months()).Number());
    // Taken before the window closes, because result is a reference into it.
    const QStringList counted = figures(result);
    Type(window, "ProfileName", "Autumn");
    Click(window, "SaveProfile");
    EXPECT_EQ(Status(), MessageText(Msg::ProfileSaved));
    Click(window, "Cancelf");
    Settle();

    // As a Japanese workstation kept one before, in its medium form.
    Add(StatisticsProfiles::Table,
        {{StatisticsProfiles::ProfileName, "Autumn in Japanese"},
         {StatisticsProfiles::TableName, "Activities"},
         {StatisticsProfiles::XField, "Activity Type"},
         {StatisticsProfiles::YField, "Customer Name"},
         {StatisticsProfiles::CalcType, 0},
         {StatisticsProfiles::CalcField, "Activity Type"},
         {StatisticsProfiles::XDateGrouping, -1},
         {StatisticsProfiles::YDateGrouping, -1},
         {StatisticsProfiles::Criteria, "[DateTime] >= #01-10月-2025#\r\nAnd [DateTime] < #01-3月-2026#"}});

    // Four languages by two profiles make eight openings. Each has to show the dates in the
    // current language and count what the German window counted, with figures spelt alike in all
    // of them.
    for (const char* locale : {"en_US", "ja_JP", "ar_EG", "de_DE"}) {
        QLocale::setDefault(QLocale(locale));
        for (const char* profile : {"Autumn", "Autumn in Japanese"}) {
            Window& kept = OpenStatistics("StatOption_1", "ProfileList", profile);
            EXPECT_EQ(TextOf(kept, "txtCriteria"), shownCriteria()) << locale << ' ' << profile;
            if (QLocale().language() == QLocale::Japanese) {
                // The criteria are on the second tab, which has to be in front for the screenshot.
                kept.findChild<QTabWidget*>()->setCurrentIndex(1);
                Screenshot(kept, "CrossReference-CriteriaInJapanese");
            }
            Click(kept, "Calculatef");
            EXPECT_EQ(figures(dynamic_cast<CrossReference&>(kept).Result()), counted) << locale << ' ' << profile;
            // Closed before the next pass, which looks for a window of the same name.
            Click(kept, "Cancelf");
            Settle();
        }
    }
}

/// No figure is cut in the window, nor broken in the printout: not those of the rows below the first that the grid fits
/// its columns to, in a column whose heading and first figures are narrow, and not the TOTAL row.
TEST_F(StatisticsRoad, ShowsAndPrintsEveryFigureWhole)
{
    // Account 24 is the one with a fax, so the Fax column has its widest figure far down, below
    // the rows that are visible at first. The numbers are padded to two digits, which keeps the
    // accounts in numeric order.
    for (int account = 0; account < 25; ++account)
        Add(Activities::Table, {{Activities::CustomerName, QString("Account %1").arg(account, 2, 10, QChar('0'))},
                                {Activities::DateTime, Moment(QDate(2026, 1, 5), QTime(10, account))},
                                {Activities::ActivityType, account == 24 ? "Fax" : "Call"},
                                {Activities::Cost, *Money::FromNumber(account == 24 ? 1591.53 : 99999.99)}});
    LogIn();
    Window& window = OpenStatistics("StatOption_0", "TableList", "Activities");
    Choose(window, "XAxis", "Activity Type");
    Choose(window, "YAxis", "Customer Name");
    Click(window, "CalcType_1");
    Choose(window, "CalcField", "Cost");
    Click(window, "Calculatef");
    Settle();
    Grid& grid = Find<Grid>(window, "TDBGrid1");
    grid.scrollToBottom();
    Screenshot(window, "CrossReference-WholeFigures");

    // Qt leaves the style's focus margin plus one pixel on each side of an item's text, so a
    // figure needs that room as well as its own width.
    const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1);
    const qsizetype rows = grid.Count();
    // 25 accounts, Abbot and Birch from the fixture, and TOTAL.
    ASSERT_EQ(rows, 28);
    QStringList figures;
    // Column 0 holds the customers' names, so figures start at column 1.
    for (int column = 1; column < std::ssize(grid.Columns()); ++column) {
        for (qsizetype row = 0; row < rows; ++row) {
            const QString shown = grid.Columns()[column].TextOf((*grid.RecordAt(row))[column + 1]);
            EXPECT_LE(grid.fontMetrics().horizontalAdvance(shown) + margins, grid.columnWidth(column))
                << grid.Columns()[column].caption.toStdString() << ' ' << row << ' ' << shown.toStdString();
            // The TOTAL row is measured against its column like the rest, while the list of
            // figures to find in print takes the rows above it.
            if (row + 1 < rows)
                figures << shown;
        }
    }
    // Makes sure that the fax's cost is among the figures, or the search below would miss the case
    // this test was built for.
    EXPECT_TRUE(figures.contains("1591.53"));

    const PdfPrinter printer;
    User.ExpectDialog("PrintList", [](QWidget& dialog) { Click(dialog, "Printf"); });
    Click(window, "Printf");
    ScreenshotPdf(printer.File(), "CrossReference-WholeFigures-Printout");
    // The line break between pages keeps the last word of one from running into the first word of
    // the next.
    const QString printed = printer.Pages().join('\n');
    QSet<QString> words;
    // A figure broken over two lines would fall into two words here, and neither would equal the
    // whole figure.
    for (const QString& word : printed.split(QRegularExpression("\\s+")))
        words.insert(word);
    // Empty cells print nothing, so they are passed over.
    for (const QString& figure : figures)
        EXPECT_TRUE(figure.isEmpty() || words.contains(figure)) << figure.toStdString();
}

}
