#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// The file writer's own files: the hidden names of new content and of a file's old content, kept while the file is
// written in place, and the sweep that clears what killed writers left.
namespace vm::inline system {

/// A new hidden name in `folder`, of one length whatever the file's name: `.part` for new content, `.old` for the
/// old content of a file written in place.
QString HiddenName(const QString& folder, const char* suffix);
/// Where a file's old content, or its new, waits while the file's own folder can take no file: a folder of the user's
/// own, made when asked. Empty when there is none.
QString SpareFolder(bool make);
/// What a copy of old content begins with, naming the file that it was copied from, so that a sweep can put it back.
QByteArray OldContentHead(const struct stat& file, const QString& path);
/// Puts back into its file the old content that the copy `backup` holds. Answers whether the copy is done with: put
/// back, or of a file that is no longer there.
bool PutBack(int backup);
/// Removes what writers of this program left in `folder` when they were killed, and puts back the old content of a
/// file that one was writing in place. A living writer holds a lock on each of its files. Within a `WritesInOneRun`,
/// a folder is swept once.
void SweepLeftovers(const QString& folder);

}
