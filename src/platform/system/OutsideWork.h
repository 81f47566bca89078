#pragma once

// Work that leaves the program: a page printed, a file written, a message posted. An operation that is run again, after
// a repair, must not do such work twice.
namespace vm::inline system {

/// Says that work has just left the program for good.
void NoteWorkDoneOutside();
/// How many times work has left the program in this run.
unsigned long long WorkDoneOutside();

}
