/*
 * Drives the administration windows as a user would, through menus, dialogs and clicks, and then
 * checks the stored data, the status line or the windows opened afterwards. It covers codes,
 * counters, captions, custom fields, mandatory fields and global replacement. Dialogs and messages
 * are announced to User before the action that raises them, because the click or menu call returns
 * only when they have been answered. Several announcements in a row are therefore a script for one
 * action, and their order matters.
 */
#include "Product.h"
#include "foundation/data/Counters.h"
#include "records/MessageNumbers.h"
#include "records/Replacing.h"
#include "records/TableDesign.h"
#include "support/OfficeTest.h"
#include "support/Printouts.h"

#include <QColorDialog>

namespace vm::test {

using namespace records;
using testing::ElementsAre;

class Administration : public OfficeTest {
protected:
    Administration() { LogIn(); }

    // Lists the fields that follow the standard ones, as name=caption. Field positions start at 1,
    // so the first custom field stands one past the standard count.
    static QStringList CustomCaptions(const QString& table)
    {
        QStringList captions;
        const auto definitions = FieldDefinitionsOf(table);
        const TableInfo design = DataDb().Table(table);
        for (int position = StandardFieldCount(table) + 1; position <= design.FieldCount(); ++position)
            captions += design.Field(position).name + '=' + definitions.at(position).caption;
        // Each field of the table must have its definition and no definition may be left over, so
        // every call also checks that the two databases agree.
        EXPECT_EQ(std::ssize(definitions), design.FieldCount());
        return captions;
    }
};

TEST_F(Administration, KeepsAndPrintsCodes)
{
    for (int time = 0; time < 2; ++time) {
        User.ExpectDialog("TableList", [](QWidget& dialog) {
            Choose(dialog, "List1", "Activity Types");
            Screenshot(dialog, "TableList");
            Click(dialog, "Editf");
        });
        Menu("mnuLookupTables");
    }
    // Choosing the same table a second time uses the window already open.
    EXPECT_EQ(Main().findChildren<QWidget*>("LookupTable").size(), 1);
    Window& codes = Child("LookupTable");

    // Saving "Call" is refused with this message. The form stays open, and "Visit" is typed over
    // it and saved.
    User.Expect(Msg::CannotSaveCode);
    User.ExpectDialog("CodeForm", [](QWidget& dialog) {
        Type(dialog, "CodeString", "Call");
        Click(dialog, "SaveDetails");
        Type(dialog, "CodeString", "Visit");
        Type(dialog, "Description", "Site visit");
        Choose(dialog, "PictureFile", "Meeting.bmp");
        Click(dialog, "SaveDetails");
    });
    Click(codes, "ListCommand_0");
    Screenshot(codes, "LookupTable");

    // Colours are stored with red in the lowest byte, so red is 0xFF, where Qt's own value has red
    // in the third byte. Black, stored as 0, replaces the red of the first pass.
    for (const auto& [colour, stored] : {std::pair{Qt::red, 0xFF}, {Qt::black, 0}}) {
        Choose(codes, "List1", "Visit");
        User.ExpectDialog("CodeForm", [](QWidget& dialog) {
            Screenshot(dialog, "CodeForm");
            Click(dialog, "SetColour");
            Click(dialog, "SaveDetails");
        });
        // The colour dialog opens from within the code form, so both have to be announced before
        // the click that opens the form.
        User.ExpectDialog("CommonDialog1", [chosen = colour](QWidget& dialog) {
            static_cast<QColorDialog&>(dialog).setCurrentColor(chosen);
            static_cast<QColorDialog&>(dialog).accept();
        });
        Click(codes, "ListCommand_1");
        EXPECT_EQ(Stored(ActivityTypes::Table, {"Visit"})[CodeTables::Colour].Integer(), stored);
    }

    const PdfPrinter pdf;
    Click(codes, "ListCommand_3");
    ScreenshotPdf(pdf.File(), "CodePrintout");
    EXPECT_TRUE(pdf.Text().startsWith(ProductText + QString(" ACTIVITY TYPES Code Description Colour PictureFile")))
        << qPrintable(pdf.Text());
    // The 0 is the black stored by the last pass of the loop above.
    EXPECT_TRUE(pdf.Text().contains("Visit Site visit 0 Meeting.bmp"));
    EXPECT_EQ(Status(), MessageText(Msg::DocumentPrinted));

    Choose(codes, "List1", "Visit");
    User.Expect(Msg::ConfirmDelete, Answer::Yes);
    Click(codes, "ListCommand_2");
    EXPECT_FALSE(EntriesOf(codes, "List1").contains("Visit"));
}

TEST_F(Administration, SetsACounterOnlyToAWholeNumber)
{
    User.ExpectDialog("CounterList", [this](QWidget& dialog) {
        Choose(dialog, "List1", "Quotations");
        Screenshot(dialog, "CounterList");
        for (const Answer add : {Answer::No, Answer::Yes}) {
            User.ExpectText("100");
            User.Expect(Msg::AddMissingRecord, add);
            Click(dialog, "Editf");
            // Both sides are truth values: the status must report the counter as set after Yes,
            // and must not after No.
            EXPECT_EQ(Status() == MessageText(Msg::CounterSet), add == Answer::Yes);
        }
        // One click takes all three answers, as the question comes back until one is accepted.
        // "12abc" is no whole number, 98 is lower than 100 and declined, and 99 is lower and
        // confirmed.
        for (const char* answer : {"12abc", "98", "99"})
            User.ExpectText(answer);
        User.Expect(Msg::CounterNeedsNumber);
        User.Expect(Msg::ConfirmLowerCounter, Answer::No);
        User.Expect(Msg::ConfirmLowerCounter, Answer::Yes);
        Click(dialog, "Editf");
        Click(dialog, "Closef");
    });
    Menu("mnuCounters");
    // The counter holds the last number given out, so after 99 the next is 100.
    EXPECT_EQ(NextCounter(Quotations::Table), 100);
}

TEST_F(Administration, ChangedCaptionsShowInTheWindow)
{
    Window& field = *OpenStoredRecord(FieldDefinitions::Table, {Suppliers::Table, Suppliers::CityName});
    Type(field, "FieldName", "Town");
    Type(field, "Alignment", "3");
    // The field does not accept a 3 and stays empty.
    EXPECT_EQ(TextOf(field, "Alignment"), "");
    Screenshot(field, "FieldDef");
    Click(field, "ListCommand_1");
    EXPECT_EQ(Status(), MessageText(Msg::DefinitionSaved));

    Window& item = *OpenStoredRecord(FormCaptions::Table, {"Supplier", "Caption"});
    Type(item, "FieldName", "Vendor");
    Screenshot(item, "FieldDef2");
    Click(item, "ListCommand_1");

    // The window is opened after both changes, so it is built with the new captions. The label
    // adds its own colon.
    const Window& supplier = *OpenNewRecord(Suppliers::Table);
    EXPECT_EQ(supplier.LabelOf(Suppliers::CityName)->text(), "Town:");
    EXPECT_EQ(supplier.windowTitle(), "Vendor");
}

TEST_F(Administration, CustomFieldsComeAndGoInBothRequestTables)
{
    // The messages follow the clicks below in order. Adding with no table chosen, without a name
    // and without a type each bring one, then come the size of 256 and the name with a dot.
    for (const MessageNumber message :
         {Msg::CustomFieldsNotice, Msg::ChooseTableForField, Msg::NoCustomFields, Msg::FieldNeedsName,
          Msg::FieldNeedsType, Msg::FieldSizeOutOfRange, Msg::CannotAddField})
        User.Expect(message);
    User.ExpectDialog("CField", [](QWidget& dialog) {
        Click(dialog, "ListCommand_0");
        Choose(dialog, "Combo1", "Current Requests");
        Click(dialog, "ListCommand_0");
        Screenshot(dialog, "CField");
        Click(dialog, "ListCommand_2");
    });
    User.ExpectDialog("CField2", [](QWidget& dialog) {
        Click(dialog, "ListCommand_0");
        Type(dialog, "CFieldName", "Site");
        Click(dialog, "ListCommand_0");
        Choose(dialog, "CFieldType", "Text");
        Type(dialog, "CFieldSize", "256");
        Type(dialog, "CFieldSize", "40");
        Screenshot(dialog, "CField2");
        Type(dialog, "CFieldName", "Site.Code");
        Click(dialog, "ListCommand_0");
        // Quotes of both kinds are allowed in a name, unlike the dot, so code that puts field
        // names into SQL has to cope with them.
        Type(dialog, "CFieldName", "Site's \"Code\"");
        Click(dialog, "ListCommand_0");
    });
    Menu("mnuCustomAdd");
    // Naming either request table adds the field to both, which the loop below checks.
    AppendCustomField(DataDb(), DefinitionsDb(), CompletedRequests::Table,
                      {"Fee", FieldType::Currency, 0, false, "Call Fee"});
    // The caption is still "Site", the first name typed: correcting the name afterwards did not
    // change it.
    for (const QString& table : TablesSharingFields(CurrentRequests::Table))
        EXPECT_THAT(CustomCaptions(table), ElementsAre("Site's \"Code\"=Site", "Fee=Call Fee"));

    // Deletes the first custom field through the dialog. The refusal is announced only where it is
    // due, after the confirmation that comes before it.
    const auto deleteFirst = [this](bool refused) {
        User.Expect(Msg::CustomFieldsNotice);
        User.Expect(Msg::ConfirmDeleteField, Answer::Yes);
        if (refused)
            User.Expect(Msg::CannotDeleteField);
        User.ExpectDialog("CField", [](QWidget& dialog) {
            Choose(dialog, "Combo1", "Current Requests");
            Choose(dialog, "List1", EntriesOf(dialog, "List1").first());
            Click(dialog, "ListCommand_1");
            Click(dialog, "ListCommand_2");
        });
        Menu("mnuCustomAdd");
    };
    // While the list of completed requests is open, its table is in use and the field cannot be
    // deleted. A refused deletion leaves the field first in the list, so the second call, after
    // the list has closed, deletes the same one.
    Menu("mnuRequestsClosed");
    deleteFirst(true);
    List(CompletedRequests::Table).Close();
    deleteFirst(false);
    for (const QString& table : TablesSharingFields(CurrentRequests::Table))
        EXPECT_THAT(CustomCaptions(table), ElementsAre("Fee=Call Fee"));
}

TEST_F(Administration, AFieldThatOneRequestTableRefusesIsAddedToNeither)
{
    // Puts the name into one table directly, so that the shared addition meets a duplicate there.
    // The other table could take the field but must end up without it.
    DataDb().AppendField(CompletedRequests::Table, {.name = "Site", .type = FieldType::Long});
    EXPECT_THROW(AppendCustomField(DataDb(), DefinitionsDb(), CurrentRequests::Table, {"Site", FieldType::Long}),
                 DatabaseError);
    EXPECT_THAT(CustomCaptions(CurrentRequests::Table), ElementsAre());
}

TEST_F(Administration, AMandatoryFieldStopsASave)
{
    User.Expect(Msg::ChooseTableForFlags);
    User.Expect(Msg::CannotSetFlags);
    User.ExpectDialog("Mandatory", [this](QWidget& dialog) {
        Click(dialog, "Savef");
        Choose(dialog, "TableName", Suppliers::Table);
        const QStringList fields = EntriesOf(dialog, "List1");
        // Field positions start at 1 and list entries at 0.
        Choose(dialog, "List1", fields[Suppliers::CityName - 1]);
        Screenshot(dialog, "Mandatory");
        Choose(dialog, "List1", fields.first());
        Click(dialog, "Savef");
        // The save is all or nothing: when it is refused with two fields chosen, the one that
        // could be mandatory is not set either.
        EXPECT_FALSE(DataDb().Table(Suppliers::Table).Field(Suppliers::CityName).required);
        EXPECT_EQ(Status(), "");
        Choose(dialog, "List1", fields.first());
        Click(dialog, "Savef");
        Click(dialog, "Cancelf");
    });
    Menu("mnuMandatory");
    EXPECT_EQ(Status(), MessageText(Msg::FlagsSaved));

    Window& supplier = *OpenNewRecord(Suppliers::Table);
    Type(supplier, "SupplierName", "Acme");
    // The supplier has a name but no city, which is now required, so nothing is stored.
    User.Expect(Msg::CannotAdd);
    Click(supplier, "ListCommand_1");
    EXPECT_EQ(CountOf(Suppliers::Table), 0);
}

TEST_F(Administration, GlobalReplaceCountsTheRowsThatItStored)
{
    // Account and contact name together identify a contact. Replacing Smith by Jones would turn
    // Acme's Jo Smith into the Jo Jones who already exists, so that row has to stay as it is.
    for (const auto& [account, contact] :
         {std::pair{"Acme", "Jo Smith"}, {"Acme", "Jo Jones"}, {"Birch", "Al SMITH-Smith"}})
        Add(Contacts::Table, {{Contacts::CustomerName, account}, {Contacts::ContactName, contact}});
    // One message for each click on Runf: no table, no field, a field of the key, two equal texts,
    // no match, and at last one row changed.
    for (const MessageNumber message : {Msg::ReplaceNeedsTable, Msg::ReplaceNeedsField, Msg::CannotReplaceKey,
                                        Msg::ReplacementIsTheSame, Msg::NothingReplaced, Msg::RowsReplaced})
        User.Expect(message);
    User.ExpectDialog("Replace", [](QWidget& dialog) {
        EXPECT_FALSE(EntriesOf(dialog, "ChangeTable").contains(SystemUsers::Table));
        Click(dialog, "Runf");
        for (const auto& [box, entry] : {std::pair{"ChangeTable", "Contacts"},
                                         {"ChangeField", "Customer Name"},
                                         {"ChangeField", "Contact Name"}}) {
            Choose(dialog, box, entry);
            Click(dialog, "Runf");
        }
        Type(dialog, "OldFieldValue", "smith");
        Type(dialog, "NewFieldValue", "Jones");
        Click(dialog, "Runf");
        // Until now the whole field had to match, and no contact is called just "smith". With this
        // option a part of the text is enough.
        Click(dialog, "ReplaceOption_1");
        Screenshot(dialog, "Replace");
        Click(dialog, "Runf");
        Click(dialog, "Closef");
    });
    Menu("mnuReplace");
    EXPECT_TRUE(User.LastText().startsWith(MessageText(Msg::RowsReplaced) + "1\n"));
    // Stored throws if there is no such record. Case is ignored, and only the first match in the
    // text is replaced, so "SMITH-Smith" becomes "Jones-Smith".
    EXPECT_NO_THROW(Stored(Contacts::Table, {"Birch", "Al Jones-Smith"}));
    EXPECT_NO_THROW(Stored(Contacts::Table, {"Acme", "Jo Smith"}));

    // An empty text that another program stored is empty like Null.
    WriteAsAnotherProgram("UPDATE Contacts SET Title = '' WHERE [Contact Name] = 'Jo Jones'");
    // The runs build on one another. The second fills the three empty titles, one an empty text
    // and two Null, with "Buyer". "buyer" then finds nothing while case counts, "B*" is taken
    // literally and not as a pattern, and "BUYER" without regard to case finds all three.
    const std::pair<Replacement, int> runs[] = {
        {{"Contacts", "Title", "", "Buyer", false, true}, 0}, {{"Contacts", "Title", "", "Buyer"}, 3},
        {{"Contacts", "Title", "buyer", "Chief", true}, 0},   {{"Contacts", "Title", "B*", "Chief"}, 0},
        {{"Contacts", "Title", "BUYER", "Chief"}, 3},
    };
    for (const auto& [replacement, changed] : runs)
        EXPECT_EQ(ReplaceInTable(DataDb(), replacement).changed, changed) << qPrintable(replacement.oldText);

    // So it is in a field of any type.
    WriteAsAnotherProgram("UPDATE Contacts SET Birthday = '' WHERE [Contact Name] = 'Jo Jones'");
    // All three birthdays change: the empty text written above and the two that were never filled
    // in.
    EXPECT_EQ(ReplaceInTable(DataDb(), {"Contacts", "Birthday", "", "2000-01-01"}).changed, 3);
    EXPECT_EQ(Stored(Contacts::Table, {"Acme", "Jo Jones"})[Contacts::Birthday].When(), Moment(QDate(2000, 1, 1)));
}

}
