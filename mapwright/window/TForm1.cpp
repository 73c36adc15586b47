#include "window/TForm1.h"

#include "canvas/MapPlacement.h"
#include "document/StartUp.h"
#include "levelfile/LevelMarks.h"
#include "levelfile/LevelReader.h"
#include "toolkit/EventBindings.h"
#include "toolkit/MessageBoxReporter.h"
#include "toolkit/QtText.h"
#include "window/AsteroidTab.h"
#include "window/AxisPicture.h"
#include "window/BottomPages.h"
#include "window/CommandPanel.h"
#include "window/LeftPages.h"
#include "window/LocalTab.h"
#include "window/MapImage.h"
#include "window/MapPanel.h"
#include "window/MapPointer.h"
#include "window/MapToolBar.h"
#include "window/ObjectLayer.h"
#include "window/OptionsTab.h"
#include "window/PlayersTab.h"
#include "window/ProblemsTab.h"
#include "window/RightColumn.h"
#include "window/RingTab.h"
#include "window/ScriptsTab.h"
#include "window/SideView.h"
#include "window/StarfieldTab.h"
#include "window/UndoButtons.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <QWheelEvent>

namespace mapwright {

using namespace toolkit;

namespace {

// "Microsoft Sans Serif" is a Windows font. Where it is missing, a sans serif of
// about its widths stands in rather than the host's wider default, so captions
// such as "local (asteroid, nebula generator(" fit their designed 161 px.
// ("Courier New" already finds its metric twin through the host's font aliases.)
void substituteWindowsFonts() {
    QFont::insertSubstitutions("Microsoft Sans Serif",
                               {"Arial", "Liberation Sans", "Nimbus Sans", "Helvetica"});
}

} // namespace

TForm1::TForm1(platform::Reporter* reporter, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint),
      messageBoxReporter_(std::make_unique<MessageBoxReporter>(this)), bindings_(new EventBindings(this)) {
    state_.reporter = reporter ? reporter : messageBoxReporter_.get();
    setObjectName("Form1");
    showTitle();
    setFixedSize(1264, 832);
    substituteWindowsFonts();
    setFont(QFont("Microsoft Sans Serif", 8));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    // The zoom labels lie under the tool bar and the left panel, mostly hidden.
    Label3 = new QLabel("Zoom factor =", this);
    Label3->setObjectName("Label3");
    Label3->setGeometry(8, 8, 70, 13);
    Label4 = new QLabel("1", this);
    Label4->setObjectName("Label4");
    Label4->setGeometry(80, 8, 30, 13);
    Label2 = new QLabel("Label2", this);
    Label2->setObjectName("Label2");
    Label2->setGeometry(8, 24, 40, 13);

    mapToolBar = new MapToolBar(state_.tools, this);
    undoButtons = new UndoButtons(state_.history, mapToolBar, this);
    leftPages = new LeftPages(state_, this);
    mapPanel = new MapPanel(state_, this);
    rightColumn = new RightColumn(state_, this);
    bottomPages = new BottomPages(state_, this);
    commandPanel = new CommandPanel(state_, *bottomPages, bottomPages->Panel1);

    state_.log.setListener([this](const std::string& line) {
        // The log follows its newest line, also while another tab hides it.
        QPlainTextEdit* memo = bottomPages->MemoLog;
        memo->appendPlainText(toQt(line));
        memo->moveCursor(QTextCursor::End);
        memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum());
    });
    state_.log.setClearedListener([this] { bottomPages->MemoLog->clear(); });
    connect(leftPages->optionsTab, &OptionsTab::levelSizeChanged, mapPanel, &MapPanel::setHeightRange);
    connect(leftPages->playersTab, &PlayersTab::toolsChanged, mapToolBar, &MapToolBar::showTools);

    // The tool tabs' type clicks set the tool buttons.
    connect(leftPages->localTab, &LocalTab::toolsChanged, mapToolBar, &MapToolBar::showTools);
    // A clicked script shows in the editor below.
    leftPages->scriptsTab->connectRegions(*bottomPages->MemoScript);
    connect(leftPages->asteroidTab, &AsteroidTab::toolsChanged, mapToolBar, &MapToolBar::showTools);
    connect(leftPages->ringTab, &RingTab::toolsChanged, mapToolBar, &MapToolBar::showTools);

