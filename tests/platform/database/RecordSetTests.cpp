/*
 * Checks that rows read through a RecordSet by index, walk, Scan or FindNext match what is stored,
 * also when rows change in between. The tests fill a table through db, select from it and compare
 * the set's answers with known contents. Rows count from 0 and columns from 1, so index 63 of a
 * filled Log has 64 in column 1. One test covers PageCache by itself.
 */
#include "Shop.h"

#include "platform/database/PageCache.h"

namespace vm::tests {
namespace {

using RecordSets = Shop;

TEST(PageCache, DropsThePageThatWasUsedLongestAgo)
{
    engine::PageCache cache(2);
    cache.Keep(1, std::make_shared<engine::Page>(1));
    cache.Keep(2, std::make_shared<engine::Page>(2));
    // The lookup counts as use, so page 2 is now the oldest and gives way to page 3, though page 1
    // was stored first.
    cache.Find(1);
    cache.Keep(3, std::make_shared<engine::Page>(3));
    EXPECT_FALSE(cache.Find(2));
    // Keeping a number that is already held replaces its page and drops no other.
    cache.Keep(3, std::make_shared<engine::Page>(4));
    EXPECT_EQ(cache.Find(1)->size(), 1u);
    EXPECT_EQ(cache.Find(3)->size(), 4u);
}

TEST_F(RecordSets, EveryKindOfResultIsReadAnywhereAndWalkedToItsEnd)
{
    FillLog(5000);
    for (const char* source : {"Log", "SELECT DISTINCT Id FROM Log", "SELECT Id, COUNT(*) FROM Log GROUP BY Id",
                               "SELECT Id, Rep FROM Log LEFT JOIN Orders ON Quantity = Id"}) {
        SCOPED_TRACE(source);
        const RecordSet set = db.Select(source);
        EXPECT_EQ(set.CountUpTo(100), 100);
        for (const int index : {63, 64, 4999, 0, 2500})
            EXPECT_EQ((*set.At(index))[1].Integer(), index + 1);
        EXPECT_FALSE(set.At(5000));
        EXPECT_FALSE(set.At(-1));
        EXPECT_EQ(set.Count(), 5000);
        EXPECT_EQ(Shown(set), Shown(db.SelectAll(source)));
    }
    EXPECT_EQ(db.Select("SELECT TOP 70 * FROM Log").Count(), 70);
}

TEST_F(RecordSets, AScanMeetsEveryRowOnceLettingGoBetweenBatchesAndKeepsTheRestriction)
{
    FillLog(10'000);
    std::vector<qint64> seen;
    // Ids 11 to 10,000 make 9990 rows. The row inserted at the 5000th call gets an Id still ahead
    // of the scan and is met too, hence 9991. They arrive ascending, so Scan does not follow the
    // query's descending order.
    db.Select("SELECT Id FROM Log WHERE Id > ? ORDER BY Id DESC", {10}).Scan([&](const Record& row) {
        seen.push_back(row[1].Integer());
        if (seen.size() == 5000)
            db.Insert("Log", {{2, "written meanwhile"}});
        return true;
    });
    ASSERT_EQ(seen.size(), 9991u);
    EXPECT_EQ(seen.front(), 11);
    EXPECT_TRUE(std::ranges::is_sorted(seen));

    int rows = 0;
    db.Select("Log").Scan([&](const Record&) { return ++rows < 3; });
    EXPECT_EQ(rows, 3);

    db.RestrictTo("ann", {{"Clients", "Rep"}});
    QStringList clients;
    // The second query has a single column, so columns 2 and 3 read as empty text and its row
    // becomes "Ann,,".
    for (const char* source : {"SELECT [Client Name], Password, Card FROM Clients", "SELECT DISTINCT Rep FROM Clients"})
        db.Select(source).Scan([&](const Record& row) {
            clients << QStringList{row[1].Text(), row[2].Text(), row[3].Text()}.join(',');
            return true;
        });
    EXPECT_EQ(clients, QStringList({"ash,," + MaskedCardNumber("cipher:4242"), "Élan 100%,,", "Ann,,"}));
}

TEST_F(RecordSets, TextsThatRowsRepeatReadAsEachRowStoresThem)
{
    // More texts than a reader keeps, in an uneven order, differing only in case, a blank or their length.
    const QStringList notes{"a", "A", "", "a ", "aa", "Élan", "007", "c", "d", "e", "f", "g", "h"};
    // Squares make the repeats uneven: numbers 1 to 4 give indexes 0, 1, 3 and 5, thus "a", "A",
    // "a " and "Élan".
    const auto noteOf = [&](int number) { return notes[(number * number / 3) % notes.size()]; };
    db.Transact([&] {
        for (int number = 1; number <= 9000; ++number)
            db.Insert("Log", {{2, noteOf(number)}});
    });
    int scanned = 0;
    db.Select("Log").Scan([&](const Record& row) {
        EXPECT_EQ(row[2].Text(), noteOf(++scanned)) << scanned;
        EXPECT_EQ(row[2].IsNull(), noteOf(scanned).isEmpty());
        return true;
    });
    EXPECT_EQ(scanned, 9000);
    int walked = 0;
    for (const Record& row : db.Select("SELECT Note FROM Log ORDER BY Id DESC"))
        EXPECT_EQ(row[1].Text(), noteOf(9000 - walked++));
    EXPECT_EQ(walked, 9000);
}

TEST_F(RecordSets, AnIndexNeverComesToMeanAnotherRow)
{
    db.Transact([&] {
        for (int line = 1; line <= 100; ++line)
            db.Insert("Orders", {{1, "Cedar"}, {2, line}});
    });
    const RecordSet set = db.Select("SELECT Line FROM Orders WHERE [Client Name] = 'Cedar' ORDER BY Line DESC");

    // The newest row goes, so that SQLite would give its row id to the next; that one sorts before all known rows.
    db.Delete("Orders", {"Cedar", 100});
    db.Insert("Orders", {{1, "Cedar"}, {2, 500}});
    db.Update("Orders", {"Cedar", 99}, {{2, 0}});

    EXPECT_EQ(set.Count(), 101);
    EXPECT_TRUE((*set.At(0))[1].IsNull());
    EXPECT_EQ((*set.At(1))[1].Text(), "0");
    EXPECT_EQ((*set.At(63))[1].Text(), "37");
    EXPECT_EQ(set.IndexOf({"cedar", 1}), 100);
    EXPECT_FALSE(set.IndexOf({"ash", 1}));
    EXPECT_EQ(Shown(set).count('|'), 99);
}

TEST_F(RecordSets, RowsOfOneTableAreEditedThroughTheSetsColumns)
{
    RecordSet set = db.Select("SELECT Quantity AS Units, Line + 1 FROM Orders WHERE Quantity < 3");
    set.Update(1, {{1, "9"}});
    set.Delete(0);
    // The updated row stays in the set although 9 no longer meets the condition.
    EXPECT_EQ(Shown(set), "9,3");
    EXPECT_EQ(Rows("SELECT Quantity FROM Orders"), "9|4");
    EXPECT_EQ(ErrorOf([&] { set.Update(0, {{1, 1}}); }), DatabaseError::RowNotFound);
    // Column 2 is computed, so there is no field to write it to.
    EXPECT_EQ(ErrorOf([&] { set.Update(1, {{2, 1}}); }), DatabaseError::UnknownField);
    EXPECT_THROW(db.Select("SELECT DISTINCT Rep FROM Orders").Delete(0), DatabaseError);

    db = Database::Open(path);
    EXPECT_THROW(set.At(0), DatabaseError);
}

TEST_F(RecordSets, SearchesAndWalksLetGoOfTheDatabase)
{
    FillLog(9000);
    Database other = Database::Open(path);
    const RecordSet set = db.Select("SELECT Id FROM Log");
    // Runs in the middle of a search, where this write could not succeed if the search kept the
    // file locked. Its true result lets the search go on; false ends it without a match.
    const auto writeElsewhere = [&] { return other.Update("Clients", {"ash"}, {{Rep, "cy"}}); };

    EXPECT_EQ(set.FindNext("Note Like ?", {"*999"}, 8000), 8998);
    EXPECT_EQ(set.FindNext("Id = 9000", {}, 0, writeElsewhere), 8999);
    EXPECT_FALSE(set.FindNext("Id = 9000", {}, 0, [] { return false; }));
    // The search starts at index 1 and does not wrap round to the match at index 0.
    EXPECT_FALSE(set.FindNext("Id = 1", {}, 1));

    int walked = 0;
    for ([[maybe_unused]] const Record& row : db.Select("Log")) {
        if (++walked % 1000 == 0)
            other.Insert("Log", {});
    }
    // The nine rows inserted during the walk are not met, unlike the one added during a Scan.
    EXPECT_EQ(walked, 9000);
}

}
}
