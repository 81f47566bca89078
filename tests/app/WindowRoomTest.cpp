// Each record window opens as large as what it shows needs, within the main window: its boxes show their texts whole,
// and a document's lines show every column.
#include "foundation/data/Records.h"
#include "foundation/windows/Navigation.h"
#include "platform/system/Settings.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/DayView.h"
#include "platform/widgets/TextBox.h"
#include "support/OfficeTest.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

namespace vm::test {
namespace {

// Every customer, contact and document that the fixture and most tests store carries this name,
// and records are found again by it, so the stored name and the key must be the same text.
const QString Account = "Greenborough Publishing Group";
const QString LongLine = "Annual support for the editorial workstations, with on-site visits";

/// The faults of what the window shows: a box that cuts its text, and a grid that hides a column where it should not.
QStringList Faults(Window& window, bool everyColumn = false)
{
    QStringList faults;
    // The room is the area the frame's parent gives it, and the size hint is cut to it side by
    // side. A hint of 900 x 700 in a room of 800 x 600 asks for 800 x 600, so a window that wants
    // more than there is passes once it fills the room.
    const QRect room = window.Frame().parentWidget()->rect();
    const QSize wanted = window.Frame().sizeHint().boundedTo(room.size());
    if (window.Frame().width() < wanted.width() || window.Frame().height() < wanted.height())
        faults += QString("opens at %1x%2 of %3x%4")
                      .arg(window.Frame().width())
                      .arg(window.Frame().height())
                      .arg(wanted.width())
                      .arg(wanted.height());
    // The boxes of every tab, each in turn.
    const auto boxFaults = [&faults, &window] {
        // Boxes on a tab that is not shown are not visible and are passed over here, which is why
        // this runs again for each tab.
        for (const QLineEdit* box : window.findChildren<QLineEdit*>()) {
            if (!box->isVisible() || box->text().isEmpty())
                continue;
            // The line edit inside an editable combo box is a child of the combo, so the fault is
            // told under the combo's name.
            const QWidget* shown = qobject_cast<QComboBox*>(box->parentWidget()) ? box->parentWidget() : box;
            // What is left for the text is the width less a frame on both sides and 4 pixels more:
            // a box 120 wide with a frame of 2 has 112.
            const int room = box->width() - 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
            const QString fault = shown->objectName() + " cuts \"" + box->text() + "\"";
            // A box outside the tabs is visible at every tab and would be told again each time;
            // the search of the list keeps each fault once.
            if (box->fontMetrics().horizontalAdvance(box->text()) > room && !faults.contains(fault))
                faults += fault;
        }
    };
    boxFaults();
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        const int current = tabs->currentIndex();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            Settle();
            boxFaults();
        }
        // The tab the window opened on comes back, because the grids below are judged only if they
        // are visible, and the next tab widget starts from the same state.
        tabs->setCurrentIndex(current);
    }
    for (const Grid* grid : window.findChildren<Grid*>()) {
        if (!grid->isVisible() || grid->objectName() != "TDBGrid1" || !grid->sizeHint().isValid())
            continue;
        // The header's length is the width of all its shown columns together, whether or not they
        // fit the view.
        const int right = grid->horizontalHeader()->length();
        // Hidden columns count only while the frame could still grow. Columns of 900 in a view of
        // 700 are a fault for a frame of 760 in a room of 1000, but not for a frame that is 1000
        // wide itself.
        if (everyColumn && window.Frame().width() < room.width() && right > grid->viewport()->width())
            faults +=
                QString("its grid shows %1 of the %2 pixels of its columns").arg(grid->viewport()->width()).arg(right);
    }
    return faults;
}

/// A long text of the field's size at most, as the longest names of an office run.
QString LongTextFor(const FieldInfo& field)
{
    const QString text = "Featherstonehaugh International Engineering Holdings plc, Bartholomew Smythe-Featherstone";
    // A field without a size of its own takes the whole text. A field of 20 characters gets
    // "Featherstonehaugh In".
    return field.size > 0 ? text.left(field.size) : text;
}

