/*
 * Keeps the recorded edit steps on a QUndoStack and tracks whether the document still matches its
 * save point and its generated script. Steps arrive through the session's stepRecorded callback
 * and become commands in push. The stack's signals then refresh the buttons and report changes of
 * the clean state. The clean index stands for the save point, while a separate flag tells whether
 * an export may move it.
 */
#include "window/EditHistory.h"

#include "session/MapSession.h"
#include "toolkit/EventBindings.h"
#include "window/UndoCommand.h"

#include <QAction>
#include <QToolButton>
#include <QUndoStack>
#include <QWidget>

namespace mapwright {

using namespace toolkit;

EditHistory::EditHistory(MapSession& state, QWidget* toolBar, QWidget* window)
    : QObject(window), state_(state), bindings_(new EventBindings(this)) {
    setObjectName("EditHistory");
    undoStack = new QUndoStack(this);
    undoStack->setObjectName("UndoStack");

    auto button = [toolBar](const char* name, const QString& caption, int left) {
        auto* b = new QToolButton(toolBar);
        b->setObjectName(name);
        b->setText(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setGeometry(left, 2, 60, 21);
        return b;
    };
    ButtonUndo = button("ButtonUndo", "Undo", 4);
    ButtonRedo = button("ButtonRedo", "Redo", 66);
    bindings_->bind("ButtonUndoClick", ButtonUndo, &QToolButton::clicked, [this] { ButtonUndoClick(); });
    bindings_->bind("ButtonRedoClick", ButtonRedo, &QToolButton::clicked, [this] { ButtonRedoClick(); });

    // The keys stay bound while there is nothing to do, so Ctrl+Z never
    // reaches the height slider as its "Z" key.
    ActionUndo = new QAction("Undo", window);
    ActionUndo->setObjectName("ActionUndo");
    ActionUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    ActionUndo->setShortcutContext(Qt::WindowShortcut);
    window->addAction(ActionUndo);
    ActionRedo = new QAction("Redo", window);
    ActionRedo->setObjectName("ActionRedo");
    ActionRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    ActionRedo->setShortcutContext(Qt::WindowShortcut);
    window->addAction(ActionRedo);
    connect(ActionUndo, &QAction::triggered, this, [this] { ButtonUndoClick(); });
    connect(ActionRedo, &QAction::triggered, this, [this] { ButtonRedoClick(); });

    connect(undoStack, &QUndoStack::indexChanged, this, [this] { showHistory(); });
    // Undo and redo move the index too, so undoing a step and redoing it after a generation still
    // calls for a new generation.
    connect(undoStack, &QUndoStack::indexChanged, this, [this] { generatedIsCurrent_ = false; });
    connect(undoStack, &QUndoStack::cleanChanged, this, [this] {
        showHistory();
        if (unsavedChanged)
            unsavedChanged();
    });
    // The new stack has sent no signal yet, so the buttons are set once by hand.
    showHistory();

    // The session keeps a pointer to this object in the callback, so no step may be recorded once
    // the history is gone.
    state_.stepRecorded = [this](std::unique_ptr<EditStep> step) { push(std::move(step)); };
}

void EditHistory::push(std::unique_ptr<EditStep> step) {
    EditedState edited{state_.document, state_.idCounter, state_.canvas, &state_.options};
    const int before = undoStack->index();
    const bool wasClean = undoStack->isClean();
    // The stack takes ownership of the command, calls its redo() at once and drops undone steps
    // above the index. The lambda looks at shown when it runs, so shown may be set after steps
    // were pushed.
    undoStack->push(new UndoCommand(std::move(step), edited, [this] {
        if (shown)
            shown();
    }));
    // A merged brush tick leaves the index where it was, yet the document
    // changed: it is no longer what was saved or generated.
    generatedIsCurrent_ = false;
    // Clean means that the index equals the clean index. If both are still 3 after the push, the
    // stack would go on reporting a saved document, so the save point is dropped until the next
    // setClean.
    if (wasClean && undoStack->index() == before)
        undoStack->resetClean();
    showHistory();
}

bool EditHistory::hasUnsavedChanges() const {
    return !undoStack->isClean();
}

void EditHistory::markSaved() {
    undoStack->setClean();
}

void EditHistory::markGenerated() {
    generatedIsCurrent_ = true;
}

void EditHistory::markExported() {
    // Generate, edit, then export writes a script without the edit, so the document keeps counting
    // as unsaved.
    if (generatedIsCurrent_)
        undoStack->setClean();
}

void EditHistory::ButtonUndoClick() {
    // The shortcuts stay enabled with an empty history, so the handler tests for itself.
    if (undoStack->canUndo())
        undoStack->undo();
}

void EditHistory::ButtonRedoClick() {
    if (undoStack->canRedo())
        undoStack->redo();
}

void EditHistory::showHistory() {
    ButtonUndo->setEnabled(undoStack->canUndo());
    ButtonRedo->setEnabled(undoStack->canRedo());
    ButtonUndo->setToolTip(undoStack->canUndo() ? "Undo " + undoStack->undoText() : "Nothing to undo");
    ButtonRedo->setToolTip(undoStack->canRedo() ? "Redo " + undoStack->redoText() : "Nothing to redo");
}

} // namespace mapwright
