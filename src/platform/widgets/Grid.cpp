#include "platform/widgets/Grid.h"

#include "platform/system/Settings.h"
#include "platform/values/Numbers.h"
#include "platform/widgets/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

namespace vm::inline widgets {
namespace {

constexpr int StandardRowHeight = 225;
constexpr int StandardColumnWidth = 1545;
constexpr int RowsToFit = 20;
constexpr int WidestFittedColumn = 280;
constexpr int CellPadding = 18;
constexpr int HeadingPadding = 6;
/// The characters of a cell that fitting its column looks at.
constexpr int FittedCharacters = 60;
/// The characters of a cell that room to spare may show.
constexpr int LongestUncut = 200;
/// Beside the stored widths, for each column whether its width is the grid's own, fitted to the rows it showed: 1 where
/// it is, 0 where its user gave it. A layout without it, as other programs store it, holds only the user's widths.
constexpr const char* FittedName = "Fitted";

/// The numbers of a stored list, each of which is followed by a comma.
QList<qint64> StoredNumbers(const QString& key, const QString& name)
{
    QStringList entries = GetSetting(key, name).split(',');
    entries.removeLast();
    QList<qint64> numbers;
    for (const QString& entry : entries)
        numbers += LeadingInteger(entry);
    return numbers;
}

}

Grid::Grid(QWidget* parent) : QTableView(parent), m_model(new GridModel(this))
{
    setObjectName("TDBGrid1");
    setModel(m_model);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerItem);
    setAlternatingRowColors(true);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setWordWrap(false);

    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(4);
    // A right-aligned heading beside a left-aligned one would otherwise touch it.
    horizontalHeader()->setStyleSheet(
        QString("QHeaderView::section { padding-left: %1px; padding-right: %1px }").arg(HeadingPadding));

    // The narrow row header is there to drag the row height, which all rows share.
    verticalHeader()->setFixedWidth(10);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 4);
    SetRowHeight(DesignRowHeight());
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int, int, int size) {
        if (size != verticalHeader()->defaultSectionSize())
            SetRowHeight(TwipsOf(size));
    });
    // A column that the user sizes keeps the width given; the room it leaves or takes is shared again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // Hiding a column passes through a width of 0.
        if (m_sharing || size == 0 || column >= std::ssize(m_given))
            return;
        KeepWidth(column);
        ShareRoom();
    });
    connect(horizontalHeader(), &QHeaderView::sectionCountChanged, this, [this] { updateGeometry(); });

    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &Grid::Count);
    connect(verticalScrollBar(), &QScrollBar::sliderPressed, this, &Grid::Count);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) {
        if (top > 0)
            Count();
    });
    connect(this, &QTableView::doubleClicked, this, &Grid::RowActivated);
    connect(m_model, &GridModel::ReadFailed, this, &Grid::ReadFailed, Qt::QueuedConnection);
}

void Grid::SetColumns(std::vector<GridColumn> columns)
{
    // Passing through no columns makes the header forget the former ones' widths, order and hiding.
    m_model->SetColumns({});
    m_given.clear();
    m_fitted.clear();
    m_storedWidths.clear();
    Clear();
    m_model->SetColumns(std::move(columns));
    m_fitted.assign(static_cast<std::size_t>(m_model->columnCount()), true);
    PutColumnsInOrder();
    for (int column = 0; column < m_model->columnCount(); ++column)
        showColumn(column);
    m_fittedToRows = false;
    FitColumns();
}

void Grid::ReplaceColumn(int index, GridColumn column)
{
    m_model->ReplaceColumn(index, std::move(column));
    viewport()->update();
}

QList<int> Grid::ShownColumns() const
{
    QList<int> columns;
    for (int place = 0; place < m_model->columnCount(); ++place) {
        if (const int column = horizontalHeader()->logicalIndex(place); !isColumnHidden(column))
            columns += column;
    }
    return columns;
}

void Grid::ShowRecords(RecordSet records)
{
    m_model->SetRecords(std::move(records));
    RowsArrived();
}

void Grid::ShowRecords(std::vector<Record> records)
{
    m_model->SetRecords(std::move(records));
    RowsArrived();
}

void Grid::RowsArrived()
{
    scrollToTop();
    m_counted = false;
    FitColumns();
    Q_EMIT CurrentRowChanged();
}