/// A value for each field of the table as large or as long as it holds: every figure in the millions.
FieldValues LargestValues(const QString& table)
{
    const TableInfo fields = DatabaseOf(table).Table(table);
    FieldValues values;
    // Field positions count from 1, and the values are keyed by the same positions.
    for (int position = 1; position <= fields.FieldCount(); ++position) {
        const FieldInfo& field = fields.Field(position);
        // Fields with these words in their names get no value at all, so their boxes are not
        // tested with a long text.
        if (field.name.contains(u"Password") || field.name.contains(u"Card"))
            continue;
        switch (field.type) {
        case FieldType::Boolean:
            values[position] = true;
            break;
        case FieldType::Byte:
            values[position] = 255;
            break;
        case FieldType::Integer:
            values[position] = 32767;
            break;
        case FieldType::Long:
            values[position] = 2147483647;
            break;
        case FieldType::Currency:
            values[position] = *Money::FromNumber(1219259234.35);
            break;
        case FieldType::Single:
            values[position] = 1219259.25;
            break;
        case FieldType::Double:
            values[position] = 1219259234.35;
            break;
        case FieldType::Date:
            // Day, month, hour, minute and second all have two digits, so the written moment has
            // no shorter part.
            values[position] = Moment({2024, 12, 25}, {15, 30, 45});
            break;
        case FieldType::Text:
        case FieldType::Memo:
            values[position] = LongTextFor(field);
            break;
        // A field of any other type is left without a value.
        default:
            break;
        }
    }
    return values;
}

/// Drags the frame's right border as far to the left as it goes, as a user narrows a window.
void NarrowToLeast(QWidget& frame)
{
    // Half the height keeps the pointer off the corners, where a drag would change the height as
    // well.
    const int middle = frame.height() / 2;
    // On a display a pointer that has just come may be taken as no more than its arrival: the drag goes again.
    for (int tries = 0, width = frame.width(); tries < 3 && frame.width() == width; ++tries) {
        // The frame learns from the pointer that rests on it which border it is to move.
        QTest::mouseMove(&frame, QPoint(frame.width() - 2, middle));
        // A second move, one pixel lower, gives the frame a real change of position while the
        // pointer is still on the border; the press then falls on that same point.
        QTest::mouseMove(&frame, QPoint(frame.width() - 2, middle + 1));
        QTest::mousePress(&frame, Qt::LeftButton, {}, QPoint(frame.width() - 2, middle + 1));
        QTest::mouseMove(&frame, QPoint(frame.width() / 2, middle));
        // The points are the frame's own, and its left edge stays where it is during the drag, so
        // x = 4 asks for next to no width and the frame's least width is what stops it.
        QTest::mouseMove(&frame, QPoint(4, middle));
        QTest::mouseRelease(&frame, Qt::LeftButton, {}, QPoint(4, middle));
        QTest::qWait(20);
        // The width is compared again only after the events of the drag have run. A frame that is
        // already at its least goes through all three tries unchanged, and the caller has to tell
        // that from a drag that failed.
        Settle();
    }
}

