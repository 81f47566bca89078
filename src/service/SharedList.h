#pragma once

#include "platform/widgets/Layouts.h"

// One list that a window shows in whichever of its tab pages is chosen.
namespace vm::service {

/// A tab page's room for the shared list.
Item SharedListPage();
/// Moves the list into the room of `page`; a page without one leaves it where it is.
void ShowSharedListIn(QWidget& page, QWidget* list);

}
