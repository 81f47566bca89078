/*
 * Converts between a Tab-ended text and its entries.
 */
#include "careplans/Lists.h"

namespace vm::careplans {

QStringList SplitEntries(const QString& list)
{
    QStringList entries = list.split(u'\t');
    // "Yes\tNo\t" splits into Yes, No and an empty rest, which is dropped; an empty text yields no
    // entries.
    entries.removeLast();
    return entries;
}

QString JoinEntries(const QStringList& entries)
{
    QString list;
    for (const QString& entry : entries)
        list += entry + u'\t';
    return list;
}

QString WithoutTabs(QString text)
{
    return text.replace(u'\t', u' ');
}

}
