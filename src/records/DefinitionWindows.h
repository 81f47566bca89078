#pragma once

#include "foundation/windows/RecordWindow.h"

namespace vm::records {

/// Edits a row of Field Definitions: how one field of a table is labelled and shown.
class FieldDef : public RecordWindow {
public:
    FieldDef();
};

/// Edits a row of Form Captions: the texts of one item of a window.
class FieldDef2 : public RecordWindow {
public:
    FieldDef2();
};

}
