/*
 * Connects the messaging windows to the program's registries, so that they can be opened by name,
 * by table or for an addressee without the caller knowing their classes.
 */
#include "messaging/Feature.h"

#include "foundation/windows/Navigation.h"
#include "foundation/windows/Workspace.h"
#include "messaging/DialUp.h"
#include "messaging/Inbox.h"
#include "messaging/Letters.h"
#include "messaging/Mailbox.h"
#include "messaging/Outbox.h"
#include "messaging/SendSelect.h"

namespace vm::messaging {

void Register()
{
    RegisterMailCheck(&HasUnreadMessages);
    RegisterRecordWindow<Letters>(FormLetters::Table);
    RegisterWindow("Inbox", [] { ShowSingle<Inbox>(); });
    // The temporary window lives until ShowModal returns, whereas the Inbox is a child window that
    // is brought forward when already open.
    RegisterWindow("Outbox", [] { Outbox().ShowModal(); });
    RegisterWindow("SendSelect", [](const Addressee& addressee) {
        SendSelect::Open({.customerName = addressee.customerName, .contactName = addressee.contactName});
    });
    RegisterWindow("DialUp", [](const Addressee& addressee) {
        DialUp({.customerName = addressee.customerName, .contactName = addressee.contactName}).ShowModal();
    });
}

}
