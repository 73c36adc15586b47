/*
 * Keeps one list of steps, split by done_ into steps done and steps taken back. Each change runs
 * through keepingSavePoint, which compares the unsaved state before and after and notifies just
 * when it flipped.
 */
#include "session/EditHistory.h"

namespace mapwright {

template <class Change> void EditHistory::keepingSavePoint(Change&& change) {
    const bool unsavedBefore = hasUnsavedChanges();
    change();
    if (hasUnsavedChanges() != unsavedBefore)
        unsavedChanged.notify();
}

void EditHistory::push(std::unique_ptr<EditStep> step) {
    if (!step)
        return;
    keepingSavePoint([&] {
        // With done_ at 2 of 4 steps and the save point at 3, the list is cut to 2 and the save
        // point is dropped, so the document counts as unsaved until it is marked again.
        steps_.resize(done_);
        if (savePoint_ && *savePoint_ > done_)
            savePoint_.reset();
        generatedIsCurrent_ = false;
        EditStep* top = done_ > 0 ? steps_[done_ - 1].get() : nullptr;
        // Stroke 0 marks a step that does not fold. Folding leaves done_ where it is.
        if (top && step->stroke() != 0 && top->stroke() == step->stroke() && savePoint_ != done_) {
            top->append(std::move(*step));
        } else {
            steps_.push_back(std::move(step));
            ++done_;
        }
        recorded.notify();
    });
}

std::string EditHistory::undoName() const {
    return canUndo() ? steps_[done_ - 1]->name() : std::string();
}

std::string EditHistory::redoName() const {
    return canRedo() ? steps_[done_]->name() : std::string();
}

void EditHistory::undo() {
    if (!canUndo())
        return;
    keepingSavePoint([&] {
        steps_[done_ - 1]->undo(state_);
        --done_;
        generatedIsCurrent_ = false;
        undoneOrRedone.notify();
    });
}

void EditHistory::redo() {
    if (!canRedo())
        return;
    keepingSavePoint([&] {
        steps_[done_]->redo(state_);
        ++done_;
        generatedIsCurrent_ = false;
        undoneOrRedone.notify();
    });
}

void EditHistory::markSaved() {
    keepingSavePoint([&] { savePoint_ = done_; });
}

void EditHistory::markExported() {
    if (generatedIsCurrent_)
        markSaved();
}

} // namespace mapwright
