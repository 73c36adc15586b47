#pragma once

#include <cstddef>
#include <cstdint>

namespace mapwright {

// What a level may use while it runs. A level of 100,000 objects runs a few
// million instructions and needs a few hundred MB at most.
struct SandboxLimits {
    std::uint64_t instructions = 200'000'000;
    std::size_t memoryBytes = 768u * 1024 * 1024;
    // Bytes the caller keeps for the same level, counted within memoryBytes.
    std::size_t memoryHeld = 0;
    // Also record the arguments of every placement, not only of the settings
    // (costly on big levels; runs are compared whole this way).
    bool recordEveryCall = false;
    // Processor time for the whole run, whatever its instructions cost: a
    // level can make single instructions long (comparing two long texts). A
    // level of 1.6 million placements (63 MB) runs in about half of it.
    double processorSeconds = 8.0;
};

} // namespace mapwright
