#include "window/BottomPages.h"

#include "session/MapSession.h"
#include "toolkit/EventBindings.h"
#include "toolkit/ListBoxClicks.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/QtText.h"
#include "window/LevelDocumentModel.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace mapwright {

using namespace toolkit;
namespace {

QPlainTextEdit* makeMemo(const char* name, QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setFont(QFont("Courier New", 10));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

} // namespace

BottomPages::BottomPages(MapSession& state, QWidget* parent)
    : QWidget(parent), state_(state), bindings_(new EventBindings(this)) {
    Panel1 = this;
    setObjectName("Panel1");
    setAccessibleName("Bottom panel");
    setGeometry(0, 633, 1264, 180);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(240, 240, 240));
    setPalette(pal);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setAccessibleName("Document tabs");
    PageControl1->setGeometry(0, 0, 796, 180);

    Objects = new QTableView(PageControl1);
    Objects->setObjectName("Objects");
    Objects->setAccessibleName("Level document");
    model_ = new LevelDocumentModel(state_.document, this);
    Objects->setModel(model_);
    model_->recordEdit = [this](const std::function<void()>& edit) { state_.recordStep("edit row", edit); };
    // Fixed row heights keep a document of 100,000 rows quick to show.
    Objects->verticalHeader()->hide();
    Objects->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Objects->verticalHeader()->setDefaultSectionSize(18);
    Objects->horizontalHeader()->setStretchLastSection(true);
    Objects->setColumnWidth(0, 110);
    Objects->setWordWrap(false);
    Objects->installEventFilter(this);
    // The row the map maker last chose, by click or key, is where Append fills a
    // blank row; the focus arriving in the grid or a right click chooses none.
    ListBoxClicks* rowClicks = ListBoxClicks::attach(Objects);
    connect(rowClicks, &ListBoxClicks::clicked, this, [this] {
        if (Objects->currentIndex().isValid())
            state_.document.setCurrentRow(static_cast<std::size_t>(Objects->currentIndex().row()));
    });
    bindings_->bind("ObjectsClick", rowClicks, &ListBoxClicks::clicked, [this] { ObjectsClick(); });
    PopupMenuObjects = attachPopupMenu(Objects, "PopupMenuObjects", "Objects menu");
    Clear1 = addMenuItem(PopupMenuObjects, "Clear1", "Clear");
    bindings_->bind("Clear1Click", Clear1, &QAction::triggered, [this] { Clear1Click(); });

    MemoLevel = makeMemo("MemoLevel", PageControl1);
    MemoLevel->setAccessibleName("Level script");
    MemoScript = makeMemo("MemoScript", PageControl1);
    MemoScript->setAccessibleName("Custom script");
    MemoLog = makeMemo("MemoLog", PageControl1);
    MemoLog->setAccessibleName("Log");
    MemolocalPreview = makeMemo("MemolocalPreview", PageControl1);
    MemolocalPreview->setAccessibleName("Local preview");
    MemolocalPreview->setEnabled(false);
    // Placements and stars change the preview whether or not the "local" tab was ever made.
    previewShown_ = state_.localNotices.previewTextChanged.subscribe(
        [this](const std::string& text) { MemolocalPreview->setPlainText(toQt(text)); });

    PageControl1->addTab(Objects, "Objects");
    PageControl1->addTab(MemoLevel, "Generated .level");
    PageControl1->addTab(MemoScript, "Custom script");
    PageControl1->addTab(MemoLog, "Log");
    // The preview's tab page carries its own name, as the other tabs do through their only control.
    auto* TabSheetLocalPreview = new QWidget(PageControl1);
    TabSheetLocalPreview->setObjectName("TabSheetLocalPreview");
    auto* previewLayout = new QVBoxLayout(TabSheetLocalPreview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(MemolocalPreview);
    PageControl1->addTab(TabSheetLocalPreview, "local");
    PageControl1->setCurrentWidget(Objects);
}

void BottomPages::Clear1Click() {
    state_.recordStep("clear", [this] { state_.document.clear(); });
}

bool BottomPages::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Objects && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            const QModelIndex current = Objects->currentIndex();
            if (current.isValid()) {
                state_.recordStep("delete row",
                                  [&] { state_.document.remove(static_cast<std::size_t>(current.row())); });
                // The current row stays at its place, now the row that moved up (the last row at
                // the end), so Ctrl+Delete held down removes downwards and never the row above.
                const int rows = model_->rowCount();
                if (rows > 0)
                    Objects->setCurrentIndex(
                        model_->index(std::min(current.row(), rows - 1), current.column()));
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mapwright
