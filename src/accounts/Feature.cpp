/*
 * Binds tables to the window classes that edit their rows. Each call pairs a class with its
 * table's name, the key by which other code can ask for the window. Register has to run before a
 * record of one of these tables is to be opened through its table.
 */
#include "accounts/Feature.h"

#include "accounts/Attachment.h"
#include "accounts/Campaign.h"
#include "accounts/Contact.h"
#include "accounts/Customer.h"
#include "accounts/Documents.h"
#include "accounts/Feedback.h"
#include "accounts/Opportunity.h"
#include "accounts/Product.h"
#include "accounts/Project.h"
#include "accounts/Supplier.h"
#include "foundation/windows/Navigation.h"

namespace vm::accounts {

void Register()
{
    RegisterRecordWindow<Campaign>(SalesCampaigns::Table);
    RegisterRecordWindow<Customer>(Customers::Table);
    RegisterRecordWindow<Supplier>(Suppliers::Table);
    RegisterRecordWindow<Contact>(Contacts::Table);
    RegisterRecordWindow<Project>(Projects::Table);
    RegisterRecordWindow<Opportunity>(SalesOpportunities::Table);
    RegisterRecordWindow<Feedback>(CustomerFeedback::Table);
    RegisterRecordWindow<Attachment>(CustomerAttachments::Table);
    RegisterRecordWindow<DocDetails>(DocumentList::Table);
    RegisterRecordWindow<Product>(Products::Table);
}

}
