/*
 * Keeps one running counter per kind of work and tells what happened in between by comparing a
 * saved tally with the present counters.
 */
#include "platform/system/LastingWork.h"

#include <atomic>

namespace vm::inline system {
namespace {

// A report may be written from a thread of its own.
std::array<std::atomic<unsigned long long>, std::tuple_size_v<LastingWorkTally>> done;

}

void NoteLastingWork(LastingWork kind)
{
    ++done.at(static_cast<std::size_t>(kind));
}

LastingWorkTally LastingWorkSoFar()
{
    LastingWorkTally tally;
    // Each counter is read on its own, so work noted by another thread meanwhile may or may not be
    // in the tally.
    for (std::size_t kind = 0; kind < tally.size(); ++kind)
        tally[kind] = done[kind];
    return tally;
}

std::vector<LastingWork> LastingWorkSince(const LastingWorkTally& earlier)
{
    std::vector<LastingWork> kinds;
    for (std::size_t kind = 0; kind < earlier.size(); ++kind) {
        if (done[kind] != earlier[kind])
            kinds.push_back(static_cast<LastingWork>(kind));
    }
    return kinds;
}

}
