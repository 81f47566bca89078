#include "platform/reporting/ReportError.h"
#include "platform/reporting/Selection.h"

#include "platform/database/Database.h"

#include <QTemporaryDir>

namespace {

using namespace vm;

void Require(bool holds, const char* promise)
{
    if (!holds)
        qFatal("Broken: %s", promise);
}

/// A table with a field of each type that a selection may compare.
class Fields {
public:
    Fields()
    {
        using enum FieldType;
        m_db.CreateTable({.name = "T",
                          .fields = {{.name = "Y", .type = Boolean},
                                     {.name = "L", .type = Long},
                                     {.name = "M", .type = Currency},
                                     {.name = "N", .type = Double},
                                     {.name = "D", .type = Date},
                                     {.name = "S", .size = 20},
                                     {.name = "O", .type = Memo}}});
        m_db.Insert("T", {{1, true}, {2, 7}, {3, 1.25}, {4, -0.5}, {5, QDate(2030, 1, 2)}, {6, "ann"}, {7, "note"}});
    }

    /// Compares every field as the criterion says; the database may refuse a type, but never the condition's form.
    void Compare(const Criterion& criterion) const
    {
        const TableInfo table = m_db.Table("T");
        for (int position = 1; position <= table.FieldCount(); ++position) {
            Parameters parameters;
            const FieldInfo& field = table.Field(position);
            const QString condition = ConditionOf(criterion, field.name, field.type, parameters);
            try {
                m_db.Select("SELECT * FROM T WHERE " + condition, parameters);
            } catch (const DatabaseError& error) {
                Require(error.Number() != DatabaseError::Syntax, "a criterion makes a condition of the dialect");
            }
        }
    }

private:
    QTemporaryDir m_folder;
    Database m_db = Database::Create(m_folder.filePath("Fuzz.mdb"));
};

}

/// Reads any text as a selection formula. Each criterion of one that is read must make a condition that the database
/// can run, and any text must survive being written as a literal and read again.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size)
{
    Database::SetDurable(false);
    static const Fields fields;

    const QString formula = QString::fromUtf8(data, static_cast<qsizetype>(size));
    try {
        for (const Criterion& criterion : ParseSelection(formula))
            fields.Compare(criterion);
    } catch (const DatabaseError& error) {
        Require(error.Number() == SelectionMalformed, "a formula that cannot be read is called malformed");
    }
    for (const QChar quote : {u'"', u'\''}) {
        const auto literal = ParseLiteral(QuotedLiteral(formula, quote));
        Require(literal && literal->value == Value(formula), "a quoted literal reads as its text");
    }
    return 0;
}
