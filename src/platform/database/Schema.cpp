/*
 * Keeps a file's table definitions as catalogue rows and turns them into the SQL that creates,
 * alters and reads the tables. A change copies the definition out of `m_tables`, checks it, runs
 * the SQL on the real table, then has `Describe` rewrite the catalogue rows and draw a new stamp.
 * None of these steps touches `m_tables`; `Refresh` notices the new stamp and has `Load` rebuild
 * the map, so a change can be looked up here after the next `Refresh`.
 */
#include "platform/database/Schema.h"

#include "platform/database/Conversion.h"

#include <QRandomGenerator>

namespace vm::inline database::engine {
namespace {

constexpr int MostKeyFields = 4;
constexpr int MostFields = 255;

[[noreturn]] void Refuse(const char* text, const QString& name)
{
    throw DatabaseError(DatabaseError::Failed, QString::fromUtf8(text).arg(name));
}

// Other code relies on these bans: the catalogue separates index fields by tabs and indexes by
// line breaks, `IndexName` sets fields apart by brackets, and `_rowid_` must still mean SQLite's
// row id in the insert statement. SQLite reserves `sqlite_` for itself.
void CheckName(const QString& name)
{
    const auto isUnfit = [](QChar character) { return character < u' ' || character == u'[' || character == u']'; };
    const auto startsWith = [&](QStringView start) { return name.startsWith(start, Qt::CaseInsensitive); };
    if (name.isEmpty() || name != name.trimmed() || std::ranges::any_of(name, isUnfit) || startsWith(u"vm_") ||
        startsWith(u"sqlite_") || startsWith(u"_rowid_"))
        Refuse("'%1' cannot be used as a name.", name);
}

void CheckDefinition(const TableInfo& table)
{
    CheckName(table.name);
    if (table.fields.empty() || table.FieldCount() > MostFields)
        Refuse("The table '%1' must have between 1 and 255 fields.", table.name);
    // The key is the first `keyFieldCount` fields, so a count is enough to describe it. 0 passes
    // and means a table without a key.
    if (table.keyFieldCount < 0 || table.keyFieldCount > std::min(MostKeyFields, table.FieldCount()))
        Refuse("The key of the table '%1' must be at most four of its fields.", table.name);
    for (int position = 1; position <= table.FieldCount(); ++position) {
        const FieldInfo& field = table.Field(position);
        CheckName(field.name);
        // A name whose lookup leads to another position is held by two fields.
        if (table.PositionOf(field.name) != position)
            Refuse("The table already has a field named '%1'.", field.name);
        // The key condition compares what `VisibleSql` yields, so a masked or hidden key field
        // could not be matched by its real value.
        if (field.secrecy != Secrecy::None && (position <= table.keyFieldCount || !IsTextual(field.type)))
            Refuse("The field '%1' cannot be secret: only texts outside the key can.", field.name);
    }
}

QString DefaultSql(const FieldInfo& field)
{
    const Value value = ConvertFor(field, field.defaultValue);
    if (value.IsNull())
        return {};
    // Relies on the order of `FieldType`: the types up to `Double` are written as bare numbers,
    // the later ones as quoted text.
    if (field.type <= FieldType::Double)
        return " DEFAULT " + value.Text();
    QString text = field.type == FieldType::Date ? QString::fromLatin1(StoredForm(*value.When())) : value.Text();
    // Doubling the quotes keeps the literal whole: O'Neil becomes 'O''Neil'.
    return " DEFAULT '" + text.replace('\'', QStringLiteral("''")) + '\'';
}

QString ColumnSql(const FieldInfo& field, bool isKey)
{
    // Such a column is SQLite's row id itself, and AUTOINCREMENT keeps numbers of deleted rows
    // from being handed out again. Key and default play no part here.
    if (field.autoNumber)
        return Quoted(field.name) + " INTEGER PRIMARY KEY AUTOINCREMENT";
    const char* type = field.type <= FieldType::Long     ? " INTEGER"
                       : field.type <= FieldType::Double ? " REAL"
                       : field.type == FieldType::Date   ? " TEXT"
                       : IsTextual(field.type)           ? " TEXT COLLATE NOCASE"
                                                         : " BLOB";
    // A unique index in SQLite takes Nulls as different from each other, so without NOT NULL two
    // rows could share a key that contains a Null.
    return Quoted(field.name) + type + (isKey ? " NOT NULL" : "") + DefaultSql(field);
}

// For example, the fields City and Zip of the table Customers give `Customers[City][Zip]`.
// `DropField` works out the same name again to find the index, so a change of this form would miss
// indexes in existing files.
QString IndexName(const QString& table, const QStringList& fields)
{
    return table + '[' + fields.join(QStringLiteral("][")) + ']';
}

// Order counts: an index on the key's fields in another order is a different index.
bool SameNames(const QStringList& some, const QStringList& others)
{
    return some.join('\t').compare(others.join('\t'), Qt::CaseInsensitive) == 0;
}

/// SQLite hands out the highest row id again once that row is deleted, and record sets hold on to row ids. So a row
/// without an auto-number is given one beyond all that the table has had.
QString InsertSql(const StoredTable& table, const QString& catalogue, qint64 tableId)
{
    QStringList names;
    QStringList values;
    for (const FieldInfo& field : table.fields) {
        names << Quoted(field.name);
        values << QStringLiteral("?");
    }
    // With a `RetiredRowId` of 9 and a highest row id of 7, the new row gets 10; an empty table
    // that has retired nothing starts at 1. The subquery runs with each insert, so the prepared
    // text stays right as rows come and go.
    if (table.autoNumberPosition == 0) {
        names << QStringLiteral("_rowid_");
        values << QStringLiteral("(SELECT max(RetiredRowId, ifnull((SELECT max(_rowid_) FROM %1), 0)) + 1 FROM %2 "
                                 "WHERE Id = %3)")
                      .arg(table.sqlName, catalogue, QString::number(tableId));
    }
    // One `arg` call fills all the places at once, so a field name that contains `%2` is not
    // itself replaced.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table.sqlName, names.join(','), values.join(','));
}

// Needs the fields filled in, and must run before `InsertSql`, which reads `autoNumberPosition`.
void WorkOutFields(StoredTable& table)
{
    QStringList columns;
    QStringList key;
    for (int position = 1; position <= table.FieldCount(); ++position) {
        const FieldInfo& field = table.Field(position);
        table.defaults.push_back(ConvertFor(field, field.defaultValue));
        if (field.autoNumber)
            table.autoNumberPosition = position;
        columns << VisibleSql(QStringLiteral("t0"), field);
        if (position <= table.keyFieldCount) {
            // Numbered parameters tie each key value to its field's position, ?1 for the first,
            // and let a condition mention the same value more than once.
            const QString bound = '?' + QString::number(position);
            key << (field.type == FieldType::Date ? SameSecondSql(columns.back(), bound)
                                                  : columns.back() + " = " + bound);
        }
    }
    table.columnsSql = columns.join(',');
    table.keySql = key.join(QStringLiteral(" AND "));
}

// The column numbers follow the order of the SELECT on `vm_Fields` in `Load`; change both
// together. A type outside 1 to 12 becomes the nearer end, so 40 is read as 12.
FieldInfo FieldFrom(const Statement& row)
{
    return {.name = row.Text(0),
            .type = static_cast<FieldType>(std::clamp<qint64>(row.Integer(1), 1, 12)),
            .size = static_cast<int>(row.Integer(2)),
            .required = row.Integer(3) != 0,
            .allowZeroLength = row.Integer(4) != 0,
            .autoNumber = row.Integer(5) != 0,
            .defaultValue = row.Text(6),
            .secrecy = static_cast<Secrecy>(row.Integer(7))};
}

/// A date is kept in the one form that every workstation's locale reads alike.
QString PortableDefault(const FieldInfo& field)
{
    // A default that cannot be read as a date is kept as it was written.
    const auto moment = field.type == FieldType::Date ? Value(field.defaultValue).When() : std::nullopt;
    return moment ? QString::fromLatin1(StoredForm(*moment)) : field.defaultValue;
}

}

QString VisibleSql(const QString& alias, const FieldInfo& field)
{
    const QString column = alias + '.' + Quoted(field.name);
    switch (field.secrecy) {
    case Secrecy::None:
        return column;
    case Secrecy::CardNumber:
        return "vm_mask(" + column + ')';
    // Also catches a number in the catalogue that matches no known secrecy, so such a field is
    // hidden rather than shown.
    default:
        return QStringLiteral("NULL");
    }
}

int PositionIn(const TableInfo& table, const QString& field)
{
    if (const auto position = table.PositionOf(field))
        return *position;
    throw DatabaseError(DatabaseError::UnknownField,
                        QStringLiteral("The table '%1' has no field '%2'.").arg(table.name, field));
}

void Schema::Establish(Sqlite& sqlite)
{
    sqlite.RunOnce(QStringLiteral(R"(
        CREATE TABLE %1.vm_Tables (Id INTEGER PRIMARY KEY, Name TEXT NOT NULL UNIQUE, KeyFieldCount INTEGER,
            Indexes TEXT, RetiredRowId INTEGER NOT NULL DEFAULT 0);
        CREATE TABLE %1.vm_Fields (TableName TEXT, Position INTEGER, Name TEXT, Type INTEGER, Size INTEGER,
            Required INTEGER, AllowZeroLength INTEGER, AutoNumber INTEGER, DefaultValue TEXT, Secrecy INTEGER,
            PRIMARY KEY (TableName, Position)) WITHOUT ROWID)")
                       .arg(m_name));
    Restamp(sqlite);
}

bool Schema::IsEstablished(Sqlite& sqlite) const
{
    return sqlite.Prepare(QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE name = 'vm_Fields'").arg(m_name)).Step();
}

void Schema::Refresh(Sqlite& sqlite)
{
    Statement reading = sqlite.Prepare(m_stampSql);
    reading.Step();
    const qint64 stamp = reading.Integer(0);
    if (stamp != m_stamp) {
        // If `Load` throws halfway, the empty stamp makes the next `Refresh` load again instead of
        // relying on a half-filled map. It is empty at the start too, so the first call loads
        // whatever the stamp.
        m_stamp.reset();
        Load(sqlite);
        m_stamp = stamp;
    }
}

void Schema::Load(Sqlite& sqlite)
{
    // Definitions handed out earlier live on through their shared pointers, but keep describing
    // the table as it was.
    m_tables.clear();
    Statement tables =
        sqlite.Prepare(QStringLiteral("SELECT Id, Name, KeyFieldCount, Indexes FROM %1.vm_Tables").arg(m_name));
    Statement fields = sqlite.Prepare(
        QStringLiteral("SELECT Name, Type, Size, Required, AllowZeroLength, AutoNumber, DefaultValue, Secrecy "
                       "FROM %1.vm_Fields WHERE TableName = ? ORDER BY Position")
            .arg(m_name));
    while (tables.Step()) {
        auto table = std::make_shared<StoredTable>();
        table->name = tables.Text(1);
        table->sqlName = Qualified(table->name);
        table->keyFieldCount = static_cast<int>(tables.Integer(2));
        // "City⇥Zip" on one line and "Name" on the next give two indexes, the first over two
        // fields. Skipping empty parts makes an empty text mean no indexes, not one with a
        // nameless field.
        for (const QString& index : tables.Text(3).split('\n', Qt::SkipEmptyParts))
            table->indexes.push_back(index.split('\t'));
        // SQLite refuses to bind to a statement that has been stepped and not reset, so this comes
        // before `Bind`.
        fields.Rewind();
        fields.Bind(1, table->name);
        while (fields.Step())
            table->fields.push_back(FieldFrom(fields));
        WorkOutFields(*table);
        table->insertSql = InsertSql(*table, m_name + ".vm_Tables", tables.Integer(0));
        m_tables.emplace(table->name.toCaseFolded(), table);
    }
}

QStringList Schema::TableNames() const
{
    QStringList names;
    for (const auto& [folded, table] : m_tables)
        names << table->name;
    return names;
}

std::shared_ptr<const StoredTable> Schema::Table(const QString& table) const
{
    const auto found = m_tables.find(table.toCaseFolded());
    if (found == m_tables.end())
        throw DatabaseError(DatabaseError::UnknownTable, QStringLiteral("There is no table '%1'.").arg(table));
    return found->second;
}

void Schema::CreateTable(Sqlite& sqlite, TableInfo table)
{
    CheckDefinition(table);
    if (Has(table.name))
        Refuse("The table '%1' already exists.", table.name);

    QStringList columns;
    QStringList key;
    for (const FieldInfo& field : table.fields) {
        const bool isKey = key.size() < table.keyFieldCount;
        columns << ColumnSql(field, isKey);
        if (isKey)
            key << field.name;
    }
    sqlite.RunOnce(QStringLiteral("CREATE TABLE %1 (%2)").arg(Qualified(table.name), columns.join(", ")));
    // A single auto-number key is already the table's primary key and needs no index of its own.
    if (key.size() > 1 || (key.size() == 1 && !table.Field(1).autoNumber))
        CreateIndex(sqlite, table.name, key, true);
    for (QStringList& index : table.indexes) {
        // Takes over the spelling of the table's own fields, since `DropField` later searches the
        // indexes with regard to case. An unknown field throws here.
        for (QString& field : index)
            field = table.Field(PositionIn(table, field)).name;
        if (!SameNames(index, key))
            CreateIndex(sqlite, table.name, index, false);
    }
    Describe(sqlite, table);
}

void Schema::AppendField(Sqlite& sqlite, const QString& tableName, const FieldInfo& field)
{
    TableInfo table = *Table(tableName);
    table.fields.push_back(field);
    CheckDefinition(table);
    // SQLite cannot add a primary key column to an existing table.
    if (field.autoNumber)
        Refuse("The auto-number '%1' cannot be added to an existing table.", field.name);
    sqlite.RunOnce(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(Qualified(table.name), ColumnSql(field, false)));
    Describe(sqlite, table);
}

void Schema::DropField(Sqlite& sqlite, const QString& tableName, const QString& fieldName)
{
    TableInfo table = *Table(tableName);
    const int position = PositionIn(table, fieldName);
    // A copy, because the erase below moves the following fields up while the name is still
    // needed.
    const FieldInfo field = table.Field(position);
    if (position <= table.keyFieldCount || field.autoNumber)
        Refuse("The field '%1' identifies the table's records and cannot be deleted.", field.name);

    const auto holdsField = [&](const QStringList& index) { return index.contains(field.name); };
    // SQLite will not drop a column that an index uses, so the indexes go first. An index over
    // several fields goes as a whole. IF EXISTS covers a list that occurs twice, for which
    // `CreateIndex` made one index.
    for (const QStringList& index : table.indexes) {
        if (holdsField(index))
            sqlite.RunOnce("DROP INDEX IF EXISTS " + Qualified(IndexName(table.name, index)));
    }
    std::erase_if(table.indexes, holdsField);
    table.fields.erase(table.fields.begin() + position - 1);
    sqlite.RunOnce(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(Qualified(table.name), Quoted(field.name)));
    Describe(sqlite, table);
}

// Changes the catalogue alone: the table's SQL stays as it is and rows already stored are not
// looked at.
void Schema::SetFlag(Sqlite& sqlite, const QString& tableName, const QString& fieldName, bool FieldInfo::*flag, bool on)
{
    TableInfo table = *Table(tableName);
    table.fields[PositionIn(table, fieldName) - 1].*flag = on;
    Describe(sqlite, table);
}

void Schema::RetireRowIds(Sqlite& sqlite, const StoredTable& table) const
{
    // With a highest row id of 12 and 9 retired so far, this records 12, and the next row gets 13
    // even if row 12 is deleted. In an empty table the maximum is Null, the comparison fails and
    // the old number stays. No new stamp is needed, as the insert statement reads the number when
    // it runs.
    sqlite.Run(QStringLiteral("UPDATE %1.vm_Tables SET RetiredRowId = (SELECT max(_rowid_) FROM %2) "
                              "WHERE Name = ? AND RetiredRowId < (SELECT max(_rowid_) FROM %2)")
                   .arg(m_name, table.sqlName),
               {table.name});
}

void Schema::Describe(Sqlite& sqlite, const TableInfo& table)
{
    QStringList indexes;
    for (const QStringList& index : table.indexes)
        indexes << index.join('\t');
    // Updating in place keeps `Id`, which the insert statements contain, and `RetiredRowId`;
    // replacing the row would lose both. `KeyFieldCount` can be left out because no change to an
    // existing table alters it.
    sqlite.Run(QStringLiteral("INSERT INTO %1.vm_Tables (Name, KeyFieldCount, Indexes) VALUES (?, ?, ?) "
                              "ON CONFLICT (Name) DO UPDATE SET Indexes = excluded.Indexes")
                   .arg(m_name),
               {table.name, table.keyFieldCount, indexes.join('\n')});
    // Written anew as a whole, so that a dropped field disappears and those after it move up one
    // position.
    sqlite.Run(QStringLiteral("DELETE FROM %1.vm_Fields WHERE TableName = ?").arg(m_name), {table.name});
    int position = 0;
    for (const FieldInfo& field : table.fields) {
        sqlite.Run(QStringLiteral("INSERT INTO %1.vm_Fields VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(m_name),
                   {table.name, ++position, field.name, static_cast<int>(field.type), field.size, field.required,
                    field.allowZeroLength, field.autoNumber, PortableDefault(field), static_cast<int>(field.secrecy)});
    }
    Restamp(sqlite);
}

void Schema::CreateIndex(Sqlite& sqlite, const QString& table, const QStringList& fields, bool isKey)
{
    QStringList columns;
    for (const QString& field : fields)
        columns << Quoted(field);
    // SQLite takes the file's name before the index and not after ON, hence the merely quoted
    // table.
    sqlite.RunOnce(QStringLiteral("CREATE %1 IF NOT EXISTS %2 ON %3 (%4)")
                       .arg(isKey ? "UNIQUE INDEX" : "INDEX", Qualified(IndexName(table, fields)), Quoted(table),
                            columns.join(", ")));
}

// A count would repeat itself after a rollback or a repair.
void Schema::Restamp(Sqlite& sqlite)
{
    sqlite.RunOnce(m_stampSql + " = " + QString::number(QRandomGenerator::system()->bounded(1, INT_MAX)));
}

}
