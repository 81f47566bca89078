#pragma once

#include "foundation/windows/RecordWindow.h"

class QListWidget;
class QTabWidget;

namespace vm::inline windows {
class RelatedList;
}

namespace vm::accounts {

/// A sales account: its addresses, codes and notes, and tab by tab the rows of every table that names it.
class Customer : public RecordWindow {
public:
    Customer();

    /// "Address", or the table of a list tab.
    void SetCurrentTab(const QString& key) override;
    /// The table of the list that is shown; empty on the Address, Notes and Custom Fields tabs.
    const QString& SelectedTable() const { return m_selectedTable; }

protected:
    void Activated() override;
    void Saved(EditMode) override;
    void Closing() override;

private:
    struct Page;

    Item Header();
    QWidget* AddressPanel();
    QWidget* NotesPanel();
    void AddPages(const std::vector<Page>& pages);
    void FillTabList();
    void TabChanged(int index);
    void RefreshList();
    /// Shows the first, last and next dates as they are now stored, when the Notes tab is the current one.
    void ShowContactDates();
    void PickAccount();
    void CopyAddress(bool toDelivery);
    void PrintAccount();
    void SendLetter();
    bool AccountSaved() const;

    QTabWidget* m_tabs;
    QListWidget* m_tabList;
    RelatedList* m_list;
    QString m_selectedTable;
};

}