    StatusBar1 = new QWidget(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setAccessibleName("Status bar");
    StatusBar1->setGeometry(0, 813, 1264, 19);
    StatusBar1->setAutoFillBackground(true);
    QPalette barPal = StatusBar1->palette();
    barPal.setColor(QPalette::Window, QColor(240, 240, 240));
    StatusBar1->setPalette(barPal);
    const std::array<int, 4> widths{200, 120, 100, 50};
    const std::array<const char*, 4> panelNames{"Map position", "Color", "Pointer pixel", "Brush size"};
    int left = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setObjectName(QString("StatusBar1Panel%1").arg(i));
        panel->setAccessibleName(panelNames[i]);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The last panel runs on to the bar's right edge, so the brush size text is never cut off.
        const bool last = i + 1 == widths.size();
        panel->setGeometry(left, 1, last ? StatusBar1->width() - left : widths[i], 18);
        left += widths[i];
        statusPanels[i] = panel;
    }
    statusPanels[1]->setText("Color:");
    // Why a click or stroke left something out; the brush size text keeps the panel's left part.
    QLabel* brushPanel = statusPanels[3];
    StatusBar1Notice = new QLabel(brushPanel);
    StatusBar1Notice->setObjectName("StatusBar1Notice");
    StatusBar1Notice->setAccessibleName("Placement notice");
    StatusBar1Notice->setGeometry(140, 0, brushPanel->width() - 144, brushPanel->height());

    // The map panel and the right column read each other's controls and write the status bar.
    mapPanel->connectRegions(statusPanels, *rightColumn);
    rightColumn->connectRegions(statusPanels, *commandPanel->CheckBoxInvert);
    rightColumn->pictureChanged = [this] { mapPanel->refreshPicture(); };
    bindings_->bind("CheckBoxInvertClick", commandPanel->CheckBoxInvert, &QCheckBox::toggled,
                    [this] { rightColumn->CheckBoxInvertClick(); });
    mapPanel->Osa->mousePressed = bindings_->handlerFor(
        "OsaMouseDown", mapPanel->Osa, [this](Qt::MouseButton button) { OsaMouseDown(button); });
    mapPanel->Osa->mouseReleased = bindings_->handlerFor(
        "OsaMouseUp", mapPanel->Osa, [this](Qt::MouseButton button) { OsaMouseUp(button); });
    bindings_->bind("TimerBrushTimer", rightColumn->TimerBrush, &QTimer::timeout,
                    [this] { TimerBrushTimer(); });
    leftPages->starfieldTab->connectRegions(statusPanels, *rightColumn, *mapPanel);

    // Sees the wheel before any control of this window, also of controls made later.
    qApp->installEventFilter(this);

