/*
 * Moves data between the rows of a table and mail items, field pair by field pair. Export saves
 * one item for each row; import turns items into rows, gathers them in batches and writes a batch
 * in a transaction. Both tell the listener how far they are, and its answer to a failure decides
 * whether the run goes on. An import failure inside a batch therefore closes the transaction
 * first, is then reported, and the rest of the batch follows in a new transaction.
 */
#include "outlook/Runs.h"

#include "foundation/Tables.h"
#include "foundation/data/Rights.h"
#include "platform/mailstore/Texts.h"
#include "platform/richtext/Rtf.h"
#include "platform/system/FileWriter.h"
#include "platform/system/Passwords.h"
#include "platform/values/Dates.h"

#include <deque>

namespace vm::outlook {
namespace {

/// Enough rows to make a commit worth its wait, and few enough that no other workstation notices.
constexpr int RowsInBatch = 250;

bool IsOpenToUser(const QString& table)
{
    // Compared without regard to case, so that another spelling of either name does not get past
    // the check.
    const QStringList administrative{SystemUsers::Table, Logins::Table};
    return Global.IsAdministrator || !administrative.contains(table, Qt::CaseInsensitive);
}

// The type held decides the form of the text. An empty result makes `ExportRow` leave the item's
// field unset.
QString ExportedText(const Value& value)
{
    if (const bool* truth = std::get_if<bool>(&value.Held()))
        return *truth ? "True" : "False";
    // A field's moment is a time of day, midnight too: only a text without one names a whole day.
    if (const Moment* moment = std::get_if<Moment>(&value.Held()))
        return DateAndTime(*moment);
    // Rich notes go out as the text that they show, which is what another program can show of them.
    if (const QString* text = std::get_if<QString>(&value.Held()); text && IsRtf(*text))
        return PlainTextOf(*text);
    return value.Text();
}

void ExportRow(const Record& row, const TableInfo& table, std::span<const FieldPair> pairs, const Folder& folder)
{
    const ItemPointer item = folder.AddItem();
    for (const FieldPair& pair : pairs) {
        const auto position = table.PositionOf(pair.TableField);
        // Fails the whole row, whereas an import passes over a pair whose field the table lacks.
        if (!position)
            throw MailError("The table has no field " + pair.TableField + ".");
        if (const QString text = ExportedText(row[*position]); !text.isEmpty())
            item->Set(pair.OutlookField, text);
    }
    // Comes after all pairs, so a throw on the way leaves the item unsaved.
    item->Save();
}

// Sizes count UTF-16 units, and a surrogate pair must not be split. With size 5, four letters and
// an emoji make 6 units; the cut to 5 ends in half the emoji, which goes too, leaving 4.
QString CutToSize(QString text, int size)
{
    text.truncate(size);
    return !text.isEmpty() && text.back().isHighSurrogate() ? text.chopped(1) : text;
}

/// The file of an item, as the user may read it whatever characters its name holds.
QString FileOf(const QString& entryId)
{
    static const QRegularExpression unprintable(R"([\x00-\x1f\x7f])");
    return entryId.section('#', 0, 0).section('/', -1).replace(unprintable, QStringLiteral("\uFFFD"));
}

/// How a failure or a note names an item: "Item 2 of phone.vcf, Ann Lee", or "order.eml, Your order" for the one item
/// of its file.
QString LabelOf(const Items& items, int index, const StoreItem* item, const QHash<QString, int>& itemsInFile)
{
    const QString file = items.EntryID(index).section('#', 0, 0);
    QString label = FileOf(items.EntryID(index));
    // IDs count from 0 and labels from 1, so "#1" becomes item 2. The file name is filled in last,
    // because `arg` would take a "%1" inside it for a marker.
    if (itemsInFile.value(file) > 1)
        label = QStringLiteral("Item %1 of %2").arg(items.EntryID(index).section('#', 1).toInt() + 1).arg(label);
    if (item) {
        for (const char* property : {"FullName", "FileAs", "Subject", "CompanyName"}) {
            if (const QString name = OneLine(item->Get(property)); !name.trimmed().isEmpty())
                return label + ", " + name;
        }
    }
    return label;
}

// The state of one import run. It keeps references to the specification, database and listener,
// which must outlive it, but its own copy of the table's description.
class Import {
public:
    Import(const Specification& specification, Database& database, const RunListener& listener)
        : m_specification(specification), m_database(database), m_listener(listener),
          m_table(database.Table(specification.tableName))
    {
    }

