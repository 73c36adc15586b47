#pragma once

namespace mapwright {

// The signs a star's distances are written with. They start all positive and
// are kept for the whole run: each star changes at most one of them, so a
// ring drifts from quarter to quarter instead of jumping.
struct StarSigns {
    int x = 1;
    int y = 1;
    int z = 1;

    bool operator==(const StarSigns&) const = default;
};

} // namespace mapwright