    // The level check: the "Problems" tab after "local", filled by each generation.
    problemsTab =
        new ProblemsTab(state_, *bottomPages->PageControl1, *bottomPages->Objects, *bottomPages->MemoLevel);
    addObjectLayer();
    commandPanel->levelGenerated = [this](const LevelScriptWriter& writer) {
        problemsTab->checkGenerated(writer);
        const bool headerScript = commandPanel->CheckBoxHeaderScript->isChecked();
        const std::string editorText = memoText(bottomPages->MemoScript);
        objectLayer->followGenerated(writer.script(), writer.origins(), headerScript, state_.scripts.items(),
                                     editorText);
        objectLayer->noteCode(headerScript, state_.scripts.items(), editorText);
        state_.history.markGenerated();
    };
    commandPanel->levelExported = [this] {
        problemsTab->warnAfterExport(*statusPanels[0]);
        state_.history.markExported();
    };
    commandPanel->documentSaved = [this] { state_.history.markSaved(); };
    historyShown_.push_back(state_.history.unsavedChanged.subscribe([this] { showTitle(); }));
    askExportBeforeClosing = [this] {
        return QMessageBox::question(this, QApplication::applicationName(),
                                     "The level has changes that are not exported. Export it before closing?",
                                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    };
    commandPanel->levelOpened = [this](const OpenedLevel& level, const std::string& script) {
        levelOpened(level, script);
    };
    auto* openShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
    openShortcut->setObjectName("ShortcutOpenLevel");
    openShortcut->setContext(Qt::WindowShortcut);
    connect(openShortcut, &QShortcut::activated, commandPanel,
            [this] { commandPanel->ButtonOpenLevelClick(); });

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    nameTabPages();
    FormCreate();
}

void TForm1::nameTabPages() {
    // A tab page is found by its tab's caption.
    for (QTabWidget* tabs : findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->accessibleName().isEmpty())
                tabs->widget(i)->setAccessibleName(tabs->tabText(i));
}

TForm1::~TForm1() {
    // The regions refer to the session; they go first.
    state_.log.setListener(nullptr);
    state_.log.setClearedListener(nullptr);
    historyShown_.clear();
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void TForm1::setReporter(platform::Reporter* reporter) {
    state_.reporter = reporter ? reporter : messageBoxReporter_.get();
}

void TForm1::FormCreate() {
    state_.startUp([this](std::int32_t levelSize) { mapPanel->setHeightRange(levelSize); });
}

void TForm1::levelOpened(const OpenedLevel& level, const std::string& script) {
    state_.optionsChanged.notify();
    deriveValues(state_.options, state_.derived, state_.log,
                 [this](std::int32_t levelSize) { mapPanel->setHeightRange(levelSize); });
    state_.scripts.listFolder();
    state_.scripts.tickOnly(script);
    // The marks of the old document go with it: the bare picture, then one
    // mark per placed object.
    state_.canvas.setPicture(axisPicture());
    rightColumn->Button5Click();
    paintLevelMarks(state_.canvas, level.objects, state_.derived.levelSizeNumber);
    mapPanel->refreshPicture();
    refreshObjects();
}

void TForm1::addObjectLayer() {
    objectLayer = new ObjectLayer(state_, *mapPanel, *bottomPages->PageControl1, *bottomPages->Objects,
                                  *bottomPages->MemoLevel);
    mapPointer = new MapPointer(state_, *mapPanel, *objectLayer);
    sideView = new SideView(state_, *objectLayer, *mapPanel);
    const auto x10 = [this] { return mapPanel->CheckBoxx10->isChecked(); };
    objectLayer->x10Mode = x10;
    sideView->x10Mode = x10;
    objectLayer->changed = [this] {
        mapPanel->Osa->update();
        sideView->update();
    };
    mapPointer->viewChanged = [this] { sideView->update(); };
    mapPointer->notice = [this](const std::string& why) { StatusBar1Notice->setText(toQt(why)); };
    sideView->notice = mapPointer->notice;
    mapPanel->Osa->overlay = [this](QPainter& painter) {
        objectLayer->paint(painter, mapPanel->Osa->rect(), mapPointer->dragOffset());
    };
    connect(mapPanel->CheckBoxx10, &QCheckBox::toggled, this, [this] { objectLayer->changed(); });
    connect(leftPages->optionsTab, &OptionsTab::levelSizeChanged, this, [this] { objectLayer->changed(); });
    // Rows may move under the objects with every step; placements show as
    // their marks until the next generation, so a brush tick stays quick. A
    // step taken back or done again is followed from the rows it touched.
    historyShown_.push_back(state_.history.recorded.subscribe([this] { objectLayer->documentChanged(); }));
    historyShown_.push_back(state_.history.undoneOrRedone.subscribe([this] {
        mapPanel->refreshPicture();
        objectLayer->documentChanged();
        followObjects();
    }));
}

void TForm1::refreshObjects() {
    objectLayer->refresh(commandPanel->CheckBoxHeaderScript->isChecked(), state_.scripts.items(),
                         memoText(bottomPages->MemoScript));
}

void TForm1::followObjects() {
    objectLayer->follow(commandPanel->CheckBoxHeaderScript->isChecked(), state_.scripts.items(),
                        memoText(bottomPages->MemoScript));
}

void TForm1::showTitle() {
    const bool unsaved = state_.history.hasUnsavedChanges();
    setWindowTitle(QString(unsaved ? "*" : "") + "Morvane Map Generator 1.0.2");
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!state_.history.hasUnsavedChanges() || !askExportBeforeClosing) {
        event->accept();
        return;
    }
    switch (askExportBeforeClosing()) {
    case QMessageBox::No:
        event->accept();
        break;
    case QMessageBox::Yes:
        // A failed export was reported; the window stays, so nothing is lost.
        if (exportBeforeClosing())
            event->accept();
        else
            event->ignore();
        break;
    default:
        event->ignore();
    }
}

bool TForm1::exportBeforeClosing() {
    commandPanel->ButtonGenerateClick();
    if (!commandPanel->Export_Level->isEnabled())
        return false;
    commandPanel->Export_LevelClick();
    return !state_.history.hasUnsavedChanges();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm1::FormResize() {
    // The picture keeps its designed size and place, so mark, pointer and coordinates agree.
    mapPanel->keepPictureInPlace();
    Label4->setText("1");
}

namespace {

// Controls whose value the wheel would change; scroll bars only scroll.
bool wheelChangesValue(const QObject* control) {
    if (qobject_cast<const QScrollBar*>(control))
        return false;
    return qobject_cast<const QAbstractSlider*>(control) || qobject_cast<const QComboBox*>(control) ||
           qobject_cast<const QAbstractSpinBox*>(control) || qobject_cast<const QTabBar*>(control);
}

} // namespace

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && wheelChangesValue(watched) &&
        static_cast<QWidget*>(watched)->window() == this) {
        if (static_cast<QWheelEvent*>(event)->angleDelta().y() > 0)
            FormMouseWheelUp();
        else
            FormMouseWheelDown();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::OsaMouseDown(Qt::MouseButton) {
    StatusBar1Notice->clear();
    if (rightColumn->CheckBoxBrush->isChecked()) {
        ++stroke_;
        strokeToldOutside_ = false;
        rightColumn->TimerBrush->start();
    }
    // Every dust cloud placed by a click gets an angle of its own.
    if (state_.resourceFeature.kind() == FeatureKind::DustCloud)
        state_.resourceFeature.newDustAngle();
}

void TForm1::OsaMouseUp(Qt::MouseButton) {
    // With the brush the ticks place; the release only ends the stroke.
    if (!rightColumn->CheckBoxBrush->isChecked())
        state_.recordStep("placement", [&] { runMapPlacement(); });
    rightColumn->TimerBrush->stop();
}

void TForm1::TimerBrushTimer() {
    // A tick always places, whatever "Brush" shows now, and leaves the timer running.
    // The ticks of one stroke make one undo step.
    QTimer* timer = rightColumn->TimerBrush;
    // A failing tick ends the stroke: its message box must not see further
    // ticks fail under it, and takes the release the stroke would end with.
    const bool running = timer->isActive();
    timer->stop();
    if (state_.recordStep("brush stroke", [&] { runMapPlacement(PlacementKind::BrushTick); }, stroke_) && running)
        timer->start();
}

void TForm1::runMapPlacement(PlacementKind kind) {
    PlacementInputs inputs;
    inputs.kind = kind;
    inputs.painting = rightColumn->CheckBoxPaint->isChecked();
    inputs.autoColour = rightColumn->CheckBoxAutoColor->isChecked();
    inputs.pointer = mapPanel->pointerPixel();
    inputs.templateText = state_.templates.placedText();
    inputs.symmetry = state_.symmetry;
    inputs.pictureCentre = {mapPanel->Osa->width() / 2, mapPanel->Osa->height() / 2};
    inputs.levelSize = state_.derived.levelSizeNumber;
    inputs.x10 = mapPanel->CheckBoxx10->isChecked();
    inputs.options = &state_.options;
    inputs.tellOutside = kind == PlacementKind::Click || !strokeToldOutside_;
    MapPlacement placement(state_.document, state_.log, state_.playerParameters, state_.localObjects,
                           state_.documentSink, state_.tools, state_.mapPosition, state_.markStyle,
                           state_.canvas, state_.resourceFeature);
    const PlacementResult result = placement.run(inputs);
    if (kind == PlacementKind::BrushTick && result.leftOut())
        strokeToldOutside_ = true;
    if (result.notice)
        StatusBar1Notice->setText(toQt(*result.notice));
    if (result.playersRaised)
        state_.optionsChanged.notify();
    if (result.pixelText)
        statusPanels[2]->setText(QString::fromStdString(*result.pixelText));
    if (result.painted)
        mapPanel->refreshPicture();
}

} // namespace mapwright
