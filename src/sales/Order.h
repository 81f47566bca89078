#pragma once

#include "sales/CardNumbers.h"
#include "sales/DocumentWindow.h"
#include "sales/PaymentType.h"

namespace vm::sales {

/// A sales order, which is also the firm's invoice: its customer, lines, payment and shipping.
class Order : public DocumentWindow {
public:
    Order();

protected:
    void InitRecordForm() override;
    bool PrepareSave() override;
    void AdjustWrite(FieldValues& fields) override;
    void SaveDependents(Database& database) override;
    void Saved(EditMode before) override;
    void Activated() override;

private:
    /// What becomes of the order's inventory: nothing, items made with the order's write, or, for an order that has
    /// items already, the question whether to make them again, once the order is stored.
    enum class InventoryStep { None, Create, Offer };

    void CustomerPicked();
    void CopyFromQuotation();

    PaymentType m_paymentType;
    CardNumberBox m_cardNumber;
    ChoiceBox* m_quotations;
    QLabel* m_quotationsLabel;
    bool m_paymentChanged = false;
    InventoryStep m_inventory = InventoryStep::None;
    QStringList m_inventoryClashes;
};

}
