#pragma once

#include "canvas/EditStep.h"

#include <QUndoCommand>

#include <functional>
#include <memory>

namespace mapwright {

// One recorded step of the core on Qt's undo stack. The step has already
// happened when it is pushed, so the first redo does nothing; brush ticks of
// one stroke fold into the command on top.
class UndoCommand : public QUndoCommand {
public:
    UndoCommand(std::unique_ptr<EditStep> step, EditedState state, std::function<void()> shown);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    const EditStep& step() const { return *step_; }

private:
    std::unique_ptr<EditStep> step_;
    EditedState state_;
    // Shows the changed state (the map picture).
    std::function<void()> shown_;
    bool pushed_ = false;
};

} // namespace mapwright
