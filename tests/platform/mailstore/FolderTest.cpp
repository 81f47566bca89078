/*
 * Checks the items and folders of the store against real files in a temporary root. One test
 * writes each writable property of each message class and reads it back; the others cover refused
 * values, folders laid out by other programs, sorting with a damaged file, and the hand-over of a
 * new message to the mail program, which a fake one replaces.
 */
#include "StoreTest.h"
#include "support/FakeDesktop.h"

namespace vm {

using testing::ElementsAre;

namespace {

QString SampleFor(const Property& property)
{
    // Each sample must be a value that its property accepts and that reads back in exactly the
    // same form, because the test compares the two texts.
    switch (property.kind) {
    case PropertyKind::Date:
        // A date that has a place in a contact card is given as a day; the others carry a time.
        return property.places.card.field.isEmpty() ? "01/07/2031 09:30:00" : "01/07/1971";
    case PropertyKind::Boolean:
        return "True";
    case PropertyKind::Number:
        return property.name == "Sensitivity" ? "1" : property.name.endsWith("Status") ? "3" : "2";
    case PropertyKind::List:
        return "Key account, Süd";
    case PropertyKind::People:
        return property.name == "SenderName" ? "Zoë Lee" : "Lee, Zoë <zoe@example.org>; Carl";
    default:
        // The line gathers what a format might escape or misread: separators, a backslash before
        // an "n", a percent sign and the look of an encoded word. Five repeats and the euro sign
        // make 121 characters, enough to force long lines to be folded.
        const QString line = QString("Ünï; a, b \\n 100% =?x?= ").repeated(5) + "€";
        // Line breaks are tried just where the property may have several lines.
        return property.name == "Body" || property.name == "Mileage" ? line + "\nsecond line" : line;
    }
}

}

TEST_F(StoreTest, EveryWritablePropertyOfEveryTypeReadsBackFromItsFile)
{
    // The fixed count makes a lost or added property show up here, as the loop alone would pass
    // over a missing one.
    ASSERT_EQ(AllProperties().size(), 210U);
    for (const QString messageClass : MessageClasses) {
        const Folder folder(m_root.path(), "Other/" + messageClass);
        folder.Create(TypeOfMessageClass(messageClass));
        for (const Property& property : AllProperties()) {
            const ItemPointer item = folder.AddItem();
            const bool writable =
                property.BelongsTo(item->Type()) && !property.readOnly && property.kind != PropertyKind::Object;
            SCOPED_TRACE(qPrintable(messageClass + ' ' + property.name));
            // Set must answer false for a property that is read-only, an object or foreign to the
            // type. The upper-case name shows that letter case does not count.
            ASSERT_EQ(item->Set(property.name.toUpper(), SampleFor(property)), writable);
            if (!writable)
                continue;
            // The minutes are tested on an item whose reminder is switched on.
            if (property.name == "ReminderMinutesBeforeStart")
                item->Set("ReminderSet", "True");
            item->Save();
            ExpectProperties(*Reread(*item), {{property.name, SampleFor(property)}, {"MessageClass", messageClass}});
        }
    }
}

TEST_F(StoreTest, ARefusedTextLeavesTheValue)
{
    const ItemPointer task = Saved(DefaultFolder::Tasks, {{"DueDate", "01/02/2030"}, {"Status", "1"}});
    // The texts fail for different reasons: no date, a status or percentage out of range, no yes
    // or no, and a name with a space before it.
    for (const auto& [name, text] : PropertyTexts{{"DueDate", "soon"},
                                                  {"Status", "9"},
                                                  {"TeamTask", "perhaps"},
                                                  {" Subject", "x"},
                                                  {"PercentComplete", "101"}})
        EXPECT_FALSE(task->Set(name, text)) << qPrintable(name);
    // "Saved" is still true, so a refused text does not mark the item as changed.
    ExpectProperties(*task, {{"DueDate", "01/02/2030"}, {"Status", "1"}, {"Saved", "True"}, {"Attachments", ""}});
}

TEST_F(StoreTest, FoldersOfOtherProgramsAreFoundAndNoIdLeadsOutside)
{
    const QDir root(m_root.path());
    // INBOX is a mail folder with a subfolder marked by a dot, and book becomes an address book
    // through its card. The .git folder must not appear at all.
    for (const char* path : {"work/INBOX/cur", "work/INBOX/.Lists/new", "work/.git", "work/book"})
        root.mkpath(path);
    WriteAtomically(root.filePath("work/book/a.vcf"), "", root.path());
    WriteAtomically(root.filePath("work/book/displayname"), "Suppliers\n", root.path());
    // The link leads back to its own parent; following it would never end.
    QFile::link(root.filePath("work"), root.filePath("work/loop"));

    const std::vector<Folder> folders = m_store.Folders().at(1).Folders();
    ASSERT_EQ(folders.size(), 2U);
    EXPECT_EQ(folders[0].Name(), "Inbox");
    EXPECT_EQ(folders[0].Folders().at(0).Name(), "Lists");
    // The name comes from the displayname file, without its line break, and not from the folder
    // "book".
    EXPECT_EQ(folders[1].Name(), "Suppliers");
    EXPECT_EQ(folders[1].DefaultItemType(), ItemType::Contact);
    for (const char* id : {"root", "work", "work/..", "/tmp", "work/lost"})
        EXPECT_THROW(m_store.GetFolderFromID(id), MailError) << id;
}

TEST_F(StoreTest, SortingPutsDamagedFilesLast)
{
    Deliver(DefaultFolder::Tasks, "0.ics", "\x01\x02 nonsense");
    for (const char* due : {"02/01/2030", "01/02/2030", "31/12/2029"})
        Saved(DefaultFolder::Tasks, {{"DueDate", due}});

    Items items = m_store.GetDefaultFolder(DefaultFolder::Tasks).ReadItems();
    // Sorted from late to early, 1 February 2030 comes before 2 January and then 31 December 2029.
    // A comparison as text would put "31/12/2029" first. The damaged file stays last although the
    // order is reversed.
    items.Sort("DueDate", true);
    ASSERT_EQ(items.Count(), 4);
    EXPECT_EQ(items.Open(0)->Get("DueDate"), "01/02/2030");
    EXPECT_EQ(items.Open(2)->Get("DueDate"), "31/12/2029");
    EXPECT_THROW(items.Open(3), MailError);
}

TEST_F(StoreTest, ANewMessageGoesToTheMailProgramAndItsFailureIsAnError)
{
    const QString file = Saved(DefaultFolder::Notes, {})->Path();
    // The name contains a semicolon, which must not split the recipient; just the address in
    // brackets is passed on.
    const MailDraft draft{"Lee; Ann [smtp:ann@example.org]", "A&bcc=x  two\nlines", "1\n2", {file}};
    {
        const test::FakeDesktopProgram mailer("xdg-email");
        DisplayNewMessage(draft);
        // "&" and "=" are encoded, so the subject cannot add a bcc field to the address. Its line
        // break becomes a space, while the one in the body becomes %0D%0A.
        EXPECT_THAT(mailer.Arguments(),
                    ElementsAre("--utf8", "--attach", file,
                                "mailto:ann@example.org?subject=A%26bcc%3Dx%20%20two%20lines&body=1%0D%0A2"));
    }
    // The block above ends the first fake program before this one takes its place.
    const test::FakeDesktopProgram none("xdg-email", 3);
    EXPECT_THROW(DisplayNewMessage(draft), MailError);
}

}
