/*
 * Shows a contact's business, mobile and home numbers in three boxes that a record window places
 * in its own layout. The boxes are made in the constructor, Contents arranges them, and Show fills
 * them afresh from the contact's row.
 */
#include "activities/ContactNumbers.h"

#include "foundation/data/Databases.h"

#include <QLineEdit>

namespace vm::activities {
namespace {

// Click focus keeps the box out of the Tab order.
QLineEdit* NumberBox(const QString& name)
{
    return ShownBox(name, {}, {}, Qt::ClickFocus);
}

}

ContactNumbers::ContactNumbers()
    : m_home(NumberBox("HomeNo")), m_business(NumberBox("BusinessNo")), m_mobile(NumberBox("MobileNo"))
{
}

Item ContactNumbers::Contents(QWidget* beside) const
{
    // clang-format off
    if (!beside)
        return Row{Form{Labelled(FormLabel("Business:", "BusinessNo"), m_business)},
                   Form{Labelled(FormLabel("Mobile:", "MobileNo"), m_mobile)},
                   Form{Labelled(FormLabel("Home:", "HomeNo"), m_home)}};
    return Row{Form{Labelled(FormLabel("Business:", "BusinessNo"), m_business)},
               Form{Labelled(FormLabel("Mobile:", "MobileNo"), m_mobile)},
               Form{Labelled(FormLabel("Home:", "HomeNo"), m_home)},
               beside};
    // clang-format on
}

void ContactNumbers::Show(const QString& account, const QString& contact)
{
    std::optional<Record> row;
    // Both names form the key, so the row is sought only when neither is empty. Without a row all
    // three boxes are cleared, and the numbers of the contact shown before do not linger.
    if (!account.isEmpty() && !contact.isEmpty())
        row = DataDb().Find(Contacts::Table, {account, contact});
    m_home->setText(row ? (*row)[Contacts::HomePhone].Text() : QString());
    m_business->setText(row ? (*row)[Contacts::BusinessPhone].Text() : QString());
    m_mobile->setText(row ? (*row)[Contacts::MobilePhone].Text() : QString());
}

}
