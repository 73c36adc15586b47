/*
 * Takes a recorded change of the shared state back and does it again, and folds later steps into
 * earlier ones. Undo and redo go through the same parts in the same order: rows, counter, options,
 * ticks, then the canvas. A part the step did not change is skipped, so that later edits to it
 * survive. optionChanges supplies the before and after values that restoreOptions later writes
 * back.
 */
#include "canvas/EditStep.h"

#include "canvas/MapCanvas.h"
#include "document/LevelDocument.h"
#include "document/OptionStore.h"
#include "generators/ObjectIdCounter.h"

#include <algorithm>

namespace mapwright {

namespace {

void restoreCounter(ObjectIdCounter& counter, const CounterState& state) {
    counter.set(state.value);
    counter.setIdText(state.idText);
}

// Sets each changed option back to its value before (or after) the step,
// leaving every other option as later edits left it.
void restoreOptions(OptionStore* options, const std::vector<OptionChange>& changes, bool before) {
    if (!options)
        return;
    // Each row is looked up by name inside the loop, since an append or a remove for an earlier
    // change can shift the row numbers. An option the step added has no value before, so undo
    // removes its row and redo appends it again.
    for (const OptionChange& change : changes) {
        const std::optional<std::string>& value = before ? change.before : change.after;
        const std::optional<std::size_t> row = options->find(change.name);
        if (value && row)
            options->setValue(*row, *value);
        else if (value)
            options->append(change.name + "=" + *value);
        else if (row)
            options->remove(*row);
    }
}

// The first row with the name decides; later duplicates are not looked at.
std::optional<std::string> valueIn(const std::vector<std::string>& rows, std::string_view name) {
    for (const std::string& row : rows)
        if (NameValueList::hasName(row) && NameValueList::nameOf(row) == name)
            return std::string(NameValueList::valueOf(row));
    return std::nullopt;
}

} // namespace

// Rows A=1, B=2 that become B=3, C=4 give three changes: A from 1 to unset, B from 2 to 3, C from
// unset to 4. The pass over the old rows finds A and B, and the pass over the new ones adds C.
std::vector<OptionChange> optionChanges(const std::vector<std::string>& before,
                                        const std::vector<std::string>& after) {
    if (before == after)
        return {};
    std::vector<OptionChange> changes;
    const auto note = [&](const std::vector<std::string>& rows) {
        for (const std::string& row : rows) {
            if (!NameValueList::hasName(row))
                continue;
            const std::string name(NameValueList::nameOf(row));
            // A changed name turns up in both passes, or twice in one, but is noted once.
            if (std::any_of(changes.begin(), changes.end(), [&](const auto& c) { return c.name == name; }))
                continue;
            OptionChange change{name, valueIn(before, name), valueIn(after, name)};
            if (change.before != change.after)
                changes.push_back(std::move(change));
        }
    };
    note(before);
    note(after);
    return changes;
}

void EditStep::undo(EditedState& state) {
    rows_.undo(state.document);
    // A step that left the counter alone leaves alone what later events did to it.
    if (counterBefore_ != counterAfter_)
        restoreCounter(state.counter, counterBefore_);
    restoreOptions(state.options, options_, true);
    if (state.scripts && ticksBefore_ != ticksAfter_)
        state.scripts->tickExactly(ticksBefore_);
    // A step with a picture change swaps the whole background and repaints everything, so the
    // local redraw below is not needed.
    if (picture_) {
        state.canvas.exchange(picture_->backgroundBefore, marks_, picture_->marksBefore);
        return;
    }
    // Marks a picture reload has already removed are simply not found.
    if (state.canvas.marks.remove(marks_))
        state.canvas.redrawAround(marks_);
}

void EditStep::redo(EditedState& state) {
    rows_.redo(state.document);
    if (counterBefore_ != counterAfter_)
        restoreCounter(state.counter, counterAfter_);
    restoreOptions(state.options, options_, false);
    if (state.scripts && ticksBefore_ != ticksAfter_)
        state.scripts->tickExactly(ticksAfter_);
    if (picture_) {
        // The mark lists trade places compared with undo: those of the old picture are dropped and
        // the step's own come back.
        state.canvas.exchange(picture_->backgroundAfter, picture_->marksBefore, marks_);
        return;
    }
    if (!marks_.empty()) {
        state.canvas.marks.restore(marks_);
        state.canvas.redrawAround(marks_);
    }
}

// The later step must directly follow this one, as its end state becomes the end state of both.
// This step keeps its own name, stroke number and counter before.
void EditStep::append(EditStep&& later) {
    rows_.append(std::move(later.rows_));
    counterAfter_ = std::move(later.counterAfter_);
    // An option both steps changed keeps its first before and takes the last after: 1 to 2
    // followed by 2 to 3 becomes 1 to 3.
    for (OptionChange& change : later.options_) {
        auto same = std::find_if(options_.begin(), options_.end(),
                                 [&](const OptionChange& mine) { return mine.name == change.name; });
        if (same == options_.end())
            options_.push_back(std::move(change));
        else
            same->after = std::move(change.after);
    }
    if (later.ticksBefore_ != later.ticksAfter_) {
        // If this step left the ticks alone, its own lists don't tell what was ticked, so the
        // later step's before list is taken.
        if (ticksBefore_ == ticksAfter_)
            ticksBefore_ = std::move(later.ticksBefore_);
        ticksAfter_ = std::move(later.ticksAfter_);
    }
    marks_.insert(marks_.end(), later.marks_.begin(), later.marks_.end());
    later.marks_.clear();
    // With two picture changes the first keeps what it replaced, and only the background it leads
    // to is updated.
    if (!picture_)
        picture_ = std::move(later.picture_);
    else if (later.picture_)
        picture_->backgroundAfter = std::move(later.picture_->backgroundAfter);
}

std::size_t EditStep::bytes() const {
    std::size_t total = rows_.bytes() + marks_.capacity() * sizeof(Mark);
    // Short texts live inside the string object and take no heap. An empty string's capacity shows
    // that limit: where it is 15, a text with capacity 15 adds nothing and one with capacity 30
    // adds 31, counting the terminating null.
    for (const std::string* text : {&name_, &counterBefore_.idText, &counterAfter_.idText})
        if (text->capacity() > std::string().capacity())
            total += text->capacity() + 1;
    total += options_.capacity() * sizeof(OptionChange);
    // Width and height are widened before they are multiplied, since 50000 x 50000 pixels would
    // not fit a 32-bit int.
    if (picture_)
        total += (static_cast<std::size_t>(picture_->backgroundBefore.width()) *
                      static_cast<std::size_t>(picture_->backgroundBefore.height()) +
                  static_cast<std::size_t>(picture_->backgroundAfter.width()) *
                      static_cast<std::size_t>(picture_->backgroundAfter.height())) *
                     sizeof(Pixel) +
                 picture_->marksBefore.capacity() * sizeof(Mark);
    for (const OptionChange& change : options_)
        total += change.name.size() + change.before.value_or("").size() + change.after.value_or("").size();
    return total;
}

} // namespace mapwright