/// What the shown page cuts: a figure or moment that its box does not show whole, a label, title or button whose
/// words it does not show whole, and a long text that does not show from its start.
void AddCuts(Window& window, const QString& page, QStringList& faults)
{
    // The page's name is part of the text that is compared, so one fault is told once for a page
    // but again for another page.
    const auto fault = [&](const QString& what) {
        if (!faults.contains(page + ": " + what))
            faults += page + ": " + what;
    };
    // The controls bound to numeric or date fields are gathered first, because a figure has to be
    // whole where words may be cut: a number that lost a digit reads as another number.
    std::set<const QWidget*> figures;
    for (int position = 1; position <= window.Fields().FieldCount(); ++position) {
        const FieldType type = window.Fields().Field(position).type;
        // A field need not have a control in the window, and one without is skipped.
        if (QWidget* control = window.Control(position); control && (IsNumeric(type) || type == FieldType::Date))
            figures.insert(control);
    }
    // This is in the window's own coordinates, so each control's corner is mapped to the window
    // before the two are compared.
    const QRect inside = window.rect();
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // A child widget can be a top-level window of its own, such as a popup; its contents are
        // not part of this page.
        if (!control->isVisible() || control->window() != window.window())
            continue;
        // What a scrolled view holds may lie beyond its window; the view itself may not.
        bool scrolled = false;
        // The walk starts at the parent, not at the control, and ends below the window, so only a
        // scroll area between the two excuses the control.
        for (const QWidget* outer = control->parentWidget(); outer && outer != &window; outer = outer->parentWidget())
            scrolled = scrolled || qobject_cast<const QAbstractScrollArea*>(outer);
        const bool labelOrBox = qobject_cast<QLabel*>(control) || qobject_cast<QLineEdit*>(control) ||
                                qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractButton*>(control);
        // The whole rectangle must lie inside: a label at x = 380 and 40 wide goes beyond a window
        // of 400.
        if (labelOrBox && !scrolled && !inside.contains(QRect(control->mapTo(&window, QPoint()), control->size())))
            fault(control->objectName() + " lies beyond its window");
        if (auto* box = qobject_cast<QLineEdit*>(control); box && !box->text().isEmpty()) {
            QWidget* shown = qobject_cast<QComboBox*>(box->parentWidget()) ? box->parentWidget() : box;
            const int room = box->width() - 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 4;
            const bool whole = box->fontMetrics().horizontalAdvance(box->text()) <= room;
            const auto* text = dynamic_cast<const TextBox*>(box);
            // Any one of four signs makes a box a figure: its field's type, a date box, a text box
            // that holds something other than words, or text set to the right. The last two also
            // catch boxes that no field is bound to.
            const bool figure = figures.contains(shown) || qobject_cast<DateBox*>(shown) ||
                                (text && text->Kind() != TextBox::Holds::Words) ||
                                box->alignment().testFlag(Qt::AlignRight);
            // Words may be cut if they show from their start. A line edit scrolls to keep its
            // cursor in view, so a cursor at 0 means the start is shown; a box with the focus is
            // excused, since its cursor is where the user left it.
            if (figure && !whole)
                fault(shown->objectName() + " cuts the figure \"" + box->text() + "\"");
            else if (!whole && !box->hasFocus() && box->cursorPosition() != 0)
                fault(shown->objectName() + " shows the end of \"" + box->text() + "\"");
        } else if (auto* label = qobject_cast<QLabel*>(control); label && !label->text().isEmpty()) {
            // The call names QLabel's own size hint, so that a label class with a hint of its own
            // is still measured by its words. One pixel is forgiven: a hint of 101 passes at a
            // width of 100 and fails at 99. A label that wraps has no single width to compare.
            if (!label->wordWrap() && label->width() + 1 < label->QLabel::sizeHint().width())
                fault(label->objectName() + " cuts its label \"" + label->text() + "\"");
        } else if (auto* button = qobject_cast<QAbstractButton*>(control); button && !button->text().isEmpty()) {
            // The small buttons that belong to a tab bar are left out.
            if (!qobject_cast<QTabBar*>(button->parentWidget()) && button->width() + 1 < button->sizeHint().width())
                fault(button->objectName() + " cuts its caption \"" + button->text() + "\"");
        } else if (auto* group = qobject_cast<QGroupBox*>(control); group && !group->title().isEmpty()) {
            // A group box counts the width of its title in its least size hint, so being narrower
            // than that can cut the title.
            if (group->width() + 1 < group->minimumSizeHint().width())
                fault(group->objectName() + " cuts its title \"" + group->title() + "\"");
        }
    }
}

