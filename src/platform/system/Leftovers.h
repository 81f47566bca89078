#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// The file writer's own files: the hidden part files that new content waits in, found again from the name of the file
// being written, and the plain copies of a file's former content, kept while the file is written in place.
namespace vm::inline system {

/// How many writers of one file may hold a part file of their own in one folder at once.
constexpr int PartSlots = 16;
/// The hidden name of the part file in `slot` for new content of the file that `key` names, in `folder`: the same
/// for every writer of that file, so that what a killed one left is found from the file's name alone.
QString PartName(const QString& folder, const QByteArray& key, int slot);
/// The part name in `slot` beside the file `path`, keyed by the file's name.
QString PartName(const QString& path, int slot);
/// Makes a part file for `key` in `folder` under the first free slot's name, locked, after removing what killed
/// writers left in the slots. Answers the descriptor, or -1 with `error` set; EAGAIN while living writers hold every
/// slot.
int OpenPart(const QString& folder, const QByteArray& key, unsigned mode, QString& name, int& error);
/// Gives the file open as `fd`, which has no name yet, a free slot's name: 0 or the system's error number.
int NamePart(int fd, const QString& folder, const QByteArray& key, QString& name);
/// Removes the part files for `key` in `folder` that no living writer holds, whatever their mode.
void SweepParts(const QString& folder, const QByteArray& key);

/// The name of the `n`th copy of the former content of the file `name`, in `folder`: "accounts (former content).pdf",
/// then "accounts (former content 2).pdf", cut to the longest name that a folder takes.
QString FormerContentName(const QString& folder, const QString& name, int n);
/// The folder of the user's own where the former content of a file waits while the file's own folder takes no file,
/// made for and checked to be the user's alone. Empty, with the reason in `refusal`, when there is none.
QString OwnKeptFolder(QString& refusal);

}
