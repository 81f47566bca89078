#pragma once

#include "platform/database/Database.h"

// The post office: Messages.mdb in the folder of the setting "PostOffice", and its Temp folder of attachment files,
// which all workstations and the outside gateway share (docs/POSTOFFICE.md). Nothing here keeps a connection or a
// value between two calls, so that a changed setting counts at once and no lock outlives one operation.
namespace vm::messaging {

/// The folder of the setting, without a trailing separator; empty when the workstation has none.
QString PostOfficeFolder();

/// Opens the folder's Messages.mdb, offering to repair a damaged one. None after the user has been told why not.
std::optional<Database> OpenPostOffice(const QString& folder);
/// The same without a word to the user: none when it cannot be opened as it is.
std::optional<Database> OpenPostOfficeQuietly(const QString& folder);
/// For readers: none, silently, when there is no post office.
std::optional<Database> OpenConfiguredPostOffice();

/// For writers: makes sure that the setting names a folder that holds Messages.mdb, asking the user for the file when
/// it does not. None when the user gave up.
std::optional<QString> LocatePostOffice();

/// Whether a name from a message may stand for a file in the Temp folder: a bare file name, no path, no "..".
bool IsBareFileName(const QString& name);
/// The attachment file of that name; empty without a post office, or for a name that is not bare.
QString GetAttachmentTempPath(const QString& fileName);
/// Opens the attachment with the desktop's program for it; a failure has been reported.
void OpenMessageAttachment(const QString& fileName);

/// A name for `fileName` in `folder` that no file has yet: the name itself, else a number in front of it, counting on
/// from `counter`, which is left at the number used. None when 5000 numbers are taken too.
std::optional<QString> FreeFileName(const QString& folder, const QString& fileName, int& counter);
/// Copies the file at `source` into `folder` under the name that `FreeFileName` gives, and when another workstation
/// takes that name first, under the next free one. Answers the name used, or none with the reason in `reason`.
std::optional<QString> CopyToFreeName(const QString& source, const QString& folder, const QString& fileName,
                                      int& counter, QString& reason);

}
