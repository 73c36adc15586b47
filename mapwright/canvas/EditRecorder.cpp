/*
 * Turns what happens between begin and finish into one EditStep. Rows are journalled as they
 * change, while the counter, options and ticks are copied at begin and set against their later
 * state at finish. Each begin needs its own finish, because only the call that brings the depth
 * back to 0 closes the step.
 */
#include "canvas/EditRecorder.h"

#include "canvas/MapCanvas.h"
#include "document/LevelDocument.h"
#include "document/OptionStore.h"
#include "generators/ObjectIdCounter.h"

namespace mapwright {

namespace {

CounterState counterState(const ObjectIdCounter& counter) {
    return {counter.value(), counter.idText()};
}

std::vector<std::string> optionRows(const OptionStore* options) {
    return options ? options->rows() : std::vector<std::string>();
}

} // namespace

void EditRecorder::begin(std::string name) {
    // A nested begin only deepens the count, so its name is dropped.
    if (depth_++ > 0)
        return;
    step_ = std::make_unique<EditStep>(std::move(name));
    step_->setCounterBefore(counterState(state_.counter));
    firstMark_ = state_.canvas.marks.nextSerial();
    state_.canvas.keepReplaced(true);
    optionsBefore_ = optionRows(state_.options);
    ticksBefore_ = state_.scripts ? state_.scripts->tickedNames() : std::vector<std::string>();
    state_.document.setJournal(&step_->rows());
}

std::unique_ptr<EditStep> EditRecorder::finish() {
    if (depth_ == 0 || --depth_ > 0)
        return nullptr;
    // The journal points into step_, so it is detached before the step is handed out or destroyed.
    state_.document.setJournal(nullptr);
    step_->setCounterAfter(counterState(state_.counter));
    step_->setMarks(state_.canvas.marks.since(firstMark_));
    if (auto replaced = state_.canvas.takeReplaced())
        step_->setPictureChange(
            EditStep::PictureChange{std::move(replaced->background), std::move(replaced->marks), state_.canvas.background});
    state_.canvas.keepReplaced(false);
    step_->setOptionChanges(optionChanges(optionsBefore_, optionRows(state_.options)));
    optionsBefore_.clear();
    if (state_.scripts) {
        std::vector<std::string> ticks = state_.scripts->tickedNames();
        if (ticks != ticksBefore_)
            step_->setTicks(std::move(ticksBefore_), std::move(ticks));
    }
    ticksBefore_.clear();
    if (step_->empty())
        step_.reset();
    // The move leaves step_ null, also after the reset above, so an empty recording returns null.
    return std::move(step_);
}

} // namespace mapwright
