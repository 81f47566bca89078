#pragma once

#include "foundation/windows/Window.h"
#include "records/AccountSearch.h"

class QLineEdit;

namespace vm::records {

/// Finds the account behind a name, a number or an address, and opens it on the tab that fits.
class Search : public Window {
public:
    Search();

private:
    Item Box(SearchBy by, const QString& label, const QString& tag, const QString& pickTag = {});
    void ClearOtherBoxes(SearchBy by);
    void RunSearch();
    /// Whether the user may see the tables that a search by `by` reads; when not, he has been told.
    bool MaySearchBy(SearchBy by);
    bool OpenAccount(SearchBy by);
    /// Picks a value into the box; false when the user chose none.
    bool PickInto(SearchBy by);

    std::map<SearchBy, QLineEdit*> m_boxes;
    int m_pickButtons = 0;
};

}
