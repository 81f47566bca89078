/*
 * Declares the import variant of the shared specification window, supplying its own run.
 */
#pragma once

#include "outlook/SpecificationWindow.h"

namespace vm::outlook {

class olImport final : public SpecificationWindow {
public:
    olImport();

private:
    void Run(const Specification& specification, const Folder& folder) override;
};

}
