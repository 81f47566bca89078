#pragma once

#include "foundation/windows/Window.h"

class QButtonGroup;

namespace vm::sales {

/// The payment-type buttons of an order, bound to the field that holds the chosen button's caption.
class PaymentType {
public:
    PaymentType(Window& window, int position);
    Item Group();

private:
    void Select(const QString& type);

    Window& m_window;
    int m_position;
    QButtonGroup* m_buttons;
    /// A stored type that no button has, which a save keeps.
    QString m_unmatched;
};

}