/// The cuts of every page of the window, each shown in turn, and every page that the window changes its size for.
QStringList CutsOnEveryPage(Window& window)
{
    QStringList faults;
    // The size is taken before any page is turned, and each page is compared with it, so a later
    // page cannot hide a change that an earlier one made.
    const QSize size = window.Frame().size();
    const auto sizeFault = [&](const QString& page) {
        if (window.Frame().size() != size)
            faults += QString("%1: the window goes from %2x%3 to %4x%5")
                          .arg(page)
                          .arg(size.width())
                          .arg(size.height())
                          .arg(window.Frame().width())
                          .arg(window.Frame().height());
    };
    AddCuts(window, "first page", faults);
    // A tab widget keeps its pages in a stacked widget inside it, so this one search finds both
    // tabbed and plain stacks.
    for (QStackedWidget* pages : window.findChildren<QStackedWidget*>()) {
        auto* tabs = qobject_cast<QTabWidget*>(pages->parentWidget());
        // A stack that lies on a page not shown at this moment is passed over.
        if (!pages->isVisibleTo(&window) || qobject_cast<QComboBox*>(pages->parentWidget()))
            continue;
        const int current = pages->currentIndex();
        for (int index = 0; index < pages->count(); ++index) {
            // Where there are tabs, the page is turned through them, so that the tab bar and the
            // page stay in step.
            if (tabs)
                tabs->setCurrentIndex(index);
            else
                pages->setCurrentIndex(index);
            Settle();
            // The mark for the shortcut key is taken out of the tab's text, so "&Comments" is told
            // as "Comments"; the pages of a plain stack are numbered from 1.
            const QString page = tabs ? tabs->tabText(index).remove('&') : QString::number(index + 1);
            AddCuts(window, page, faults);
            sizeFault(page);
        }
        if (tabs)
            tabs->setCurrentIndex(current);
        else
            pages->setCurrentIndex(current);
    }
    return faults;
}

}

// Before each test a customer and one contact are stored, with all three contact dates filled. A
// test adds its own records under the same account and opens them through Open, or by hand where
// it needs the window for longer.
class WindowRoom : public OfficeTest {
protected:
    WindowRoom()
    {
        Add(Customers::Table, {{Customers::CustomerName, Account}});
        Add(Contacts::Table, {{Contacts::CustomerName, Account},
                              {Contacts::ContactName, "Ann Lee"},
                              {Contacts::FirstContact, Moment({2025, 11, 3}, {9, 5, 12})},
                              {Contacts::LastContact, Moment({2026, 3, 10}, {15, 30, 45})},
                              {Contacts::NextContact, Moment({2026, 3, 17}, {10, 0})}});
    }

    /// Opens the stored record, shows it as the main window holds it, on the tab of that key if any, and lists what
    /// it cannot show.
    QStringList Open(const QString& table, const Key& key, const QString& shot, bool everyColumn = false,
                     const QString& tab = {})
    {
        RecordWindow* window = OpenStoredRecord(table, key);
        // A record that does not open comes back as a fault, so the caller's expectation of an
        // empty list fails with that text.
        if (!window)
            return {"does not open"};
        window->SetCurrentTab(tab);
        Settle();
        Screenshot(Main(), shot);
        const QStringList faults = Faults(*window, everyColumn);
        // The window is closed before the faults go back, so the next record opens without this
        // one beside it.
        window->Close();
        Settle();
        return faults;
    }

    /// Eight lines whose texts and figures are as long as an office's get.
    template <class Lines>
    static void AddLines(int document)
    {
        // The figures agree with one another: 12 at 1250.5 make 15006, less 12.5 % is 13130.25,
        // and with 20 % tax 15756.3. The document's number has to be that of a record already
        // added, or its window shows no lines.
        for (int line = 1; line <= 8; ++line)
            // The document's number stands before the line's.
            Add(Lines::Table, {{Lines::LineNo - 1, document},
                               {Lines::LineNo, line},
                               {Lines::ProductCode, QString("SUPPORT-PLUS-%1").arg(line)},
                               {Lines::Description, LongLine},
                               {Lines::Quantity, 12},
                               {Lines::UnitPrice, 1250.5},
                               {Lines::DiscountRate, 12.5},
                               {Lines::TaxRate, 20},
                               {Lines::LineValue, 15756.3}});
    }
};

