#pragma once

#include <cstddef>
#include <cstdint>

namespace mapwright {

// Where a stretch of the level script came from, so that a problem found on a
// line can be traced back to what the map maker wrote: a document row, the
// header script, a ticked custom script, or the writer's own lines.
struct ScriptOrigin {
    enum class Kind : std::uint8_t { Writer, Row, HeaderScript, CustomScript };

    // The stretch's first byte in the script; it runs to the next origin.
    std::size_t offset = 0;
    Kind kind = Kind::Writer;
    // Row: the document row. CustomScript: the script's position in the
    // writer's block names.
    std::size_t index = 0;
};

} // namespace mapwright
