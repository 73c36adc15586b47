#pragma once

#include "canvas/EditStep.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mapwright {

// Records one step while an event changes the shared state: the document's
// journal, the counter before and after, the marks painted meanwhile. Nested
// recordings belong to the outermost one.
class EditRecorder {
public:
    explicit EditRecorder(EditedState state) : state_(state) {}

    void begin(std::string name);
    // The recorded step, or null when this ends a nested recording or nothing
    // changed.
    std::unique_ptr<EditStep> finish();
    bool recording() const { return depth_ > 0; }

    EditedState& state() { return state_; }

private:
    EditedState state_;
    int depth_ = 0;
    std::unique_ptr<EditStep> step_;
    std::uint64_t firstMark_ = 0;
    std::vector<std::string> optionsBefore_;
    std::vector<std::string> ticksBefore_;
};

} // namespace mapwright
