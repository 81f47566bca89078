/*
 * Shows the rows of a table or SELECT in a grid and carries out the commands on its current row.
 * SetupGridColumns comes first: it sets the table name by which the layout is saved, codes are
 * styled and record windows are opened. ShowSelection then keeps the statement beside the record
 * set, so that a read that met damage can be repeated after a repair. The open and delete commands
 * both start from RequireCurrentRow, which answers stored values rather than the grid's where it
 * can.
 */
#include "foundation/windows/TableGrid.h"

#include "foundation/data/Databases.h"
#include "foundation/data/Definitions.h"
#include "foundation/data/Deleting.h"
#include "foundation/data/Documents.h"
#include "foundation/data/Lookups.h"
#include "foundation/windows/Navigation.h"
#include "platform/system/Settings.h"

#include <QHeaderView>

namespace vm::inline windows {

TableGrid::TableGrid(QWidget* parent) : Grid(parent)
{
    connect(this, &Grid::ReadFailed, this, [this](const QString& description) {
        // Rows that met damage as they were shown are read again, once, when the file has been repaired: here, or by
        // the offer that came first, whose question may stand even now.
        AfterRepairOffer(*this, [this, description] {
            // Rows shown since, or none, as after a refresh that failed, have told their own outcome.
            if (!ReadHasFailed())
                return;
            // RepairDamageMet is asked first; when it answers false, the count decides: rows shown
            // at 2 repairs are read again if 3 are done by now.
            if (m_shown && !m_shown->isReshown && (RepairDamageMet() || RepairsDone() != m_shown->repairsDone)) {
                Shown again = *m_shown;
                ShowSelection(again.statement, again.parameters);
                // ShowSelection has just stored a new Shown with isReshown false, so the mark can
                // only be set after it. Without the mark, damage that stays would lead to one read
                // after another.
                if (m_shown)
                    m_shown->isReshown = true;
                return;
            }
            ShowMessage(Msg::CannotOpenRecords, "\n\n" + description);
        });
    });
}

void TableGrid::SetupGridColumns(const QString& table)
{
    m_table = table;
    // DeleteCurrentRow takes its table from the record set when there is one, so that of the
    // former table must not stay.
    m_records.reset();
    setAccessibleName(table);

    // The columns end at the first position that has no definition.
    const auto fields = FieldDefinitionsOf(table);
    std::vector<GridColumn> columns;
    for (int position = 1; fields.contains(position); ++position) {
        const FieldTexts& field = fields.at(position);
        columns.push_back({field.caption, field.numberFormat, field.alignment});
    }
    SetColumns(std::move(columns));
    LoadGridLayout(table);
    // Comes last because it works on the columns just set, and may hide one after the layout is
    // restored.
    SetupGridValueStyles();
}

void TableGrid::ExpectRowsOf(const QStringList& tables)
{
    const QFontMetrics text = fontMetrics();
    const QFontMetrics heading = horizontalHeader()->fontMetrics();
    // What a field's cell shows at its widest, uncut, and that of a long text as far as a list shows one uncut.
    const auto widest = [&text](const FieldInfo& field) {
        switch (field.type) {
        case FieldType::Boolean:
            return text.height();
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long:
            return text.horizontalAdvance(QStringLiteral("-2147483648"));
        case FieldType::Currency:
        case FieldType::Single:
        case FieldType::Double:
            return text.horizontalAdvance(QStringLiteral("-99,999,999,999.99"));
        case FieldType::Date:
            return text.horizontalAdvance(QStringLiteral("28/12/2000 22:00:00"));
        case FieldType::Text:
        case FieldType::Memo:
            // A text field of size 50 counts as 30 characters, one of size 3 as 8; a memo is
            // always 30.
            return text.averageCharWidth() * std::clamp(field.type == FieldType::Memo ? 30 : field.size, 8, 30);
        default:
            return text.averageCharWidth() * 8;
        }
    };
    int reserved = 0;
    for (const QString& table : tables) {
        const TableInfo fields = DatabaseOf(table).Table(table);
        const auto definitions = FieldDefinitionsOf(table);
        int width = 0;
        for (int position = 1; definitions.contains(position) && position <= fields.FieldCount(); ++position) {
            // The account that the rows belong to is the one shown, and no list shows it.
            if (fields.Field(position).name == u"Customer Name")
                continue;
            // With a heading of 60 pixels and a value of 70, the column takes max(76, 82) = 82.
            width += std::max(heading.horizontalAdvance(definitions.at(position).caption) + 16,
                              widest(fields.Field(position)) + 12);
        }
        reserved = std::max(reserved, width);
    }
    ReserveColumnsWidth(reserved);
}

void TableGrid::SaveLayout() const
{
    if (!m_table.isEmpty())
        SaveGridLayout(m_table);
}

void TableGrid::SetupGridValueStyles()
{
    // One position serves both tables of a pair, so the field must stand at the same place in
    // both.
    if (m_table == Activities::Table || m_table == ScheduledActivities::Table)
        ApplyCodeStyles(Activities::ActivityType, ActivityTypes::Table, true);
    else if (m_table == CurrentRequests::Table || m_table == CompletedRequests::Table)
        ApplyCodeStyles(CurrentRequests::Priority, PriorityCodes::Table, false);
    else if (m_table == FormLetters::Table)
        hideColumn(FormLetters::Letter - 1);
}

void TableGrid::ApplyCodeStyles(int position, const QString& codeTable, bool withPictures)
{
    // The definitions may give fewer columns than this position; the code table is then not read
    // at all.
    const auto codes = position <= std::ssize(Columns()) ? OpenRecordset(codeTable) : std::nullopt;
    if (!codes)
        return;

    GridColumn column = Columns()[position - 1];
    for (const Record& row : *codes) {
        // Codes are keyed without regard to case: "Call" and "CALL" share one entry, and the later
        // row's colour replaces the earlier one's.
        const QString code = row[CodeTables::Code].Text().toCaseFolded();
        if (const qint64 colour = row[CodeTables::Colour].Integer(); colour != 0)
            column.colours[code] = ColourFromNumber(colour);

        const QString file = row[CodeTables::PictureFile].Text();
        if (withPictures && file.contains("BMP", Qt::CaseInsensitive)) {
            if (const QPixmap picture = LoadPicture(PictureFile(file)); !picture.isNull())
                column.pictures[code] = picture;
        }
    }
    ReplaceColumn(position - 1, std::move(column));
}

bool TableGrid::ShowSelection(const QString& statement, const Parameters& parameters)
{
    // Stored before the read, so that a repair done during it already makes the count differ.
    m_shown = Shown{statement, parameters, RepairsDone()};
    m_records = OpenRecordset(statement, parameters);
    if (m_records)
        ShowRecords(*m_records);
    else
        Clear();
    return m_records.has_value();
}

void TableGrid::ShowNoRows()
{
    m_shown.reset();
    m_records.reset();
    Clear();
}

std::optional<RecordValues> TableGrid::RequireCurrentRow(MessageNumber noRow)
{
    const auto row = CurrentRecord();
    // In a record set, a row whose first field is null counts as no row.
    if (!row || (m_records && (*row)[1].IsNull())) {
        ShowMessage(noRow);
        return {};
    }
    // Rows handed over without a record set have no stored version to load, so their shown texts
    // are the answer.
    if (!m_records)
        return row->Texts();

    // The grid may have read the row long ago.
    const QString& table = m_records->TableName();
    return LoadRecordToArray(table, KeyOf(table, row->Texts())).value_or(row->Texts());
}

bool TableGrid::OpenCurrentRow()
{
    const auto values = RequireCurrentRow();
    return values && OpenRecordForm(m_table, *values, EditMode::Existing);
}

bool TableGrid::DeleteCurrentRow()
{
    const auto values = RequireCurrentRow(Msg::NoRowToDelete);
    if (!values)
        return false;
    // The grid's own name may be a mere layout key such as "Line Items", so the record set's table
    // goes first.
    const QString table = m_records ? m_records->TableName() : m_table;
    const Key key = KeyOf(table, *values);
    if (!DeleteRecord(table, key))
        return false;
    CloseDeletedRecordWindows(table, key);
    SetStatusMessage(Msg::RecordDeleted);
    return true;
}

QString SortDirection(const QString& table)
{
    // The leading space lets the result be appended straight to a sort field.
    return GetSwitchSetting(table, "Descending Sort") ? " DESC" : "";
}

QPixmap LoadTypePicture(const QString& codeTable, const QString& code)
{
    return LoadPicture(PictureFile(LookupValue(codeTable, {code}, CodeTables::PictureFile)));
}

}
