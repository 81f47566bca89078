#include "accounts/MessageNumbers.h"
#include "foundation/data/Global.h"
#include "platform/system/Settings.h"
#include "support/FakeDesktop.h"
#include "support/OfficeTest.h"

namespace vm::test {

class DocumentWindow : public OfficeTest {
protected:
    DocumentWindow()
    {
        Add(Products::Table, {{Products::ProductCode, "HX-200"}});
        Add(DocumentList::Table, {{DocumentList::Description, "Price list"},
                                  {DocumentList::Category, "Prices"},
                                  {DocumentList::FileName, "Documents\\prices.txt"}});
        // QFile creates a missing file but not a missing folder, so without this the printing test
        // could not write prices.txt.
        QDir(Global.DataFolder).mkpath("Documents");
        LogIn();
    }

    const QString save = "ListCommand_2";
};

TEST_F(DocumentWindow, AddsAnEntryWhoseCategoryIsOfferedNextTime)
{
    Menu("mnuDocuments");
    Click(List("Document List"), "ListCommand_1");
    Window& document = Child("DocDetails");
    EXPECT_TRUE(Find(document, "ListCommand_0").isVisible()) << "the send window is there to open";
    Type(document, "Description", "Brochure");
    Type(document, "Category", "Leaflets");
    Choose(document, "ProductCode", "HX-200");
    User.ExpectFile(TemporaryFile("brochure.pdf"));
    Click(document, "Browsef");
    EXPECT_EQ(TextOf(document, "DFileName"), TemporaryFile("brochure.pdf"));
    Screenshot(document, "DocDetails");
    Click(document, save);
    EXPECT_EQ(Status(), MessageText(Msg::DocumentSaved));
    EXPECT_EQ(Stored(DocumentList::Table, {"Brochure"})[DocumentList::ProductCode].Text(), "HX-200");

    // A window opened after the save has to offer the new category beside the one from the
    // fixture, in alphabetical order.
    OpenNewRecord(DocumentList::Table);
    EXPECT_THAT(EntriesOf(document, "Category"), testing::ElementsAre("Leaflets", "Prices"));
}

TEST_F(DocumentWindow, RenamesTheEntryItWasOpenedWithAndRefusesATakenName)
{
    // This entry has no category, so the last check can tell it from the renamed one: had the
    // refused rename overwritten it, its category would read Prices.
    Add(DocumentList::Table, {{DocumentList::Description, "Brochure"}});
    Window& document = *OpenStoredRecord(DocumentList::Table, {"Price list"});
    Type(document, "Description", "Price list 2027");
    Click(document, save);
    EXPECT_EQ(CountOf(DocumentList::Table), 2);
    EXPECT_EQ(Stored(DocumentList::Table, {"Price list 2027"})[DocumentList::Category].Text(), "Prices");

    Type(document, "Description", "Brochure");
    User.Expect(Msg::CannotUpdate);
    Click(document, save);
    EXPECT_EQ(Stored(DocumentList::Table, {"Brochure"})[DocumentList::Category].Text(), "");
}

TEST_F(DocumentWindow, OpensAndPrintsItsFileWithinTheDataFolder)
{
    QFile file(Global.DataFolder + "/Documents/prices.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Prices\n");
    file.close();
    Window& document = *OpenStoredRecord(DocumentList::Table, {"Price list"});

    const FakeDesktopProgram opener("xdg-open"), printer("lp");
    Click(document, "Openf");
    EXPECT_EQ(opener.Arguments().value(0), QFileInfo(file).absoluteFilePath());
    Click(document, "ListCommand_1");
    EXPECT_EQ(printer.Arguments().value(0), QFileInfo(file).absoluteFilePath());

    Type(document, "DFileName", "");
    // The earlier opener has already recorded a path, so a separate fake is needed to show that an
    // empty file name starts nothing.
    const FakeDesktopProgram unused("xdg-open");
    Click(document, "Openf");
    EXPECT_TRUE(unused.Arguments().isEmpty());
}

}
