#include "platform/printing/Printer.h"

#include "platform/printing/PrinterDevice.h"
#include "platform/system/FileWriter.h"
#include "platform/widgets/Modal.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>

namespace vm::inline printing {
namespace {

Printer DefaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.defaultPageSize().isValid())
        return {.name = info.printerName(), .paper = info.defaultPageSize()};
    const bool usesLetter = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    return {.name = info.printerName(), .paper = QPageSize(usesLetter ? QPageSize::Letter : QPageSize::A4)};
}

constexpr std::pair<Printer::Duplex, QPrinter::DuplexMode> DuplexModes[] = {
    {Printer::Duplex::Off, QPrinter::DuplexNone},
    {Printer::Duplex::LongSide, QPrinter::DuplexLongSide},
    {Printer::Duplex::ShortSide, QPrinter::DuplexShortSide},
};

Printer PrinterOf(const QPrinter& device)
{
    Printer printer{.name = device.outputFileName().isEmpty() ? device.printerName() : QString(),
                    .pdfFile = device.outputFileName(),
                    .paper = device.pageLayout().pageSize(),
                    .copies = device.copyCount(),
                    .greyscale = device.colorMode() == QPrinter::GrayScale};
    for (const auto& [duplex, mode] : DuplexModes) {
        if (mode == device.duplex())
            printer.duplex = duplex;
    }
    return printer;
}

}

std::unique_ptr<QPrinter> DeviceFor(const Printer& printer)
{
    auto device = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (printer.pdfFile.isEmpty())
        device->setPrinterName(printer.name);
    else
        device->setOutputFileName(printer.pdfFile);
    device->setPageSize(printer.paper);
    device->setCopyCount(printer.copies);
    device->setColorMode(printer.greyscale ? QPrinter::GrayScale : QPrinter::Color);
    for (const auto& [duplex, mode] : DuplexModes) {
        if (duplex == printer.duplex)
            device->setDuplex(mode);
    }
    return device;
}

Printer& CurrentPrinter()
{
    static Printer printer = DefaultPrinter();
    return printer;
}

QStringList InstalledPrinters()
{
    return QPrinterInfo::availablePrinterNames();
}

bool ChoosePrinter(QWidget* over)
{
    const auto device = DeviceFor(CurrentPrinter());
    QPrintDialog dialog(device.get());
    dialog.setObjectName("PrinterSetup");
    dialog.setWindowTitle("Printer Setup");
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // The dialog only chooses the printer; what is printed, if anything, is the caller's.
    if (const auto* buttons = dialog.findChild<QDialogButtonBox*>(); buttons && buttons->button(QDialogButtonBox::Ok))
        buttons->button(QDialogButtonBox::Ok)->setText("&OK");
    // The dialog's own check of a chosen file opens and closes it, which ends a pipe's reader before anything is
    // printed and waits for ever on a pipe that nobody reads: a pipe or a device is taken as it is, a socket refused,
    // and a new file in a folder that takes none refused for its folder.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>();
        buttons && QObject::disconnect(buttons, SIGNAL(accepted()), &dialog, SLOT(_q_checkFields()))) {
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog] {
            const auto* file = dialog.findChild<QLineEdit*>("filename");
            const FileKind kind = file && file->isEnabled() ? KindOfFile(file->text()) : FileKind::Plain;
            if (kind == FileKind::Stream) {
                dialog.accept();
            } else if (kind == FileKind::Socket) {
                QMessageBox::warning(
                    &dialog, dialog.windowTitle(),
                    QString("%1 is a socket, which takes no file.\nPlease choose a different file name.")
                        .arg(file->text()));
            } else if (const auto refusal = kind == FileKind::Missing ? FolderRefusal(file->text()) : std::nullopt) {
                // The writer's own refusal, which names the folder where the dialog's would name the file.
                QMessageBox::warning(&dialog, dialog.windowTitle(), *refusal);
            } else {
                QMetaObject::invokeMethod(&dialog, "_q_checkFields");
            }
        });
    }
    // The dialog offers the system's default printer even when a file is the current printer; the file entry, which
    // comes last, is chosen again once the dialog has filled its list.
    if (!CurrentPrinter().pdfFile.isEmpty()) {
        QTimer::singleShot(0, &dialog, [&dialog] {
            if (auto* printers = dialog.findChild<QComboBox*>("printers"); printers && printers->count() > 0)
                printers->setCurrentIndex(printers->count() - 1);
        });
    }
    if (RunModal(dialog, over) != QDialog::Accepted)
        return false;
    CurrentPrinter() = PrinterOf(*device);
    return true;
}

TemporaryPrinter::TemporaryPrinter(const QString& name, const QPageSize& paper)
{
    if (InstalledPrinters().contains(name))
        m_former = std::exchange(CurrentPrinter(), {.name = name, .paper = paper});
}

TemporaryPrinter::~TemporaryPrinter()
{
    if (m_former)
        CurrentPrinter() = *m_former;
}

}
