#pragma once

#include "platform/printing/Printer.h"

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace vm::inline support {

/// The text of each page of a PDF file, laid out as it is on the page; no pages when the file cannot be read.
inline QStringList PdfPages(const QString& file)
{
    QProcess reader;
    reader.start("pdftotext", {"-layout", "-enc", "UTF-8", file, "-"});
    reader.waitForFinished();
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).split('\f');
    pages.removeLast();
    return pages;
}

/// The whole text, with every run of white space as one blank.
inline QString PdfText(const QString& file)
{
    return PdfPages(file).join(' ').simplified();
}

/// A word as it stands on a page, in points from the page's top left corner.
struct PdfWord {
    int page = 0;
    QRectF box;
    QString text;
};

/// Every word of the file in the order in which the reader finds them.
inline std::vector<PdfWord> PdfWords(const QString& file)
{
    QProcess reader;
    reader.start("pdftotext", {"-bbox", "-enc", "UTF-8", file, "-"});
    reader.waitForFinished();
    static const QRegularExpression word(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    int page = -1;
    for (const QRegularExpressionMatch& match : word.globalMatch(QString::fromUtf8(reader.readAllStandardOutput()))) {
        if (!match.hasCaptured(1)) {
            ++page;
            continue;
        }
        const QPointF from(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF to(match.captured(3).toDouble(), match.captured(4).toDouble());
        QString text = match.captured(5);
        text.replace("&lt;", "<")
            .replace("&gt;", ">")
            .replace("&quot;", "\"")
            .replace("&apos;", "'")
            .replace("&amp;", "&");
        words.push_back({page, QRectF(from, to), text});
    }
    return words;
}

/// Writes a picture of the first page, or of every page as `name`-1.png and so on, into the folder that
/// `VM_SCREENSHOTS` names, if it names one.
inline void ScreenshotPdf(const QString& file, const QString& name, bool everyPage = false)
{
    if (const QString folder = qEnvironmentVariable("VM_SCREENSHOTS"); !folder.isEmpty() && QDir().mkpath(folder)) {
        QStringList arguments = {"-png", "-r", "80", file, folder + '/' + name};
        if (!everyPage)
            arguments.insert(3, "-singlefile");
        QProcess::execute("pdftoppm", arguments);
    }
}

/// Makes a PDF file the current printer, with A4 paper, for as long as it lives.
class PdfPrinter {
public:
    PdfPrinter() : m_former(std::exchange(CurrentPrinter(), {.pdfFile = File(1)})) {}
    ~PdfPrinter() { CurrentPrinter() = m_former; }

    int Jobs() const { return CurrentPrinter().filesWritten; }
    /// Jobs count from 1; 0 is the latest.
    QString File(int job = 0) const
    {
        const int number = job > 0 ? job : Jobs();
        return m_folder.filePath(number > 1 ? QString("printed-%1.pdf").arg(number) : "printed.pdf");
    }
    QStringList Pages(int job = 0) const { return PdfPages(File(job)); }
    QString Text(int job = 0) const { return PdfText(File(job)); }

private:
    QTemporaryDir m_folder;
    Printer m_former;
};

}
