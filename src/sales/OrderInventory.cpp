/*
 * Turns the flagged products on an order's lines into customer inventory rows, one for each unit,
 * and counts, selects and deletes those rows again. A row is tied to its order by SourceDocType
 * 'order' and SourceDocId, the order number as text: creation writes that pair and the count, the
 * list and the delete filter on it, so a change to one must be made in all four. Creation does not
 * ask whether the order has items already. A caller that wants them made afresh deletes the old
 * ones first, or their ids come back as clashes.
 */
#include "sales/OrderInventory.h"

#include "foundation/Tables.h"
#include "platform/database/Dialect.h"

#include <cmath>

namespace vm::sales {
namespace {

// Longer ids lose their end. The '_' and '/' take two of these characters, which leaves 18 for the
// order number and the count.
constexpr int ItemIdSize = 20;

// An empty code, an unknown product and a product without the flag all answer none, so callers
// need one test.
std::optional<Record> FlaggedProduct(const Database& database, const QString& code)
{
    auto product = code.isEmpty() ? std::nullopt : database.Find(Products::Table, {code}, Reach::AllRows);
    if (product && (*product)[Products::CustomerInventory].Bool())
        return product;
    return {};
}

}

bool OrderHasInventoryProducts(const Database& database, std::span<const DocumentLine> lines)
{
    // Quantities are not looked at: a flagged product with quantity 0 counts here, though no item
    // would be made for it.
    return std::ranges::any_of(
        lines, [&](const DocumentLine& line) { return FlaggedProduct(database, line.productCode).has_value(); });
}

qint64 CountOrderItems(const Database& database, qint64 orderNo)
{
    return database
        .SelectValue("SELECT COUNT(*) FROM [Customer Inventory] WHERE SourceDocType = 'order' AND SourceDocId = ?",
                     {QString::number(orderNo)}, Reach::AllRows)
        .Integer();
}

QString OrderItemsSelect(qint64 orderNo)
{
    // The number is written into the text as a literal because the caller gets a bare statement,
    // with no parameters beside it.
    return "SELECT * FROM [Customer Inventory] WHERE SourceDocType = 'order' AND SourceDocId = " +
           Literal(QString::number(orderNo)) + " ORDER BY ItemId";
}

QStringList CreateInventoryFromOrder(Database& database, qint64 orderNo, const QString& customer,
                                     std::span<const DocumentLine> lines, QDate today)
{
    QStringList clashes;
    const QString number = QString::number(orderNo);
    // Runs on across the lines: for order 15, lines of 2 and 3 units give _15/1 to _15/5.
    int item = 0;
    database.Transact([&] {
        for (const DocumentLine& line : lines) {
            // Halves go to the even neighbour: 2.5 units are 2 items, 3.5 are 4.
            const auto units = static_cast<qint64>(std::nearbyint(line.quantity));
            const auto product = FlaggedProduct(database, line.productCode);
            if (!product)
                continue;
            const QDate warrantyEnd = today.addDays((*product)[Products::WarrantyDays].Integer());
            // A quantity that rounds to 0 or is negative makes no item.
            for (qint64 unit = 1; unit <= units; ++unit) {
                const QString id = ('_' + number + '/' + QString::number(++item)).left(ItemIdSize);
                if (database.Find(CustomerInventory::Table, {id}, Reach::AllRows)) {
                    // The number is used up all the same: if _15/2 is taken, the next unit tries
                    // _15/3.
                    clashes << id;
                    continue;
                }
                database.Insert(CustomerInventory::Table, {{CustomerInventory::ItemId, id},
                                                           {CustomerInventory::ProductCode, line.productCode},
                                                           {CustomerInventory::Description, line.description},
                                                           {CustomerInventory::CustomerName, customer},
                                                           {CustomerInventory::OrderNo, number},
                                                           {CustomerInventory::PurchaseCost, line.unitPrice},
                                                           {CustomerInventory::WarrantyExpiry, Moment(warrantyEnd)},
                                                           {CustomerInventory::Installed, Moment(today)},
                                                           {CustomerInventory::SourceDocType, "order"},
                                                           {CustomerInventory::SourceDocId, number}});
            }
        }
    });
    return clashes;
}

void DeleteOrderItems(Database& database, qint64 orderNo)
{
    database.Execute("DELETE FROM [Customer Inventory] WHERE SourceDocType = 'order' AND SourceDocId = ?",
                     {QString::number(orderNo)}, Reach::AllRows);
}

}
