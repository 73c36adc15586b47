#include "BottomPages.h"

#include "FormState.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

namespace mapwright {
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

BottomPages::BottomPages(FormState& state, QWidget* parent) : QWidget(parent), state_(state) {
    Panel1 = this;
    setObjectName("Panel1");
    setGeometry(0, 633, 1264, 180);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(240, 240, 240));
    setPalette(pal);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(0, 0, 796, 180);

    Objects = new QTableView(PageControl1);
    Objects->setObjectName("Objects");
    Objects->setAccessibleName("Level document");
    Objects->horizontalHeader()->setStretchLastSection(true);
    Objects->verticalHeader()->setDefaultSectionSize(18);
    Objects->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenuObjects = new QMenu(Objects);
    PopupMenuObjects->setObjectName("PopupMenuObjects");
    Clear1 = PopupMenuObjects->addAction("Clear");
    Clear1->setObjectName("Clear1");
    connect(Objects, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenuObjects->popup(Objects->viewport()->mapToGlobal(at)); });

    MemoLevel = makeMemo("MemoLevel", PageControl1);
    MemoLevel->setAccessibleName("Level script");
    MemoScript = makeMemo("MemoScript", PageControl1);
    MemoScript->setAccessibleName("Custom script");
    MemoLog = makeMemo("MemoLog", PageControl1);
    MemoLog->setAccessibleName("Log");
    MemolocalPreview = makeMemo("MemolocalPreview", PageControl1);
    MemolocalPreview->setAccessibleName("Local preview");
    MemolocalPreview->setEnabled(false);

    PageControl1->addTab(Objects, "Objects");
    PageControl1->addTab(MemoLevel, "Generated .level");
    PageControl1->addTab(MemoScript, "Custom script");
    PageControl1->addTab(MemoLog, "Log");
    PageControl1->addTab(MemolocalPreview, "local");
    PageControl1->setCurrentWidget(Objects);
}

} // namespace mapwright
