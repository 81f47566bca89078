/*
 * Shows and edits one contact of an account on tabbed pages. The constructor lays out the fields
 * and wires the name box: choosing a listed name opens that contact, and finishing a typed one may
 * fill in the salutation. The birthday passes through a pair of get and set functions, which keep
 * the stored text in m_storedBirthday while the box shows less than that. Each activation shows
 * the contact dates afresh.
 */
#include "accounts/Contact.h"

#include "accounts/Birthdays.h"
#include "accounts/EntryBoxes.h"
#include "accounts/MessageNumbers.h"
#include "foundation/data/Lookups.h"
#include "foundation/windows/Navigation.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"
#include "records/TableLookup.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

namespace vm::accounts {

Contact::Contact()
    : RecordWindow({.table = Contacts::Table,
                    .name = "Contact",
                    .caption = "Contact Details",
                    .icon = "im-user",
                    .size = Twips{8220, 6000},
                    .savedStatus = Msg::ContactSaved,
                    .formCaptionsLast = true}),
      m_birthday(new QLineEdit)
{
    using enum Contacts::Position;
    // Both functions read the form when they are called, so the list of names and the windows
    // opened from here follow the account and contact then shown.
    const auto contacts = [this] { return ContactsOf(Text(CustomerName)); };
    const auto contact = [this] { return Addressee{Text(CustomerName), Text(ContactName)}; };

    QPushButton* letter =
        Command({"ListCommand_0", "Letter", "&Letter..."}, [contact] { OpenWindow("SendSelect", contact()); });
    // The button appears just where the window that it opens is registered; the dial button
    // follows the same rule.
    letter->setVisible(IsWindowRegistered("SendSelect"));
    QPushButton* dial =
        Command({"DialNow", "DialNow", "&Dial Now", "call-start"}, [contact] { OpenWindow("DialUp", contact()); });
    dial->setVisible(IsWindowRegistered("DialUp"));

    // clang-format off
    Lay(Column{
        Form{records::AccountField(*this, CustomerName), Choice(ContactName, contacts, {.dependsOn = CustomerName}),
             Field(Title)},
        Tabs{{"Contact Numbers", "Numbers",
              Row{Form{Field(BusinessPhone, {.name = "TelephoneNo"}), Field(HomePhone),
                       Field(MobilePhone, {.name = "MobileNo"}), Field(FaxNo), Field(EMailAddress), dial},
                  Group{"Address", "Address", Form{Field(PStreet), Field(PCity), Field(PState), Field(PPCode)}}}},
             {"Contact Profile", "Profile",
              Form{Choice(Role, RoleNames::Table), Choice(TimeZone, TimeZones::Table),
                   Choice(Honorific, [] { return OptionList("Honorific"); }), Field(Salutation)}},
             {"Personal", "Personal",
              Form{BirthdayField(), Field(SpouseName), Field(SpouseBDay), Field(Children), Field(Interests)}},
             {"Comments", "Comments",
              Column{Row{Form{Field(FirstContact)}, Form{Field(LastContact)}, Form{Field(NextContact)}},
                     Form{Field(Comments)}}},
             CustomFieldsTab()},
        Commands{letter, Stretch(), SaveCommand(), CloseCommand()}});
    // clang-format on

    auto* name = static_cast<QComboBox*>(Control(ContactName));
    // The activated signal reports a choice by the user, not a change made by code, so filling the
    // form does not set off another load.
    On(name, &QComboBox::activated, [this, name] { SwitchToContact(name->currentText()); });
    // This signal comes on Enter or when the box loses the focus, so the suggestion waits for the
    // whole name.
    On(name->lineEdit(), &QLineEdit::editingFinished, [this] { SuggestSalutation(); });
}

// The record's value goes through the access functions made here, not straight from the box,
// because the box lacks the year.
Item Contact::BirthdayField()
{
    // The box shows the day and month only; an untouched one keeps the stored date with its year.
    const auto shown = [this] { return ShownBirthday(m_storedBirthday); };
    TextAccess access{.get =
                          [this, shown] {
                              const QString typed = m_birthday->text().trimmed();
                              if (typed == shown())
                                  return m_storedBirthday;
                              // A changed text becomes a full date. Text that is no date goes out
                              // as it was typed, and an emptied box gives an empty value.
                              const auto day = ReadBirthday(typed, Today());
                              return day ? GeneralDate(Moment(*day)) : typed;
                          },
                      .set =
                          [this, shown](const QString& text) {
                              // The stored text has to be set first, for shown() formats it.
                              m_storedBirthday = text;
                              m_birthday->setText(shown());
                          }};
    On(m_birthday, &QLineEdit::editingFinished, [this] {
        const QString typed = m_birthday->text().trimmed();
        // An empty box and an unchanged one need no reading, so neither can beep or be rewritten.
        if (typed.isEmpty() || typed == ShownBirthday(m_storedBirthday))
            return;
        const auto day = ReadBirthday(typed, Today());
        // Text that cannot be read gives a beep and then an empty box.
        if (!day)
            QApplication::beep();
        // What the box then shows reads back as the same day, in the year that the save will choose for it.
        m_birthday->setText(day ? FormatMoment(Moment(*day), u"dd mmm") : QString());
    });
    return Field(Contacts::Birthday, m_birthday, std::move(access));
}

void Contact::Activated()
{
    RecordWindow::Activated();
    // Activities that are logged, scheduled or deleted meanwhile roll them up.
    ShowStoredAgain({Contacts::FirstContact, Contacts::LastContact, Contacts::NextContact});
}

// Opens the stored contact with this name under the account that the form shows; account and name
// together are the key.
void Contact::SwitchToContact(const QString& name)
{
    auto* box = static_cast<QComboBox*>(Control(Contacts::ContactName));
    // The comparison takes the whole name without regard to case. A name that is not listed ends
    // here without a message, so a new one can be typed.
    if (box->findText(name, Qt::MatchFixedString) < 0)
        return;
    const QString customer = Text(Contacts::CustomerName);
    // The list can be older than the table, so a listed name may have no record any more; the user
    // is then told.
    if (const auto values = LoadRecordToArray(Contacts::Table, {customer, name}))
        OpenRecordForm(Contacts::Table, *values, EditMode::Existing);
    else
        ShowMessage(Msg::ContactNotFound);
}

void Contact::SuggestSalutation()
{
    const QString name = Text(Contacts::ContactName).trimmed();
    // The text before the first space is taken, so "Ann Lee" suggests "Ann". A salutation that is
    // already there is kept.
    if (!name.isEmpty() && Text(Contacts::Salutation).trimmed().isEmpty())
        SetText(Contacts::Salutation, name.section(' ', 0, 0));
}

}
