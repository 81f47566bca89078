/*
 * Declares the export variant of the shared specification window, supplying its own run.
 */
#pragma once

#include "outlook/SpecificationWindow.h"

namespace vm::outlook {

class olExport final : public SpecificationWindow {
public:
    olExport();

private:
    void Run(const Specification& specification, const Folder& folder) override;
};

}
