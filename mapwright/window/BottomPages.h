#pragma once

#include "session/Subscription.h"

#include <QWidget>

class QTabWidget;
class QTableView;
class QPlainTextEdit;
class QMenu;
class QAction;

namespace toolkit {
class EventBindings;
} // namespace toolkit

namespace mapwright {

struct MapSession;
class LevelDocumentModel;

// The bottom panel Panel1 with the page control of the document grid and the
// script, editor, log and local preview memos. The command panel sits at its
// right.
class BottomPages : public QWidget {
    Q_OBJECT
public:
    BottomPages(MapSession& state, QWidget* parent);

    void Clear1Click();
    // A click on the grid has no effect beyond selecting a cell.
    void ObjectsClick() {}

    QWidget* Panel1;
    QTabWidget* PageControl1;
    QTableView* Objects;
    QMenu* PopupMenuObjects;
    QAction* Clear1;
    QPlainTextEdit* MemoLevel;
    QPlainTextEdit* MemoScript;
    QPlainTextEdit* MemoLog;
    QPlainTextEdit* MemolocalPreview;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    MapSession& state_;
    LevelDocumentModel* model_;
    toolkit::EventBindings* bindings_;
    Subscription previewShown_;
};

} // namespace mapwright
