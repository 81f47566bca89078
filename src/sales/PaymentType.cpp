/*
 * Shows the payment types as a row of radio buttons and binds them to one text field of the
 * window. Group builds the buttons and the binding; showing a record calls Select through the
 * binding's setter, and its getter answers the checked button's caption. A stored type that
 * matches no button waits in m_unmatched, so that the getter can give it back unchanged.
 */
#include "sales/PaymentType.h"

#include "platform/widgets/Tag.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QRadioButton>

namespace vm::sales {
namespace {

struct Option {
    const char* tag;
    const char* caption;
};

// The captions are what the records store, so a reworded caption no longer matches orders saved
// under the old one. The position gives the button's id and name, PayOption_0 to PayOption_4.
constexpr Option Options[] = {{"CompanyCheque", "Company Cheque"},
                              {"PersonalCheque", "Personal Cheque"},
                              {"CreditCard", "Credit Card"},
                              {"Cash", "Cash"},
                              {"Other", "Other"}};

QString Caption(const QAbstractButton& button)
{
    // Access key marks are not part of a type: "&Cash" is read as "Cash".
    return QString(button.text()).remove(u'&');
}

}

PaymentType::PaymentType(Window& window, int position)
    : m_window(window), m_position(position), m_buttons(new QButtonGroup(&window))
{
}

Item PaymentType::Group()
{
    auto* panel = new QWidget;
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins({});
    int index = 0;
    for (const Option& option : Options) {
        auto* button = Named(new QRadioButton(option.caption), QString("PayOption_%1").arg(index), option.tag);
        m_buttons->addButton(button, index++);
        layout->addWidget(button);
    }
    layout->addStretch();
    Item field = m_window.Field(m_position, panel,
                                {.get =
                                     [this] {
                                         const QAbstractButton* chosen = m_buttons->checkedButton();
                                         return chosen ? Caption(*chosen) : m_unmatched;
                                     },
                                 .set = [this](const QString& type) { Select(type); }},
                                {.name = "PType", .labelled = false});
    return vm::Group("Payment Type", "Frame1", field);
}

void PaymentType::Select(const QString& type)
{
    // Kept until a button matches: "Voucher" stays here with no button checked, while "Cash"
    // checks its button and clears this.
    m_unmatched = type;
    // A window that shows another order selects none when the type is empty or no button has it.
    m_buttons->setExclusive(false);
    // An exclusive group does not let its checked button be unchecked, so this loop has to run
    // while exclusivity is off.
    for (QAbstractButton* button : m_buttons->buttons())
        button->setChecked(false);
    m_buttons->setExclusive(true);
    for (QAbstractButton* button : m_buttons->buttons()) {
        if (!type.isEmpty() && Caption(*button) == type) {
            button->setChecked(true);
            m_unmatched.clear();
            return;
        }
    }
}

}
