/*
 * Opens record windows, types and clicks in them as a user would, and compares the stored rows
 * with what the window shows. The fixture registers Probe as the window of the feedback table,
 * adds one supplier and logs in, so a test starts from a known row. Messages are scripted:
 * User.Expect goes before the action that raises the message, with the answer where it is a
 * question. Several tests change the database behind an open window, to see what its next save
 * does.
 */
#include "platform/system/Settings.h"
#include "support/OfficeTest.h"

namespace vm::test {
namespace {

/// A numbered record with a dependent write, whose hooks can be made to fail.
class Probe : public RecordWindow {
public:
    Probe()
        : RecordWindow({.table = CustomerFeedback::Table,
                        .name = "Probe",
                        .keyChange = KeyChange::OffersNewRecord,
                        .numbered = true})
    {
        using enum CustomerFeedback::Position;
        // Runs when the list is filled, not here, so it sees the name typed last: "Acme" gives
        // "Acme contact", and retyping "Bolt" gives "Bolt contact".
        const auto contacts = [this] { return QStringList{Text(CustomerName) + " contact"}; };
        Lay(Column{Tabs{{"Main", "Main",
                         Form{Field(EntryNo), Field(CustomerName),
                              Choice(ContactName, contacts, {.dependsOn = CustomerName}), Field(Summary)}},
                        CustomFieldsTab()},
                   Commands{SaveCommand(), CloseCommand()}});
    }

    // Static, because a test sets them before it has a window. Each works once: std::exchange
    // clears it as the hook throws.
    static inline bool failToRead = false;
    static inline bool failToWrite = false;

private:
    void InitRecordForm() override
    {
        if (std::exchange(failToRead, false))
            throw DatabaseError(DatabaseError::Busy, "busy");
    }

    void SaveDependents(Database&) override
    {
        if (std::exchange(failToWrite, false))
            throw DatabaseError(DatabaseError::DiskFull, "full");
    }
};

}

class RecordWindows : public OfficeTest {
protected:
    RecordWindows()
    {
        RegisterRecordWindow<Probe>(feedback);
        Add(Suppliers::Table, {{Suppliers::SupplierName, "Acme"}, {Suppliers::CityName, "Leeds"}});
        LogIn();
    }

