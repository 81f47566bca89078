/*
 * Checks how ResolveStoredName turns names with backslashes and any letter case into paths on
 * disk.
 */
#include "platform/system/Paths.h"

#include <QTemporaryDir>

namespace vm {

TEST(Paths, StoredNamesAreMappedOntoTheFileSystem)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(QDir().mkpath(folder.filePath("Attachments/Übersicht")));
    // Only Attachments/Übersicht exists, so ATTACHMENTS takes the disk's spelling while "Re:
    // Offer.txt" keeps its own. Database2 merely begins like the database folder and is not mapped
    // to it.
    const std::pair<QString, QString> cases[] = {
        {"\\attachments\\ÜBERSICHT\\", folder.filePath("Attachments/Übersicht")},
        {"ATTACHMENTS\\Re: Offer.txt", folder.filePath("Attachments/Re: Offer.txt")},
        {folder.filePath("attachments"), folder.filePath("Attachments")},
        {"/", "/"},
        {"C:\\VELMORA\\database\\Data.mdb", DefaultDatabaseFolder() + "/Data.mdb"},
        {"c:\\Velmora\\Database2", "c:/Velmora/Database2"},
    };
    for (const auto& [name, path] : cases)
        EXPECT_EQ(ResolveStoredName(folder.path(), name), path);
}

}
