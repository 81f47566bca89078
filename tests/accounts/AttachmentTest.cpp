/*
 * Tests the window of an attachment record: choosing a file, saving the record and opening the
 * file through the desktop. The fixture fixes the clock, stores the customer, makes the
 * Attachments folder and logs in before a test opens its window. A FakeDesktopProgram takes the
 * place of xdg-open, and the arguments it received show which path the window asked to open.
 */
#include "accounts/MessageNumbers.h"
#include "foundation/data/Global.h"
#include "platform/values/Dates.h"
#include "support/FakeDesktop.h"
#include "support/OfficeTest.h"

namespace vm::test {

class AttachmentWindow : public OfficeTest {
protected:
    AttachmentWindow()
    {
        SetNow(Moment(QDate(2026, 3, 10), QTime(9, 0)));
        Add(Customers::Table, {{Customers::CustomerName, "Harbour Lane Studios"}});
        // QFile::open makes no folders, so the one that order.eml is written to has to exist
        // first.
        QDir(Global.DataFolder).mkpath("Attachments");
        LogIn();
    }

    static QString MakeFile(const QString& path)
    {
        // The file is closed and its text flushed when this object goes out of scope, so a caller
        // gets the path of a finished file.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("Minutes\n");
        return QFileInfo(file).absoluteFilePath();
    }

    const QString save = "SaveDetails";
};

TEST_F(AttachmentWindow, AttachesAChosenFileAndOpensItThroughTheDesktop)
{
    // As the account's Attachments tab starts one.
    RecordValues values(CustomerAttachments::StandardFieldCount);
    values[CustomerAttachments::CustomerName] = "Harbour Lane Studios";
    values[CustomerAttachments::DateTime] = GeneralDate(Moment(QDate(2026, 3, 10), QTime(9, 0)));
    values[CustomerAttachments::AddedBy] = "admin";
    Window& attachment = *OpenNewRecord(CustomerAttachments::Table, values);
    EXPECT_FALSE(attachment.findChild<QWidget*>("Sendf"));

    const QString chosen = MakeFile(TemporaryFile("minutes.txt"));
    User.ExpectFile(chosen);
    Click(attachment, "Browse");
    EXPECT_EQ(TextOf(attachment, "FileName"), chosen);
    // An empty optional stands for a file dialog that ends without a file; the name chosen before
    // has to remain.
    User.ExpectFile(std::nullopt);
    Click(attachment, "Browse");
    EXPECT_EQ(TextOf(attachment, "FileName"), chosen);
    Type(attachment, "Description", "Meeting minutes");
    Screenshot(attachment, "Attachment");
    Click(attachment, save);
    EXPECT_EQ(Status(), MessageText(Msg::AttachmentSaved));
    EXPECT_EQ(CountOf(CustomerAttachments::Table), 1);

    const FakeDesktopProgram desktop("xdg-open");
    Click(attachment, "Openf");
    EXPECT_EQ(desktop.Arguments().value(0), chosen);
}

TEST_F(AttachmentWindow, OpensARelativeNameWithinTheDataFolderAndAnEmptyOneNotAtAll)
{
    const QString filed = MakeFile(Global.DataFolder + "/Attachments/order.eml");
    Add(CustomerAttachments::Table, {{CustomerAttachments::CustomerName, "Harbour Lane Studios"},
                                     {CustomerAttachments::DateTime, Moment(QDate(2026, 3, 1))},
                                     {CustomerAttachments::FileName, "Attachments\\order.eml"}});
    Window& attachment =
        *OpenStoredRecord(CustomerAttachments::Table, {"Harbour Lane Studios", Moment(QDate(2026, 3, 1))});
    const FakeDesktopProgram desktop("xdg-open");
    Click(attachment, "Openf");
    // The stored name is relative and has a backslash: "Attachments\order.eml" has to arrive as
    // the absolute path of Attachments/order.eml under the data folder.
    EXPECT_EQ(desktop.Arguments().value(0), filed);

    Type(attachment, "FileName", "");
    const FakeDesktopProgram unused("xdg-open");
    Click(attachment, "Openf");
    EXPECT_TRUE(unused.Arguments().isEmpty());

    // No file of this name was made, so the click has to end in the expected message.
    Type(attachment, "FileName", "Attachments\\gone.eml");
    User.Expect(Msg::CannotOpenDocument);
    Click(attachment, "Openf");
}

}