void Grid::FitColumns()
{
    const int rows = std::min(m_model->rowCount(), RowsToFit);
    const int columns = m_model->columnCount();
    const QFontMetrics metrics = fontMetrics();
    // A heading is drawn in the header's own font, inside its padding.
    const QFontMetrics headingMetrics = horizontalHeader()->fontMetrics();
    const int headingRoom = std::max(0, 2 * HeadingPadding + 4 - CellPadding);
    QList<int> widths;
    for (const GridColumn& column : Columns())
        widths += headingMetrics.horizontalAdvance(column.caption) + headingRoom;
    QList<int> natural = widths;
    for (int row = 0; row < rows; ++row) {
        const Record record = RecordAt(row).value_or(Record());
        for (int index = 0; index < columns; ++index) {
            const GridColumn& column = Columns()[index];
            const int picture = column.pictures.isEmpty() ? 0 : verticalHeader()->defaultSectionSize();
            const QString shown = column.TextOf(record[index + 1]);
            const int text = metrics.horizontalAdvance(shown.left(FittedCharacters));
            natural[index] = std::max(natural[index], picture + metrics.horizontalAdvance(shown.left(LongestUncut)));
            // A figure or a moment is shown whole.
            const bool whole = column.kind == ValueKind::Figure || column.kind == ValueKind::Moment;
            widths[index] = std::max(widths[index], whole ? text : std::min(picture + text, WidestFittedColumn));
        }
    }
    // Rows held in memory, such as a cross-table's with its totals below, are all read for their figures. Digits are
    // alike in width, and about twice as wide as a sign or a separator, so only a figure that is wider by that measure
    // than any before is measured.
    const int held = m_model->HoldsRows() ? m_model->rowCount() : rows;
    std::vector<int> widest(static_cast<std::size_t>(columns), -1);
    for (int row = rows; row < held; ++row) {
        const Record record = RecordAt(row).value_or(Record());
        for (int index = 0; index < columns; ++index) {
            if (Columns()[index].kind != ValueKind::Figure)
                continue;
            const QString shown = Columns()[index].TextOf(record[index + 1]);
            int weight = 0;
            for (const QChar c : shown)
                weight += c.isDigit() ? 2 : 1;
            if (weight <= widest[index])
                continue;
            widest[index] = weight;
            // Room for a figure as wide by that measure in other signs.
            const int text = metrics.horizontalAdvance(shown + u'-');
            natural[index] = std::max(natural[index], text);
            widths[index] = std::max(widths[index], text);
        }
    }
    m_natural.assign(natural.begin(), natural.end());
    for (int& width : m_natural)
        width += CellPadding;
    m_sharing = true;
    for (int index = 0; index < std::min(columns, static_cast<int>(m_given.size())); ++index) {
        if (m_given[index] != 0)
            setColumnWidth(index, columnWidth(index) - m_given[index]);
    }
    m_given.assign(static_cast<std::size_t>(columns), 0);
    for (int index = 0; index < columns && !m_fittedToRows; ++index) {
        if (IsFitted(index))
            setColumnWidth(index, widths[index] + CellPadding);
    }
    m_sharing = false;
    if (rows > 0)
        m_fittedToRows = true;
    ShareRoom();
    updateGeometry();
}

void Grid::WantRoomFor(int rows, bool allColumns)
{
    m_rowsWanted = rows;
    m_allColumnsWanted = allColumns;
    updateGeometry();
}

void Grid::ReserveColumnsWidth(int pixels)
{
    m_reservedWidth = pixels;
    updateGeometry();
}

void Grid::KeepWidth(int column)
{
    if (column < std::ssize(m_given))
        m_given[column] = 0;
    if (column < std::ssize(m_fitted))
        m_fitted[column] = false;
}

bool Grid::IsFitted(int column) const
{
    return column < std::ssize(m_fitted) && m_fitted[column] && column < std::ssize(m_natural);
}

int Grid::ColumnsWidth() const
{
    // A column fitted to its rows that cuts its texts asks for the room that shows them; any other, for its width.
    int width = 0;
    for (const int column : ShownColumns()) {
        const bool shared = column < std::ssize(m_given);
        const int own = columnWidth(column) - (shared ? m_given[column] : 0);
        width += IsFitted(column) ? std::max(own, m_natural[column]) : own;
    }
    return width;
}

QSize Grid::sizeHint() const
{
    const int frame = 2 * frameWidth();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int height =
        frame + horizontalHeader()->sizeHint().height() + m_rowsWanted * verticalHeader()->defaultSectionSize() + bar;
    const int width = m_allColumnsWanted
                          ? frame + verticalHeader()->width() + std::max(ColumnsWidth(), m_reservedWidth) + bar
                          : QTableView::sizeHint().width();
    return {width, std::max(height, QTableView::sizeHint().height())};
}

