#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// What a soak run is told on its command line.
struct SoakOptions {
    std::string program;      // mapwright or modgate
    std::string sample;       // the sample workspace, copied before the run
    std::uint64_t seconds = 60;
    std::uint64_t actions = 0; // when set, the run ends after this many actions instead
    std::uint32_t seed = 1;
    std::int64_t hangSeconds = 10;
    bool keep = false; // keep the workspace copy for a look afterwards

    // Reads "--sample DIR [--seconds N | --actions N] [--seed N] [--hang N]
    // [--keep]"; prints the usage on `err` and gives nothing when the
    // arguments are wrong.
    static std::optional<SoakOptions> parse(const std::string& program, const std::vector<std::string>& arguments,
                                            std::ostream& err);
};
