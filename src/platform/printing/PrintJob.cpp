#include "platform/printing/PrintJob.h"

#include "platform/printing/PrinterDevice.h"
#include "platform/system/FileWriter.h"
#include "platform/system/LastingWork.h"
#include "platform/system/Prompter.h"

#include <QFileInfo>
#include <QPdfWriter>

namespace vm::inline printing {
namespace {

/// Each job after the first goes into a file of its own beside the chosen one, except into a pipe or a device, which
/// takes every job as it comes.
QString NextFileOf(const Printer& printer)
{
    if (printer.filesWritten == 0 || KindOfFile(printer.pdfFile) == FileKind::Stream)
        return printer.pdfFile;
    const QFileInfo first(printer.pdfFile);
    return first.dir().filePath(first.completeBaseName() + '-' + QString::number(printer.filesWritten + 1) + ".pdf");
}

}

QPaintDevice& LayoutDevice()
{
    static QImage device = [] {
        constexpr double InchesPerMetre = 1 / 0.0254;
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(qRound(TwipsPerInch * InchesPerMetre));
        image.setDotsPerMeterY(image.dotsPerMeterX());
        return image;
    }();
    return device;
}

QFont PageFont(qreal points, bool bold, const QString& family)
{
    QFont font(family);
    font.setPixelSize(qRound(points * TwipsPerPoint));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QPageLayout Sheet::Layout() const
{
    return {paper.isValid() ? paper : CurrentPrinter().paper, orientation, QMarginsF()};
}

QSize Sheet::Twips() const
{
    return Layout().fullRectPixels(TwipsPerInch).size();
}

bool TryPrinting(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const PrintError& error) {
        Prompts().Show({.title = "Print", .text = error.Description()});
        return false;
    }
}

PrintJob::PrintJob(const QString& title, const Sheet& sheet, const QString& pdfFile)
    : m_toCurrentFile(pdfFile.isEmpty() && !CurrentPrinter().pdfFile.isEmpty())
{
    if (m_toCurrentFile)
        OpenFile(NextFileOf(CurrentPrinter()), title, sheet);
    else if (!pdfFile.isEmpty())
        OpenFile(pdfFile, title, sheet);
    else
        OpenPrinter(title, sheet);

    if (!m_painter.begin(m_device.get()))
        throw Failure();
    m_painter.scale(qreal(m_device->logicalDpiX()) / TwipsPerInch, qreal(m_device->logicalDpiY()) / TwipsPerInch);
}

PrintJob::~PrintJob()
{
    auto* printer = dynamic_cast<QPrinter*>(m_device.get());
    if (printer && m_painter.isActive())
        printer->abort();
    // A file that was not finished is dropped with its writer, leaving the one that it was to replace as it was.
    if (m_file && m_painter.isActive())
        m_painter.end();
}

void PrintJob::OpenFile(const QString& path, const QString& title, const Sheet& sheet)
{
    // Unlike a saved record, a printout is not forced onto the disk before it takes the old file's place: the system
    // writes it there in its own time, so that a long report costs no wait on a disk that other work keeps busy.
    try {
        m_file = std::make_unique<FileWriter>(path);
    } catch (const FileError& error) {
        throw PrintError(PrintError::FileFailed, error.Description());
    }
    auto writer = std::make_unique<QPdfWriter>(m_file.get());
    writer->setTitle(title);
    writer->setCreator(QCoreApplication::applicationName());
    writer->setResolution(TwipsPerInch);
    writer->setPageLayout(sheet.Layout());
    m_device = std::move(writer);
}

void RequirePrinter()
{
    if (CurrentPrinter().pdfFile.isEmpty() && !InstalledPrinters().contains(CurrentPrinter().name)) {
        throw PrintError(PrintError::NoPrinter,
                         "There is no printer to print on.\n\n"
                         "Choose a printer, or a PDF file, with Printer Setup in the File menu.");
    }
}

void PrintJob::OpenPrinter(const QString& title, const Sheet& sheet)
{
    RequirePrinter();
    auto printer = DeviceFor(CurrentPrinter());
    printer->setDocName(title);
    printer->setFullPage(true);
    printer->setPageSize(sheet.Layout().pageSize());
    printer->setPageOrientation(sheet.orientation);
    m_device = std::move(printer);
}

void PrintJob::NewPage()
{
    if (!m_device->newPage())
        throw Failure();
}

void PrintJob::Finish()
{
    if (!m_painter.end())
        throw Failure();
    if (m_file) {
        try {
            m_file->Commit();
        } catch (const FileError& error) {
            throw PrintError(PrintError::FileFailed, error.Description());
        }
    }
    // A PDF file chosen as the printer is printed on, as far as the user is concerned.
    NoteLastingWork(m_file && !m_toCurrentFile ? LastingWork::FileWritten : LastingWork::Printed);
    if (m_toCurrentFile)
        ++CurrentPrinter().filesWritten;
}

PrintError PrintJob::Failure() const
{
    if (m_file) {
        return {PrintError::FileFailed,
                QString("The file %1 cannot be written.\n\n%2").arg(m_file->Path(), m_file->errorString())};
    }
    return {PrintError::PrinterFailed, QString("The printer %1 did not take the document.").arg(CurrentPrinter().name)};
}

}
