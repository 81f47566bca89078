#include "records/ListExport.h"

#include "platform/richtext/Rtf.h"
#include "platform/values/Dates.h"

#include <QIODevice>

namespace vm::records {
namespace {

constexpr qsizetype ChunkSize = 64 * 1024;

void AppendQuoted(QString& out, const QString& text)
{
    out += u'"';
    out += text.contains(u'"') ? QString(text).replace(u'"', u"\"\""_qs) : text;
    out += u'"';
}

void AppendValue(QString& out, const Value& value)
{
    // A moment keeps its time also at midnight, which a program reading the file would otherwise take for the day.
    if (const Moment* moment = std::get_if<Moment>(&value.Held()))
        AppendQuoted(out, DateAndTime(*moment));
    // Rich notes go out as the text that they show, as the list shows them.
    else if (const QString* text = std::get_if<QString>(&value.Held()))
        AppendQuoted(out, IsRtf(*text) ? PlainTextOf(*text) : *text);
    else if (!value.IsNull())
        out += value.Text();
}

}

bool WriteCommaSeparated(QIODevice& file, const QStringList& captions, const RecordSet& records,
                         const std::function<bool()>& keepGoing)
{
    QString pending;
    const auto appendLine = [&](const auto& appendItem) {
        for (int position = 1; position <= captions.size(); ++position) {
            if (position > 1)
                pending += u',';
            appendItem(position);
        }
        pending += u"\r\n";
    };
    const auto flush = [&] {
        const QByteArray bytes = pending.toUtf8();
        pending.resize(0);
        return file.write(bytes) == bytes.size();
    };

    appendLine([&](int position) { AppendQuoted(pending, captions[position - 1]); });
    for (const Record& row : records) {
        appendLine([&](int position) { AppendValue(pending, row[position]); });
        if ((pending.size() >= ChunkSize && !flush()) || !keepGoing())
            return false;
    }
    return flush();
}

}
