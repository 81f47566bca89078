#include "sales/Feature.h"

#include "foundation/windows/Navigation.h"

namespace vm::sales {

void Register() {}

}