    RunOutcome Run(const Items& items);

private:
    struct Row {
        FieldValues values;
        QString label;
        /// Told once the row is stored.
        QStringList notes;
    };

    Row RowOf(const StoreItem& item, const QString& label) const;
    void Write(FieldValues row);
    /// These answer false when the run is to end.
    bool WriteBatch();
    // An empty label stands for a failure of a whole batch rather than of one item.
    bool Fail(const QString& label, const QString& reason) const
    {
        return !m_listener.failed || m_listener.failed(label.isEmpty() ? reason : label + ": " + reason);
    }

    const Specification& m_specification;
    Database& m_database;
    const RunListener& m_listener;
    const TableInfo m_table;
    std::deque<Row> m_batch;
    qsizetype m_added = 0;
    QStringList m_notes;
};

RunOutcome Import::Run(const Items& items)
{
    QHash<QString, int> itemsInFile;
    for (int index = 0; index < items.Count(); ++index)
        ++itemsInFile[items.EntryID(index).section('#', 0, 0)];
    bool goOn = true;
    for (int index = 0; goOn && index < items.Count(); ++index) {
        // The `1LL` makes the product 64 bits wide; an `int` would overflow from 21,474,837 items
        // on. Item 3 of 8 gives 300 / 8 = 37.
        m_listener.progress(static_cast<int>((index + 1LL) * 100 / items.Count()));
        try {
            const ItemPointer item = items.Open(index);
            m_batch.push_back(RowOf(*item, LabelOf(items, index, item.get(), itemsInFile)));
        } catch (const MailError& error) {
            // Rows still waiting are written first, so that failures reach the user in the order
            // of the items.
            goOn = WriteBatch() && Fail(LabelOf(items, index, nullptr, itemsInFile), error.Text());
        }
        // The second test writes the last, partly filled batch.
        if (goOn && (m_batch.size() == RowsInBatch || index + 1 == items.Count()))
            goOn = WriteBatch();
    }
    for (const QString& file : items.EmptyFiles())
        m_notes += FileOf(file) + ": holds nothing to import.";
    return {items.Count(), m_added, m_notes};
}

Import::Row Import::RowOf(const StoreItem& item, const QString& label) const
{
    Row stored{.label = label};
    FieldValues& row = stored.values;
    for (const FieldPair& pair : m_specification.pairs) {
        const auto field = std::ranges::find(m_table.fields, pair.TableField, &FieldInfo::name);
        if (field == m_table.fields.end())
            continue;
        // Positions count from 1, as in the key loop of `Write`: the first field found is at index
        // 0 and gets position 1.
        const int position = static_cast<int>(field - m_table.fields.begin()) + 1;
        const QString text = item.Get(pair.OutlookField);
        // Only a password with text yields a value, its hash. Other secret fields are left out of
        // the row, so an update does not touch them.
        if (field->secrecy != Secrecy::None) {
            // No secret is stored in the clear, and none is wiped by the blank that an export leaves in its place.
            if (field->secrecy == Secrecy::Password && !text.isEmpty())
                row[position] = HashPassword(text);
        } else if (field->type != FieldType::Text) {
            // Of two pairs for one such field the later counts, even when it is blank.
            row[position] = text;
        } else if (!text.isEmpty() || !row.contains(position)) {
            // A blank does not displace what an earlier pair gave this field. With nothing there
            // yet it is kept, so that overwriting can empty the field.
            const QString cut = CutToSize(text, field->size);
            if (cut.size() < text.size()) {
                stored.notes += QStringLiteral("%1: %2 cut from %3 to %4 characters.")
                                    .arg(label, field->name)
                                    .arg(text.size())
                                    .arg(cut.size());
            }
            row[position] = cut;
        }
    }
    return stored;
}

void Import::Write(FieldValues row)
{
    if (m_specification.overwrite) {
        Key key;
        // A copy, because the insert below needs the key fields again when no row has this key.
        FieldValues rest = row;
        for (int position = 1; position <= m_table.keyFieldCount; ++position) {
            key.push_back(rest[position]);
            rest.erase(position);
        }
        // A table without key fields has nothing to match on, so its items are always added.
        if (!key.empty() && m_database.Update(m_table.name, key, rest))
            return;
    }
    // A new row simply leaves its blank fields out; an update passes them on, to blank what is
    // stored.
    std::erase_if(row, [](const auto& field) { return field.second.Text().isEmpty(); });
    m_database.Insert(m_table.name, row);
}

/// A failure that the listener is to hear of ends the transaction, so that it may ask the user.
bool Import::WriteBatch()
{
    // Each pass is one transaction. If row 100 of 250 fails and the listener hears of it, 99 rows
    // are committed, the failure is reported, and the other 150 go into the next pass.
    while (!m_batch.empty()) {
        std::optional<std::pair<QString, QString>> failure;
        qsizetype written = 0;
        QStringList notes;
        try {
            m_database.Transact([&] {
                for (; !m_batch.empty() && !failure; m_batch.pop_front()) {
                    try {
                        Write(m_batch.front().values);
                        ++written;
                        notes += m_batch.front().notes;
                    } catch (const DatabaseError& error) {
                        // Setting this ends the loop, after the failed row has been popped so that
                        // it is not tried again. Without a listener the loop just moves on to the
                        // next row.
                        if (m_listener.failed)
                            failure = {m_batch.front().label, error.Description()};
                    }
                }
            });
            // Counted only after the transaction has succeeded, so rows that were rolled back are
            // neither counted nor noted.
            m_added += written;
            m_notes += notes;
        } catch (const DatabaseError& error) {
            failure = {QString(), error.Description()};
            // The transaction as a whole failed, so its remaining rows are given up, which also
            // ends the outer loop.
            m_batch.clear();
        }
        if (failure && !Fail(failure->first, failure->second))
            return false;
    }
    return true;
}

}

bool MayExport(const QString& table)
{
    return IsOpenToUser(table) && MayView(table);
}

bool MayImport(const QString& table, bool overwrite)
{
    // Overwriting needs both rights, since an item whose key matches no row is added.
    return IsOpenToUser(table) && HasRight(table, Right::Add) && (!overwrite || HasRight(table, Right::Edit));
}

RunOutcome RunExport(const RecordSet& rows, std::span<const FieldPair> pairs, const Folder& folder,
                     const RunListener& listener)
{
    // Only the fields are filled in, which `ExportRow` needs to find positions.
    const TableInfo table{.fields = rows.Fields()};
    RunOutcome outcome{.found = rows.Count()};
    qsizetype handled = 0;
    for (const Record& row : rows) {
        ++handled;
        // The larger number divides, so the result stays within 100 even if more rows come than
        // were counted: row 5 of a supposed 4 gives 500 / 5 = 100.
        listener.progress(static_cast<int>(handled * 100 / std::max(outcome.found, handled)));
        try {
            ExportRow(row, table, pairs, folder);
            ++outcome.added;
        } catch (const MailError& error) {
            const QString label = JoinFilled({QStringLiteral("Record %1").arg(handled), row[1].Text()}, ", ");
            if (listener.failed && !listener.failed(label + ": " + error.Text()))
                break;
        }
    }
    return outcome;
}

RunOutcome RunImport(const Items& items, const Specification& specification, Database& database,
                     const RunListener& listener)
{
    return Import(specification, database, listener).Run(items);
}

}
