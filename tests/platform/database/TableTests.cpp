/*
 * Checks what the database stores, finds, refuses and hides, from the conversion of single values
 * up to joins under a restriction. The conversion tests call the functions directly; the others
 * work on the fixture's tables. Where a file is shared, rows and triggers are written with plain
 * SQLite, or a second Database is opened on the same path, and `db` must cope with what it then
 * meets. Refusals are compared by error number, often followed by a read that shows nothing was
 * changed.
 */
#include "Shop.h"

#include "platform/database/Conversion.h"

#include <sqlite3.h>

namespace vm::tests {
namespace {

using Tables = Shop;

/// Runs SQL on the file with SQLite alone, as another program that shares it does.
void WriteAsAnotherProgram(const QString& file, const char* sql)
{
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(qPrintable(file), &other), SQLITE_OK);
    // The text may hold several statements separated by semicolons; SQLite runs them in turn and
    // stops at the first that fails. None of them passes through the conversions of Database.
    EXPECT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
    sqlite3_close(other);
}

// Values are converted before they are stored, so the limits belong to the field and not to the
// type of the value given.
TEST(Conversion, TakesWhatTheFieldCanHoldAndRefusesTheRest)
{
    using enum FieldType;
    // An empty `stored` means that the value is refused, while Value() means that it is accepted
    // as null. Halves round up here: 2.5 becomes 3, and 1.00005 becomes 1.0001, which is 10,001
    // ten-thousandths. The amount of 1.2e14 is refused both as a double and as Money, although its
    // 1.2e18 ten-thousandths would still fit into 64 bits.
    const struct {
        FieldType type;
        Value given;
        std::optional<Value> stored;
    } cases[] = {
        {Boolean, "", false},
        {Boolean, "yes", true},
        {Boolean, "maybe", {}},
        {Byte, 256, {}},
        {Integer, "32768", {}},
        {Long, "2.5", 3},
        {Long, "12 apples", {}},
        {Long, "", Value()},
        {Double, qQNaN(), {}},
        {Currency, "1.00005", Money::FromTenThousandths(10'001)},
        {Currency, 1e16, {}},
        {Currency, 1.2e14, {}},
        {Currency, Money::FromTenThousandths(1'200'000'000'000'000'000), {}},
        {Currency, "99999999999.99", Money::FromTenThousandths(999'999'999'999'900)},
        {Date, "01/02/2031", QDate(2031, 2, 1)},
        {Date, "31/02/2031", {}},
        {Date, 5, {}},
        {Text, 1234, "1234"},
        {Text, "12345", {}},
        {Memo, "00007", "00007"},
    };
    for (const auto& [type, given, stored] : cases) {
        SCOPED_TRACE(given.Text().toStdString());
        // The size of 4 matters to Text alone: "1234" fits and "12345" does not, yet Memo takes
        // the five characters of "00007".
        const FieldInfo field{.name = "F", .type = type, .size = 4};
        if (stored)
            EXPECT_TRUE(ConvertFor(field, given) == *stored);
        else
            EXPECT_THROW(ConvertFor(field, given), DatabaseError);
    }
}

TEST(Conversion, StoredMomentsReadAsTheCalendarHasThem)
{
    // Each day from 1591 to 2409 is tried, which takes in the century years with and without a
    // leap day; outside that span steps of 97 days sample the years 1 to 9999.
    for (QDate day(1, 1, 1); day.year() < 10'000; day = day.addDays(day.year() > 1590 && day.year() < 2410 ? 1 : 97)) {
        const QByteArray text = day.toString(u"yyyy-MM-dd").toLatin1();
        ASSERT_EQ(engine::FromStoredForm(text.toStdString()), Moment(day)) << text.constData();
    }
    // Seconds may be missing and a fraction is cut off, but an hour without minutes or a month of
    // one digit yields no moment. 2000 has a 29 February and 1900 has none.
    const struct {
        const char* text;
        std::optional<Moment> moment;
    } cases[] = {
        {"2024-02-29 23:59:59", Moment({2024, 2, 29}, {23, 59, 59})},
        {"2000-02-29T12:30", Moment({2000, 2, 29}, {12, 30})},
        {"1999-12-31 08:15:30.25", Moment({1999, 12, 31}, {8, 15, 30})},
        {"1900-02-29", {}},
        {"2023-02-29 10:00:00", {}},
        {"0000-01-01", {}},
        {"2024-13-01", {}},
        {"2024-04-31", {}},
        {"2024-01-01 24:00:00", {}},
        {"2024-01-01 10:60:00", {}},
        {"2024-01-01 10:00:60", {}},
        {"2024-01-01 10", {}},
        {"2024-1-01", {}},
    };
    for (const auto& [text, moment] : cases)
        EXPECT_EQ(engine::FromStoredForm(text), moment) << text;
}

TEST_F(Tables, RowsReadBackByTheirKeysAsTextInAnyLetterCase)
{
    EXPECT_EQ(Rows("orders"), "ASH,1,2,it's,ann|ash,2,1.5,007,bob|Birch,1,4,,ann");
    // The key has two fields; an empty third value does no harm.
    EXPECT_EQ((*db.Find("ORDERS", {"Ash", "2", ""}))[4].Text(), "007");
    EXPECT_FALSE(db.Find("Orders", {"ash", "1.5"}));
    EXPECT_FALSE(db.Find("Orders", {"ash", "one"}));
    // True reads as -1. The first two rows got the default "Yes"; the third was given null, which
    // a Boolean field reads as 0.
    EXPECT_EQ(Rows("SELECT Active FROM Clients"), "-1|-1|0");

    EXPECT_TRUE(db.Update("Orders", {"ash", 2}, {{2, "7"}, {4, ""}}));
    EXPECT_TRUE((*db.Find("Orders", {"ash", 7}))[4].IsNull());
    EXPECT_FALSE(db.Update("Orders", {"ash", 2}, {{3, 1}}));
    EXPECT_TRUE(db.Delete("Orders", {"ash", 7}));
    EXPECT_FALSE(db.Delete("Orders", {"ash", 7}));
}

TEST_F(Tables, ARefusedWriteStoresNothing)
{
    // The final comparison with this copy covers every refusal in between, so the order of the
    // attempts does not matter.
    const QString before = Rows("Clients");
    EXPECT_EQ(ErrorOf([&] { db.Insert("Clients", {{Name, "BIRCH"}}); }), DatabaseError::DuplicateKey);
    EXPECT_EQ(ErrorOf([&] { db.Insert("Clients", {{Rep, "ann"}}); }), DatabaseError::Required);
    EXPECT_EQ(ErrorOf([&] { db.Insert("Clients", {{Name, "x"}, {8, 1}}); }), DatabaseError::UnknownField);
    EXPECT_EQ(ErrorOf([&] { db.Update("Clients", {"ash"}, {{Name, "birch"}}); }), DatabaseError::DuplicateKey);
    // Rep is acceptable and comes first; the bad date after it must keep Rep from being stored as
    // well.
    EXPECT_EQ(ErrorOf([&] { db.Update("Clients", {"ash"}, {{Rep, "x"}, {Since, "?"}}); }), DatabaseError::Conversion);
    // "ash" and "Birch" fit into the 8 characters of Rep, but "Élan 100%" has 9. One row that
    // fails must undo the whole statement.
    EXPECT_EQ(ErrorOf([&] { db.Execute("UPDATE Clients SET Rep = [Client Name]"); }), DatabaseError::TooLong);
    EXPECT_EQ(ErrorOf([&] { db.Execute("UPDATE Clients SET [Client Name] = ''"); }), DatabaseError::Required);
    EXPECT_EQ(Rows("Clients"), before);
}

TEST_F(Tables, ARefusalOfAnotherProgramsRuleSaysWhatTheRuleSaid)
{
    // The two triggers fail differently: ABORT undoes its statement and leaves the transaction
    // open, while ROLLBACK ends the whole transaction inside SQLite, before Transact can undo
    // anything itself.
    WriteAsAnotherProgram(path, "CREATE TRIGGER ClosedNames BEFORE INSERT ON Clients WHEN NEW.[Client Name] LIKE 'z%' "
                                "BEGIN SELECT RAISE(ABORT, 'Names from Z on are closed.'); END;"
                                "CREATE TRIGGER NoQuills BEFORE INSERT ON Clients WHEN NEW.[Client Name] LIKE 'q%' "
                                "BEGIN SELECT RAISE(ROLLBACK, 'No quills here'); END");

    for (const auto& [name, said] : {std::pair{"Zeta", "Names from Z on are closed."}, {"Quill", "No quills here"}}) {
        try {
            db.Transact([&] {
                db.Insert("Clients", {{Name, "Yew"}});
                // The nested call makes the error pass through two levels, and neither may replace
                // the trigger's text with an error of its own about a missing transaction.
                db.Transact([&] { db.Insert("Clients", {{Name, name}}); });
            });
            ADD_FAILURE() << "the trigger let " << name << " in";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.Number(), DatabaseError::Refused);
            EXPECT_THAT(error.Text().toStdString(), testing::HasSubstr(said));
        }
        // Yew was accepted before the trigger struck, so its absence shows that the outer
        // transaction was undone too.
        EXPECT_FALSE(db.Find("Clients", {"yew"})) << name;
    }
    // The connection still works after both rollbacks, and a broken key is still told apart from a
    // trigger's refusal.
    EXPECT_EQ(ErrorOf([&] { db.Insert("Clients", {{Name, "ASH"}}); }), DatabaseError::DuplicateKey);
}

TEST_F(Tables, MomentsThatOtherProgramsStoredWithFractionsMatchTheirSecond)
{
    db.CreateTable({.name = "Calls",
                    .fields = {{.name = "Client Name", .size = 12},
                               {.name = "When", .type = FieldType::Date},
                               {.name = "Note", .size = 20}},
                    .keyFieldCount = 2});
    // These texts go in as they stand, with fractions and a "T" that the comparisons below must
    // see through.
    WriteAsAnotherProgram(path, "INSERT INTO Calls VALUES ('ash', '2031-05-01 10:00:00.400', 'fraction');"
                                "INSERT INTO Calls VALUES ('ash', '2031-05-01T11:00:00.9', 'separator');"
                                "INSERT INTO Calls VALUES ('ash', '2031-05-01 10:00:02', 'later');"
                                "INSERT INTO Calls VALUES ('birch', '2031-05-01 10:00:00.5', 'other account')");

    const Moment ten({2031, 5, 1}, {10, 0}), eleven({2031, 5, 1}, {11, 0});
    EXPECT_EQ((*db.Find("Calls", {"ash", ten}))[3].Text(), "fraction");
    // The fraction is cut and not rounded: 11:00:00.9 belongs to 11:00:00.
    EXPECT_EQ((*db.Find("Calls", {"ash", eleven}))[3].Text(), "separator");
    EXPECT_FALSE(db.Find("Calls", {"ash", ten.AddSeconds(1)}));
    EXPECT_TRUE(db.Update("Calls", {"ash", ten}, {{3, "kept"}}));
    EXPECT_EQ(Rows("SELECT Note FROM Calls WHERE [When] = ? ORDER BY Note", {ten}), "kept|other account");
    EXPECT_EQ(Rows("SELECT Note FROM Calls WHERE [When] <> ? ORDER BY Note", {ten}), "later|separator");
    // A plain comparison of the stored texts would count 10:00:00.400 as later than 10:00:00 and
    // return the two rows of that second here.
    EXPECT_EQ(Rows("SELECT Note FROM Calls WHERE [When] > ? ORDER BY Note", {ten}), "later|separator");
    EXPECT_EQ(Rows("SELECT Note FROM Calls WHERE [When] <= ? ORDER BY Note", {ten}), "kept|other account");
    EXPECT_EQ(Rows("SELECT Note FROM Calls WHERE [When] Between ? And ? ORDER BY Note", {ten, ten}),
              "kept|other account");
    EXPECT_TRUE(db.Delete("Calls", {"ash", ten}));
    EXPECT_EQ(Rows("SELECT Note FROM Calls ORDER BY Note"), "later|other account|separator");
}

TEST_F(Tables, SeekFindsTheNearestRowInAnyField)
{
    const auto nameAt = [&](int position, Comparison comparison, const Value& value) {
        // When no row matches, an empty record stands in, and its name reads as empty text.
        return db.Seek("Clients", position, comparison, value).value_or(Record())[Name].Text();
    };
    EXPECT_EQ(nameAt(Name, Comparison::GreaterOrEqual, "b"), "Birch");
    // Letter case does not count, so Birch equals the value and is passed over for the row before
    // it.
    EXPECT_EQ(nameAt(Name, Comparison::Less, "BIRCH"), "ash");
    EXPECT_EQ(nameAt(Balance, Comparison::Greater, "10.10"), "ash");
    // Both dates lie before 2040; the nearest one, 2031, wins over 1999.
    EXPECT_EQ(nameAt(Since, Comparison::LessOrEqual, "01/01/2040"), "Birch");
    EXPECT_EQ(nameAt(Rep, Comparison::Equal, "nobody"), "");
}

TEST_F(Tables, AnotherWorkstationNoticesChangedFieldsAndFlags)
{
    // This connection stays open while `db` changes the tables, so it has to notice each change
    // without being opened again.
    Database other = Database::Open(path);
    EXPECT_THAT(other.TableNames(), testing::ElementsAre("Clients", "Log", "Orders"));

    db.AppendField("Orders", {.name = "Rush \"job\"", .type = FieldType::Boolean});
    // Existing rows are not checked when a field becomes required. Birch's order has no Option, so
    // even a change to its Quantity is refused until an Option is given.
    db.SetRequired("Orders", "option", true);
    EXPECT_EQ(Shown(other.Select("SELECT * FROM Orders WHERE Quantity = 4")), "Birch,1,4,,ann,0");
    EXPECT_EQ(ErrorOf([&] { other.Update("Orders", {"Birch", 1}, {{3, 5}}); }), DatabaseError::Required);
    EXPECT_TRUE(other.Update("Orders", {"Birch", 1}, {{4, "boxed"}}));

    // Dropping Rep moves the later fields up by one, so Balance goes from position 3 to 2, and the
    // constants of the fixture after Name no longer fit this table.
    db.DropField("Clients", "rep");
    EXPECT_EQ(other.Table("Clients").Field(2).name, "Balance");
    // Line is part of the key and cannot go. Names must differ in more than letter case, and a "]"
    // would end a bracketed name in SQL too early.
    EXPECT_THROW(db.DropField("Orders", "Line"), DatabaseError);
    EXPECT_THROW(db.AppendField("Orders", {.name = "QUANTITY"}), DatabaseError);
    EXPECT_THROW(db.AppendField("Orders", {.name = "a]b"}), DatabaseError);
    EXPECT_EQ(ErrorOf([&] { db.Select("vm_Fields"); }), DatabaseError::UnknownTable);
}

TEST_F(Tables, AutoNumbersAreNeverReusedAndPlainSqliteCanAddRows)
{
    EXPECT_EQ(db.Insert("Log", {{2, "first"}}), 1);
    // The table is empty afterwards, but number 1 stays used: the row written by plain SQLite gets
    // 2 and the next insert gets 3.
    db.Execute("DELETE * FROM Log");

    WriteAsAnotherProgram(path, "INSERT INTO Log (Note) VALUES ('mail');"
                                "INSERT INTO Clients ([Client Name], Since) VALUES ('Cedar', '2030-05-06T07:08:09.5')");

    // Empty text in the automatic field counts as no value, so a number is assigned.
    EXPECT_EQ(db.Insert("Log", {{1, ""}, {2, "third"}}), 3);
    EXPECT_EQ(Rows("Log"), "2,mail|3,third");
    const Record cedar = *db.Find("Clients", {"cedar"});
    EXPECT_EQ(cedar[Since].When(), Moment({2030, 5, 6}, {7, 8, 9}));
    // Active was left out by the other program; the default took effect without any help from
    // Database.
    EXPECT_TRUE(cedar[Active].Bool());
}

TEST_F(Tables, SecretsShowToNoReadOrCondition)
{
    // A password reads as empty, and a card number as asterisks with its last four characters.
    // Joining the two in an expression reveals no more.
    EXPECT_EQ(Rows("SELECT Password, Card, Password & Card FROM Clients WHERE Card Is Not Null"),
              ",************4242,************4242");
    // A condition on a secret field must match no row, or its contents could be guessed piece by
    // piece.
    EXPECT_EQ(Rows("SELECT * FROM Clients WHERE Password Like 's*' Or Card Like 'c*' Or Password > ''"), "");
    EXPECT_FALSE(db.Seek("Clients", Password, Comparison::Equal, "sesame"));
    EXPECT_FALSE(db.Select("Clients").FindNext("Password = 'sesame'"));
    // Copying a secret into an ordinary field would be another way to read it, so Rep ends up
    // empty.
    db.Execute("UPDATE Clients SET Rep = Password");
    EXPECT_EQ(Rows("SELECT MAX(Password), MAX(Rep) FROM Clients"), ",");

    // A form that saves a record as it was read writes the mask back. That must leave the stored
    // number alone, and in a new row, which has no number to keep, the mask must not become one.
    const Value mask = (*db.Find("Clients", {"ash"}))[Card];
    db.Update("Clients", {"ash"}, {{Card, mask}});
    db.Execute("UPDATE Clients SET Card = ?", {mask});
    db.Insert("Clients", {{Name, "copy"}, {Card, mask}});
    EXPECT_EQ(db.ReadSecret("Clients", {"ash"}, Card), "cipher:4242");
    EXPECT_EQ(db.ReadSecret("Clients", {"copy"}, Card), "");
    EXPECT_EQ(db.ReadSecret("Clients", {"ash"}, Password), "sesame");
}

TEST_F(Tables, AKeyThatATableOfItsSeriesHoldsIsRefusedInTheOthers)
{
    db.CreateTable({.name = "Former Clients", .fields = {{.name = "Client Name", .size = 12}}});
    // From here on the two tables count as one series: a key may stand in just one of them, in any
    // letter case.
    db.ShareKeys({"Clients", "Former Clients"});
    EXPECT_EQ(ErrorOf([&] { db.Insert("Former Clients", {{1, "BIRCH"}}); }), DatabaseError::DuplicateKey);
    db.Insert("Former Clients", {{1, "Oak"}});
    EXPECT_EQ(db.PartnerHolding("Clients", {"oak"}), "Former Clients");
    // The answer names another table of the series, so a key that Clients holds itself gives none.
    EXPECT_EQ(db.PartnerHolding("Clients", {"Birch"}), std::nullopt);
    // Also a key that a write changes, and also inside a restriction that hides the holder's row.
    db.RestrictTo("nobody", {{"Clients", "Rep"}});
    EXPECT_EQ(ErrorOf([&] { db.Update("Former Clients", {"Oak"}, {{1, "birch"}}); }), DatabaseError::DuplicateKey);
    // A record moves by leaving one table before it enters the other.
    db.Transact([&] {
        db.Delete("Former Clients", {"Oak"});
        db.Insert("Clients", {{Name, "Oak"}});
    });
    EXPECT_EQ(db.PartnerHolding("Former Clients", {"Oak"}), "Clients");
}

TEST_F(Tables, TheRestrictionHoldsForEveryOperationAndEveryJoinedTable)
{
    // The value and the names of tables and fields match in any letter case.
    db.RestrictTo("ANN", {{"clients", "rep"}, {"Orders", "Rep"}});
    // The restriction surrounds the whole condition, so an "Or True" cannot widen it.
    EXPECT_EQ(Rows("SELECT [Client Name] FROM Clients WHERE Rep = 'bob' Or True"), "ash|Élan 100%");
    // Both tables are restricted: two clients times two orders make 4.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Clients, Orders"), "4");
    // The hidden client Birch is left out before the join, so its order stays with an empty Rep. A
    // filter on the finished join would lose that order.
    EXPECT_EQ(Rows("SELECT o.Quantity, c.Rep FROM Orders o LEFT JOIN Clients c ON c.[Client Name] = o.[Client Name]"),
              "2,Ann|4,");
    EXPECT_FALSE(db.Find("Clients", {"Birch"}));
    EXPECT_FALSE(db.Seek("Clients", Name, Comparison::Equal, "Birch"));
    EXPECT_FALSE(db.ReadSecret("Clients", {"Birch"}, Card));
    // A hidden row cannot be made visible by writing the permitted Rep into it.
    EXPECT_FALSE(db.Update("Clients", {"Birch"}, {{Rep, "ann"}}));
    EXPECT_FALSE(db.Delete("Clients", {"Birch"}));
    EXPECT_EQ(db.Execute("UPDATE Clients SET Balance = 0 WHERE False Or True"), 2);
    EXPECT_EQ(db.Execute("DELETE FROM Orders"), 2);
    // Reach::AllRows looks past the restriction and shows that bob's order outlived the DELETE.
    EXPECT_EQ(Shown(db.SelectAll("SELECT Rep FROM Orders", {}, Reach::AllRows)), "bob");

    // A restriction that cannot be applied must stop the read; ignoring it would show every row.
    db.RestrictTo("ann", {{"Clients", "No such field"}});
    EXPECT_EQ(ErrorOf([&] { Rows("Clients"); }), DatabaseError::UnknownField);
}

}
}
