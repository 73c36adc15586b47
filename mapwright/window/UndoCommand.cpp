/*
 * Adapts a recorded edit step to Qt's undo stack, which calls redo() on push and uses id() and
 * mergeWith() to decide whether the step joins the previous command.
 */
#include "window/UndoCommand.h"

#include "toolkit/QtText.h"

namespace mapwright {

using namespace toolkit;

namespace {
// Commands that may merge share this id; the stroke number decides.
constexpr int kStrokeId = 1;
} // namespace

UndoCommand::UndoCommand(std::unique_ptr<EditStep> step, EditedState state, std::function<void()> shown)
    : step_(std::move(step)), state_(state), shown_(std::move(shown)) {
    // The parameter has been moved from, so the name comes from step_.
    setText(toQt(step_->name()));
}

void UndoCommand::undo() {
    step_->undo(state_);
    if (shown_)
        shown_();
}

void UndoCommand::redo() {
    if (!pushed_) {
        pushed_ = true;
        return;
    }
    step_->redo(state_);
    if (shown_)
        shown_();
}

int UndoCommand::id() const {
    // Qt does not try to merge commands with id -1.
    return step_->stroke() ? kStrokeId : -1;
}

bool UndoCommand::mergeWith(const QUndoCommand* other) {
    auto* later = dynamic_cast<UndoCommand*>(const_cast<QUndoCommand*>(other));
    if (!later || later->step_->stroke() != step_->stroke())
        return false;
    step_->append(std::move(*later->step_));
    return true;
}

} // namespace mapwright
