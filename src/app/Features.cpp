#include "app/Features.h"

#include "accounts/Feature.h"

namespace vm::app {

void RegisterFeatures()
{
    accounts::Register();
}

}
