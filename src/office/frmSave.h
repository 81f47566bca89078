#pragma once

#include "foundation/windows/Window.h"
#include "office/Filing.h"
#include "platform/widgets/ChoiceBox.h"

class QLineEdit;
class QRadioButton;

namespace vm::office {

/// The dialog in which the user names the account, and perhaps the contact, under which the host's item is filed,
/// and for a message whether it is kept as a file or as an activity. It closes once the item has been filed.
class frmSave : public Window {
public:
    explicit frmSave(const OfficeItem& item);

    /// True when the item was filed before the dialog closed.
    bool Filed() const { return m_filed; }

private:
    void SearchCustomer();
    void ChooseSaveOption(int index);
    void SaveItem();
    // These throw `FilingFailure`.
    void SaveOutlookItem(const Filing& filing) const;
    void SaveWordDocument(const Filing& filing) const;
    void SaveExcelWorkbook(const Filing& filing) const;

    const OfficeItem& m_item;
    QLineEdit* m_customer;
    ChoiceBox* m_contact;
    QLineEdit* m_description;
    QRadioButton* m_saveOption[2] = {};
    QRadioButton* m_attachOption[3] = {};
    bool m_filed = false;
};

}
