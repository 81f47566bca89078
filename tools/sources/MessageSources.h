#pragma once

#include "sources/SourceFile.h"

namespace vm::sources {

struct MessageSource {
    Place place;
    QString feature;
    QString name;
    int number = 0;
    QString title;
    QString text;
    QString extra;
    /// The sum of the style words' flags, as the Messages table stores it.
    int style = 0;
};

/// The messages of all features. Throws for a name or number that is used twice.
std::vector<MessageSource> ReadMessages(const QString& folder);

}
