/*
 * Turns customers' unbilled activities, requests, contracts and inventory items into invoices.
 * RunBilling makes a Run, which picks the customers and lists a gather function for each ticked
 * source, or for each project. WriteInvoice calls a gather inside a transaction, marks the rows
 * found with the new invoice number and stores the lines of those it could mark, so marks and
 * invoice stand or fall together. The gathers and StoreInvoice read the customer from
 * m_currentCustomer, which must be set first. A database error while writing is recorded for that
 * customer, and the run goes on.
 */
#include "sales/Billing.h"

#include "foundation/Tables.h"
#include "foundation/data/Counters.h"
#include "foundation/data/Databases.h"
#include "platform/database/Dialect.h"
#include "platform/system/Clock.h"
#include "platform/values/Dates.h"
#include "platform/values/Numbers.h"
#include "sales/Totals.h"

#include <set>

namespace vm::sales {
namespace {

constexpr int MaxDescription = 255;

/// A source row, the mark that bills it, and the lines that it gives.
struct Billable {
    // The first placeholder takes the invoice number and the rest take markKey in order. The
    // condition must repeat the test for an unbilled row, since WriteInvoice judges by the number
    // of rows changed whether the lines may be invoiced.
    QString markStatement;
    Parameters markKey;
    std::vector<DocumentLine> lines;
    /// The mark is a text field, which holds the number as digits.
    bool markIsText = false;
};

/// Stops an invoice that has nothing left to bill, so that its number is given back.
struct NothingToBill {};

QString Cut(const QString& text)
{
    // A text of 300 characters loses its last 45; a shorter one is unchanged.
    return text.left(MaxDescription);
}

/// Customer names are told apart as the files compare them: A to Z without regard to case.
QString Folded(const QString& name)
{
    QString folded = name;
    for (QChar& c : folded) {
        // Adding 32 turns A, 65, into a, 97. Letters outside A to Z, such as É, are left alone, so
        // names that differ in the case of such a letter stay two names.
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return folded;
}

// Holds the state of one billing run. It keeps references to the database and the options, so both
// must outlive it, and BillCustomers moves the outcome out, so a Run serves for one call.
class Run {
public:
    Run(Database& database, const BillingOptions& options) : m_db(database), m_options(options) {}

    BillingOutcome BillCustomers(const BillingProgress& progress)
    {
        const QStringList customers = CustomersToBill();
        qsizetype done = 0;
        for (const QString& customer : customers) {
            BillCustomer(customer);
            // Progress is reported after a customer is finished, starting with 1 of the total. An
            // answer of false stops before the next customer; invoices already written stay and
            // are in the outcome.
            if (progress && !progress(++done, customers.size()))
                break;
        }
        return std::move(m_outcome);
    }

private:
    // The enumerator's number is the index into both sources and captions, so those arrays must
    // follow the order of BillingSource.
    bool Ticked(BillingSource source) const { return m_options.sources[static_cast<int>(source)]; }
    const QString& Caption(BillingSource source) const { return m_options.captions[static_cast<int>(source)]; }

    /// " And field in the period", with its two parameters; an undated row is outside every period.
    QString InPeriod(const QString& field, Parameters& parameters) const
    {
        if (!m_options.period)
            return {};
        // The dates are appended, so the returned text must stand after the placeholders whose
        // values are already in the list. The end is the day after the last, exclusive: a period
        // to 31 March tests for less than 1 April and so includes 31 March at 18:00.
        parameters.emplace_back(Moment(m_options.period->first));
        parameters.emplace_back(Moment(m_options.period->last.addDays(1)));
        return " AND " + field + " >= ? AND " + field + " < ?";
    }

    /// The customers to bill, in name order: the one named, or those that have something unbilled.
    QStringList CustomersToBill()
    {
        // A named customer is not checked for unbilled rows here; if there are none, WriteInvoice
        // ends without an invoice. A name that is not found gives an empty list.
        if (!m_options.customerName.isEmpty()) {
            const auto row = m_db.Find(Customers::Table, {m_options.customerName});
            return row ? QStringList{(*row)[Customers::CustomerName].Text()} : QStringList{};
        }
        // One pass over each source finds who has anything to bill, so that a run over many accounts reads each
        // account only when it has.
        std::set<QString> candidates;
        // Record positions count from 1, so row[1] is the one column selected. The set joins a
        // customer found in several sources.
        const auto collect = [&](const QString& statement, const Parameters& parameters) {
            for (const Record& row : m_db.Select(statement, parameters))
                candidates.insert(row[1].Text());
        };
        Parameters parameters;
        // Projects and activities both come from the Activities table, so one scan serves for
        // either. It may find a customer whose activities belong to a source that is not ticked;
        // the gathers then return nothing and no invoice is made.
        if (Ticked(BillingSource::Projects) || Ticked(BillingSource::Activities)) {
            const QString period = InPeriod("[DateTime]", parameters);
            collect("SELECT DISTINCT [Customer Name] FROM Activities WHERE " + HasNoValue("InvoiceNo") +
                        " AND Billable = True" + period,
                    parameters);
        }
        if (Ticked(BillingSource::Requests)) {
            // InPeriod appends, so the list is emptied before each further scan. Otherwise the two
            // dates of the previous scan would still be there, giving four values for two
            // placeholders.
            parameters.clear();
            const QString period = InPeriod("Requested", parameters);
            collect("SELECT DISTINCT [Customer Name] FROM [Completed Requests] WHERE TotalCharge > 0 AND " +
                        HasNoValueOrZero("OrderNo") + period,
                    parameters);
        }
        if (Ticked(BillingSource::Contracts)) {
            parameters.clear();
            const QString period = InPeriod("StartDate", parameters);
            collect("SELECT DISTINCT [Customer Name] FROM [Service Contracts] WHERE " + HasNoValueOrZero("OrderNo") +
                        period,
                    parameters);
        }
        if (Ticked(BillingSource::Inventory)) {
            parameters.clear();
            const QString period = InPeriod("Delivered", parameters);
            collect("SELECT DISTINCT [Customer Name] FROM [Customer Inventory] WHERE " + HasNoValue("OrderNo") + period,
                    parameters);
        }

        // Joins spellings that differ in case: ACME and Acme both fold to acme, and once one is
        // entered the other is skipped. The map's order by folded name is also the order in which
        // customers are billed.
        std::map<QString, QString> byFoldedName;
        for (const QString& name : candidates) {
            if (name.isEmpty() || byFoldedName.contains(Folded(name)))
                continue;
            // The spelling kept is the one in the customer's own record. A name without such a
            // record is not billed.
            if (const auto row = m_db.Find(Customers::Table, {name}))
                byFoldedName.emplace(Folded(name), (*row)[Customers::CustomerName].Text());
        }
        QStringList names;
        for (const auto& entry : byFoldedName)
            names << entry.second;
        return names;
    }

    void BillCustomer(const QString& customer)
    {
        // Must come before the gathers are listed, since ProjectsOfCustomer already reads it.
        m_currentCustomer = customer;
        // Each group becomes one invoice; it is gathered inside the invoice's own write, so that what it bills is
        // what is stored at that moment.
        using Gather = std::function<std::vector<Billable>()>;
        // The order of the entries is the order of the lines when everything goes on one invoice.
        std::vector<Gather> sources;
        // A project is a gather of its own. Two projects and the requests thus make up to three
        // invoices with multipleInvoices set, and at most one without.
        if (Ticked(BillingSource::Projects)) {
            for (const QString& project : ProjectsOfCustomer())
                sources.emplace_back([this, project] { return BillProjects(project); });
        }
        if (Ticked(BillingSource::Requests))
            sources.emplace_back([this] { return BillServiceRequests(); });
        if (Ticked(BillingSource::Activities))
            sources.emplace_back([this] { return BillUnlinkedActivities(); });
        if (Ticked(BillingSource::Contracts))
            sources.emplace_back([this] { return BillServiceContracts(); });
        if (Ticked(BillingSource::Inventory))
            sources.emplace_back([this] { return BillCustomerInventory(); });

        if (m_options.multipleInvoices) {
            for (const Gather& gather : sources)
                WriteInvoice(gather);
        } else {
            // The sources are read one after another within the one transaction, so an error in
            // any of them leaves the customer without this invoice and is recorded once.
            WriteInvoice([&] {
                std::vector<Billable> all;
                for (const Gather& gather : sources)
                    std::ranges::move(gather(), std::back_inserter(all));
                return all;
            });
        }
    }

    void WriteInvoice(const std::function<std::vector<Billable>()>& gather)
    {
        // Declared outside the transaction because it is reported after the commit. If the write
        // is repeated after a repair, the gather runs afresh and the number is taken again,
        // replacing this one.
        qint64 number = 0;
        try {
            // An invoice whose write meets damage is written again once the file is repaired.
            const bool written = RepairingDamage([&] {
                m_db.Transact([&] {
                    std::vector<Billable> billables = gather();
                    // The test comes before TakeNumber, so a customer with nothing to bill does
                    // not touch the counter.
                    if (billables.empty())
                        throw NothingToBill{};
                    number = TakeNumber(m_db, SalesOrders::Table);
                    std::vector<DocumentLine> lines;
                    for (Billable& billable : billables) {
                        // The number goes first because SET stands before WHERE in the mark
                        // statements. It is passed as digits where the field is text.
                        Parameters parameters{billable.markIsText ? Value(QString::number(number)) : Value(number)};
                        parameters.insert(parameters.end(), billable.markKey.begin(), billable.markKey.end());
                        // A row that another run has billed since it was read is not billed again.
                        if (m_db.Execute(billable.markStatement, parameters) == 1)
                            std::ranges::move(billable.lines, std::back_inserter(lines));
                    }
                    // Reached when rows were found but none could be marked. Throwing here leaves
                    // the transaction, where a plain return would let it finish with a number
                    // taken and no invoice.
                    if (lines.empty())
                        throw NothingToBill{};
                    StoreInvoice(number, lines);
                });
            });
            // The number is added once the transaction is through, so the outcome does not list an
            // invoice that was rolled back.
            if (written)
                m_outcome.invoices.push_back(number);
        } catch (const NothingToBill&) {
        } catch (const DatabaseError& error) {
            // The error ends here, so the customer's next invoice and the next customers still get
            // their turn.
            m_outcome.failures.push_back({m_currentCustomer, error.Description()});
        }
    }

    void StoreInvoice(qint64 number, std::span<const DocumentLine> lines)
    {
        // The totals come from the lines whose rows were marked, not from everything gathered, so
        // the header agrees with the detail rows stored below.
        const Totals totals = RequireTotalsHeld(TotalLines(lines, Money(), {}, TotalOrder::SumFirst));
        // A customer whose record is not found still gets the invoice, with the account number
        // left without a value.
        const auto customer = m_db.Find(Customers::Table, {m_currentCustomer}, Reach::AllRows);
        m_db.Insert(SalesOrders::Table,
                    {{SalesOrders::OrderNo, number},
                     {SalesOrders::OrderDate, Now()},
                     {SalesOrders::AccountNo, customer ? (*customer)[Customers::AccountNo] : Value()},
                     {SalesOrders::CustomerName, m_currentCustomer},
                     {SalesOrders::SalesRep, m_options.userId},
                     {SalesOrders::ItemTotal, totals.itemTotal},
                     {SalesOrders::FreightTotal, Money()},
                     {SalesOrders::SalesTax, totals.salesTax},
                     {SalesOrders::TotalValue, totals.total}});
        int lineNo = 0;
        for (const DocumentLine& line : lines) {
            // Lines are numbered from 1 in the order in which they were gathered.
            m_db.Insert(SalesOrdersDetail::Table, {{SalesOrdersDetail::OrderNo, number},
                                                   {SalesOrdersDetail::LineNo, ++lineNo},
                                                   {SalesOrdersDetail::ProductCode, line.productCode},
                                                   {SalesOrdersDetail::Description, line.description},
                                                   {SalesOrdersDetail::Quantity, line.quantity},
                                                   {SalesOrdersDetail::UnitPrice, line.unitPrice},
                                                   {SalesOrdersDetail::DiscountRate, line.discountRate},
                                                   {SalesOrdersDetail::TaxRate, line.taxRate},
                                                   {SalesOrdersDetail::LineValue, line.lineValue}});
        }
    }

    /// The user's charge per hour as the invoice shows it; 0 for an unknown user.
    double ChargeRate(const QString& userId)
    {
        // A user is looked up once per run and the rate kept, including the 0 of an unknown user.
        // A rate changed during the run does not reach activities of a user already looked up.
        auto known = m_chargeRates.find(userId);
        if (known == m_chargeRates.end()) {
            const auto user = m_db.Find(SystemUsers::Table, {userId}, Reach::AllRows);
            // Rounded before it is multiplied, so the line value agrees with the price printed: a
            // stored rate of 12.3456 is charged as 12.35.
            const double rate = user ? RoundTo((*user)[SystemUsers::ChargeRate].Number(), 2) : 0;
            known = m_chargeRates.emplace(userId, rate).first;
        }
        return known->second;
    }

    /// An activity's line, and the mark that bills it.
    Billable ActivityBillable(const Record& activity, const QString& productCode)
    {
        DocumentLine line;
        line.productCode = productCode;
        const auto when = activity[Activities::DateTime].When();
        // An activity without a date gives a description that starts with the hyphen, such as
        // "-Site visit".
        line.description =
            Cut((when ? ShortDate(when->Date()) : QString()) + '-' + activity[Activities::Description].Text());
        line.quantity = BilledHours(activity[Activities::Duration].Number());
        line.unitPrice = ChargeRate(activity[Activities::SalesRepId].Text());
        // Worked out from the line itself, so quantity and unit price must be set before this
        // call.
        line.lineValue = LineValueOf(line);
        return {"UPDATE Activities SET InvoiceNo = ? WHERE [Customer Name] = ? AND [DateTime] = ? AND " +
                    HasNoValue("InvoiceNo"),
                {activity[Activities::CustomerName], activity[Activities::DateTime]},
                {line}};
    }

    QStringList ProjectsOfCustomer()
    {
        QStringList names;
        for (const Record& project : m_db.SelectAll("SELECT Name FROM Projects WHERE [Customer Name] = ? "
                                                    "ORDER BY ScheduledStart, ActualStart",
                                                    {m_currentCustomer}))
            names << project[1].Text();
        return names;
    }

    std::vector<Billable> BillProjects(const QString& project)
    {
        // The values follow the placeholders: customer, project, then the two dates that InPeriod
        // adds. The period is built before the query so that the dates are in the list when it is
        // passed.
        Parameters parameters{m_currentCustomer, project};
        const QString period = InPeriod("[DateTime]", parameters);
        std::vector<Billable> billables;
        // With the caption Project and a project named Roof, the lines carry the code
        // Project:Roof.
        const QString productCode = Caption(BillingSource::Projects) + ':' + project;
        for (const Record& activity :
             m_db.SelectAll("SELECT * FROM Activities WHERE [Customer Name] = ? AND SourceDocType = 'project' AND "
                            "SourceDocId = ? AND Billable = True AND " +
                                HasNoValue("InvoiceNo") + period + " ORDER BY [DateTime]",
                            parameters))
            billables.push_back(ActivityBillable(activity, productCode));
        return billables;
    }

    std::vector<Billable> BillUnlinkedActivities()
    {
        Parameters parameters{m_currentCustomer};
        const QString period = InPeriod("[DateTime]", parameters);
        std::vector<Billable> billables;
        // Takes activities that name no source document. Those linked to a project are left to
        // BillProjects, and those linked to another kind of document are not billed by either.
        for (const Record& activity : m_db.SelectAll("SELECT * FROM Activities WHERE [Customer Name] = ? AND " +
                                                         HasNoValueOrZero("SourceDocId") + " AND Billable = True AND " +
                                                         HasNoValue("InvoiceNo") + period + " ORDER BY [DateTime]",
                                                     parameters)) {
            // A service product code in the options replaces the activity's own type on these
            // lines.
            const QString code = m_options.serviceProductCode.isEmpty() ? activity[Activities::ActivityType].Text()
                                                                        : m_options.serviceProductCode;
            billables.push_back(ActivityBillable(activity, code));
        }
        return billables;
    }

    std::vector<Billable> BillServiceRequests()
    {
        Parameters parameters{m_currentCustomer};
        const QString period = InPeriod("Requested", parameters);
        std::vector<Billable> billables;
        for (const Record& request :
             m_db.SelectAll("SELECT RequestNo FROM [Completed Requests] WHERE [Customer Name] = ? AND TotalCharge > 0 "
                            "AND " +
                                HasNoValueOrZero("OrderNo") + period + " ORDER BY RequestNo",
                            parameters)) {
            const qint64 requestNo = request[1].Integer();
            // The number is the key for the mark and for both detail queries, so a request
            // numbered 0 is passed over.
            if (requestNo == 0)
                continue;
            // One mark covers the whole request: its work and material lines are all invoiced
            // together, or none of them if the mark fails.
            Billable billable{"UPDATE [Completed Requests] SET OrderNo = ? WHERE RequestNo = ? AND " +
                                  HasNoValueOrZero("OrderNo"),
                              {requestNo},
                              {}};
            const QString productCode = Caption(BillingSource::Requests) + ':' + QString::number(requestNo);
            for (const Record& work : m_db.SelectAll("SELECT * FROM [Request Activities] WHERE RequestNo = ? AND "
                                                     "Billable = True ORDER BY [Date/Time]",
                                                     {requestNo})) {
                DocumentLine line;
                line.productCode = productCode;
                const auto when = work[RequestActivities::DateTime].When();
                line.description =
                    Cut((when ? GeneralDate(*when) : QString()) + " : " + work[RequestActivities::Description].Text());
                // Quantity and price come from the work row itself, not through BilledHours and
                // ChargeRate as for activities.
                line.quantity = work[RequestActivities::Duration].Number();
                line.unitPrice = work[RequestActivities::ChargeRate].Number();
                line.lineValue = LineValueOf(line);
                billable.lines.push_back(line);
            }
            for (const Record& material :
                 m_db.SelectAll("SELECT * FROM [Request Materials] WHERE RequestNo = ? ORDER BY LineNo", {requestNo})) {
                // Materials already have a line value, discount and tax rate, which are copied and
                // not worked out again.
                billable.lines.push_back({.productCode = material[RequestMaterials::ProductCode].Text(),
                                          .description = material[RequestMaterials::Description].Text(),
                                          .quantity = material[RequestMaterials::Quantity].Number(),
                                          .unitPrice = material[RequestMaterials::UnitPrice].Number(),
                                          .discountRate = material[RequestMaterials::DiscountRate].Number(),
                                          .taxRate = material[RequestMaterials::TaxRate].Number(),
                                          .lineValue = material[RequestMaterials::LineValue].Number()});
            }
            // A request that gives no line is left for a later run.
            if (!billable.lines.empty())
                billables.push_back(std::move(billable));
        }
        return billables;
    }

    std::vector<Billable> BillServiceContracts()
    {
        Parameters parameters{m_currentCustomer};
        const QString period = InPeriod("StartDate", parameters);
        std::vector<Billable> billables;
        for (const Record& contract :
             m_db.SelectAll("SELECT * FROM [Service Contracts] WHERE [Customer Name] = ? AND " +
                                HasNoValueOrZero("OrderNo") + period + " ORDER BY ContractId",
                            parameters)) {
            // A date that is not set becomes empty text, so the description keeps its wording with
            // a gap in it.
            const auto date = [&](int position) {
                const auto when = contract[position].When();
                return when ? ShortDate(when->Date()) : QString();
            };
            const double cost = contract[ServiceContracts::ContractCost].Number();
            // The comments stand last in the description, so they are the first to be lost when
            // Cut shortens it. With a quantity of 1, unit price and line value are both the
            // contract's cost.
            DocumentLine line{
                .productCode = Caption(BillingSource::Contracts) + ':' + contract[ServiceContracts::ContractId].Text(),
                .description = Cut(contract[ServiceContracts::ContractType].Text() + "; From: " +
                                   date(ServiceContracts::StartDate) + " to: " + date(ServiceContracts::ExpiryDate) +
                                   "; Comments: " + contract[ServiceContracts::Comments].Text()),
                .quantity = 1,
                .unitPrice = cost,
                .lineValue = cost};
            billables.push_back(
                {"UPDATE [Service Contracts] SET OrderNo = ? WHERE ContractId = ? AND " + HasNoValueOrZero("OrderNo"),
                 {contract[ServiceContracts::ContractId]},
                 {line}});
        }
        return billables;
    }

    std::vector<Billable> BillCustomerInventory()
    {
        Parameters parameters{m_currentCustomer};
        const QString period = InPeriod("Delivered", parameters);
        std::vector<Billable> billables;
        for (const Record& item : m_db.SelectAll("SELECT * FROM [Customer Inventory] WHERE [Customer Name] = ? AND " +
                                                     HasNoValue("OrderNo") + period + " ORDER BY ItemId",
                                                 parameters)) {
            const double cost = item[CustomerInventory::PurchaseCost].Number();
            DocumentLine line{.productCode = item[CustomerInventory::ProductCode].Text(),
                              .description = item[CustomerInventory::Description].Text(),
                              .quantity = 1,
                              .unitPrice = cost,
                              .lineValue = cost};
            // The closing true sets markIsText, as OrderNo is a text field in this table: invoice
            // 1042 is stored as the digits "1042".
            billables.push_back(
                {"UPDATE [Customer Inventory] SET OrderNo = ? WHERE ItemId = ? AND " + HasNoValue("OrderNo"),
                 {item[CustomerInventory::ItemId]},
                 {line},
                 true});
        }
        return billables;
    }

    Database& m_db;
    const BillingOptions& m_options;
    QString m_currentCustomer;
    std::map<QString, double> m_chargeRates;
    BillingOutcome m_outcome;
};

}

double BilledHours(double minutes)
{
    // Three decimals keep a minute visible: 90 minutes are 1.5 hours, 50 are 0.833 and 1 is 0.017.
    return RoundTo(minutes / 60, 3);
}

BillingOutcome RunBilling(Database& database, const BillingOptions& options, const BillingProgress& progress)
{
    // The temporary Run lives until the call has returned, and the outcome is moved out of it by
    // then.
    return Run(database, options).BillCustomers(progress);
}

}
