/*
 * Lets the user name the account for an item and files it through the functions of Filing.h. The
 * constructor lays out the boxes and, for a message, two sets of option buttons; ChooseSaveOption
 * keeps the second set in step with the first. SaveItem gathers the boxes into a Filing, passes it
 * to the method for the item's mode and accepts the dialog only on success. After a reported
 * failure the window stays open with its entries, so the user can try again.
 */
#include "office/frmSave.h"

#include "foundation/data/Lookups.h"
#include "foundation/windows/ContactOfAccount.h"
#include "office/Filing.h"
#include "records/TableLookup.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace vm::office {
namespace {

// The index ends the object name, as in SaveOption_1, and is also the button's place in its array,
// by which the methods below pick it.
QRadioButton* Option(const QString& name, int index, const QString& caption, const QString& toolTip)
{
    auto* option = Named(new QRadioButton(caption), QString("%1_%2").arg(name).arg(index));
    option->setToolTip(toolTip);
    return option;
}

}

// The item is kept by reference and must outlive the dialog. The callback of m_contact reads
// m_customer, which is declared earlier and so is set first. A message gets 3500 twips more height
// for its two frames.
frmSave::frmSave(const OfficeItem& item)
    : Window({.name = "frmSave",
              .caption = "Save Office Item in Velmora",
              .icon = "document-save",
              .fixedTexts = true,
              .size = Twips{7300, item.Mode() == SaveMode::Message ? 5400 : 1900}}),
      m_item(item), m_customer(Named(new QLineEdit, "CustomerName")),
      m_contact(Named(new ChoiceBox([this] { return ContactsOf(m_customer->text()); }), "ContactName")),
      m_description(Named(new QLineEdit, "Description"))
{
    m_customer->setToolTip("Use the search button to locate the customer for this message");
    m_customer->setMinimumWidth(32 * fontMetrics().averageCharWidth());
    m_contact->setToolTip("Select the contact name for this message (nb. not used if you save in Outlook format)");
    // The limit also binds text set by code: a caption of 300 characters, set at the end, is cut
    // to 255.
    m_description->setMaxLength(255);
    // A contact of the former account would file the item under somebody else's.
    KeepContactOfAccount(*this, *m_customer, *m_contact);

    QToolButton* search = SmallCommand({"Searchf", "Search", "Search", "edit-find"}, [this] { SearchCustomer(); });
    search->setToolTip("Click this button to search for an existing customer");
    QPushButton* save =
        Command({.name = "bSave", .tag = "Save", .caption = "&Save", .icon = "document-save", .isDefault = true},
                [this] { SaveItem(); });
    save->setToolTip("Click this button to save the message details to the Velmora database");
    QPushButton* cancel = CloseCommand("Cancelf", "Cancel", "Cancel");
    cancel->setToolTip("Click this button to exit without saving to Velmora");

    QLabel* labels[] = {Named(FormLabel("Customer Name"), "FieldLabel_0"),
                        Named(FormLabel("Contact Name"), "FieldLabel_1"),
                        Named(FormLabel("Item Description"), "FieldLabel_2")};
    const Item fields = Form{Labelled(labels[0], Row{Grow(m_customer), search}), Labelled(labels[1], m_contact),
                             Labelled(labels[2], m_description)};

    // Files have no options, so their button pointers stay null and only the message path may use
    // them.
    if (item.Mode() != SaveMode::Message) {
        Lay(Column{fields, Commands{save, cancel}});
    } else {
        m_saveOption[0] = Option("SaveOption", 0, "Attachment (in *.msg format)",
                                 "Check this option if you want the message saved in Outlook message format");
        m_saveOption[1] = Option("SaveOption", 1, "Activity",
                                 "Check this option if you want the message saved as text in the Velmora customer "
                                 "activity table");
        m_attachOption[0] = Option("AttachOption", 0, "Individual Attachments",
                                   "Check this option to save the attachments as individual files");
        m_attachOption[1] = Option("AttachOption", 1, "Part of the Saved Item",
                                   "Check this option to include the attachments as part of the saved message");
        m_attachOption[2] =
            Option("AttachOption", 2, "Dont Save Attachments", "Check this option if you dont want attachments saved");
        // The frames stand under the boxes, in line with them.
        Lay(Column{fields,
                   Form{Labelled("", Group{"Save Item As", "", Column{m_saveOption[0], m_saveOption[1]}, "Frame1"}),
                        Labelled("", Group{"Save Attachments As", "",
                                           Column{m_attachOption[0], m_attachOption[1], m_attachOption[2]}, "Frame2"})},
                   Commands{save, cancel}});
        // clicked comes from the user's action and not from setChecked, so the starting state
        // below needs its own call to ChooseSaveOption.
        for (int index : {0, 1})
            On(m_saveOption[index], &QRadioButton::clicked, [this, index] { ChooseSaveOption(index); });
        m_saveOption[0]->setChecked(true);
        ChooseSaveOption(0);
    }
    m_description->setText(item.Caption());
}

