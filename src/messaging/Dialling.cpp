#include "messaging/Dialling.h"

#include "platform/system/Desktop.h"
#include "platform/system/Prompter.h"

#include <QUrl>

namespace vm::messaging {
namespace {

void Tell(const QString& text)
{
    Prompts().Show({"Dial Up Error", text, BoxStyle::Exclamation});
}

/// The answers of a dialling service, by its codes.
QString ReasonFor(int code)
{
    switch (code) {
    case -4:
        return "The phone number is not valid.";
    case -3:
        return "The queue of pending Windows Telephony dialing requests is full.";
    case -2:
        return "No Windows Telephony dialing application is running and none could be started.";
    default:
        return "Unknown error (" + QString::number(code) + ").";
    }
}

}

QString WithoutNumberKind(const QString& text)
{
    for (const char* kind : {" (B)", " (M)", " (H)"}) {
        if (text.endsWith(QLatin1String(kind)))
            return text.chopped(4);
    }
    return text;
}

QString TelAddress(const QString& number)
{
    // The dialler decides what it can call: the address goes to it as one argument, every other sign escaped.
    QString address = number.trimmed();
    address.remove(' ').remove('/');
    return "tel:" + QString::fromLatin1(QUrl::toPercentEncoding(address, "+()-.*;=,"));
}

DialResult DialNumber(const QString& customerName, const QString& contactName, const QString& number)
{
    if (customerName.isEmpty() || contactName.isEmpty()) {
        Tell("Unable to proceed.\n\nCustomer and contact details must be set.");
        return DialResult::Incomplete;
    }
    if (number.isEmpty()) {
        Tell("Unable to proceed.\n\nYou must specify a contact telephone number to be dialled.");
        return DialResult::Incomplete;
    }
    if (const auto failure = HandToDialler(TelAddress(number))) {
        // No program for the address is the service that is not running; one that failed is the call that failed.
        constexpr int noDialler = 31;
        if (failure->code == noDialler)
            Tell("Error dialing number : " + ReasonFor(-2));
        else
            Tell("An error occurred while calling TAPI interface.\n\n" + failure->reason);
        return DialResult::Failed;
    }
    return DialResult::Requested;
}

}