// Only these three documents ask for every column; the other record windows are judged by their
// size and boxes alone.
TEST_F(WindowRoom, ADocumentShowsEveryColumnOfItsLines)
{
    LogIn();
    Add(SalesOrders::Table, {{SalesOrders::OrderNo, 7}, {SalesOrders::CustomerName, Account}});
    AddLines<SalesOrdersDetail>(7);
    EXPECT_THAT(Open(SalesOrders::Table, {7}, "RoomOrder", true), testing::IsEmpty());

    Add(Quotations::Table, {{Quotations::QuoteNo, 8}, {Quotations::CustomerName, Account}});
    AddLines<QuotationsDetail>(8);
    EXPECT_THAT(Open(Quotations::Table, {8}, "RoomQuote", true), testing::IsEmpty());

    Add(PurchaseOrders::Table, {{PurchaseOrders::OrderNo, 9}, {PurchaseOrders::CustomerName, Account}});
    AddLines<PurchaseOrdersDetail>(9);
    EXPECT_THAT(Open(PurchaseOrders::Table, {9}, "RoomPurchaseOrder", true), testing::IsEmpty());
}

TEST_F(WindowRoom, ARecordWindowShowsItsAccountDatesAndItems)
{
    LogIn();
    EXPECT_THAT(Open(Contacts::Table, {Account, "Ann Lee"}, "RoomContact", false, "Comments"), testing::IsEmpty());

    Add(SalesOpportunities::Table, {{SalesOpportunities::CustomerName, Account},
                                    {SalesOpportunities::Identified, Moment({2026, 3, 10}, {15, 30, 45})},
                                    {SalesOpportunities::Description, "Second site"}});
    // The moment is part of the key, so it must equal the stored one to the second.
    EXPECT_THAT(Open(SalesOpportunities::Table, {Account, Moment({2026, 3, 10}, {15, 30, 45})}, "RoomOpportunity"),
                testing::IsEmpty());

    Add(RMAs::Table, {{RMAs::RMANo, 4}, {RMAs::CustomerName, Account}, {RMAs::Summary, "Returned drive"}});
    EXPECT_THAT(Open(RMAs::Table, {4}, "RoomRMA"), testing::IsEmpty());

    Add(ServiceContracts::Table, {{ServiceContracts::CustomerName, Account}, {ServiceContracts::ContractId, "C-12"}});
    // Six items are more than the four rows asked for below, so the view is measured against rows
    // that are really there.
    for (int item = 1; item <= 6; ++item)
        Add(CustomerInventory::Table, {{CustomerInventory::CustomerName, Account},
                                       {CustomerInventory::ItemId, QString::number(item)},
                                       {CustomerInventory::ContractNo, "C-12"},
                                       {CustomerInventory::Description, "Editorial workstation"}});
    // This window is not opened through Open, which would close it before the height of its grid
    // could be measured.
    RecordWindow* contract = OpenStoredRecord(ServiceContracts::Table, {"C-12"});
    ASSERT_TRUE(contract);
    Settle();
    const auto& items = Find<Grid>(*contract, "TDBGrid1");
    // The view's height is compared with that of four rows: with rows of 20 pixels it must be at
    // least 80.
    EXPECT_GE(items.viewport()->height(), 4 * items.verticalHeader()->defaultSectionSize()) << "four items in view";
    EXPECT_THAT(Faults(*contract), testing::IsEmpty());
    Screenshot(Main(), "RoomContract");
}

