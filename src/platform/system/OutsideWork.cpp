/*
 * Counts reports in one number for the whole process, starting at zero.
 */
#include "platform/system/OutsideWork.h"

namespace vm::inline system {
namespace {

unsigned long long workDoneOutside = 0;

}

void NoteWorkDoneOutside()
{
    ++workDoneOutside;
}

unsigned long long WorkDoneOutside()
{
    return workDoneOutside;
}

}
