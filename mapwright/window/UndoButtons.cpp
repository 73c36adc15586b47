/*
 * Puts the edit history within reach through two tool bar buttons and two keyboard actions. A
 * click and its matching shortcut end in the same handler, which only calls the history. The
 * buttons are refreshed by showHistory, which runs from the history's two signals and not from the
 * handlers, so steps recorded elsewhere show up too. The signal callbacks use the buttons, so the
 * buttons are created before the subscriptions.
 */
#include "window/UndoButtons.h"

#include "session/EditHistory.h"
#include "toolkit/EventBindings.h"
#include "toolkit/QtText.h"

#include <QAction>
#include <QToolButton>
#include <QWidget>

namespace mapwright {

using namespace toolkit;

UndoButtons::UndoButtons(EditHistory& history, QWidget* toolBar, QWidget* window)
    : QObject(window), history_(history), bindings_(new EventBindings(this)) {
    setObjectName("UndoButtons");

    auto button = [toolBar](const char* name, const QString& caption, int left) {
        auto* b = new QToolButton(toolBar);
        b->setObjectName(name);
        b->setText(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setGeometry(left, 2, 60, 21);
        return b;
    };
    // Each button is 60 wide, so the first ends at 64 and the second, at 66, leaves a gap of 2.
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
    // The actions are not disabled with the buttons, so a shortcut can reach the history when
    // there is no step to take.
    connect(ActionUndo, &QAction::triggered, this, [this] { ButtonUndoClick(); });
    connect(ActionRedo, &QAction::triggered, this, [this] { ButtonRedoClick(); });

    recorded_ = history_.recorded.subscribe([this] { showHistory(); });
    undoneOrRedone_ = history_.undoneOrRedone.subscribe([this] { showHistory(); });
    // No signal has fired yet, so this sets the starting state.
    showHistory();
}

void UndoButtons::ButtonUndoClick() {
    history_.undo();
}

void UndoButtons::ButtonRedoClick() {
    history_.redo();
}

void UndoButtons::showHistory() {
    ButtonUndo->setEnabled(history_.canUndo());
    ButtonRedo->setEnabled(history_.canRedo());
    ButtonUndo->setToolTip(history_.canUndo() ? "Undo " + toQt(history_.undoName()) : "Nothing to undo");
    ButtonRedo->setToolTip(history_.canRedo() ? "Redo " + toQt(history_.redoName()) : "Nothing to redo");
}

} // namespace mapwright
