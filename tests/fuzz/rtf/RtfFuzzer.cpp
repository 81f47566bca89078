#include "platform/richtext/Rtf.h"

#include <QGuiApplication>
#include <QTextDocument>

namespace {

void RequireSame(const QString& one, const QString& other, const char* promise)
{
    if (one != other)
        qFatal("Broken: %s\n%s\n%s", promise, qPrintable(one), qPrintable(other));
}

/// The text as it can be stored: RTF keeps no control character but tabs and breaks, nor the place of an object.
QString Shown(const QTextDocument& document)
{
    QString text = document.toPlainText();
    text.removeIf(
        [](QChar c) { return (c < u' ' && c != u'\t' && c != u'\n') || c == QChar::ObjectReplacementCharacter; });
    return text;
}

QString Rewritten(const QString& rtf)
{
    QTextDocument document;
    vm::LoadRichText(document, rtf);
    return vm::ToRtf(document);
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static const QGuiApplication application(*argc, *argv);
    return 0;
}

/// Reads any text as a stored letter or note, lays it out, and writes it again: what is written must read back as the
/// same text, and write as the same RTF.
extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size)
{
    const QString stored = QString::fromUtf8(data, static_cast<qsizetype>(size));
    QTextDocument document;
    vm::LoadRichText(document, stored);
    document.size();
    // A grid shows the plain text of what a window shows as rich text.
    const QString plain = vm::PlainTextOf(stored).replace(QChar::Nbsp, u' ');
    if (vm::IsRtf(stored))
        RequireSame(plain, document.toPlainText(), "the plain text is what the document shows");

    const QString written = vm::ToRtf(document);
    RequireSame(written.left(5), "{\\rtf", "what is written is RTF");
    QTextDocument again;
    vm::LoadRichText(again, written);
    RequireSame(Shown(again), Shown(document), "what is written reads back as the same text");
    // Where writing left something out, the runs of text around it may merge.
    const QString rewritten = vm::ToRtf(again);
    const bool keptAll = Shown(document) == document.toPlainText();
    RequireSame(keptAll ? written : Rewritten(rewritten), rewritten, "what is read back writes as the same RTF");
    return 0;
}
