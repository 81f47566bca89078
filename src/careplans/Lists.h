#pragma once

#include <QStringList>

// A script item keeps its responses and their branches as lists in which every entry ends with a Tab.
namespace vm::careplans {

/// The entries of a stored list; text after the last Tab belongs to none. Entries are not trimmed.
QStringList SplitEntries(const QString& list);
/// The stored form of the entries.
QString JoinEntries(const QStringList& entries);
/// A response as it may be stored: Tabs would split it, so they become blanks.
QString WithoutTabs(QString text);

}