// One record with the largest values is stored for each table, and all of them are in place before
// the first window opens. Each window is then checked twice, as it opens and narrowed, and the
// faults are gathered so that one run tells of every table.
TEST_F(WindowRoom, EveryRecordWindowAsItOpensAndNarrowedToItsLeastShowsEveryFigureAndLabelWholeOnEveryPage)
{
    QStringList tables = RecordWindowTables();
    // The order decides which number each table gets below, so sorting keeps the numbers the same
    // from run to run.
    tables.sort();
    std::map<QString, Key> keys;
    for (const QString& table : tables) {
        // These values go through a row of texts to get the record's key, which is kept to open
        // the same record later.
        FieldValues values = LargestValues(table);
        // Open and completed requests share one series of numbers.
        if (DatabaseOf(table).Table(table).Field(1).type == FieldType::Long)
            values[1] = 2147483647 - static_cast<int>(keys.size());
        RecordValues row(DatabaseOf(table).Table(table).FieldCount());
        for (const auto& [position, value] : values)
            row[position] = value.Text();
        keys[table] = KeyOf(table, row);
        Add(table, values);
    }
    // A document's totals come from its lines.
    Add(SalesOrdersDetail::Table, {{SalesOrdersDetail::OrderNo, keys[SalesOrders::Table].front()},
                                   {SalesOrdersDetail::LineNo, 1},
                                   {SalesOrdersDetail::Description, LongLine},
                                   {SalesOrdersDetail::Quantity, 1},
                                   {SalesOrdersDetail::UnitPrice, *Money::FromNumber(1219259234.35)},
                                   {SalesOrdersDetail::LineValue, *Money::FromNumber(1219259234.35)}});
    LogIn();
    QStringList faults;
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        RecordWindow* window = OpenStoredRecord(table, keys[table]);
        if (!window) {
            faults += table + " does not open";
            continue;
        }
        Settle();
        QWidget& frame = window->Frame();
        const int opened = frame.width();
        Screenshot(Main(), "Opened" + window->objectName());
        for (const QString& fault : CutsOnEveryPage(*window))
            faults += table + " as it opens (" + QString::number(frame.width()) + " px) " + fault;
        NarrowToLeast(frame);
        // A width that did not shrink is a fault only if the frame had opened wider than its
        // least. Opened at 500 with a least of 400, it should have moved; with a least of 500 it
        // could not.
        if (frame.width() >= opened && opened > frame.minimumSizeHint().width())
            faults += QString("%1: the drag left it at %2 of %3, its least %4")
                          .arg(table)
                          .arg(frame.width())
                          .arg(opened)
                          .arg(frame.minimumSizeHint().width());
        Screenshot(*window, "Narrowed" + window->objectName());
        for (const QString& fault : CutsOnEveryPage(*window))
            faults += table + " (" + QString::number(frame.width()) + " px) " + fault;
        window->Close();
        Settle();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << qPrintable(faults.join('\n'));
}

