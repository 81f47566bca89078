/*
 * Holds the shared login context and the replaceable handler that EndProgram runs, if set.
 */
#include "foundation/data/Global.h"

namespace vm::inline data {
namespace {

std::function<void()> endProgram;

}

LoginContext Global;

void EndProgram()
{
    if (endProgram)
        endProgram();
}

void OnEndProgram(std::function<void()> end)
{
    endProgram = std::move(end);
}

}
