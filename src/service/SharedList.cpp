/*
 * Marks each page's room with a named layout; adding the list there gives it a new parent, which
 * hides it until shown.
 */
#include "service/SharedList.h"

#include <QVBoxLayout>
#include <QWidget>

namespace vm::service {

Item SharedListPage()
{
    auto* layout = new QVBoxLayout;
    layout->setObjectName("SharedList");
    return Grow(Item(layout));
}

void ShowSharedListIn(QWidget& page, QWidget* list)
{
    if (auto* layout = page.findChild<QVBoxLayout*>("SharedList")) {
        layout->addWidget(list);
        list->show();
    }
}

}