void frmSave::SearchCustomer()
{
    const auto chosen = records::PickValue(
        {.table = Customers::Table, .position = 1, .startText = m_customer->text(), .standalone = true});
    // A search that is given up or yields an empty name leaves the typed customer as it was.
    if (chosen && !chosen->isEmpty())
        m_customer->setText(*chosen);
}

// Separate or omitted attachments are offered only for an activity; a message kept as a file holds
// them itself. Each call replaces the earlier choice: index 1 enables options 0 and 2 and checks
// 2, while index 0 enables option 1 alone and checks it.
void frmSave::ChooseSaveOption(int index)
{
    const bool activity = index == 1;
    m_attachOption[0]->setEnabled(activity);
    m_attachOption[1]->setEnabled(!activity);
    m_attachOption[2]->setEnabled(activity);
    m_attachOption[activity ? 2 : 1]->setChecked(true);
}

void frmSave::SaveItem()
{
    if (m_customer->text().isEmpty()) {
        Prompts().Show({.title = "Save Outlook Item",
                        .text = "Unable to save.  You must first specify a customer name.",
                        .style = BoxStyle::Exclamation});
        return;
    }
    const Filing filing{m_customer->text(), m_contact->currentText(), m_description->text()};
    try {
        switch (m_item.Mode()) {
        case SaveMode::Message:
            SaveOutlookItem(filing);
            break;
        case SaveMode::Document:
            SaveWordDocument(filing);
            break;
        case SaveMode::Workbook:
            SaveExcelWorkbook(filing);
            break;
        }
    } catch (const FilingFailure& failure) {
        // The handler for FilingFailure must precede the one for its base, std::runtime_error,
        // which would otherwise show a box even to a user who has already been told.
        if (!failure.Box().text.isEmpty())
            Prompts().Show(failure.Box());
        return;
    } catch (const std::runtime_error& error) {
        Prompts().Show({.title = "Save Office Item", .text = QString::fromUtf8(error.what())});
        return;
    }
    // Set before accept(), so that Filed() is true once the dialog has closed; each return above
    // leaves it false.
    m_filed = true;
    accept();
}

// For an activity, only attachment option 0 passes true; the preset option 2 passes false. For a
// file the second set is not consulted, since the whole message is stored.
void frmSave::SaveOutlookItem(const Filing& filing) const
{
    if (m_saveOption[1]->isChecked())
        FileAsActivity(m_item, filing, m_attachOption[0]->isChecked());
    else
        FileAsAttachment(m_item, filing);
}

// Documents, like workbooks below, are filed only as files: their Body() and Attachments() are
// empty, so an activity would hold none of their content.
void frmSave::SaveWordDocument(const Filing& filing) const
{
    FileAsAttachment(m_item, filing);
}

void frmSave::SaveExcelWorkbook(const Filing& filing) const
{
    FileAsAttachment(m_item, filing);
}

}
