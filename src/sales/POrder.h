#pragma once

#include "sales/CardNumbers.h"
#include "sales/DocumentWindow.h"
#include "sales/PaymentType.h"

namespace vm::sales {

/// An order to a supplier: its lines, totals, payment and delivery.
class POrder : public DocumentWindow {
public:
    POrder();

protected:
    bool PrepareSave() override;
    void AdjustWrite(FieldValues& fields) override;
    void Saved(EditMode before) override;

private:
    void SupplierChosen();

    PaymentType m_paymentType;
    CardNumberBox m_cardNumber;
};

}