void Grid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    ShareRoom();
}

void Grid::updateGeometries()
{
    // A scroll bar that comes or goes changes the room without resizing the grid.
    QTableView::updateGeometries();
    ShareRoom();
}

void Grid::ShareRoom()
{
    if (m_sharing || m_given.size() != static_cast<std::size_t>(m_model->columnCount()))
        return;
    m_sharing = true;
    const int room = viewport()->width();
    const QList<int> shown = ShownColumns();
    // What each column would have without the room given, and what it lacks to show its texts uncut.
    std::vector<int> shortOf(m_given.size(), 0);
    int spare = room;
    int lacking = 0;
    for (const int column : shown) {
        const int own = columnWidth(column) - m_given[column];
        spare -= own;
        // A column whose width the user set keeps it; one of no width is on its way out of sight.
        shortOf[column] = own > 0 && IsFitted(column) ? std::max(0, m_natural[column] - own) : 0;
        lacking += shortOf[column];
    }
    // Where the columns overflow the view all the same, those that cut their texts may still fill up to half of it
    // between them, so that a wider window shows more of them and no column that fitted goes out of sight.
    if (spare <= 0 && lacking > 0) {
        int cut = 0;
        for (const int column : shown)
            cut += shortOf[column] > 0 ? columnWidth(column) - m_given[column] : 0;
        spare = room / 2 - cut;
    }
    for (const int column : shown) {
        const int given = spare <= 0 || lacking == 0
                              ? 0
                              : std::min(shortOf[column], static_cast<int>(qint64(spare) * shortOf[column] / lacking));
        if (given != m_given[column]) {
            setColumnWidth(column, columnWidth(column) - m_given[column] + given);
            m_given[column] = given;
        }
    }
    m_sharing = false;
    // Widening a column can bring up a scroll bar, and so take away some of the room just shared.
    if (viewport()->width() != room)
        ShareRoom();
}

qsizetype Grid::Count()
{
    if (!std::exchange(m_counted, true)) {
        m_model->CountAll();
        updateGeometries();
        Q_EMIT Counted(m_model->rowCount());
    }
    return m_model->rowCount();
}

std::optional<qsizetype> Grid::CurrentRow() const
{
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty())
        return {};
    return selection.first().top();
}

std::optional<Record> Grid::CurrentRecord() const
{
    const auto row = CurrentRow();
    return row ? RecordAt(*row) : std::nullopt;
}

int Grid::CurrentColumn() const
{
    return currentIndex().isValid() ? currentIndex().column() : ShownColumns().value(0);
}

void Grid::SetCurrentRow(qsizetype row)
{
    if (row >= m_model->rowCount())
        Count();
    const QModelIndex index = m_model->index(static_cast<int>(row), CurrentColumn());
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void Grid::SetTopRow(int row)
{
    if (row > 0)
        Count();
    verticalScrollBar()->setValue(row);
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && CurrentRow())
        Q_EMIT RowActivated();
    else
        QTableView::keyPressEvent(event);
}

QModelIndex Grid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (action == MoveEnd && modifiers.testFlag(Qt::ControlModifier))
        return m_model->index(static_cast<int>(Count()) - 1, ShownColumns().value(0));
    if (!CurrentRow() && (action == MoveDown || action == MoveUp)) {
        SetCurrentRow(TopRow());
        return currentIndex();
    }
    return QTableView::moveCursor(action, modifiers);
}

void Grid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    Q_EMIT CurrentRowChanged();
}

void Grid::SetRowHeight(int twips)
{
    // Rows are never lower than their text, yet the height asked for is what the layout keeps.
    m_rowHeight = std::clamp(twips, 0, TwipsOf(400));
    verticalHeader()->setDefaultSectionSize(
        std::clamp(PixelsOf(m_rowHeight), verticalHeader()->minimumSectionSize(), 400));
}

void Grid::PutColumnsInOrder()
{
    for (int column = 0; column < m_model->columnCount(); ++column)
        horizontalHeader()->moveSection(horizontalHeader()->visualIndex(column), column);
}

int Grid::DesignRowHeight() const
{
    return TwipsOf(fontMetrics().height() + 8);
}

