#pragma once

#include "platform/widgets/Modal.h"

#include <QPageSize>
#include <QStringList>

#include <optional>

class QWidget;

// One current printer serves the whole program.
namespace vm::inline printing {

struct Printer {
    /// The device name of an installed printer.
    QString name;
    /// When set, jobs go to this PDF file instead: the first to "name.pdf", the next to "name-2.pdf", and so on.
    QString pdfFile;
    QPageSize paper{QPageSize::A4};
    int copies = 1;
    enum class Duplex { Off, LongSide, ShortSide } duplex = Duplex::Off;
    bool greyscale = false;
    /// How many jobs the PDF file has taken.
    int filesWritten = 0;

    bool Exists() const { return !name.isEmpty() || !pdfFile.isEmpty(); }
};

/// At first the desktop's default printer, which may not exist.
Printer& CurrentPrinter();
/// The device names, in the system's order.
QStringList InstalledPrinters();

/// Shows the printer dialog over `over` and makes the choice the current printer. False when the user cancelled.
bool ChoosePrinter(QWidget* over = WorkingWindow());

/// Makes an installed printer the current one, with that paper, for as long as it lives. A name that is not exactly
/// that of an installed printer changes nothing.
class TemporaryPrinter {
public:
    TemporaryPrinter(const QString& name, const QPageSize& paper);
    ~TemporaryPrinter();
    Q_DISABLE_COPY_MOVE(TemporaryPrinter)

private:
    std::optional<Printer> m_former;
};

}
