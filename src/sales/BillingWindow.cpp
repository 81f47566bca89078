/*
 * Collects the choices for a billing run, starts it and reports what came of it. Run asks
 * ChosenOptions for a checked set of choices, hands it to RunBilling with a callback that moves
 * the progress bar, then prints if asked and shows the failures and the count. One index stands
 * for the same source in SourceBoxes, m_sources and the arrays of BillingOptions, so their orders
 * must agree.
 */
#include "sales/BillingWindow.h"

#include "foundation/data/Databases.h"
#include "foundation/data/Global.h"
#include "foundation/windows/DocumentPrinting.h"
#include "platform/system/Clock.h"
#include "platform/system/Settings.h"
#include "platform/values/Dates.h"
#include "platform/widgets/DateBox.h"
#include "platform/widgets/Look.h"
#include "records/TableLookup.h"
#include "sales/MessageNumbers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

namespace vm::sales {
namespace {

struct SourceBox {
    const char* tag;
    const char* caption;
};

// Kept in the order of BillingSource, because the position of a box here becomes the index in
// BillingOptions::sources. A row moved here alone would bill a different source from the one
// ticked.
constexpr SourceBox SourceBoxes[BillingSourceCount] = {{"Projects", "Projects"},
                                                       {"Requests", "Service Requests"},
                                                       {"Activities", "Non-project Activities"},
                                                       {"Contracts", "Service Contracts"},
                                                       {"Inventory", "Customer Inventory"}};

}

BillingWindow::BillingWindow()
    : Window({.name = "Billing", .caption = "Customer Billing", .icon = "wallet-open", .size = Twips{6600, 5400}}),
      m_allOutstanding(Named(new QCheckBox("Bill All Outstanding"), "AllOutstanding", "AllOutstanding")),
      m_startDate(Named(new DateBox(DateBox::Holds::Day), "StartDate", "From")),
      m_endDate(Named(new DateBox(DateBox::Holds::Day), "EndDate", "To")),
      m_single(Named(new QRadioButton("Single Invoice"), "BillingType_0", "singleinvoice")),
      m_multiple(Named(new QRadioButton("Multiple Invoices"), "BillingType_1", "multipleinvoices")),
      m_customerName(Named(new QLineEdit, "CustomerName", "CustomerName")),
      m_printAll(Named(new QCheckBox("Print All Generated Invoices"), "PrintAll", "PrintAll")),
      m_statusLine(Named(new QProgressBar, "StatusLine"))
{
    std::vector<Item> sources;
    for (int index = 0; index < BillingSourceCount; ++index) {
        m_sources[index] = Named(new QCheckBox(SourceBoxes[index].caption), QString("BillingOption_%1").arg(index),
                                 SourceBoxes[index].tag);
        sources.emplace_back(m_sources[index]);
    }
    m_startDate->SetRange(FirstUsualDay, LastUsualDay);
    // Both days start as today, so a run with the dates left alone covers that one day.
    m_startDate->SetText(ShortDate(Today()));
    m_endDate->SetText(ShortDate(Today()));
    m_single->setChecked(true);
    // The group makes the two buttons exclusive wherever the layout puts them, so m_multiple alone
    // tells the billing type.
    auto* grouping = new QButtonGroup(this);
    grouping->addButton(m_single);
    grouping->addButton(m_multiple);
    // Percent, as the callback in Run computes it.
    m_statusLine->setRange(0, 100);
    m_statusLine->setValue(0);

    QToolButton* search =
        SmallCommand({.name = "Searchf", .tag = "Search", .caption = "Choose a customer", .icon = "edit-find"}, [this] {
            if (const auto name = records::PickValue({.table = Customers::Table, .startText = m_customerName->text()}))
                m_customerName->setText(*name);
        });
    // clang-format off
    Lay(Column{
        Row{Group{"Billing Options", "Options", Column{Form(sources)}, "Frame2"},
            Column{Group{"Billing Period", "Period", Form{m_allOutstanding,
                                                          Labelled("From", m_startDate, "From"),
                                                          Labelled("to", m_endDate, "To")}, "Frame3"},
                   Group{"Billing Type", "BillingType", Form{m_single, m_multiple}, "Frame1"}}},
        Form{Labelled("Single Customer:", Row{Grow(m_customerName), search}, "CustomerName"), m_printAll},
        m_statusLine,
        Commands{Stretch(),
                 Command({.name = "ListCommand_1", .tag = "Run", .caption = "&Run", .icon = "system-run",
                          .isDefault = true}, [this] { Run(); }),
                 CloseCommand("ListCommand_0")}});
    // clang-format on
    On(m_allOutstanding, &QCheckBox::toggled, [this] {
        // GetBillingPeriod does not read the dates while this box is checked, so they are disabled
        // to match.
        m_startDate->setEnabled(!m_allOutstanding->isChecked());
        m_endDate->setEnabled(!m_allOutstanding->isChecked());
    });
}

bool BillingWindow::CheckBillingOptions() const
{
    const bool chosen = std::ranges::any_of(m_sources, &QCheckBox::isChecked);
    if (!chosen)
        ShowMessage(Msg::NoBillingSource);
    return chosen;
}

bool BillingWindow::GetBillingPeriod(BillingOptions& options) const
{
    // The period stays absent when everything outstanding is to be billed, whatever the date boxes
    // hold.
    options.period.reset();
    if (m_allOutstanding->isChecked())
        return true;
    const auto first = ParseMoment(m_startDate->Text());
    const auto last = ParseMoment(m_endDate->Text());
    if (!first || !last) {
        // One date is named at a time: with both unreadable it is the start date.
        ShowMessage(Msg::InvalidDate, first ? m_endDate->Text() : m_startDate->Text());
        return false;
    }
    options.period = BillingPeriod{first->Date(), last->Date()};
    return true;
}

std::optional<BillingOptions> BillingWindow::ChosenOptions() const
{
    BillingOptions options;
    for (int index = 0; index < BillingSourceCount; ++index) {
        options.sources[index] = m_sources[index]->isChecked();
        // An ampersand in a button's text marks its shortcut key and does not belong on an invoice
        // line. The text is a copy, so the box keeps its own.
        options.captions[index] = m_sources[index]->text().remove(u'&');
    }
    // The sources are checked first, and a failure there skips the dates, so the user gets one
    // message and not two.
    if (!CheckBillingOptions() || !GetBillingPeriod(options))
        return {};
    options.multipleInvoices = m_multiple->isChecked();
    // A name of blanks alone becomes empty and so bills every customer.
    options.customerName = m_customerName->text().trimmed();
    options.serviceProductCode = GetSetting("Options", "Service Product Code");
    options.userId = Global.CurrentUserId;
    return options;
}

void BillingWindow::Run()
{
    const auto options = ChosenOptions();
    if (!options)
        return;
    BillingOutcome outcome;
    const bool ran = Attempt(Msg::CannotOpenRecords, [&] {
        outcome = RunBilling(DataDb(), *options, [this](qsizetype done, qsizetype total) {
            // After 3 of 8 customers this gives 37. The lower bound of 1 keeps a total of 0 from
            // dividing by zero.
            m_statusLine->setValue(static_cast<int>(done * 100 / std::max<qsizetype>(total, 1)));
            // Lets the bar repaint during the run while clicks and keys are held back, so that Run
            // cannot be started again from inside itself.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return true;
        });
    });
    if (!ran)
        return;
    // With no customers to bill there is no progress call, so the bar is filled here.
    m_statusLine->setValue(100);
    if (m_printAll->isChecked())
        PrintGeneratedInvoices(outcome.invoices);
    if (!outcome.failures.empty()) {
        QStringList lines;
        for (const BillingFailure& failure : outcome.failures)
            lines << failure.customerName + ": " + failure.text;
        ShowMessage(Msg::InvoicesNotRaised, "\n\n" + lines.join('\n'));
    }
    ShowMessage(Msg::BillingFinished, QString("\n\n%1 invoices raised.").arg(outcome.invoices.size()));
    accept();
}

void BillingWindow::PrintGeneratedInvoices(const std::vector<qint64>& invoices)
{
    QStringList numbers;
    for (const qint64 number : invoices)
        numbers << QString::number(number);
    std::vector<PrintFailure> failures;
    {
        // The block ends before the message below, so the busy pointer is gone by the time the
        // user has to answer.
        const BusyPointer busy;
        failures = SendDocumentsToPrinter({"Invoice.rpt", "Sales Orders Detail.OrderNo"}, numbers);
    }
    if (failures.empty())
        return;
    // Invoices that failed alike are named together, with the reason once.
    QStringList reasons;
    // Runs parallel to reasons: the entry at an index holds the invoice numbers that failed for
    // the reason at that index.
    std::vector<QStringList> numbersOf;
    for (const PrintFailure& failure : failures) {
        if (!reasons.contains(failure.reason)) {
            reasons << failure.reason;
            numbersOf.emplace_back();
        }
        // If 101 and 103 fail for one reason and 102 for another, the first paragraph lists 101
        // and 103 and the second 102.
        numbersOf[reasons.indexOf(failure.reason)] << failure.key;
    }
    QStringList paragraphs;
    for (qsizetype index = 0; index < reasons.size(); ++index)
        paragraphs << numbersOf[index].join(", ") + "\n" + reasons[index];
    ShowMessage(Msg::InvoicesNotPrinted, "\n\n" + paragraphs.join("\n\n"));
}

}
