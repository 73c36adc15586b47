#pragma once

#include "canvas/EditStep.h"
#include "session/Notifier.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mapwright {

// The steps the map maker can take back and do again, where undo stands among
// them, and the save point the unsaved-changes prompt compares with: the
// document as it was last exported, saved as a set or opened.
class EditHistory {
public:
    explicit EditHistory(EditedState state) : state_(state) {}

    // Keeps a step that has just happened. The steps taken back are dropped.
    // A brush tick of the stroke on top folds into it, unless the top step
    // is the save point, which must stay what it was.
    void push(std::unique_ptr<EditStep> step);

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    // The names of the steps undo and redo would take; empty when none.
    std::string undoName() const;
    std::string redoName() const;
    // All steps kept, done or taken back.
    std::size_t count() const { return steps_.size(); }

    // Takes the last step done back, or does the next one again; nothing
    // when there is none.
    void undo();
    void redo();

    bool hasUnsavedChanges() const { return savePoint_ != done_; }
    // The document was saved as a set or opened: it is the save point now.
    void markSaved();
    // The generated level script shows the document as it is now.
    void markGenerated() { generatedIsCurrent_ = true; }
    // The script generated last was written: the save point, unless a step
    // was kept, taken back or done again after that generation.
    void markExported();

    // A step was kept, on its own or folded into the one on top.
    Notifier<> recorded;
    // A step was taken back or done again: the state it changed shows anew.
    Notifier<> undoneOrRedone;
    // The document came to differ from the save point or came back to it.
    Notifier<> unsavedChanged;

private:
    // Runs `change`, then tells whether it crossed the save point.
    template <class Change> void keepingSavePoint(Change&& change);

    EditedState state_;
    std::vector<std::unique_ptr<EditStep>> steps_;
    // The steps before this one are done; the rest were taken back.
    std::size_t done_ = 0;
    // Where done_ stood at the save point; none once that step was dropped.
    std::optional<std::size_t> savePoint_ = 0;
    bool generatedIsCurrent_ = false;
};

} // namespace mapwright
