/*
 * Checks transactions on one file, nested ones, and those that span two files. The fixture adds a
 * second database with the same Log table, and the tests write notes, fail on purpose and look at
 * what is left. Results are mostly read through a newly opened Database, which sees just what was
 * committed.
 */
#include "Shop.h"

#include <QScopeGuard>

namespace vm::tests {
namespace {

using namespace std::chrono_literals;

class Transactions : public Shop {
protected:
    Transactions() { second.CreateTable(db.Table("Log")); }

    static void Note(Database& database, const char* note) { database.Insert("Log", {{2, note}}); }
    static QString Notes(const QString& file) { return Shown(Database::Open(file).SelectAll("SELECT Note FROM Log")); }
    // Throws from inside a transaction to force its undoing, with a number that ErrorOf can
    // recognise.
    [[noreturn]] static void Refuse() { throw DatabaseError(DatabaseError::Failed, "refused"); }

    Database second = Database::Create(folder.filePath("Second.mdb"));
};

TEST_F(Transactions, AFailedInnerOneUndoesOnlyItself)
{
    db.Transact([&] {
        Note(db, "outer");
        // ErrorOf catches the error between the two levels, so the outer transaction goes on. The
        // new field must vanish together with the inner note.
        ErrorOf([&] {
            db.Transact([&] {
                db.AppendField("Log", {.name = "Extra"});
                Note(db, "inner");
                Refuse();
            });
        });
        EXPECT_TRUE(db.InTransaction());
        Note(db, "after");
    });
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(Notes(path), "outer|after");
    EXPECT_EQ(db.Table("Log").FieldCount(), 2);
}

TEST_F(Transactions, TwoFilesAreWrittenWholeOrNotAtAll)
{
    Note(second, "old");
    // This record set stays open throughout, so it must show the new note inside the transaction
    // and the old one again after it was undone.
    const RecordSet openedBefore = second.Select("Log");
    const auto writeBoth = [&] {
        db.AppendField("Log", {.name = "Extra"});
        second.Transact([&] { second.Update("Log", {1}, {{2, "new"}}); });
        EXPECT_EQ(Shown(openedBefore), "1,new");
    };
    const auto expectUntouched = [&](const std::function<void()>& work) {
        EXPECT_EQ(ErrorOf(work), DatabaseError::Failed);
        EXPECT_EQ(db.Table("Log").FieldCount(), 2);
        EXPECT_EQ(Shown(openedBefore), "1,old");
    };

    // The three failures come inside the joint transaction, after it within one on `db`, and after
    // it within one on `second`. In the last two the joint work had already finished and must
    // still be undone.
    expectUntouched([&] { db.TransactWith(second, [&] { writeBoth(), Refuse(); }); });
    expectUntouched([&] { db.Transact([&] { db.TransactWith(second, writeBoth), Refuse(); }); });
    expectUntouched([&] { second.Transact([&] { db.TransactWith(second, writeBoth), Refuse(); }); });

    db.TransactWith(second, [&] { second.TransactWith(db, writeBoth); });
    EXPECT_EQ(Database::Open(path).Table("Log").FieldCount(), 3);
    EXPECT_EQ(Notes(second.Path()), "new");

    // Afterwards a write to one file leaves the other free.
    Database elsewhere = Database::Open(second.Path());
    db.Transact([&] { Note(elsewhere, "free"); });
}

TEST_F(Transactions, ABusyDatabaseIsReportedAfterABoundedWait)
{
    Database::SetPatience(50ms);
    // The waiting time is static and so outlasts this test; the guard sets it back even if an
    // assertion or exception ends the test early.
    const auto restore = qScopeGuard([] { Database::SetPatience(10s); });
    Database other = Database::Open(path);
    // This transaction has written nothing itself, yet it already keeps other writers out. Reading
    // stays possible.
    db.Transact([&] {
        EXPECT_EQ(ErrorOf([&] { Note(other, "blocked"); }), DatabaseError::Busy);
        EXPECT_EQ(ErrorOf([&] { second.TransactWith(other, [] {}); }), DatabaseError::Busy);
        EXPECT_TRUE(other.Find("Clients", {"ash"}));
    });
    second.TransactWith(other, [&] { Note(other, "later"); });
    EXPECT_EQ(Notes(path), "later");
}

}
}
