/*
 * Builds the window for one possible sale and shows the chosen contact's phone numbers beside it.
 * The numbers are looked up in Contacts by account and contact name, both when the contact changes
 * and when the window is activated; they are for display and are no fields of the opportunity.
 * Month names for the sale month are made by formatting dates.
 */
#include "accounts/Opportunity.h"

#include "accounts/EntryBoxes.h"
#include "accounts/MessageNumbers.h"
#include "foundation/data/Lookups.h"
#include "platform/values/Dates.h"
#include "records/TableLookup.h"

#include <QLineEdit>

namespace vm::accounts {
namespace {

QLineEdit* NumberDisplay(const QString& name)
{
    // Click focus lets the mouse enter the box, while the Tab key passes over it.
    return ShownBox(name, {}, {}, Qt::ClickFocus);
}

QStringList MonthNames()
{
    QStringList months;
    // Only the month of these dates counts; the first day exists in each month, so the date is
    // valid throughout.
    for (int month = 1; month <= 12; ++month)
        months += FormatMoment(Moment(QDate(1999, month, 1)), u"mmmm");
    return months;
}

}

Opportunity::Opportunity()
    : RecordWindow({.table = SalesOpportunities::Table,
                    .name = "Opportunity",
                    .caption = "Opportunity",
                    .icon = "rating-unrated",
                    .size = Twips{7395, 5100},
                    .savedStatus = Msg::OpportunitySaved,
                    .keyChange = KeyChange::OffersNewRecord,
                    .formCaptionsLast = true}),
      m_business(NumberDisplay("BusinessNo")), m_home(NumberDisplay("HomeNo")), m_mobile(NumberDisplay("MobileNo"))
{
    using enum SalesOpportunities::Position;
    const auto contacts = [this] { return ContactsOf(Text(CustomerName)); };
    // clang-format off
    Lay(Column{
        Row{Form{records::AccountField(*this, CustomerName), Field(Identified), Choice(SalesRep, SystemUsers::Table),
                 Choice(ContactName, contacts, {.dependsOn = CustomerName})},
            Group{"Contact Numbers", "Numbers", Form{Labelled("Business:", m_business, "BusinessNo"),
                                                    Labelled("Home:", m_home, "HomeNo"),
                                                    Labelled("Mobile:", m_mobile, "MobileNo")}}},
        Form{Field(Description)},
        Row{Form{Field(SalesValue), Field(Probability), Choice(SaleMonth, &MonthNames)},
            Form{Choice(CurrentStatus, StatusCodes::Table), Field(LeadSource)}},
        Form{Field(Competition)},
        Commands{SaveCommand("SaveDetails"), CloseCommand("Cancelf")}});
    // clang-format on
    ShowAsNumber(*this, SalesValue);
    // The pattern has no decimals: 75 stays "75", where the sale value above would show "75.00".
    ShowAsNumber(*this, Probability, "0");
    OnChanged(ContactName, [this] { ShowContactNumbers(); });
}

void Opportunity::Activated()
{
    // Without a contact there is nothing to look up, and the boxes keep what they show.
    if (!Text(SalesOpportunities::ContactName).isEmpty())
        ShowContactNumbers();
    RecordWindow::Activated();
}

void Opportunity::ShowContactNumbers()
{
    // Takes the texts in the window, saved or not; the account comes first in the key, then the
    // contact.
    const Key contact{Text(SalesOpportunities::CustomerName), Text(SalesOpportunities::ContactName)};
    m_business->setText(LookupValue(Contacts::Table, contact, Contacts::BusinessPhone));
    m_home->setText(LookupValue(Contacts::Table, contact, Contacts::HomePhone));
    m_mobile->setText(LookupValue(Contacts::Table, contact, Contacts::MobilePhone));
}

}
