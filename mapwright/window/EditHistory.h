#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QAction;
class QToolButton;
class QUndoStack;
class QWidget;

namespace toolkit {
class EventBindings;
} // namespace toolkit

namespace mapwright {

struct MapSession;
class EditStep;

// The undo history of the map generator: every step the core records goes on
// a QUndoStack. "Undo" and "Redo" sit at the left of the tool bar, with the
// next step's name in their tooltips; Ctrl+Z takes a step back, Ctrl+Y and
// Ctrl+Shift+Z do it again, anywhere in the window.
class EditHistory : public QObject {
    Q_OBJECT
public:
    EditHistory(MapSession& state, QWidget* toolBar, QWidget* window);

    // Keeps a step that has just happened.
    void push(std::unique_ptr<EditStep> step);

    // The save point: the document as it was last exported, saved as a set
    // or opened. Taking steps back or again to that point clears the changes.
    bool hasUnsavedChanges() const;
    // The document was saved as a set or opened: it is the save point now.
    void markSaved();
    // The generated level script shows the document as it is now.
    void markGenerated();
    // The script generated last was written: the save point, unless the
    // document changed after that generation.
    void markExported();
    // Runs when the document comes to differ from the save point or comes
    // back to it.
    std::function<void()> unsavedChanged;

    // Handlers.
    void ButtonUndoClick();
    void ButtonRedoClick();

    // Runs after a step was taken back or done again, to show the map picture.
    std::function<void()> shown;

    QUndoStack* undoStack;
    QToolButton* ButtonUndo;
    QToolButton* ButtonRedo;
    QAction* ActionUndo;
    QAction* ActionRedo;

private:
    void showHistory();

    MapSession& state_;
    toolkit::EventBindings* bindings_;
    // No step was pushed, taken back or done again since the last generation.
    bool generatedIsCurrent_ = false;
};

} // namespace mapwright
