#include "installer/Installer.h"

#include "foundation/Tables.h"
#include "platform/database/Database.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace vm::installer {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

void Write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

/// Sources that hold the definitions tables and whatever a test adds as the feature "extra".
class Installer : public testing::Test {
protected:
    Installer()
    {
        QDir().mkpath(m_sources.filePath("foundation"));
        QFile::copy(VM_INSTALLATION_SOURCES "/foundation/tables.toml", m_sources.filePath("foundation/tables.toml"));
    }

    void AddSource(const QString& name, const QByteArray& text) { Write(m_sources.filePath("extra/" + name), text); }
    void Run() { Install(m_sources.path(), m_folder.path()); }

    QTemporaryDir m_sources;
    QTemporaryDir m_home;
    QDir m_folder{m_home.filePath("office/data")};
};

TEST_F(Installer, StoresMessagesCaptionsRowsAndFiles)
{
    AddSource("messages.toml",
              R"(Ask = { number = 7, title = "T", text = "Sure?", style = "question yes-no second" })");
    AddSource("captions.toml", "[Login]\nCaption = 'Log In'\nOk = ['', 'Logs in']");
    AddSource("a.rows.toml", "['Activity Log Options']\nfields = ['KEY VALUE', 'EVENT CATEGORY', 'Cost']\n"
                             "rows = [['Fax', 'Send', 0.25]]");
    AddSource("files/Pictures/Logo.bmp", "BM");
    Run();

    const Database definitions = Database::Open(m_folder.filePath("Definitions.mdb"));
    EXPECT_EQ(definitions.Find(Messages::Table, {7}).value().Texts(), (RecordValues{"7", "T", "Sure?", "", "", "292"}));
    EXPECT_EQ(definitions.Find(FormCaptions::Table, {"Login", "Caption"}).value()[FormCaptions::Caption], "Log In");
    const Record button = definitions.Find(FormCaptions::Table, {"Login", "Ok"}).value();
    EXPECT_TRUE(button[FormCaptions::Caption].IsNull());
    EXPECT_EQ(button[FormCaptions::ToolTipText], "Logs in");
    EXPECT_EQ(definitions.Find(ActivityLogOptions::Table, {"Send", "Fax"}).value()[ActivityLogOptions::Cost].Number(),
              0.25);
    EXPECT_EQ(
        m_folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        (QStringList{"Attachments", "Card.key", "Data.mdb", "Definitions.mdb", "Messages.mdb", "Pictures", "Temp"}));
    EXPECT_TRUE(m_folder.exists("Pictures/Logo.bmp"));
    // The key of the card numbers is for the office's own accounts alone.
    EXPECT_EQ(QFile::permissions(m_folder.filePath("Card.key")),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
}

TEST_F(Installer, NamesTheLineOfAFaultAndLeavesNothingBehind)
{
    const struct {
        const char* file;
        const char* text;
        const char* complaint;
    } cases[] = {
        {"messages.toml", "A = { number = 1, text = 'a' }\nB = { number = 1, text = 'b' }", "number 1 is already"},
        {"messages.toml", "\nA = { number = 1, text = 'a', style = 'loud' }", "unknown style"},
        {"messages.toml", "\nA = { number = 1, txet = 'a' }", "unknown key"},
        {"captions.toml", "[Login]\nCaption = 'unclosed", ""},
        {"captions.toml", "[Login]\nCaption = 3", "expected a text"},
        {"rows.toml", "\n[Planets]\nrows = []", "no table"},
        {"rows.toml", "[Countries]\nrows = [['Peru', 'Lima']]", "more values"},
        {"rows.toml", "[Countries]\nrows = [['Peru'], ['PERU']]", "3022"},
        {"rows.toml", "[Counters]\nrows = [['RMAs', 'many']]", "3421"},
        {"tables.toml", "\n[Pets]\nlayout = 'Animals'", "layout"},
        {"tables.toml", "\n[Pets]\nlayout = 'Counters'\nindexes = [['Age']]", "no field"},
        {"tables.toml", "\n[Pets]\nlayout = 'Counters'\nchanges = [{ position = 2, caption = 'Table name' }]", "twice"},
    };
    for (const auto& [file, text, complaint] : cases) {
        SCOPED_TRACE(text);
        AddSource(file, text);
        EXPECT_THAT([&] { Run(); }, ThrowsMessage<std::runtime_error>(testing::AllOf(
                                        HasSubstr(std::string("extra/") + file + ":2: "), HasSubstr(complaint))));
        EXPECT_TRUE(QDir(m_home.path()).isEmpty());
        AddSource(file, "");
    }
}

TEST_F(Installer, LeavesWhatTheFolderAlreadyHolds)
{
    AddSource("files/Invoice.rpt", "ours");
    Write(m_folder.filePath("Invoice.rpt"), "the firm's own");
    const auto expectRefusal = [&](const QString& obstacle, const char* complaint) {
        Write(m_folder.filePath(obstacle), "?");
        EXPECT_THAT([&] { Run(); }, ThrowsMessage<std::runtime_error>(HasSubstr(complaint)));
        EXPECT_TRUE(m_folder.remove(obstacle));
        EXPECT_EQ(m_folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"Invoice.rpt"});
    };
    expectRefusal("MESSAGES.MDB", "already holds a database");
    expectRefusal("Temp", "Temp cannot be created");

    Run();
    EXPECT_EQ(QFileInfo(m_folder.filePath("Invoice.rpt")).size(), qstrlen("the firm's own"));
}

TEST(Installation, ItsDefinitionsAgreeWithItsTables)
{
    const QTemporaryDir folder;
    Install(VM_INSTALLATION_SOURCES, folder.path());
    const Database data = Database::Open(folder.filePath("Data.mdb"));
    const Database definitions = Database::Open(folder.filePath("Definitions.mdb"));

    for (const QString& name : data.TableNames()) {
        SCOPED_TRACE(qPrintable(name));
        const TableInfo table = data.Table(name);
        EXPECT_EQ(definitions.SelectAll("SELECT * FROM [Field Definitions] WHERE TABLENAME = ?", {name}).size(),
                  table.fields.size());
        EXPECT_THAT(
            definitions.Find(TableDefinitions::Table, {name}).value()[TableDefinitions::StdFieldCount].Integer(),
            testing::AnyOf(0, table.FieldCount()));
    }
    for (const Record& lookup : definitions.Select(LookupTables::Table))
        EXPECT_FALSE(data.Select(lookup[LookupTables::TableName].Text()).IsEmpty());
    for (const Record& option : definitions.Select(ActivityLogOptions::Table))
        EXPECT_TRUE(data.Find(ActivityTypes::Table, {option[ActivityLogOptions::ActivityType]}));
    for (const Record& type : data.Select(ActivityTypes::Table))
        EXPECT_TRUE(QFile::exists(folder.filePath("Pictures/" + type[ActivityTypes::PictureFile].Text())));

    EXPECT_TRUE(data.Select(SystemUsers::Table).IsEmpty());
    EXPECT_EQ(data.Table(SystemUsers::Table).Field(SystemUsers::Password).secrecy, Secrecy::Password);
    EXPECT_EQ(data.Table(PurchaseOrders::Table).Field(PurchaseOrders::CardNo).secrecy, Secrecy::CardNumber);
}

}
}
