/*
 * Pins down how a filled prompt row becomes a term of a selection formula, how terms are joined,
 * and how a formula is turned back into words for a reader. Typed and Dated build the rows, TypeOf
 * tells TermOf and BuildSelection the field types, and tables of cases give the exact text
 * expected. The last two tests cover the check on list statements and the choice of a month's
 * year. No test needs a window, a database or another test to have run first.
 */
#include "reports/Formula.h"
#include "reports/SelMonth.h"

#include <gtest/gtest.h>

namespace vm::test {
namespace {

using reports::PromptKind;
using reports::PromptRow;

// Knows the fields of table T alone. A row with an empty table or with "Nowhere" therefore has no
// known type, and its value must be judged by its own form.
std::optional<FieldType> TypeOf(const QString& table, const QString& field)
{
    static const std::map<QString, FieldType> types = {{"Name", FieldType::Text},      {"Count", FieldType::Long},
                                                       {"Paid", FieldType::Boolean},   {"Day", FieldType::Date},
                                                       {"Picture", FieldType::Binary}, {"Notes", FieldType::Memo}};
    const auto type = types.find(field);
    return table == "T" && type != types.end() ? std::optional(type->second) : std::nullopt;
}

// An empty table makes the term name a formula, {@Owed}, in place of a table's field, {T.Owed}.
PromptRow Typed(const QString& field, const QString& op, const QString& a, const QString& b = {},
                const QString& table = "T")
{
    return {.table = table, .field = field, .op = op, .kind = PromptKind::TextBox, .a = a, .b = b};
}

PromptRow Dated(const QString& op, std::optional<QDate> a, std::optional<QDate> b = {}, bool dateTime = true)
{
    // Designated initializers must keep the order in which PromptRow declares its members, or this
    // does not compile.
    return {
        .table = "T", .field = "Day", .op = op, .dateTime = dateTime, .kind = PromptKind::Date, .dayA = a, .dayB = b};
}

TEST(SelectionFormula, WritesEachRowAsItsFieldReads)
{
    const QDate first(2030, 1, 5), last(2030, 12, 31);
    // With dateTime set, a range ends at 23:59:59, so a moment at 17:45 on the last day still
    // counts. A Between with one end missing shrinks to "in 5" or "<= 9". Where the type is
    // unknown, a plain number or a lone Date(...) stays bare and anything else is quoted, so "Num
    // 7 Or True" remains a text and cannot add a condition.
    const std::pair<PromptRow, const char*> cases[] = {
        {Typed("Name", "=", "Smith"), R"({T.Name} = "Smith")"},
        {Typed("Name", "Like", R"(Say "hi"*)"), R"({T.Name} Like "Say ""hi""*")"},
        {Typed("Notes", "Between", "a", "m"), R"({T.Notes} in "a" to "m")"},
        {Typed("Count", ">", "100"), "{T.Count} > 100"},
        {Typed("Count", "Between", "5", "9"), "{T.Count} in 5 to 9"},
        {Typed("Count", "Between", "5", ""), "{T.Count} in 5"},
        {Typed("Count", "Between", "", "9"), "{T.Count} <= 9"},
        {Typed("Paid", "=", "True"), "{T.Paid} = True"},
        {{.table = "T", .field = "Paid", .op = "=", .kind = PromptKind::CheckBox, .a = "False"}, "{T.Paid} = False"},
        {Dated("Between", first, last), R"({T.Day} in "2030/01/05 0:00:00.00" to "2030/12/31 23:59:59")"},
        {Dated("Between", first, last, false), "{T.Day} in Date(2030,01,05) to Date(2030,12,31)"},
        {Dated("Between", first, {}), "{T.Day} in Date(2030,01,05)"},
        {Dated("Between", {}, last), R"({T.Day} <= "2030/12/31 23:59:59")"},
        {Dated("=", first), "{T.Day} = Date(2030,01,05)"},
        {Dated("<>", first), "{T.Day} <> Date(2030,01,05)"},
        {Dated("<=", first), "{T.Day} <= Date(2030,01,05)"},
        {Dated(">", first), "{T.Day} > Date(2030,01,05)"},
        {Dated(">=", first), R"({T.Day} >= "2030/01/05 0:00:00.00")"},
        {Dated("<", first), R"({T.Day} < "2030/01/05 0:00:00.00")"},
        {Dated("=", {}), ""},
        {Typed("Day", "=", "Date(2030,1,5)"), "{T.Day} = Date(2030,01,05)"},
        {Typed("Owed", ">", "100", "", ""), "{@Owed} > 100"},
        {Typed("Owed", "=", "Date(2030,1,5)", "", ""), "{@Owed} = Date(2030,1,5)"},
        {Typed("Owed", "=", "Num 7 Or True", "", ""), R"({@Owed} = "Num 7 Or True")"},
        {Typed("Owed", "=", "Date(1,1,1) Or True", "", ""), R"({@Owed} = "Date(1,1,1) Or True")"},
        {Typed("Gone", "=", "x", "", "Nowhere"), R"({Nowhere.Gone} = "x")"},
        {Typed("Picture", "=", "x"), ""},
        {Typed("Name", "=", ""), ""},
    };
    for (const auto& [row, term] : cases) {
        const reports::Term written = reports::TermOf(row, TypeOf);
        // An empty term is no refusal: a row without a value, or on a binary field, just adds
        // nothing to the formula.
        EXPECT_FALSE(written.refused) << term;
        EXPECT_EQ(written.text.toStdString(), term);
    }
}

TEST(SelectionFormula, RefusesWhatItsFieldCannotRead)
{
    // Written as typed, "0 Or True" would give {T.Count} = 0 Or True, which holds for every row.
    // Such values must be refused, not quoted, because the field's type is known.
    for (const PromptRow& row :
         {Typed("Count", "=", "0 Or True"), Typed("Count", "=", "Num"), Typed("Count", "Between", "1", "x"),
          Typed("Paid", "=", "maybe"), Typed("Day", "=", "Date(2030,1,5) Or True"), Typed("Day", "=", "soon")})
        EXPECT_TRUE(reports::TermOf(row, TypeOf).refused) << row.a.toStdString();
}

TEST(SelectionFormula, PrintsItsCriteriaInAReadersWords)
{
    // An empty caption means that none is known, and the words then fall back to the field's own
    // name, as with Active or Town.
    const auto captions = [](const QString& table, const QString& field) {
        return table == "Sales Orders" && field == "PaymentDue" ? QString("Payment due") : QString();
    };
    // The range from midnight to 23:59:59 of one day reads as "on" that day. The star's place
    // decides between "begins with" and "contains", while a "?" leaves the pattern as it is. An
    // "and" inside quotes must not split the formula, and '' within a text stands for one quote.
    const std::pair<QString, QString> cases[] = {
        {"", ""},
        {"{Sales Orders.PaymentDue} <= Date(2026,12,29)", "Payment due is on or before 29 Dec 2026"},
        {"{Sales Orders.PaymentDue} in Date(2026,1,1) to Date(2026,12,31)",
         "Payment due is between 01 Jan 2026 and 31 Dec 2026"},
        {R"({Sales Orders.PaymentDue} in "2026/03/01 0:00:00.00" to "2026/03/01 23:59:59")",
         "Payment due is on 01 Mar 2026"},
        {"{Sales Orders.PaymentDue} > Date(2026,12,29)", "Payment due is after 29 Dec 2026"},
        {"{@Owed} >= 100 And {Customers.Active} = True", "Owed is at least 100 and Active is Yes"},
        // A text is quoted, a number, a yes or no and a day are not.
        {"{Customers.Customer Name} Like 'b*' And {Customers.Town} Like \"*bridge*\"",
         "Customer Name begins with “b” and Town contains “bridge”"},
        {"{Customers.Customer Name} Like 'B?rch' And {Customers.Sales Territory} <> 'O''Neill'",
         "Customer Name is like “B?rch” and Sales Territory is not “O'Neill”"},
        {"{Customers.Contact Name} Like '*and*' And {Sales Orders.Item Total} in 100 to 500",
         "Contact Name contains “and” and Item Total is between 100 and 500"},
        {"{Customers.Town} in 'a' to 'm' And {Customers.Town} = 'and'",
         "Town is between “a” and “m” and Town is “and”"},
    };
    for (const auto& [selection, words] : cases) {
        EXPECT_EQ(reports::CriteriaWords(selection, captions), words) << selection.toStdString();
        // The words go into a literal in single quotes, so a quote within them is doubled: O'Neill
        // is written O''Neill.
        EXPECT_EQ(reports::CriteriaFormula(selection, captions),
                  "criteria='" + QString(words).replace("'", "''") + "'");
    }
}

TEST(SelectionFormula, JoinsTermsAndStopsAtTheFirstRowThatLacksItsValue)
{
    // The middle row is empty but not required, so it is passed over and leaves no stray And
    // between its neighbours.
    std::vector<PromptRow> rows{Typed("Count", ">", "1"), Typed("Name", "=", ""), Typed("Name", "Like", "A*")};
    reports::Selection selection = reports::BuildSelection(rows, TypeOf);
    EXPECT_EQ(selection.formula, R"({T.Count} > 1 And {T.Name} Like "A*")");

    // Now two rows fail, row 0 for its value and row 1 for having none. The index reported,
    // counted from 0, is that of the first.
    rows[1].required = true;
    rows[0].a = "one";
    EXPECT_EQ(reports::BuildSelection(rows, TypeOf).refusedRow, 0u);
    rows[0].a = "1";
    EXPECT_EQ(reports::BuildSelection(rows, TypeOf).refusedRow, 1u);
    // A binary field never yields a term, so a required row on it is refused even though a value
    // was typed.
    rows[1] = {.table = "T", .field = "Picture", .op = "=", .required = true, .kind = PromptKind::TextBox, .a = "x"};
    EXPECT_EQ(reports::BuildSelection(rows, TypeOf).refusedRow, 1u);
}

TEST(SelectionFormula, FillsListsOnlyFromASelect)
{
    // Leading blanks and the case of the letters do not matter, but the word must be whole:
    // SELECTED does not pass.
    EXPECT_TRUE(reports::IsReadOnlySelect(" select Code FROM [Priority Codes]"));
    EXPECT_FALSE(reports::IsReadOnlySelect("DELETE FROM Customers"));
    EXPECT_FALSE(reports::IsReadOnlySelect("Customers"));
    EXPECT_FALSE(reports::IsReadOnlySelect("SELECTED"));
}

TEST(MonthRange, TakesTheLatestOccurrenceOfTheMonth)
{
    const QDate march(2028, 3, 15);
    // A month later in the year than today's falls back a year: on 15 March 2028, April means
    // April 2027. The current month counts in full, even on its second day, and February 2028 ends
    // on the 29th.
    const std::tuple<int, QDate, QDate, QDate> cases[] = {
        {1, march, {2028, 1, 1}, {2028, 1, 31}},    {3, march, {2028, 3, 1}, {2028, 3, 31}},
        {2, march, {2028, 2, 1}, {2028, 2, 29}},    {4, march, {2027, 4, 1}, {2027, 4, 30}},
        {12, march, {2027, 12, 1}, {2027, 12, 31}}, {12, {2028, 12, 2}, {2028, 12, 1}, {2028, 12, 31}},
    };
    for (const auto& [month, today, first, last] : cases)
        EXPECT_EQ(reports::MonthRange(month, today), std::pair(first, last)) << month;
}

}
}
