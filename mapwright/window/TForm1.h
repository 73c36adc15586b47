#pragma once

#include "session/MapSession.h"
#include "session/Subscription.h"

#include <QMessageBox>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QLabel;

namespace toolkit {
class EventBindings;
} // namespace toolkit

namespace mapwright {

class MapToolBar;
class LeftPages;
class MapPanel;
class RightColumn;
class BottomPages;
class CommandPanel;
class ProblemsTab;
struct OpenedLevel;
class UndoButtons;
class ObjectLayer;
class MapPointer;
class SideView;

// The map generator's main window. It owns the session, composes one class
// per region and wires the few events that cross regions.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Start-up runs here, before the window is first shown; its failures go to
    // `reporter` (a message box when none is given).
    explicit TForm1(platform::Reporter* reporter = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;

    void setReporter(platform::Reporter* reporter);
    MapSession& state() { return state_; }

    // Start-up: enters the scripts folder, fills the lists, loads the options
    // and derives the level size, file name and game folder.
    void FormCreate();
    void FormResize();
    // A button pressed and released on the map picture, any button.
    void OsaMouseDown(Qt::MouseButton button);
    void OsaMouseUp(Qt::MouseButton button);
    // The mouse wheel over the window does nothing: it moves no slider, picks
    // no combo box item and turns no tab. Lists, grids and memos still scroll.
    void FormMouseWheelUp() {}
    void FormMouseWheelDown() {}
    // One tick of the brush: the map placement as a brush tick places.
    void TimerBrushTimer();
    // The map placement at the map position, as a click without the brush
    // runs it; the brush's ticks run it too.
    void runMapPlacement(PlacementKind kind = PlacementKind::Click);

    // Asked when the window closes while the document differs from what was
    // last exported, saved as a set or opened: Yes generates and exports the
    // level first, No closes without it, Cancel keeps the window open. A
    // message box in the program; tests give the answer.
    std::function<QMessageBox::StandardButton()> askExportBeforeClosing;

    MapToolBar* mapToolBar;
    LeftPages* leftPages;
    MapPanel* mapPanel;
    RightColumn* rightColumn;
    BottomPages* bottomPages;
    CommandPanel* commandPanel;
    ProblemsTab* problemsTab;
    UndoButtons* undoButtons;
    ObjectLayer* objectLayer;
    MapPointer* mapPointer;
    SideView* sideView;

    QWidget* StatusBar1;
    std::array<QLabel*, 4> statusPanels;
    // Inside the last panel: why a click or stroke placed less than asked.
    QLabel* StatusBar1Notice;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;

private:
    void nameTabPages();
    // Shows an opened level: options, derived values, the kept script ticked
    // and the map marks of its objects.
    void levelOpened(const OpenedLevel& level, const std::string& script);
    // The caption, with "*" in front while there are unsaved changes.
    void showTitle();
    // Generates and exports the level; false when either failed.
    bool exportBeforeClosing();
    // The object layer, zoom, pan, picking and the side view over the map.
    void addObjectLayer();
    // Generates the level from the document and shows its objects.
    void refreshObjects();
    // The objects follow the document from the rows an edit touched.
    void followObjects();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<platform::Reporter> messageBoxReporter_;
    toolkit::EventBindings* bindings_;
    MapSession state_;
    // The brush stroke in progress: its ticks fold into one undo step, and an
    // image left out by symmetry is logged once per stroke.
    std::uint64_t stroke_ = 0;
    bool strokeToldOutside_ = false;
    // The map, the objects and the title follow the session's history.
    std::vector<Subscription> historyShown_;
};

} // namespace mapwright