TEST_F(WindowRoom, TheLongOfficesQuotationAndDiaryShowEveryTextWholeOrEndingInAnEllipsis)
{
    // The clock is set to the day that the activities below are planned for, so the diary opens on
    // them.
    SetNow({QDate(2026, 3, 10), QTime(9, 15)});
    // The name is cut to the size of the customer's first field, and the same text is used in
    // every record that refers to it.
    const QString account = LongTextFor(DatabaseOf(Customers::Table).Table(Customers::Table).Field(1));
    Add(Customers::Table, {{Customers::CustomerName, account}});
    Add(Quotations::Table, {{Quotations::QuoteNo, 12}, {Quotations::CustomerName, account}});
    // Forty lines with long descriptions are there to carry the preview past one page. The value
    // of each is 999 times 1234567.89, which is 1233333322.11.
    for (int line = 1; line <= 40; ++line)
        Add(QuotationsDetail::Table,
            {{QuotationsDetail::QuoteNo, 12},
             {QuotationsDetail::LineNo, line},
             {QuotationsDetail::ProductCode, QString("LONG-CODE-%1").arg(line, 4, 10, QChar('0'))},
             {QuotationsDetail::Description, LongLine + ", and again " + LongLine},
             {QuotationsDetail::Quantity, 999},
             {QuotationsDetail::UnitPrice, *Money::FromNumber(1234567.89)},
             {QuotationsDetail::DiscountRate, 0},
             {QuotationsDetail::TaxRate, 20},
             {QuotationsDetail::LineValue, *Money::FromNumber(1233333322.11)}});
    const auto schedule = [&](QDate day, QTime time, int minutes, const QString& description) {
        Add(ScheduledActivities::Table, {{ScheduledActivities::CustomerName, account},
                                         {ScheduledActivities::SchedDateTime, Moment(day, time)},
                                         {ScheduledActivities::Description, description},
                                         {ScheduledActivities::Duration, minutes},
                                         {ScheduledActivities::UserId, "admin"}});
    };
    const QDate today(2026, 3, 10);
    schedule(today, {17, 45}, 40, "Quarterly review of the service contract, its spare parts and its visits");
    schedule(today, {9, 0}, 30, "Call");
    // The three meetings differ only in their seconds, so they are separate records that share the
    // same hour in the diary.
    for (int meeting = 1; meeting <= 3; ++meeting)
        schedule(today, QTime(14, 0, meeting), 60, LongLine);
    schedule(today, {0, 0}, 0, LongLine);
    // This one falls on 2 March, outside the day that the diary shows.
    schedule(today.addDays(-8), {10, 0}, 30, LongLine);
    LogIn();

    QStringList faults;
    const auto add = [&faults](const QString& where, const QStringList& found) {
        for (const QString& fault : found)
            faults += where + ": " + fault;
    };
    RecordWindow* quote = OpenStoredRecord(Quotations::Table, {12});
    ASSERT_TRUE(quote);
    Settle();
    Screenshot(Main(), "LongQuotation");
    add("quotation as it opens", CutsOnEveryPage(*quote));
    NarrowToLeast(quote->Frame());
    add("quotation narrowed", CutsOnEveryPage(*quote));
    // Its preview tells its count of pages from the first.
    SaveSetting("Options", "Print Preview", "1");
    QString position;
    // The handler is set before the click that opens the preview. If no preview came, the position
    // would stay empty and the match below would fail.
    User.ExpectDialog("PrintPreview", [&position](QWidget& preview) {
        position = TextOf(preview, "PageNumber");
        Screenshot(preview, "LongQuotationPreview");
        Click(preview, "Close");
    });
    Click(*quote, "ListCommand_0");
    // The whole text has to match, with one digit for the count: "Page 1 of 1" fails, and so does
    // a count of ten or more.
    EXPECT_THAT(position.toStdString(), testing::MatchesRegex("Page 1 of [2-9]"));
    quote->Close();
    Settle();

    Menu("mnuDiary");
    Window& diary = Child("Diary");
    const auto& day = Find<DayView>(diary, "SSDay1");
    // A task shows its text whole, or ends in an ellipsis; so does a text cut short before it is shown.
    const auto taskFaults = [&day] {
        QStringList found;
        // Breaking a text into lines can drop the spaces at the breaks, so the texts are compared
        // without any white space.
        const auto letters = [](QString text) { return text.remove(QRegularExpression("\\s")); };
        for (int task = 0; task < day.TaskCount(); ++task) {
            const QString text = day.Task(task).text;
            const QStringList lines = day.TaskLines(task);
            // A text of exactly 100 characters is taken as one that was cut, and must end in the
            // ellipsis itself.
            if (text.size() == 100 && !text.endsWith(u'\u2026'))
                found += "the task \"" + text + "\" is cut short without an ellipsis";
            // The lines are to hold the start time and then the text, as "9:00Call" once the
            // spaces are gone. If anything is missing, the last line must end in an ellipsis. A
            // task with no lines gives an empty last line here, and so a fault.
            if (letters(lines.join("")) != letters(day.Task(task).start.toString("H:mm") + text) &&
                !lines.value(lines.size() - 1).endsWith(u'\u2026'))
                found += "the task \"" + text + "\" shows \"" + lines.join('|') + "\"";
        }
        return found;
    };
    Settle();
    // Seven activities are stored, six of them for this day, and five are expected as tasks.
    EXPECT_EQ(day.TaskCount(), 5);
    Screenshot(Main(), "LongDiary");
    add("diary as it opens", taskFaults() + CutsOnEveryPage(diary));
    // Narrowing makes the day view lay out its lines anew, so the tasks are read again and not
    // only the boxes.
    NarrowToLeast(diary.Frame());
    Screenshot(Main(), "LongDiaryNarrowed");
    add("diary narrowed", taskFaults() + CutsOnEveryPage(diary));
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << qPrintable(faults.join('\n'));
}

