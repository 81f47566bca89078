#pragma once

#include "foundation/windows/Window.h"
#include "sales/Billing.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QRadioButton;

namespace vm::inline widgets {
class DateBox;
}

namespace vm::sales {

/// Where the user chooses what to bill, and for whom, and starts the billing run.
class BillingWindow : public Window {
public:
    BillingWindow();

private:
    void Run();
    /// The choices of the window; none, after telling the user, when they do not make a run.
    std::optional<BillingOptions> ChosenOptions() const;
    bool CheckBillingOptions() const;
    /// No period for all that is outstanding.
    bool GetBillingPeriod(BillingOptions& options) const;
    void PrintGeneratedInvoices(const std::vector<qint64>& invoices);

    std::array<QCheckBox*, BillingSourceCount> m_sources;
    QCheckBox* m_allOutstanding;
    DateBox* m_startDate;
    DateBox* m_endDate;
    QRadioButton* m_single;
    QRadioButton* m_multiple;
    QLineEdit* m_customerName;
    QCheckBox* m_printAll;
    QProgressBar* m_statusLine;
};

}
