/*
 * Reads the messages of every feature into one list and stops with a SourceError at the first
 * fault. Each section passes its own checks, then claims its name and number in a register that
 * spans all files, so a clash between two features is found as well. The results hold their own
 * copies of the texts and outlast the parsed files.
 */
#include "sources/MessageSources.h"

#include <QHash>

#include <limits>

namespace vm::sources {
namespace {

// "yes-no question second" gives 4 + 32 + 256 = 292. Without a style there are no words and the
// sum stays 0.
int StyleFlags(const Section& message)
{
    static const QHash<QString, int> flags{
        {"ok-cancel", 1}, {"yes-no-cancel", 3}, {"yes-no", 4},       {"retry-cancel", 5}, {"stop", 16},
        {"question", 32}, {"exclamation", 48},  {"information", 64}, {"second", 256},
    };
    int style = 0;
    for (const QString& word : message.Text("style").split(' ', Qt::SkipEmptyParts)) {
        if (!flags.contains(word))
            throw SourceError(message.Where(), QStringLiteral("unknown style \"%1\"").arg(word));
        style += flags[word];
    }
    return style;
}

MessageSource ReadMessage(const Section& message, const QString& feature)
{
    message.AllowOnly({"number", "title", "text", "extra", "style"});
    if (!IsPascalCase(message.Name()))
        throw SourceError(message.Where(), "a message's name is written in PascalCase");
    const int number = message.Integer("number");
    // Integer gives 0 for an absent number, so the lower bound also catches a message without one.
    if (number < 1 || number > std::numeric_limits<qint16>::max())
        throw SourceError(message.Where(), "a message needs a number from 1 to 32767");
    return {.place = message.Where(),
            .feature = feature,
            .name = message.Name(),
            .number = number,
            .title = message.Text("title"),
            .text = TextOf(message.Require("text")),
            .extra = message.Text("extra"),
            .style = StyleFlags(message)};
}

}

std::vector<MessageSource> ReadMessages(const QString& folder)
{
    QHash<QString, Place> taken;
    // The kind of value is part of the key, so one hash serves both names and numbers, and the
    // error can quote the key as it is.
    const auto claim = [&](const QString& what, const Place& place) {
        if (taken.contains(what))
            throw SourceError(place, QStringLiteral("%1 is already used at %2").arg(what, taken[what].Text()));
        taken.insert(what, place);
    };

    std::vector<MessageSource> messages;
    for (const SourceFile& file : ReadSourceFiles(folder, "messages")) {
        for (const Section& section : file.Sections()) {
            const MessageSource& message = messages.emplace_back(ReadMessage(section, file.Feature()));
            claim("the name " + message.name, message.place);
            claim("the number " + QString::number(message.number), message.place);
        }
    }
    return messages;
}

}
