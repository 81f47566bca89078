#include "records/Feature.h"

#include "foundation/windows/Navigation.h"
#include "platform/printing/Printer.h"

#include <QApplication>

namespace vm::records {

void Register()
{
    RegisterWindow("PrinterSetup", [] { ChoosePrinter(QApplication::activeWindow()); });
}

}