void Grid::LoadGridLayout(const QString& key)
{
    // Without a row height of its own, the layout has the grid's, not that of the layout shown before it.
    const qint64 height = GetNumberSetting(key, "RowHeight");
    SetRowHeight(height != 0 ? static_cast<int>(height) : DesignRowHeight());
    m_storedRowHeight = {GetSetting(key, "RowHeight"), m_rowHeight};

    const int columns = m_model->columnCount();
    const QList<qint64> widths = StoredNumbers(key, "Widths");
    const QList<qint64> fitted = StoredNumbers(key, FittedName);
    // The user's stored widths are shown as they are, and room to share goes elsewhere; a width that the grid fitted
    // to other rows is fitted afresh to these.
    m_storedWidths.assign(static_cast<std::size_t>(std::min(columns, static_cast<int>(widths.size()))), -1);
    m_sharing = true;
    for (int column = 0; column < std::ssize(m_storedWidths); ++column) {
        if (fitted.value(column) != 0)
            continue;
        m_storedWidths[column] = widths[column];
        KeepWidth(column);
        setColumnWidth(column, PixelsOf(widths[column]));
    }
    m_sharing = false;
    ShareRoom();

    const QList<qint64> order = StoredNumbers(key, "Order");
    for (int place = 0; place < columns; ++place) {
        if (const auto column = static_cast<int>(order.indexOf(place)); column >= 0 && column < columns)
            horizontalHeader()->moveSection(horizontalHeader()->visualIndex(column), place);
    }
    m_loadedOrder = VisualOrder();
}

QList<int> Grid::VisualOrder() const
{
    QList<int> order;
    for (int column = 0; column < m_model->columnCount(); ++column)
        order += horizontalHeader()->visualIndex(column);
    return order;
}

void Grid::SaveGridLayout(const QString& key) const
{
    // What the user has not changed here stays as it is stored now, which another window that shares the layout may
    // have changed meanwhile, as a reset does; only what is not stored yet is stored as this grid shows it, a width
    // that the grid fitted as its own. A hidden column reports no width, and so keeps the stored one.
    const QList<qint64> stored = StoredNumbers(key, "Widths");
    const QList<qint64> storedFitted = StoredNumbers(key, FittedName);
    QString widths;
    QString fitted;
    bool anyFitted = false;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const int given = column < std::ssize(m_given) ? m_given[column] : 0;
        const int own = columnWidth(column) - given;
        const qint64 loaded = column < std::ssize(m_storedWidths) ? m_storedWidths[column] : -1;
        const bool changed = !isColumnHidden(column) && (loaded >= 0 ? own != PixelsOf(loaded) : !IsFitted(column));
        const bool kept = !changed && column < std::ssize(stored);
        const qint64 width = changed                  ? TwipsOf(own)
                             : kept                   ? stored[column]
                             : isColumnHidden(column) ? 2 * StandardColumnWidth
                             : loaded >= 0            ? loaded
                                                      : TwipsOf(own);
        const bool fittedHere = kept ? storedFitted.value(column) != 0 : !changed && loaded < 0 && IsFitted(column);
        widths += QString::number(width) + ',';
        fitted += fittedHere ? "1," : "0,";
        anyFitted = anyFitted || fittedHere;
    }
    const bool heightKept = !m_storedRowHeight.text.isEmpty() && m_storedRowHeight.shown == m_rowHeight;
    if (!heightKept || GetSetting(key, "RowHeight").isEmpty())
        SaveSetting(key, "RowHeight", QString::number(m_rowHeight));
    // Widths that only fit the headings of an empty grid are not worth keeping.
    const bool usersWidths = std::find(m_fitted.begin(), m_fitted.end(), false) != m_fitted.end();
    if (m_fittedToRows || usersWidths) {
        SaveSetting(key, "Widths", widths);
        if (anyFitted)
            SaveSetting(key, FittedName, fitted);
        else if (!GetSetting(key, FittedName).isEmpty())
            DeleteSetting(key, FittedName);
    }
    if (const QList<int> order = VisualOrder(); order != m_loadedOrder || GetSetting(key, "Order").isEmpty()) {
        QString text;
        for (const int place : order)
            text += QString::number(place) + ',';
        SaveSetting(key, "Order", text);
    }
}

void Grid::ResetGridLayout(const QString& key)
{
    for (const char* name : {"Widths", FittedName, "Order", "RowHeight"})
        DeleteSetting(key, name);
    SetRowHeight(StandardRowHeight);
    m_storedRowHeight = {};
    m_loadedOrder.clear();
    m_storedWidths.clear();
    m_sharing = true;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        KeepWidth(column);
        setColumnWidth(column, PixelsOf(StandardColumnWidth));
    }
    m_sharing = false;
    PutColumnsInOrder();
    ShareRoom();
}

}
