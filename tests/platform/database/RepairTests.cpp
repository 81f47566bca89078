/*
 * Damages database files on purpose and checks which error the engine reports, what Repair
 * salvages and what it leaves alone. The fixture's helpers overwrite bytes or whole pages behind
 * the engine's back, and the tests then open, check or repair the file at path. The db opened by
 * the fixture often stays open meanwhile, so it also shows whether an open connection survives a
 * repair.
 */
#include "Shop.h"

#include <sqlite3.h>

namespace vm::tests {
namespace {

// Must equal the page size of the database files, as the offsets of the pages to smash are
// computed from it.
constexpr int PageSize = 4096;

class Damage : public Shop {
protected:
    static QByteArray Contents(const QString& name)
    {
        QFile file(name);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    // Opening for reading and writing keeps the rest of the file and creates a missing one, so the
    // tests also make new files with this, even empty ones.
    static void Overwrite(const QString& name, qint64 offset, const QByteArray& bytes)
    {
        QFile file(name);
        file.open(QIODevice::ReadWrite);
        file.seek(offset);
        file.write(bytes);
    }

    // The division rounds down to the start of a page: text found at 10,000 gives 10,000 / 4096 *
    // 4096 = 8192. The text must occur in the file, since a result of -1 would round to 0 and hit
    // the first page.
    void SmashPageHolding(const QByteArray& text)
    {
        Overwrite(path, Contents(path).indexOf(text) / PageSize * PageSize, QByteArray(PageSize, '\xee'));
    }

    /// Overwrites the first page of the table's rows, which holds them all while they are few.
    void SmashRootOf(const QString& table)
    {
        sqlite3* raw = nullptr;
        sqlite3_open(qPrintable(path), &raw);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(raw, "SELECT rootpage FROM sqlite_schema WHERE type = 'table' AND name = ?", -1, &statement,
                           nullptr);
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(statement, 1, name.constData(), -1, SQLITE_TRANSIENT);
        // This leaves only this helper when it fails, not the test that called it.
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        const qint64 root = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        sqlite3_close(raw);
        // SQLite numbers pages from 1, so root page 5 starts at 4 * 4096 = 16,384. The raw
        // connection is closed first, so it holds no lock on the file while the bytes change.
        Overwrite(path, (root - 1) * PageSize, QByteArray(PageSize, '\xee'));
    }

    // Opens the file afresh and reads the whole of Log, so damage is met either on opening or at
    // the row where it lies.
    int ErrorOfReading() const
    {
        return ErrorOf([&] { Database::Open(path).SelectAll("Log"); });
    }
};

TEST_F(Damage, MissingFilesAreToldApartAndNeverCreated)
{
    EXPECT_EQ(ErrorOf([&] { Database::Open(folder.filePath("None.mdb")); }), DatabaseError::FileNotFound);
    EXPECT_EQ(ErrorOf([&] { Database::Open(folder.filePath("no/None.mdb")); }), DatabaseError::PathNotFound);
    EXPECT_THROW(Database::Create(path), DatabaseError);
    EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files), testing::ElementsAre("Shop.mdb"));
}

TEST_F(Damage, AFileInAnotherFormatIsNeverChanged)
{
    const QDir files(folder.path());
    Overwrite(files.filePath("Empty"), 0, "");
    Overwrite(files.filePath("Letter"), 0, QByteArray("Dear Sir, ").repeated(2000));
    // A sound SQLite file with somebody else's tables must be refused just like one that is no
    // database.
    sqlite3* foreign = nullptr;
    sqlite3_open(qPrintable(files.filePath("Foreign")), &foreign);
    sqlite3_exec(foreign, "CREATE TABLE Songs (Title)", nullptr, nullptr, nullptr);
    sqlite3_close(foreign);

    for (const char* name : {"Empty", "Letter", "Foreign"}) {
        const QString file = files.filePath(name);
        const QByteArray before = Contents(file);
        EXPECT_EQ(ErrorOf([&] { Database::Open(file); }), DatabaseError::UnknownFormat) << name;
        EXPECT_EQ(ErrorOf([&] { Database::Repair(file); }), DatabaseError::UnknownFormat) << name;
        EXPECT_TRUE(Contents(file) == before) << name;
    }
    // The three files and Shop.mdb: the refused repairs left no copy behind.
    EXPECT_EQ(files.entryList(QDir::Files).size(), 4);
}

TEST_F(Damage, TheIntegrityCheckFindsASmashedPageAndPassesTheRepairedFile)
{
    FillLog(1000, 200);
    EXPECT_TRUE(Database::CheckIntegrity(path).isEmpty());
    SmashPageHolding("500   ");
    EXPECT_FALSE(Database::CheckIntegrity(path).isEmpty());
    Database::Repair(path);
    EXPECT_TRUE(Database::CheckIntegrity(path).isEmpty());
}

TEST_F(Damage, RepairKeepsACopyAndSalvagesTheRowsOnBothSidesOfTheDamage)
{
    FillLog(1000, 200);
    // Removes the highest Id before the damage, so that the insert after the repair shows whether
    // numbering continues at 1001 or falls back to an Id already used.
    db.Delete("Log", {1000});
    const QString clients = Rows("Clients");
    SmashPageHolding("500   ");
    const QByteArray damaged = Contents(path);
    ASSERT_EQ(ErrorOfReading(), DatabaseError::Damaged);

    const RepairOutcome outcome = Database::Repair(path);
    EXPECT_TRUE(Contents(outcome.keptCopy) == damaged);
    EXPECT_THAT(outcome.incompleteTables, testing::ElementsAre("Log"));

    // A workstation that had the file open all along carries on.
    EXPECT_THAT(db.Select("Log").Count(), testing::AllOf(testing::Ge(979), testing::Lt(999)));
    EXPECT_EQ(Rows("Clients"), clients);
    EXPECT_EQ(db.ReadSecret("Clients", {"ash"}, Password), "sesame");
    EXPECT_EQ(db.Insert("Log", {}), 1001);
    // "ASH" clashes with "ash", so the repaired table still enforces its key without regard to
    // case.
    EXPECT_EQ(ErrorOf([&] { db.Insert("Clients", {{Name, "ASH"}}); }), DatabaseError::DuplicateKey);
}

TEST_F(Damage, TheRepairNamesOnlyTheTablesThatLostRows)
{
    // A table whose only page is lost names it only when it held rows; its key's index tells how many it held.
    db.CreateTable({.name = "Suppliers", .fields = {{.name = "Supplier Name", .size = 12}}});
    FillLog(1000, 200);
    SmashRootOf("Suppliers");
    SmashRootOf("Orders");
    SmashPageHolding("500   ");
    EXPECT_THAT(Database::Repair(path).incompleteTables, testing::UnorderedElementsAre("Orders", "Log"));
    EXPECT_EQ(db.Select("Suppliers").Count(), 0);
    EXPECT_EQ(Rows("Clients").count('|'), 2);
}

TEST_F(Damage, RepairMendsALostSignatureAndACutOffEnd)
{
    FillLog(1000, 200);
    // Only the first four bytes change, so the file is not recognised although its rows are
    // intact.
    Overwrite(path, 0, "????");
    ASSERT_EQ(ErrorOfReading(), DatabaseError::UnknownFormat);
    const RepairOutcome first = Database::Repair(path);
    EXPECT_TRUE(first.incompleteTables.isEmpty());
    EXPECT_EQ(Database::Open(path).Select("Log").Count(), 1000);

    // Cuts the file in the middle of a page. Rows from 900 on are gone, and up to 19 before them
    // may go with the broken page.
    QFile::resize(path, Contents(path).indexOf("900   "));
    ASSERT_EQ(ErrorOfReading(), DatabaseError::Damaged);
    // A second repair must not overwrite the copy kept by the first.
    EXPECT_NE(Database::Repair(path).keptCopy, first.keptCopy);
    EXPECT_THAT(Database::Open(path).SelectAll("Log").size(), testing::AllOf(testing::Ge(880), testing::Lt(900)));
}

TEST_F(Damage, RepairFailsAndChangesNothingWhenTheCatalogueIsLost)
{
    // Pages 2 to 4 go, bytes 4096 to 16,383. Page 1 keeps its signature, so the error is Damaged
    // and not UnknownFormat.
    Overwrite(path, PageSize, QByteArray(3 * PageSize, '\xee'));
    const QByteArray damaged = Contents(path);
    EXPECT_EQ(ErrorOf([&] { Database::Repair(path); }), DatabaseError::Damaged);
    EXPECT_TRUE(Contents(path) == damaged);
}

TEST_F(Damage, TheEngineTellsOfDamageWheneverItMeetsItButNotWhileItRepairs)
{
    FillLog(1000, 200);
    QStringList noticed;
    // The handler is shared by all databases of the process and refers to a local list, so it has
    // to be removed before the test ends.
    Database::OnDamage([&](const QString& file) { noticed += file; });
    SmashPageHolding("500   ");
    Database damaged = Database::Open(path);
    EXPECT_EQ(ErrorOf([&] { damaged.SelectAll("Log"); }), DatabaseError::Damaged);
    EXPECT_EQ(ErrorOf([&] { damaged.Execute("DELETE FROM Log WHERE Id > 0"); }), DatabaseError::Damaged);
    EXPECT_EQ(noticed.size(), 2);
    EXPECT_EQ(QFileInfo(noticed.value(0)), QFileInfo(path));
    {
        // While this object lives the error is still thrown, but the handler is not called.
        const Database::QuietAboutDamage quiet;
        EXPECT_EQ(ErrorOf([&] { damaged.SelectAll("Log"); }), DatabaseError::Damaged);
    }
    EXPECT_FALSE(Database::CheckIntegrity(path).isEmpty());
    Database::Repair(path);
    // Still two: neither the check nor the repair called the handler.
    EXPECT_EQ(noticed.size(), 2);
    Database::OnDamage({});
}

TEST_F(Damage, WhatAStoppedRepairLeftIsRemovedByTheNextOpeningOrRepair)
{
    const QDir files(folder.path());
    const auto leftovers = [&] { return files.entryList({"*.repair-*"}, QDir::Files | QDir::Hidden); };
    Overwrite(path + ".repair-a1B2c3", 0, "working copy");
    Overwrite(files.filePath("Other.mdb.repair-a1B2c3"), 0, "another file's");
    // While another workstation holds the file, as a repair under way does, its files stay.
    Database::SetPatience(std::chrono::milliseconds(50));
    db.Transact([&] { Database::Open(path); });
    Database::SetPatience(std::chrono::seconds(10));
    EXPECT_EQ(leftovers().size(), 2);
    Database::Open(path);
    // The other leftover belongs to Other.mdb, and opening Shop.mdb must not touch it.
    EXPECT_THAT(leftovers(), testing::ElementsAre("Other.mdb.repair-a1B2c3"));

    Overwrite(path + ".repair-x9y8z7", 0, "working copy");
    Database::Repair(path);
    EXPECT_THAT(leftovers(), testing::ElementsAre("Other.mdb.repair-a1B2c3"));
}

}
}
