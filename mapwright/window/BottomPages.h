#pragma once

#include <QWidget>

class QTabWidget;
class QTableView;
class QPlainTextEdit;
class QMenu;
class QAction;

namespace mapwright {

struct FormState;

// The bottom panel Panel1 with the page control of the document grid and the
// script, editor, log and local preview memos. The command panel sits at its
// right.
class BottomPages : public QWidget {
    Q_OBJECT
public:
    BottomPages(FormState& state, QWidget* parent);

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
    FormState& state_;
};

} // namespace mapwright