TEST_F(WindowRoom, ADateBoxHasRoomForADateAndItsTimeFromTheStart)
{
    Add(Contacts::Table, {{Contacts::CustomerName, Account}, {Contacts::ContactName, "Bo Chen"}});
    LogIn();
    RecordWindow& contact = *OpenStoredRecord(Contacts::Table, {Account, "Bo Chen"});
    contact.SetCurrentTab("Comments");
    Settle();
    // The window is narrowed before the dates are typed, so the boxes have their least width when
    // the text comes in.
    NarrowToLeast(contact.Frame());
    for (const char* box : {"FirstContact", "LastContact", "NextContact"}) {
        auto& date = Find<DateBox>(contact, box);
        date.setFocus();
        QTest::keyClicks(&date, "25/12/2024 15:30:45");
        // Tab leaves the box, which ends the typing before the next box takes the focus.
        QTest::keyClick(&date, Qt::Key_Tab);
    }
    Settle();
    Screenshot(contact, "DatesTyped");
    QStringList faults;
    // Date boxes count as figures, so all 19 characters of each moment must be in view, not just
    // the first of them.
    AddCuts(contact, "Comments", faults);
    EXPECT_THAT(faults, testing::IsEmpty());
}

TEST_F(WindowRoom, ABoxThatTheProgramFillsShowsItsTextFromTheStart)
{
    const QString account = "Featherstonehaugh International Engineering Holdings plc";
    const QString person = "Bartholomew Featherstonehaugh-Smythe";
    Add(Customers::Table, {{Customers::CustomerName, account}});
    Add(Contacts::Table, {{Contacts::CustomerName, account}, {Contacts::ContactName, person}});
    LogIn();
    QStringList faults;
    // The handler has to be in place before OpenWindow, and it must end the dialog itself, which
    // reject does.
    User.ExpectDialog("SendSelect", [&](QWidget& send) {
        auto& window = dynamic_cast<Window&>(send);
        // As narrow as it can be made, it shows the start of each name.
        window.resize(window.minimumSize());
        Settle();
        Screenshot(send, "SendLongNames");
        AddCuts(window, "Send", faults);
        // A line edit that is given a text leaves its cursor at the end, so a long name would show
        // its tail unless the window puts the cursor back to 0.
        EXPECT_EQ(Find<QLineEdit>(send, "CustomerName").cursorPosition(), 0);
        window.reject();
    });
    OpenWindow("SendSelect", {account, person});
    EXPECT_THAT(faults, testing::IsEmpty());
}

TEST(GridRoom, ACellTextCutShortEndsInAnEllipsis)
{
    Grid grid;
    grid.SetColumns({{.caption = "Notes"}});
    // Eight times 68 characters make 544, against 66 for the text of the second row, which must
    // stay whole.
    const QString notes = QString(LongLine + ". ").repeated(8);
    grid.ShowRecords(std::vector{Record({Value(notes)}), Record({Value(LongLine)})});
    const QString shown = grid.model()->index(0, 0).data().toString();
    EXPECT_LT(shown.size(), notes.size());
    // The last character is the ellipsis; without it, what is left must be the unchanged beginning
    // of the notes.
    EXPECT_TRUE(notes.startsWith(shown.chopped(1)));
    EXPECT_TRUE(shown.endsWith(u'\u2026')) << qPrintable(shown.right(20));
    EXPECT_EQ(grid.model()->index(1, 0).data().toString(), LongLine);
}

TEST(GridRoom, GivesRoomToTheColumnsThatCutTheirTextsAndTakesItBack)
{
    Grid grid;
    grid.SetColumns({{.caption = "Code"}, {.caption = "Description"}, {.caption = "Value"}});
    // Only the description, with 144 characters, is too long for its column; the code and the
    // value fit from the start.
    grid.ShowRecords(std::vector{Record({Value("A1"), Value(LongLine + ", and again " + LongLine), Value(12.5)})});
    grid.resize(300, 200);
    grid.show();
    const int code = grid.columnWidth(0), description = grid.columnWidth(1), value = grid.columnWidth(2);
    // Less than 900 in all leaves over 500 pixels free once the grid is 1400 wide, enough for the
    // 200 that the description must gain.
    EXPECT_LT(code + description + value, 900);

    grid.resize(1400, 200);
    EXPECT_EQ(grid.columnWidth(0), code) << "it shows its text already";
    EXPECT_GT(grid.columnWidth(1), description + 200);
    EXPECT_EQ(grid.columnWidth(2), value);

    grid.resize(300, 200);
    // The width must be exactly the earlier one, so the extra room is not kept as the column's own
    // width.
    EXPECT_EQ(grid.columnWidth(1), description) << "the room is taken back";
}

}
