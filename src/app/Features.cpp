/*
 * Runs the Register function of each feature, then adds CheckInbox, which picks one of two inbox
 * windows.
 */
#include "app/Features.h"

#include "accounts/Feature.h"
#include "activities/Feature.h"
#include "careplans/Feature.h"
#include "foundation/windows/Navigation.h"
#include "messaging/Feature.h"
#include "outlook/Feature.h"
#include "platform/system/Settings.h"
#include "records/Feature.h"
#include "reports/Feature.h"
#include "sales/Feature.h"
#include "service/Feature.h"
#include "shell/Feature.h"
#include "statistics/Feature.h"

namespace vm::app {

void RegisterFeatures()
{
    accounts::Register();
    activities::Register();
    careplans::Register();
    messaging::Register();
    outlook::Register();
    records::Register();
    shell::Register();
    reports::Register();
    statistics::Register();
    sales::Register();
    service::Register();

    // The setting is read each time CheckInbox is opened, not at registration: EmailType 0 opens
    // Inbox, any other number olInbox.
    RegisterWindow("CheckInbox",
                   [] { OpenWindow(GetNumberSetting("Options", "EmailType") == 0 ? "Inbox" : "olInbox"); });
}

}
