/*
 * Runs the query dialect against the Shop database and compares rows as one text, with commas
 * between fields and bars between rows. Conditions are largely tried twice, as typed and as
 * CheckedCondition rewrites them, and both forms must give the same rows or the same error number.
 * The expected texts rest on the shop's few clients and orders, so a change to those rows touches
 * many tests. Later tests change the default locale through Workstation, and the wildcard matcher
 * is tried without a database.
 */
#include "Shop.h"

#include "platform/database/LikePattern.h"
#include "platform/values/Dates.h"

namespace vm::tests {
namespace {

using Dialect = Shop;

TEST_F(Dialect, ConditionsChooseTheirRows)
{
    // The figures lean on three clients: ash with 20.20 since 31 December 1999 23:59:58, Birch
    // with 10.10 since 1 February 2031, and Élan 100% with neither balance nor date. So -Balance *
    // 2 + 1 gives -39.4 for ash and -19.2 for Birch, and only ash is below -30. Joined by &, a
    // missing balance adds nothing to the text.
    const std::pair<const char*, const char*> cases[] = {
        {"[client name] = \"ASH\"", "ash"},
        {"Rep In ('BOB', 'x') Or Not Active", "Birch|Élan 100%"},
        {"Active = Yes And Balance <> 10.1", "ash"},
        {"Balance Between -1 And 1.5e1", "Birch"},
        {"Balance Not Between '10' And 11", "ash"},
        {"Since Is Null", "Élan 100%"},
        // Any field may be compared with the empty text that other programs leave: only that text matches it.
        {"Since Is Null Or Since = ''", "Élan 100%"},
        {"Balance = '' Or Since = ''", ""},
        {"Since <> ''", "ash|Birch"},
        {"Since = #02/01/2031#", "Birch"},
        {"Since = #1-Feb-2031#", "Birch"},
        {"Since > #12/31/99 23:59:57# And Since < # 31-Dec-99 23:59:59#", "ash"},
        {"Since + 1 = #2031-02-02#", "Birch"},
        {"Since - #01/31/2031# = 1", "Birch"},
        {"[Client Name] Like 'bI*'", "Birch"},
        {"[Client Name] Like 'éLAN ###%'", "Élan 100%"},
        {"[Client Name] Not Like 'a*'", "Birch|Élan 100%"},
        {"Balance Like '20*'", "ash"},
        {"Rep & Balance = 'ANN'", "Élan 100%"},
        {"-Balance * 2 + 1 < -30", "ash"},
    };
    for (const auto& [condition, names] : cases) {
        const QString select = "SELECT [Client Name] FROM Clients WHERE ";
        EXPECT_EQ(Rows(select + condition), names) << condition;
        // The checked form must choose the same rows as the typed one.
        EXPECT_EQ(Rows(select + CheckedCondition(db.Table("Clients"), condition)), names) << condition;
    }
}

TEST_F(Dialect, NoValueReadsAlikeInAFieldOfAnyType)
{
    // Birch now holds a zero as text and a zero as money. Both count as zero, while Élan 100%
    // turns up under Balance because it has no value at all.
    db.Execute("UPDATE Clients SET Rep = '0', Balance = 0 WHERE [Client Name] = 'Birch'");
    const std::pair<QString, const char*> cases[] = {
        {HasNoValue("Since"), "Élan 100%"},
        {HasValue("Since"), "ash|Birch"},
        {HasNoValueOrZero("Rep"), "Birch"},
        {HasNoValueOrZero("Balance"), "Birch|Élan 100%"},
    };
    for (const auto& [condition, names] : cases)
        EXPECT_EQ(Rows("SELECT [Client Name] FROM Clients WHERE " + condition), names) << qPrintable(condition);
}

TEST_F(Dialect, StatementsShapeTheirResults)
{
    // A truth reads as -1 or 0 in a result, as Line > 1 shows. Totals pass over missing values:
    // 30.30 over the two balances present averages 15.15, and COUNT(Since) is 2 of three clients.
    const std::pair<const char*, const char*> cases[] = {
        {" select distinct rep from orders;", "ann|bob"},
        {"SELECT TOP 2 Quantity FROM Orders ORDER BY 1 DESC", "4|2"},
        {"SELECT OPTION FROM Orders WHERE OPTION <> 'it''s' ORDER BY OPTION", "007"},
        {"SELECT Line / 2 AS Half, Line > 1 FROM Orders ORDER BY Half DESC, Quantity", "1,-1|0.5,0|0.5,0"},
        {"SELECT SUM(Balance), AVG(Balance), COUNT(Since), MIN([Client Name]) FROM Clients", "30.30,15.15,2,ash"},
        {"SELECT Rep, COUNT(*), SUM(Quantity) FROM Orders GROUP BY Rep HAVING COUNT(*) > 1", "ann,2,6"},
        {"SELECT Line, Quantity * Balance FROM (Clients AS c INNER JOIN Orders ON c.[Client Name] = "
         "Orders.[Client Name]) LEFT JOIN Log ON Id = Line",
         "1,40.40|2,30.30|1,40.40"},
        {"SELECT o.* FROM Clients c, Orders o WHERE c.Rep = o.Rep And c.Balance < 20", "ash,2,1.5,007,bob"},
    };
    for (const auto& [statement, rows] : cases)
        EXPECT_EQ(Rows(statement), rows) << statement;
}

/// Arithmetic beyond whole numbers is worked exactly, and rounded only where its figure is shown: rounded to
/// ten-thousandths at each step, 0.333 x 45.15 would be 15.035 and show as 15.04.
TEST_F(Dialect, ArithmeticIsExactAndRoundedOnlyWhereItIsShown)
{
    const struct {
        const char* expression;
        const char* pattern;
        const char* shown;
    } cases[] = {
        {"Balance - Balance + 0.333 * 45.15", "0.00", "15.03"},
        {"Balance - Balance + 0.333 * 45.15", "", "15.03495"},
        {"Balance * (100 - 0.05) / 100", "#,##0.00", "10.09"},
        {"Balance / 3", "0.0000", "3.3667"},
        {"-Balance * 0.0005", "0.00;(0.00)", "(0.01)"},
        {"Balance * 99999999 * 99999999", "0", "100999997980000010"},
        {"Balance / 0", "0.00", ""},
        {"0.1 + 0.2", "", "0.3"},
        {"Quantity * 0.1 * 3", "", "0.45"},
    };
    for (const auto& [expression, pattern, shown] : cases) {
        // One client and one order pass the condition, so the unlinked tables still yield a single
        // row. Its fields count from 1.
        const auto row = db.SelectFirst(
            QString("SELECT %1 FROM Clients c, Orders o WHERE c.[Client Name] = 'Birch' And Line = 2").arg(expression));
        ASSERT_TRUE(row) << expression;
        EXPECT_EQ((*row)[1].Format(QString::fromUtf8(pattern)), shown) << expression;
    }
    // Each of the three orders brings 15.03495; rounded row by row, they would add up to 45.11.
    const auto totals = db.SelectFirst("SELECT SUM(c.Balance - c.Balance + 0.333 * 45.15), AVG(c.Balance * 0 + 0.333 "
                                       "* 45.15), SUM(Quantity * 0.1) FROM Clients c, Orders o "
                                       "WHERE c.[Client Name] = 'Birch'");
    // The exact total is 45.10485 and is rounded only here.
    EXPECT_EQ((*totals)[1].Format(u"0.00"), "45.10");
    EXPECT_EQ((*totals)[2].Format(u"0.00"), "15.03");
    EXPECT_EQ((*totals)[3].Text(), "0.75");
    EXPECT_EQ(Rows("SELECT [Client Name] FROM Clients WHERE Balance + 0.1 + 0.2 = 10.4"), "Birch");
    // The keys are -2, -1 and -0.75, so ascending order puts the largest quantity first.
    EXPECT_EQ(Rows("SELECT Quantity FROM Orders ORDER BY Quantity * -0.5"), "4|2|1.5");
}

TEST_F(Dialect, ParametersTakeTheTypeOfTheirFields)
{
    // The date parameter is a text read day first, as 1 February, whereas the same figures between
    // # signs are read month first. The texts for Balance and Active are converted to their
    // fields' types too.
    EXPECT_EQ(
        Rows("SELECT Rep FROM Clients WHERE Since = ? And Balance > ? And Active = ?", {"01/02/2031", "9", "True"}),
        "bob");
    // Quotes inside a parameter stay part of the value and cannot widen the condition, so no order
    // matches.
    EXPECT_EQ(Rows("SELECT Line FROM Orders WHERE Option = ?", {"x' Or 'a' = 'a"}), "");
    EXPECT_EQ(db.Execute("UPDATE Orders SET Option = ?, Quantity = Quantity + ? WHERE Line < ?", {5, "0.5", 1.5}), 2);
    EXPECT_EQ(Rows("SELECT Quantity FROM Orders WHERE Option = ?", {5}), "2.5|4.5");
    EXPECT_EQ(ErrorOf([&] { Rows("SELECT * FROM Orders WHERE Line = ?", {"x"}); }), DatabaseError::TypeMismatch);
}

TEST_F(Dialect, MistakesAreErrorsRatherThanEmptyResults)
{
    using enum DatabaseError::Code;
    // Without # signs, 1/2/2030 is a division and its number cannot be compared with a date. The
    // cases with a stray bracket, a semicolon, UNION or an inner SELECT would reach beyond a
    // single condition, so they must be refused as syntax and never run.
    const std::pair<QString, int> cases[] = {
        {"Rep = bob", UnknownField},
        {"[Nothing] = 'x'", UnknownField},
        {"_rowid_ = 1", UnknownField},
        {"Rep = 5", TypeMismatch},
        {"Balance = 'many'", TypeMismatch},
        {"Since > 1/2/2030", TypeMismatch},
        {"Rep", TypeMismatch},
        {"Since = #02/30/2030#", Syntax},
        {"Rep = 'open", Syntax},
        {"Rep Like '[a'", Syntax},
        {"Rep = ?", Syntax},
        {"True) Or (True", Syntax},
        {"True; DELETE FROM Clients", Syntax},
        {"True UNION SELECT * FROM Clients", Syntax},
        {"Rep In (SELECT Rep FROM Orders)", Syntax},
        {"COUNT(*) > 0", Syntax},
        {"", Syntax},
        {QString(100'000, '('), Syntax},
    };
    for (const auto& [criteria, number] : cases) {
        const QString condition = criteria;
        // The trace is cut short because one case is 100,000 brackets long.
        SCOPED_TRACE(condition.left(40).toStdString());
        EXPECT_EQ(ErrorOf([&] { Rows("SELECT * FROM Clients WHERE " + condition); }), number);
        EXPECT_EQ(ErrorOf([&] { CheckedCondition(db.Table("Clients"), condition); }), number);
    }
    EXPECT_EQ(ErrorOf([&] { Rows("DELETE * FROM Clients"); }), UnknownTable);
    // Both tables have a Rep, so the bare name is ambiguous. The next two statements mix an
    // ungrouped field with a count, and sort by a second column where there is one.
    EXPECT_EQ(ErrorOf([&] { Rows("SELECT Rep FROM Clients, Orders"); }), Syntax);
    EXPECT_EQ(ErrorOf([&] { Rows("SELECT Rep, COUNT(*) FROM Clients"); }), Syntax);
    EXPECT_EQ(ErrorOf([&] { Rows("SELECT Rep FROM Clients ORDER BY 2"); }), Syntax);
}

/// A chain of operations as long as a user may type one runs, typed and checked alike, and means what it says.
TEST_F(Dialect, LongChainsOfOperationsRunTypedAndChecked)
{
    // Appends the step to the head count times: chain("Line", " - 1") takes 250 from Line.
    const auto chain = [](const QString& head, const QString& step, int count = 250) {
        QString typed = head;
        for (int index = 0; index < count; ++index)
            typed += step;
        return typed;
    };
    // The meaning is a short condition that must choose the same rows as the long one. Where the
    // two sides are equal for every value, only rows without a value drop out, hence the Is Not
    // Null. An even number of Not or minus signs cancels out, and 251 leaves one in force.
    const struct {
        const char* table;
        QString condition;
        QString meaning;
    } cases[] = {
        {"Orders", chain("Line", " - 1") + " = Line - 250", "Line Is Not Null"},
        {"Orders", chain("Line", " * 1") + " = Line", "Line Is Not Null"},
        {"Orders", chain("Quantity", " + 0.5") + " = Quantity + 125", "Quantity Is Not Null"},
        {"Orders", chain("Line", " - 2 * 0.5 + 1") + " = Line", "Line Is Not Null"},
        {"Orders", chain("Quantity", " / 1") + " = Quantity", "Quantity Is Not Null"},
        {"Clients", chain("Balance", " - 0.01") + " = Balance - 2.5", "Balance Is Not Null"},
        {"Clients", chain("Rep", " + 'a'") + " = Rep + '" + QString(250, 'a') + "'", "Rep Is Not Null"},
        {"Clients", chain("Rep", " & 1") + " = Rep & '" + QString(250, '1') + "'", "True"},
        {"Clients", chain("Since", " + 1") + " = Since + 250", "Since Is Not Null"},
        {"Clients", chain("Since", " - 0.5") + " = Since - 125", "Since Is Not Null"},
        {"Clients", chain("1 + Since", " - 1", 1) + " = Since", "Since Is Not Null"},
        // A step past the last date that can be written has no date, whatever follows it.
        {"Clients", "Since + 3000000 - 3000000 - 1 Is Null", "True"},
        {"Clients", chain("", "Not ") + "Rep = 'bob'", "Rep = 'bob'"},
        {"Clients", chain("", "Not ", 251) + "Rep = 'bob'", "Not Rep = 'bob'"},
        {"Clients", chain("", "-") + "Balance = Balance", "Balance Is Not Null"},
        {"Clients", chain("", "-", 251) + "Balance = -Balance", "Balance Is Not Null"},
        // As the dialect's fuzzer typed it, with a truth for its field.
        {"Clients",
         "Active-55555555.-5-5555-555555-5-5555-5555-277-5555-5555-5555-5-55555-277-5555-5555-5555-5-55555555",
         "Active Is Not Null"},
    };
    // Turns a database error into its description, so a refused chain shows its reason in the
    // comparison instead of ending the test.
    const auto outcome = [](const std::function<QString()>& action) {
        try {
            return action();
        } catch (const DatabaseError& error) {
            return error.Description();
        }
    };
    for (const auto& [table, condition, meaning] : cases) {
        SCOPED_TRACE(condition.left(60).toStdString());
        const QString select = QStringLiteral("SELECT * FROM %1 WHERE ").arg(table);
        const QString meant = Rows(select + meaning);
        EXPECT_EQ(outcome([&] { return Rows(select + condition); }), meant);
        EXPECT_EQ(outcome([&] { return Rows(select + CheckedCondition(db.Table(table), condition)); }), meant);
    }
    // A thousand steps are past the limit, and the refusal must be an ordinary syntax error.
    EXPECT_EQ(ErrorOf([&] { Rows("SELECT * FROM Orders WHERE " + chain("Line", " + 1", 1000) + " > 0"); }),
              DatabaseError::Syntax);
    // Nesting that the engine cannot take is refused as the dialect refuses it.
    QString nested = "Line";
    for (int level = 0; level < 90; ++level)
        nested = "1 - (" + nested + ')';
    EXPECT_EQ(ErrorOf([&] { Rows("SELECT * FROM Orders WHERE " + nested + " > 0"); }), DatabaseError::Syntax);
}

TEST_F(Dialect, UsersFiltersCanBindOrMoreTightly)
{
    // By the usual order the first And would bind before Or. With OrFirst the Or is grouped first
    // and the And joins the result. The And inside Between belongs to Between and is not a joint
    // of its own. The answer has brackets throughout, so its grouping no longer depends on
    // precedence.
    EXPECT_EQ(
        CheckedCondition(db.Table("Orders"), "Line = 1 And Rep = 'a' Or Line Between 2 And 3", Precedence::OrFirst),
        "(([Line] = 1) And (([Rep] = 'a') Or ([Line] Between 2 And 3)))");
}

TEST_F(Dialect, ASumOfMoneyIsExactToTheCent)
{
    // Added as doubles, each cent added to a large amount is off by a third of the last place, and the error grows.
    db.Execute("DELETE FROM Clients");
    db.Insert("Clients", {{Name, "large"}, {Balance, *Money::FromText(u"99999999980.00")}});
    // A thousand cents make 10.00, which brings 99999999980.00 to 99999999990.00. The inserts
    // share one transaction.
    db.Transact([&] {
        for (int cent = 0; cent < 1000; ++cent)
            db.Insert("Clients", {{Name, QString::number(cent)}, {Balance, *Money::FromText(u"0.01")}});
    });
    EXPECT_EQ(db.SelectValue("SELECT SUM(Balance) FROM Clients").Amount()->Text(), "99999999990.00");
}

TEST_F(Dialect, LiteralsReadBackAsTheirValues)
{
    // The values are awkward to write as literals: both kinds of quote and a bracket, a double
    // that needs seventeen digits, a very small one, a truth, no value, and a date with a time.
    for (const Value& value : {Value("a'b\"c]"), Value(-0.1 - 0.2), Value(1e-30), Value(true), Value(-7), Value(),
                               Value(Moment({2045, 3, 4}, {5, 6, 7}))})
        EXPECT_TRUE(db.SelectValue("SELECT " + Literal(value) + " FROM Clients") == value) << qPrintable(value.Text());
    // The word from inside quotes or brackets must not be taken for the keyword, and a text that
    // merely starts with the letters of Select is itself a table name.
    EXPECT_EQ(TableNameFromSQL("select 'from x', [From] from  [Sales Orders]"), "Sales Orders");
    EXPECT_EQ(TableNameFromSQL("Selections"), "Selections");
}

/// Sets the default locale, as a workstation of another place would have it, for as long as it lives.
class Workstation {
public:
    explicit Workstation(const QLocale& locale) { QLocale::setDefault(locale); }
    ~Workstation() { QLocale::setDefault(m_former); }
    // A copy would restore the former locale a second time, at the end of its own life.
    Q_DISABLE_COPY_MOVE(Workstation)

private:
    // A default QLocale is a copy of the current default, and members are initialised before the
    // constructor's body runs, so this holds the locale that was in force before the change.
    // Nested Workstations therefore undo each other in turn.
    const QLocale m_former;
};

TEST_F(Dialect, DatesReadAlikeOnEveryWorkstation)
{
    // What users of every locale write, read there and, as it is kept, on workstations of other languages.
    const QLocale others[] = {QLocale::c(), QLocale("de_DE"), QLocale("ja_JP"), QLocale("ar_EG")};
    const QString select = "SELECT [Client Name] FROM Clients WHERE ";
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        const Workstation here(locale);
        const QString condition = "Since = #" + FormatMoment(Moment({2031, 2, 1}), u"dd-mmm-yyyy") + "# Or Since = #" +
                                  FormatMoment(Moment({1999, 12, 31}, {23, 59, 58}), u"dd-mmm-yyyy hh:nn:ss") + '#';
        ASSERT_EQ(Rows(select + condition), "ash|Birch") << qPrintable(locale.name() + ": " + condition);
        // The rewriting has to happen while the writer's locale is still the default, since it is
        // what gives the month names their meaning.
        const QString kept = WithLocaleFreeDates(condition);
        for (const QLocale& other : others) {
            const Workstation there(other);
            ASSERT_EQ(Rows(select + kept), "ash|Birch")
                << qPrintable(locale.name() + " on " + other.name() + ": " + kept);
        }
    }

    // Criteria kept before in a locale's own form run wherever the month's name means one month.
    const Workstation english(QLocale("en_GB"));
    // The three dates carry English, Japanese and German month names. The last matches no client
    // but must still be understood for the query to run.
    EXPECT_EQ(Rows(select + "Since = #01-Feb.-2031# Or Since = #01-2月-2031# Or Since < #01-März-1990#"), "Birch");
    // On an English workstation "lis" could be either of two months, so it is refused rather than
    // guessed.
    EXPECT_THROW(Rows(select + "Since = #01-lis-2031#"), DatabaseError);
    // There, "lis" is November in Polish and October in Croatian.
    db.Insert("Clients", {{Name, "Lis"}, {Since, QDate(2030, 11, 15)}});
    // The new client's date is 15 November, so the same condition finds it under Polish and misses
    // it under Croatian.
    for (const auto& [locale, names] : {std::pair("pl_PL", "Lis"), {"hr_HR", ""}}) {
        const Workstation there{QLocale(locale)};
        EXPECT_EQ(Rows(select + "Since Between #01-lis-2030# And #30-lis-2030#"), names) << locale;
    }

    // Only dates are written anew: texts, names in brackets and the month-first figures stay as they stand.
    const QString mixed = "[a#b] = '#01-März-2031#' And x = \"#1-Feb-31#\" And Since = # 01-März-2031 # Or #2/1/2031# "
                          "Or #31-Feb-2031#";
    // The spaced date comes back as #2031-03-01#, year first and without its spaces. 31 February
    // is no date, so it is left as typed.
    EXPECT_EQ(
        WithLocaleFreeDates(mixed),
        "[a#b] = '#01-März-2031#' And x = \"#1-Feb-31#\" And Since = #2031-03-01# Or #2/1/2031# Or #31-Feb-2031#");
}

TEST(Like, MatchesByTheDialectsWildcardsAlone)
{
    // Matching ignores case, also in ranges and for the Greek final sigma, and ? takes one whole
    // character even when it needs several bytes. % and _ stand for themselves. The last pattern
    // has forty stars against 2000 letters and no b to find, which would keep a matcher that
    // retries every split busy practically for ever.
    const std::tuple<QString, std::string, bool> cases[] = {
        {"a*c*", "ABCABC", true},
        {"*ab", "aab", true},
        {"*ab", "aba", false},
        {"a?c", "a😀c", true},
        {"[a-c][!x]#", "By7", true},
        {"[!a-c]", "B", false},
        {"a%_", "abc", false},
        {"ΣΟΦΌΣ", "σοφός", true},
        {EscapeLike("[5*#?]"), "[5*#?]", true},
        {EscapeLike("*"), "a", false},
        {QString("*a").repeated(40) + 'b', std::string(2000, 'a'), false},
    };
    for (const auto& [pattern, text, matches] : cases)
        EXPECT_EQ(engine::LikePattern(pattern).Matches(text), matches) << qPrintable(pattern);
}

}
}
