#pragma once

#include <cstdint>
#include <random>

namespace platform {

// The program's one source of random draws. It is never seeded from the clock,
// so every run of a program draws the same sequence.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) : engine_(seed) {}

    // A whole number from 0 to n - 1; 0 for n = 0; 0 to |n| - 1 for negative n.
    std::int32_t draw(std::int32_t n) {
        std::int64_t limit = n < 0 ? -std::int64_t{n} : n;
        if (limit <= 1)
            return 0;
        return static_cast<std::int32_t>(engine_() % static_cast<std::uint64_t>(limit));
    }

private:
    std::mt19937_64 engine_;
};

} // namespace platform
