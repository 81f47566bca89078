/*
 * Reads, compares and writes whole rows, with positions counted from 1 and the key made of a row's
 * leading fields. StoreRecord compares the values with the stored row and writes the differences,
 * or inserts the filled fields when there is no such row. OpenRecordset, SaveRecordFromArray and
 * UpdateRecord wrap such work, so that it is repeated after a repair and a database error in it is
 * shown to the user.
 */
#include "foundation/data/Records.h"

#include "foundation/data/Databases.h"
#include "foundation/data/KeySeries.h"
#include "foundation/data/Messages.h"
#include "platform/database/Dialect.h"

namespace vm::inline data {
namespace {

Key LeadingValues(const RecordValues& values, int count)
{
    Key key;
    for (int position = 1; position <= count; ++position)
        key.emplace_back(values[position]);
    return key;
}

/// Folds the letters that the engine's keys fold: A to Z.
QByteArray Folded(const FieldInfo& field, const Value& value)
{
    // Converting to the field's type first lets two spellings of one value match; folding the
    // UTF-8 bytes leaves É and é apart.
    return ConvertFor(field, value).Text().toUtf8().toLower();
}

}

int PrimaryKeyFieldCount(const QString& source)
{
    return DatabaseOf(source).Table(TableNameFromSQL(source)).keyFieldCount;
}

Key KeyOf(const QString& table, const RecordValues& values)
{
    return LeadingValues(values, PrimaryKeyFieldCount(table));
}

bool SameKey(const QString& table, const Key& first, const Key& second)
{
    if (first.size() != second.size())
        return false;
    const TableInfo info = DatabaseOf(table).Table(table);
    try {
        for (std::size_t index = 0; index < first.size(); ++index) {
            // `fields` and the keys count from 0 here, so index 0 is the field at position 1.
            if (Folded(info.fields.at(index), first[index]) != Folded(info.fields.at(index), second[index]))
                return false;
        }
        return true;
    } catch (const DatabaseError&) {
        // A value that its field cannot hold names no row.
        return false;
    }
}

std::optional<RecordValues> LoadRecordToArray(const QString& table, const Key& key)
{
    const auto row = DatabaseOf(table).Find(table, key);
    return row ? std::optional(row->Texts()) : std::nullopt;
}

FieldValues FilledFields(const RecordValues& values)
{
    // Against an empty row, only filled values differ.
    return ChangedFields({}, values);
}

FieldValues ChangedFields(const RecordValues& before, const RecordValues& now)
{
    FieldValues fields;
    for (int position = 1; position <= now.Count(); ++position) {
        // A value emptied since also differs, and is written as empty.
        if (now[position] != before[position])
            fields[position] = now[position];
    }
    return fields;
}

void StoreRecord(Database& database, const QString& table, const RecordValues& values)
{
    database.Transact([&] {
        const Key key = LeadingValues(values, database.Table(table).keyFieldCount);
        const auto stored = database.Find(table, key);
        if (stored)
            database.Update(table, key, ChangedFields(stored->Texts(), values));
        else
            database.Insert(table, FilledFields(values));
    });
}

std::optional<RecordSet> OpenRecordset(const QString& source, const Parameters& parameters)
{
    try {
        std::optional<RecordSet> records;
        RepairingDamage([&] {
            records = DatabaseOf(source).Select(source, parameters);
            // Some faults show only once the engine reads.
            records->IsEmpty();
        });
        return records;
    } catch (const DatabaseError& error) {
        ShowMessage(Msg::CannotOpenRecords, "\n\n" + source + "\n\n" + error.Description());
        return {};
    }
}

bool SaveRecordFromArray(const QString& table, const RecordValues& values)
{
    return Attempt(Msg::CannotAdd, [&] { StoreRecord(DatabaseOf(table), table, values); });
}

bool UpdateRecord(const QString& table, const Key& key, const FieldValues& fields)
{
    bool found = false;
    // A missing row is no failure: Attempt then answers true and `found` stays false, which leads
    // on to the offer to add it.
    if (!Attempt(Msg::CannotUpdate, [&] { found = DatabaseOf(table).Update(table, key, fields); }))
        return false;
    if (found)
        return true;

    FieldValues row = fields;
    // The new row needs its key as well, but a key value among `fields` goes first: key {A, 3}
    // with field 2 set to 4 adds the row under {A, 4}.
    for (int position = 1; position <= std::ssize(key); ++position)
        row.try_emplace(position, key[position - 1]);
    Key added;
    for (int position = 1; position <= PrimaryKeyFieldCount(table); ++position)
        added.push_back(row.contains(position) ? row.at(position) : Value());
    // This comes before the question, with the key that the row would get: adding a record that
    // has moved to the partner table would leave it in both.
    if (const auto moved = MovedMeanwhile(DatabaseOf(table), table, added)) {
        ShowMessage(*moved);
        return false;
    }
    // A user who declines gets false without a further message.
    return Confirm(Msg::AddMissingRecord) && Attempt(Msg::CannotAdd, [&] { DatabaseOf(table).Insert(table, row); });
}

}
