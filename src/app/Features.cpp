#include "app/Features.h"

#include "accounts/Feature.h"
#include "foundation/windows/Navigation.h"
#include "messaging/Feature.h"
#include "outlook/Feature.h"
#include "platform/system/Settings.h"
#include "records/Feature.h"

namespace vm::app {

void RegisterFeatures()
{
    accounts::Register();
    messaging::Register();
    outlook::Register();
    records::Register();

    RegisterWindow("CheckInbox",
                   [] { OpenWindow(GetNumberSetting("Options", "EmailType") == 0 ? "Inbox" : "olInbox"); });
}

}
