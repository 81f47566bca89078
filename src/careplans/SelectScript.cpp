#include "careplans/SelectScript.h"

#include "careplans/Contacts.h"
#include "careplans/MessageNumbers.h"
#include "careplans/RunScript.h"
#include "foundation/data/Global.h"
#include "foundation/data/Lookups.h"
#include "foundation/windows/ContactOfAccount.h"
#include "foundation/windows/Navigation.h"
#include "platform/system/Clock.h"
#include "platform/widgets/ChoiceBox.h"
#include "records/TableLookup.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

namespace vm::careplans {
namespace {

QLineEdit* Number(const QString& name)
{
    return ShownBox(name, name);
}

}

SelectScript::SelectScript(const FormArgs& args)
    : Window({.name = "SelectScript", .caption = "Select Script", .icon = "call-start", .size = Twips{6600, 2700}}),
      m_customer(Named(new QLineEdit(args.customerName), "CustomerName", "CustomerName")),
      m_contact(
          Named(new ChoiceBox([this] { return ContactNamesOf(m_customer->text()); }), "ContactName", "ContactName")),
      m_business(Number("BusinessNo")), m_home(Number("HomeNo")), m_mobile(Number("MobileNo")),
      m_script(Named(new ChoiceBox([] { return FillList(Scripts::Table); }), "ScriptName", "ScriptName")),
      m_autoDial(Named(new QCheckBox("Dial contact person during script start-up process"), "AutoDial", "Autodial"))
{
    m_search = SmallCommand({"Searchf", "Search", "&Search...", "edit-find"}, [this] { SearchCustomer(); });
    m_contact->setToolTip("Select the point of contact for this activity");
    connect(m_contact, &QComboBox::textActivated, this,
            [this](const QString& contact) { Guarded([&] { ShowContactNumbers(contact); }); });
    connect(m_contact->lineEdit(), &QLineEdit::textEdited, this, [this] { ShowContactNumbers({}); });
    KeepContactOfAccount(*this, *m_customer, *m_contact, [this] { ShowContactNumbers(m_contact->currentText()); });
    // Dialling is offered where the program can dial.
    m_autoDial->setVisible(IsWindowRegistered("DialUp"));

    // clang-format off
    Lay(Column{
        Form{Labelled("Customer Name:", Row{m_customer, m_search}, "CustomerName"),
             Labelled("Contact Name:", m_contact, "ContactName")},
        Row{Form{Labelled("Business:", m_business, "BusinessNo")}, Form{Labelled("Home:", m_home, "HomeNo")},
            Form{Labelled("Mobile:", m_mobile, "MobileNo")}},
        Form{Labelled("Script Name:", m_script, "ScriptName"), m_autoDial},
        Commands{Command({.name = "cmdButton_0", .tag = "Run", .caption = "&Run", .icon = "media-playback-start",
                          .isDefault = true}, [this] { Run(); }),
                 CloseCommand("cmdButton_1")}});
    // clang-format on
    (args.customerName.isEmpty() ? static_cast<QWidget*>(m_customer) : m_contact)->setFocus();
}

void SelectScript::Start(const FormArgs& args)
{
    SelectScript(args).ShowModal();
}

void SelectScript::SearchCustomer()
{
    const auto picked = records::PickValue({.table = Customers::Table, .startText = m_customer->text()});
    if (!picked)
        return;
    m_customer->setText(*picked);
    m_contact->ForgetList();
    m_contact->setCurrentText({});
    ShowContactNumbers({});
}

void SelectScript::ShowContactNumbers(const QString& contact)
{
    std::optional<RecordValues> row;
    if (!contact.isEmpty())
        row = LoadRecordToArray(Contacts::Table, {m_customer->text(), contact});
    const RecordValues numbers = row.value_or(RecordValues());
    m_business->setText(numbers[Contacts::BusinessPhone]);
    m_home->setText(numbers[Contacts::HomePhone]);
    m_mobile->setText(numbers[Contacts::MobilePhone]);
}

void SelectScript::Run()
{
    const QString customer = m_customer->text(), contact = m_contact->currentText(), script = m_script->currentText();
    if (customer.isEmpty()) {
        m_search->setFocus();
        ShowMessage(Msg::ChooseCustomer);
        return;
    }
    if (contact.isEmpty()) {
        m_contact->setFocus();
        ShowMessage(Msg::ChooseContact);
        return;
    }
    if (script.isEmpty()) {
        m_script->setFocus();
        ShowMessage(Msg::ChooseScript);
        return;
    }
    if (IsWindowRegistered("DialUp") && m_autoDial->isChecked())
        OpenWindow("DialUp", {customer, contact});
    RunScript::Run({.header = {.account = customer,
                               .script = script,
                               .contact = contact,
                               .operatorId = Global.CurrentUserId,
                               .started = Now()}});
}

}
