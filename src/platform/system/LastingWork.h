#pragma once

#include <array>
#include <vector>

// Work that lasts: a page printed, a file written, a message sent, rows stored for good. An operation that is run
// again, after a repair, must not do such work twice; so each kind is counted where it happens, and only there.
namespace vm::inline system {

enum class LastingWork {
    Printed,
    FileWritten,
    Sent,
    Stored,
};

/// How often each kind of lasting work has been done in this run, in the order of `LastingWork`.
using LastingWorkTally = std::array<unsigned long long, 4>;

/// Says that work of `kind` has just been done for good.
void NoteLastingWork(LastingWork kind);
LastingWorkTally LastingWorkSoFar();
/// The kinds of work done since `earlier` was taken, in the order of `LastingWork`.
std::vector<LastingWork> LastingWorkSince(const LastingWorkTally& earlier);

}
