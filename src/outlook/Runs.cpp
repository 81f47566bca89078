#include "outlook/Runs.h"

#include "foundation/Tables.h"
#include "foundation/data/Rights.h"
#include "platform/system/Passwords.h"

#include <deque>

namespace vm::outlook {
namespace {

/// Enough rows to make a commit worth its wait, and few enough that no other workstation notices.
constexpr int RowsInBatch = 250;

bool IsOpenToUser(const QString& table)
{
    const QStringList administrative{SystemUsers::Table, Logins::Table};
    return Global.IsAdministrator || !administrative.contains(table, Qt::CaseInsensitive);
}

QString ExportedText(const Value& value)
{
    if (const bool* truth = std::get_if<bool>(&value.Held()))
        return *truth ? "True" : "False";
    return value.Text();
}

void ExportRow(const Record& row, const TableInfo& table, std::span<const FieldPair> pairs, const Folder& folder)
{
    const ItemPointer item = folder.AddItem();
    for (const FieldPair& pair : pairs) {
        const auto position = table.PositionOf(pair.TableField);
        if (!position)
            throw MailError("The table has no field " + pair.TableField + ".");
        if (const QString text = ExportedText(row[*position]); !text.isEmpty())
            item->Set(pair.OutlookField, text);
    }
    item->Save();
}

QString CutToSize(QString text, int size)
{
    text.truncate(size);
    return !text.isEmpty() && text.back().isHighSurrogate() ? text.chopped(1) : text;
}

class Import {
public:
    Import(const Specification& specification, Database& database, const RunListener& listener)
        : m_specification(specification), m_database(database), m_listener(listener),
          m_table(database.Table(specification.tableName))
    {
    }

    RunOutcome Run(const Items& items);

private:
    FieldValues RowOf(const StoreItem& item) const;
    void Write(FieldValues row);
    /// These answer false when the run is to end.
    bool WriteBatch();
    bool Fail(const QString& reason) const { return !m_listener.failed || m_listener.failed(reason); }

    const Specification& m_specification;
    Database& m_database;
    const RunListener& m_listener;
    const TableInfo m_table;
    std::deque<FieldValues> m_batch;
    qsizetype m_added = 0;
};

RunOutcome Import::Run(const Items& items)
{
    bool goOn = true;
    for (int index = 0; goOn && index < items.Count(); ++index) {
        m_listener.progress(static_cast<int>((index + 1LL) * 100 / items.Count()));
        try {
            m_batch.push_back(RowOf(*items.Open(index)));
        } catch (const MailError& error) {
            goOn = WriteBatch() && Fail(error.Text());
        }
        if (goOn && (m_batch.size() == RowsInBatch || index + 1 == items.Count()))
            goOn = WriteBatch();
    }
    return {items.Count(), m_added};
}

FieldValues Import::RowOf(const StoreItem& item) const
{
    FieldValues row;
    for (const FieldPair& pair : m_specification.pairs) {
        const auto field = std::ranges::find(m_table.fields, pair.TableField, &FieldInfo::name);
        if (field == m_table.fields.end())
            continue;
        const int position = static_cast<int>(field - m_table.fields.begin()) + 1;
        const QString text = item.Get(pair.OutlookField);
        if (field->secrecy != Secrecy::None) {
            // No secret is stored in the clear, and none is wiped by the blank that an export leaves in its place.
            if (field->secrecy == Secrecy::Password && !text.isEmpty())
                row[position] = HashPassword(text);
        } else if (field->type != FieldType::Text) {
            row[position] = text;
        } else if (!text.isEmpty() || !row.contains(position)) {
            row[position] = CutToSize(text, field->size);
        }
    }
    return row;
}

void Import::Write(FieldValues row)
{
    if (m_specification.overwrite) {
        Key key;
        FieldValues rest = row;
        for (int position = 1; position <= m_table.keyFieldCount; ++position) {
            key.push_back(rest[position]);
            rest.erase(position);
        }
        if (!key.empty() && m_database.Update(m_table.name, key, rest))
            return;
    }
    std::erase_if(row, [](const auto& field) { return field.second.Text().isEmpty(); });
    m_database.Insert(m_table.name, row);
}

/// A failure that the listener is to hear of ends the transaction, so that it may ask the user.
bool Import::WriteBatch()
{
    while (!m_batch.empty()) {
        std::optional<QString> failure;
        qsizetype written = 0;
        try {
            m_database.Transact([&] {
                for (; !m_batch.empty() && !failure; m_batch.pop_front()) {
                    try {
                        Write(m_batch.front());
                        ++written;
                    } catch (const DatabaseError& error) {
                        if (m_listener.failed)
                            failure = error.Description();
                    }
                }
            });
            m_added += written;
        } catch (const DatabaseError& error) {
            failure = error.Description();
            m_batch.clear();
        }
        if (failure && !Fail(*failure))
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
    return IsOpenToUser(table) && HasRight(table, Right::Add) && (!overwrite || HasRight(table, Right::Edit));
}

RunOutcome RunExport(const RecordSet& rows, std::span<const FieldPair> pairs, const Folder& folder,
                     const RunListener& listener)
{
    const TableInfo table{.fields = rows.Fields()};
    RunOutcome outcome{.found = rows.Count()};
    qsizetype handled = 0;
    for (const Record& row : rows) {
        ++handled;
        listener.progress(static_cast<int>(handled * 100 / std::max(outcome.found, handled)));
        try {
            ExportRow(row, table, pairs, folder);
            ++outcome.added;
        } catch (const MailError& error) {
            if (listener.failed && !listener.failed(error.Text()))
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
