#pragma once

#include "session/Subscription.h"

#include <QObject>

class QAction;
class QToolButton;
class QWidget;

namespace toolkit {
class EventBindings;
} // namespace toolkit

namespace mapwright {

class EditHistory;

// The session's undo history in the window: "Undo" and "Redo" at the left of
// the tool bar, with the next step's name in their tooltips; Ctrl+Z takes a
// step back, Ctrl+Y and Ctrl+Shift+Z do it again, anywhere in the window.
class UndoButtons : public QObject {
    Q_OBJECT
public:
    UndoButtons(EditHistory& history, QWidget* toolBar, QWidget* window);

    // Handlers.
    void ButtonUndoClick();
    void ButtonRedoClick();

    QToolButton* ButtonUndo;
    QToolButton* ButtonRedo;
    QAction* ActionUndo;
    QAction* ActionRedo;

private:
    void showHistory();

    EditHistory& history_;
    toolkit::EventBindings* bindings_;
    Subscription recorded_;
    Subscription undoneOrRedone_;
};

} // namespace mapwright
