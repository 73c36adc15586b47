#include "session/MapSession.h"

namespace mapwright {

void MapSession::finishStep(std::uint64_t stroke) {
    if (auto step = recorder.finish()) {
        step->setStroke(stroke);
        if (stepRecorded)
            stepRecorded(std::move(step));
    }
}

} // namespace mapwright
