#pragma once

#include "platform/printing/PageSource.h"

namespace vm::inline printing {

/// Shows the pages in the modal window "PrintPreview", from which the user may print them. Only the pages that are
/// looked at get laid out. An error of the source closes the window and is thrown from here.
void ShowPreview(PageSource& source);

}
