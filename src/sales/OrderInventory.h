#pragma once

#include "platform/database/Database.h"
#include "sales/DocumentLine.h"

#include <QDate>

#include <span>

// The customer inventory items that a sales order's products call for: one for each unit sold.
namespace vm::sales {

bool OrderHasInventoryProducts(const Database& database, std::span<const DocumentLine> lines);
qint64 CountOrderItems(const Database& database, qint64 orderNo);
/// The SELECT of the order's items, for a list.
QString OrderItemsSelect(qint64 orderNo);

/// Adds the items, numbered from 1 over the whole order. Ids that are taken are left out, and answered.
QStringList CreateInventoryFromOrder(Database& database, qint64 orderNo, const QString& customer,
                                     std::span<const DocumentLine> lines, QDate today);
void DeleteOrderItems(Database& database, qint64 orderNo);

}
