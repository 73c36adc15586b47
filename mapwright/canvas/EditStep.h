#pragma once

#include "canvas/MapRaster.h"
#include "canvas/MarkList.h"
#include "document/RowEdits.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mapwright {

class LevelDocument;
class ObjectIdCounter;
class OptionStore;
struct MapCanvas;

// The custom scripts ticked for the generated level. An opened level ticks
// the script that keeps its code; taking the opening back takes the tick back.
class TickedScripts {
public:
    virtual std::vector<std::string> tickedNames() const = 0;
    // Ticks these scripts, where listed, and unticks every other.
    virtual void tickExactly(const std::vector<std::string>& names) = 0;

protected:
    ~TickedScripts() = default;
};

// What a step of the map maker changes: the level document, the object ID
// counter and the marks on the map picture; and the options that a symmetric
// placement of players ("Players") or an opened level changes, and the
// scripts an opened level ticks.
struct EditedState {
    LevelDocument& document;
    ObjectIdCounter& counter;
    MapCanvas& canvas;
    OptionStore* options = nullptr;
    TickedScripts* scripts = nullptr;
};

// An option a step changed: its value before and after (unset: no such row).
struct OptionChange {
    std::string name;
    std::optional<std::string> before;
    std::optional<std::string> after;

    bool operator==(const OptionChange&) const = default;
};

// The options whose values differ between two states of the option rows, in
// the order they first appear.
std::vector<OptionChange> optionChanges(const std::vector<std::string>& before,
                                        const std::vector<std::string>& after);

// The object ID counter with its ID text, as a step found and left it.
struct CounterState {
    std::int32_t value = 0;
    std::string idText;

    bool operator==(const CounterState&) const = default;
};

// One step the map maker can take back and do again: a placement, a brush
// stroke, a row edited or removed, the document cleared, an object set merged.
// It holds the rows it changed, the counter before and after, and the marks it
// painted; undo and redo are mirror images.
class EditStep {
public:
    explicit EditStep(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // Brush ticks of one stroke share a stroke number (0: no stroke), so the
    // history folds them into one step.
    std::uint64_t stroke() const { return stroke_; }
    void setStroke(std::uint64_t stroke) { stroke_ = stroke; }

    // True when the step changed nothing worth taking back.
    bool empty() const {
        return rows_.empty() && marks_.empty() && counterBefore_ == counterAfter_ && options_.empty() &&
               !picture_ && ticksBefore_ == ticksAfter_;
    }

    void undo(EditedState& state);
    void redo(EditedState& state);

    // Takes in a later step, so both go back as one.
    void append(EditStep&& later);

    // Heap bytes held, for the memory budget of the undo history.
    std::size_t bytes() const;

    // Filled by the recorder.
    RowEdits& rows() { return rows_; }
    void setCounterBefore(CounterState state) { counterBefore_ = std::move(state); }
    void setCounterAfter(CounterState state) { counterAfter_ = std::move(state); }
    void setMarks(std::vector<Mark> marks) { marks_ = std::move(marks); }
    const std::vector<Mark>& marks() const { return marks_; }
    void setTicks(std::vector<std::string> before, std::vector<std::string> after) {
        ticksBefore_ = std::move(before);
        ticksAfter_ = std::move(after);
    }
    void setOptionChanges(std::vector<OptionChange> changes) { options_ = std::move(changes); }
    const std::vector<OptionChange>& optionChanges() const { return options_; }
    // A step that put a new picture under the map (an opened level) keeps the
    // background and the marks it replaced, and the background it left.
    struct PictureChange {
        MapRaster backgroundBefore;
        std::vector<Mark> marksBefore;
        MapRaster backgroundAfter;
    };
    void setPictureChange(std::optional<PictureChange> change) { picture_ = std::move(change); }
    const std::optional<PictureChange>& pictureChange() const { return picture_; }

private:
    std::string name_;
    std::uint64_t stroke_ = 0;
    RowEdits rows_;
    CounterState counterBefore_;
    CounterState counterAfter_;
    std::vector<Mark> marks_;
    std::vector<OptionChange> options_;
    std::optional<PictureChange> picture_;
    // The scripts ticked before and after; both empty when the step left them.
    std::vector<std::string> ticksBefore_;
    std::vector<std::string> ticksAfter_;
};

} // namespace mapwright
