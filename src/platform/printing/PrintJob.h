#pragma once

#include "platform/system/FileWriter.h"

#include <QPageLayout>
#include <QPainter>

#include <functional>
#include <memory>
#include <stdexcept>

class QPagedPaintDevice;

// Pages are painted in twips, from the top left corner of the paper.
namespace vm::inline printing {

inline constexpr int TwipsPerInch = 1440;
inline constexpr int TwipsPerPoint = 20;

/// A device whose dots are twips. Text that is laid out for it breaks alike on screen, on paper and in a file.
QPaintDevice& LayoutDevice();
/// A font for painting in twips.
QFont PageFont(qreal points, bool bold = false, const QString& family = "Arial");

/// The paper that a job asks for.
struct Sheet {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    /// By default the current printer's.
    QPageSize paper;

    QPageLayout Layout() const;
    QSize Twips() const;
};

class PrintError : public std::runtime_error {
public:
    enum Number { NoPrinter = 1, PrinterFailed, FileFailed };

    PrintError(Number number, const QString& description) : runtime_error(description.toStdString()), m_number(number)
    {
    }
    Number Code() const { return m_number; }
    QString Description() const { return QString::fromUtf8(what()); }

private:
    Number m_number;
};

/// Throws the `PrintError` of a job to the current printer that has no printer to go to; checked before long work, so
/// that the user hears of it at once.
void RequirePrinter();

/// Runs `work`. When that throws a `PrintError`, tells the user and answers false.
bool TryPrinting(const std::function<void()>& work);

/// One document on its way to the current printer or into a file. Every failure throws a `PrintError`.
/// A job that is destroyed before `Finish` prints nothing, and leaves an existing file as it was.
class PrintJob {
public:
    /// With `pdfFile` the document goes there, whatever the current printer is.
    PrintJob(const QString& title, const Sheet& sheet, const QString& pdfFile = {});
    ~PrintJob();

    QPainter& Painter() { return m_painter; }
    void NewPage();
    void Finish();

private:
    void OpenFile(const QString& path, const QString& title, const Sheet& sheet);
    void OpenPrinter(const QString& title, const Sheet& sheet);
    PrintError Failure() const;

    /// A file takes the place of the one that it replaces when it is complete.
    std::unique_ptr<FileWriter> m_file;
    std::unique_ptr<QPagedPaintDevice> m_device;
    QPainter m_painter;
    bool m_toCurrentFile = false;
};

}
