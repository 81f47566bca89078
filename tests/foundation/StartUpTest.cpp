/*
 * Opens the databases from files that are missing, damaged on disk or lack a message, and answers
 * the questions this raises. The constructor closes the databases first, so each test opens the
 * definitions itself; damage in the data file comes up at the first read from it.
 */
#include "foundation/data/Lookups.h"
#include "platform/system/Settings.h"
#include "support/OfficeTest.h"

namespace vm::test {

class StartUp : public OfficeTest {
protected:
    StartUp() { CloseDatabases(); }

    /// Makes the file claim more pages than it has, which leaves every row to be salvaged.
    static void Damage(const QString& name)
    {
        QFile file(DataFile(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        constexpr qint64 pageCountOffset = 28;
        ASSERT_TRUE(file.seek(pageCountOffset));
        // SQLite keeps its page count here, big-endian: these bytes say 65536. The length is
        // passed because the text holds zero bytes.
        ASSERT_EQ(file.write("\x00\x01\x00\x00", 4), 4);
    }
};

TEST_F(StartUp, MissingDefinitionsAreLocated)
{
    const QString real = DataFile("Definitions.mdb");
    Global.DefinitionsFolder = TemporaryFile("nowhere");
    User.Expect("Unable to locate definitions database");
    User.ExpectFile(std::nullopt);
    EXPECT_FALSE(OpenDefinitionsDatabase());

    // One opening uses up both rounds: Data.mdb is not accepted as the definitions, so the
    // question comes again, and the folder of the second choice is remembered.
    for (const QString& chosen : {DataFile("Data.mdb"), real}) {
        User.Expect("Unable to locate definitions database");
        User.ExpectFile(chosen);
    }
    EXPECT_TRUE(OpenDefinitionsDatabase());
    EXPECT_EQ(GetSetting("Options", "Definitions Location"), Global.DataFolder);
}

TEST_F(StartUp, DamagedDatabasesAreRepairedOnYes)
{
    Damage("Definitions.mdb");
    Damage("Data.mdb");
    // No leaves the file as it is, so the next opening asks again.
    User.Expect("appears to be damaged", Answer::No);
    EXPECT_FALSE(OpenDefinitionsDatabase());
    User.Expect("appears to be damaged", Answer::Yes);
    ASSERT_TRUE(OpenDefinitionsDatabase());

    User.Expect(Msg::RepairDamagedDatabase, Answer::Yes);
    EXPECT_EQ(CountOf(SystemUsers::Table), 1);
}

TEST_F(StartUp, AReadThatMeetsDamageInsideAFileGoesOnAfterTheRepair)
{
    ASSERT_TRUE(OpenDefinitionsDatabase());
    // Enough rows to fill many pages: smashing one that holds marker 0200 loses some, and more
    // than 300 of the 400 must survive.
    for (int number = 1; number <= 400; ++number) {
        const QString marker = QStringLiteral("Marker %1 ").arg(number, 4, 10, QChar('0')).repeated(8);
        Add(Suppliers::Table, {{Suppliers::SupplierName, marker}});
        Add(FormCaptions::Table, {{FormCaptions::FormKey, "Probe"},
                                  {FormCaptions::ItemKey, QString::number(number)},
                                  {FormCaptions::Caption, marker}});
    }
    // Taken while the databases are open; files and reads pair up by index.
    const QString files[] = {DataDb().Path(), DefinitionsDb().Path()};
    const QString reads[] = {"Suppliers", "SELECT Caption FROM [Form Captions] WHERE FormKey = 'Probe'"};
    CloseDatabases();
    for (int file = 0; file < 2; ++file) {
        SCOPED_TRACE(files[file].toStdString());
        SmashPageHolding(files[file], "Marker 0200");
        ASSERT_TRUE(OpenDefinitionsDatabase());
        // The read that meets the damage offers the repair, and then reads the repaired file.
        User.Expect(Msg::RepairDamagedDatabase, Answer::Yes);
        User.Expect("rows of these tables were lost");
        EXPECT_GT(FillList(reads[file]).size(), 300);
        Settle();
        User.Verify();
        EXPECT_EQ(Database::CheckIntegrity(files[file]), QStringList());
        CloseDatabases();
    }
}

TEST_F(StartUp, AMissingMessageSaysSo)
{
    ASSERT_TRUE(OpenDefinitionsDatabase());
    User.Expect("Message -3 not found in definitions database.");
    EXPECT_EQ(ShowMessage(MessageNumber{-3}), Answer::None);
}

}
