/*
 * Offers a contact's stored numbers in an editable box and requests a call to the chosen or typed
 * one. The list shows a number with its kind, such as " (M)", while the edit line is to hold the
 * bare number, so the kind is stripped when an entry is picked, when the list is filled and again
 * before dialling. The customer and contact boxes are read-only, and their texts are both the key
 * for the lookup and the values passed to DialNumber.
 */
#include "messaging/DialUp.h"

#include "foundation/data/Databases.h"
#include "messaging/Dialling.h"

#include <QComboBox>
#include <QLineEdit>

namespace vm::messaging {

DialUp::DialUp(const FormArgs& args)
    : Window({.name = "DialUp", .caption = "Dial Up Properties", .icon = "call-start", .size = Twips{5400, 1950}}),
      m_customer(Named(new QLineEdit(args.customerName), "CustomerName")),
      m_contact(Named(new QLineEdit(args.contactName), "ContactName")), m_number(Named(new QComboBox, "TelephoneNo"))
{
    for (QLineEdit* box : {m_customer, m_contact}) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        TintLocked(*box);
    }
    m_number->setEditable(true);
    m_number->setMinimumContentsLength(20);
    QPushButton* dial = Command({"DialNow", "DialNow", "&Dial Now", "call-start", true}, [this] { Dial(); });
    Lay(Column{Form{Labelled("Customer Name:", m_customer), Labelled("Contact Name:", m_contact),
                    Labelled("Telephone No:", m_number)},
               Commands{dial, CloseCommand("Cancelf", "Cancel", "&Cancel")}});
    // Picking an entry puts its full text into the edit line, so "555 0100 (M)" is cut back to
    // "555 0100" here.
    On(m_number, &QComboBox::activated, [this] { m_number->setEditText(WithoutNumberKind(m_number->currentText())); });
    GetContactNumbers();
}

void DialUp::GetContactNumbers()
{
    m_number->clear();
    try {
        const auto contact = DataDb().Find(Contacts::Table, {m_customer->text(), m_contact->text()});
        if (!contact)
            return;
        // This order decides the number offered first: business, then mobile, then home, with
        // empty ones left out.
        for (const auto& [position, kind] :
             {std::pair{Contacts::BusinessPhone, " (B)"}, std::pair{Contacts::MobilePhone, " (M)"},
              std::pair{Contacts::HomePhone, " (H)"}}) {
            if (const QString number = (*contact)[position].Text(); !number.isEmpty())
                m_number->addItem(number + kind);
        }
    } catch (const DatabaseError&) {
        // No numbers to offer; one can still be typed.
    }
    if (m_number->count() > 0)
        m_number->setEditText(WithoutNumberKind(m_number->itemText(0)));
}

void DialUp::Dial()
{
    const QString number = WithoutNumberKind(m_number->currentText());
    m_number->setEditText(number);
    // Missing details keep the dialog open so that they can be completed. A failed request closes
    // it just as a successful one does.
    if (DialNumber(m_customer->text(), m_contact->text(), number) != DialResult::Incomplete)
        Close();
}

}