    const QString feedback = CustomerFeedback::Table;
    const QString save = "ListCommand_1";
};

TEST_F(RecordWindows, ASaveWritesOnlyWhatTheUserChanged)
{
    Window& supplier = *OpenStoredRecord(Suppliers::Table, {"Acme"});
    // The open window still holds Leeds. A save that wrote every field would put it back over
    // York.
    DataDb().Update(Suppliers::Table, {"Acme"}, {{Suppliers::CityName, "York"}});
    Type(supplier, "FaxNo", "0113");
    Click(supplier, save);

    const Record stored = Stored(Suppliers::Table, {"Acme"});
    EXPECT_EQ(stored[Suppliers::CityName].Text(), "York");
    EXPECT_EQ(stored[Suppliers::FaxNo].Text(), "0113");
}

TEST_F(RecordWindows, ARefusedSaveKeepsTheWindowItsInputAndItsMode)
{
    // With this setting a successful save closes the window, so its staying open shows the
    // refusal, and Return further down must close it.
    SaveSetting(SalesCampaigns::Table, "Exit On Save", "1");
    RecordWindow& campaign = *OpenNewRecord(SalesCampaigns::Table);
    Type(campaign, "CampaignName", "Spring");
    // Refused where it is typed, as it is left and again at Save, with the focus in its box.
    User.Expect(Msg::EntryNotAMoment);
    Type(campaign, "StartDate", "31/02/2027");
    EXPECT_THAT(User.LastText().toStdString(), testing::HasSubstr("Start Date: \u201c31/02/2027\u201d"));
    User.Expect(Msg::EntryNotAMoment);
    Click(campaign, save);
    Settle();
    EXPECT_TRUE(Find(campaign, "StartDate").hasFocus());
    EXPECT_TRUE(campaign.IsNew());
    EXPECT_EQ(TextOf(campaign, "StartDate"), "31/02/2027");
    EXPECT_EQ(CountOf(SalesCampaigns::Table), 0);

    Type(campaign, "StartDate", "28/02/2027");
    Screenshot(campaign, "Campaign");
    QTest::keyClick(&Find(campaign, "CampaignName"), Qt::Key_Return);
    EXPECT_FALSE(IsOpen("Campaign"));
    EXPECT_EQ(Stored(SalesCampaigns::Table, {"Spring"})[SalesCampaigns::StartDate].When(), Moment({2027, 2, 28}));
}

TEST_F(RecordWindows, AWriteThatTheDatabaseRefusesSaysWhatTheDatabaseSaid)
{
    // SQLite aborts an update that sets CityName to anything but Leeds. The trigger's own text has
    // to reach the user.
    WriteAsAnotherProgram(
        "CREATE TRIGGER KeepLeeds BEFORE UPDATE OF CityName ON Suppliers WHEN NEW.CityName <> 'Leeds' "
        "BEGIN SELECT RAISE(ABORT, 'Suppliers stay in Leeds'); END");
    Window& supplier = *OpenStoredRecord(Suppliers::Table, {"Acme"});
    Type(supplier, "CityName", "York");
    User.Expect(Msg::CannotUpdate);
    Click(supplier, save);
    EXPECT_THAT(User.LastText().toStdString(), testing::HasSubstr("Suppliers stay in Leeds"));
    EXPECT_THAT(User.LastText().toStdString(), testing::Not(testing::HasSubstr("same key")));
    EXPECT_EQ(TextOf(supplier, "CityName"), "York");
    EXPECT_EQ(Stored(Suppliers::Table, {"Acme"})[Suppliers::CityName].Text(), "Leeds");
}

TEST_F(RecordWindows, ARecordDeletedMeanwhileIsAddedOnlyOnYes)
{
    Window& supplier = *OpenStoredRecord(Suppliers::Table, {"Acme"});
    DataDb().Delete(Suppliers::Table, {"Acme"});
    User.Expect(Msg::AddMissingRecord, Answer::No);
    // Nothing was typed, yet the row is gone, so the save asks. No leaves the window open for the
    // second click, where Yes adds the whole record, including the unchanged Leeds.
    Click(supplier, save);
    EXPECT_EQ(CountOf(Suppliers::Table), 0);

    User.Expect(Msg::AddMissingRecord, Answer::Yes);
    Click(supplier, save);
    EXPECT_EQ(Stored(Suppliers::Table, {"Acme"})[Suppliers::CityName].Text(), "Leeds");
}

TEST_F(RecordWindows, AChangedKeyNeverOverwritesAnotherRecord)
{
    for (const char* summary : {"first", "second"}) {
        Window& probe = *OpenNewRecord(feedback);
        Type(probe, "Summary", summary);
        Click(probe, save);
    }
    Window& probe = Child("Probe");
    EXPECT_EQ(TextOf(probe, "EntryNo"), "2");

    // The window shows record 2. Number 1 is taken, so the save is refused and "first" survives.
    // Number 7 is free, so the save offers a new record: 1, 2 and 7 make three, and 2 was not
    // renumbered.
    Type(probe, "EntryNo", "1");
    User.Expect(Msg::CannotUpdate);
    Click(probe, save);
    EXPECT_EQ(Stored(feedback, {1})[CustomerFeedback::Summary].Text(), "first");

    Type(probe, "EntryNo", "7");
    User.Expect(Msg::AddMissingRecord, Answer::Yes);
    Click(probe, save);
    EXPECT_EQ(CountOf(feedback), 3);
}

TEST_F(RecordWindows, ARecordAndItsDependentsAreWholeOrAbsent)
{
    Probe::failToWrite = true;
    User.Expect(Msg::CannotAdd);
    Click(*OpenNewRecord(feedback), save);
    EXPECT_EQ(CountOf(feedback), 0);

    Probe::failToRead = true;
    // Opening and clicking are one statement, so both messages are queued beforehand. A form that
    // failed to load must not be saved as a new record.
    User.Expect(Msg::CannotOpenRecords);
    User.Expect(Msg::RecordNotLoaded);
    Click(*OpenNewRecord(feedback), save);
    EXPECT_EQ(CountOf(feedback), 0);
}

TEST_F(RecordWindows, AReusedWindowForgetsTheFormerRecord)
{
    // Added before the window opens, so that the window has a control for it. The new field
    // follows the standard ones, hence position StandardFieldCount + 1 below.
    DataDb().AppendField(feedback, {.name = "Key Account", .type = FieldType::Boolean});
    Window& probe = *OpenNewRecord(feedback);
    Click(probe, "KeyAccount");
    Type(probe, "CustomerName", "Acme");
    EXPECT_THAT(EntriesOf(probe, "ContactName"), testing::ElementsAre("Acme contact"));
    Type(probe, "CustomerName", "Bolt");
    EXPECT_THAT(EntriesOf(probe, "ContactName"), testing::ElementsAre("Bolt contact"));
    Click(probe, save);
    EXPECT_TRUE(Stored(feedback, {1})[CustomerFeedback::StandardFieldCount + 1].Bool());

    EXPECT_EQ(OpenNewRecord(feedback), &probe);
    EXPECT_FALSE(Find<QCheckBox>(probe, "KeyAccount").isChecked());
}

TEST_F(RecordWindows, SavingNeedsTheRightForTheMode)
{
    AddUser("clerk");
    // This level lets the clerk add suppliers but not change them. The first save turns the new
    // record into a stored one, so the same button is then disabled.
    Grant("clerk", Suppliers::Table, 3);
    LogIn("clerk");
    RecordWindow& supplier = *OpenNewRecord(Suppliers::Table);
    Type(supplier, "SupplierName", "Bolt");
    Click(supplier, save);
    EXPECT_FALSE(Find(supplier, save).isEnabled());

    User.Expect(Msg::NoRight);
    // Goes past the disabled button: the method checks the right itself.
    EXPECT_FALSE(supplier.SaveFormRecord());
}

TEST_F(RecordWindows, TextsComeFromTheDefinitions)
{
    // Field texts are keyed by table and field position, button texts by form and item. The label
    // adds the colon to "Town".
    DefinitionsDb().Update(FieldDefinitions::Table, {"Suppliers", int{Suppliers::CityName}},
                           {{FieldDefinitions::Caption, "Town"}});
    DefinitionsDb().Update(FieldDefinitions::Table, {"Suppliers", int{Suppliers::FaxNo}},
                           {{FieldDefinitions::Hidden, true}});
    DefinitionsDb().Update(FormCaptions::Table, {"Supplier", "Save"}, {{FormCaptions::Caption, "Keep"}});

    const Window& supplier = *OpenNewRecord(Suppliers::Table);
    EXPECT_EQ(supplier.LabelOf(Suppliers::CityName)->text(), "Town:");
    EXPECT_TRUE(supplier.Control(Suppliers::FaxNo)->isHidden() && supplier.LabelOf(Suppliers::FaxNo)->isHidden());
    EXPECT_EQ(TextOf(supplier, save), "Keep");
}

}
