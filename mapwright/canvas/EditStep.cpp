#include "EditStep.h"

#include "LevelDocument.h"
#include "MapCanvas.h"
#include "ObjectIdCounter.h"
#include "OptionStore.h"

namespace mapwright {

namespace {

void restoreCounter(ObjectIdCounter& counter, const CounterState& state) {
    counter.set(state.value);
    counter.setIdText(state.idText);
}

void restorePlayers(OptionStore* options, const PlayersOption& option,
                    const std::optional<std::string>& value) {
    if (options && option.before != option.after && value)
        options->setValue("Players", *value);
}

} // namespace

void EditStep::undo(EditedState& state) {
    rows_.undo(state.document);
    // A step that left the counter alone leaves alone what later events did to it.
    if (counterBefore_ != counterAfter_)
        restoreCounter(state.counter, counterBefore_);
    restorePlayers(state.options, playersOption_, playersOption_.before);
    // Marks a picture reload has already removed are simply not found.
    if (state.canvas.marks.remove(marks_))
        state.canvas.redrawAround(marks_);
}

void EditStep::redo(EditedState& state) {
    rows_.redo(state.document);
    if (counterBefore_ != counterAfter_)
        restoreCounter(state.counter, counterAfter_);
    restorePlayers(state.options, playersOption_, playersOption_.after);
    if (!marks_.empty()) {
        state.canvas.marks.restore(marks_);
        state.canvas.redrawAround(marks_);
    }
}

void EditStep::append(EditStep&& later) {
    rows_.append(std::move(later.rows_));
    counterAfter_ = std::move(later.counterAfter_);
    if (later.playersOption_.before != later.playersOption_.after) {
        if (playersOption_.before == playersOption_.after)
            playersOption_.before = later.playersOption_.before;
        playersOption_.after = later.playersOption_.after;
    }
    marks_.insert(marks_.end(), later.marks_.begin(), later.marks_.end());
    later.marks_.clear();
}

std::size_t EditStep::bytes() const {
    std::size_t total = rows_.bytes() + marks_.capacity() * sizeof(Mark);
    for (const std::string* text : {&name_, &counterBefore_.idText, &counterAfter_.idText})
        if (text->capacity() > std::string().capacity())
            total += text->capacity() + 1;
    return total;
}

} // namespace mapwright
