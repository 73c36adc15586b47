#pragma once

#include "canvas/StarField.h"

#include "window/LazyPage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QTimer;

namespace toolkit {
class EventBindings;
class LineMemo;
} // namespace toolkit

namespace mapwright {

struct MapSession;
class MapPanel;
class RightColumn;

// The "starfield" tab: the star type list, the star buttons and the star
// script. The stars themselves come from StarField; this tab reads the
// controls into it and shows what it writes. The star types are the
// session's.
class StarfieldTab : public LazyPage {
    Q_OBJECT
public:
    StarfieldTab(MapSession& state, QWidget* parent);

    // The status bar and the controls of other regions a star operation reads:
    // the mark boxes and size slider, and the map picture it marks.
    void connectRegions(const std::array<QLabel*, 4>& statusPanels, RightColumn& rightColumn,
                        MapPanel& mapPanel);

    // True while a ring button's loop is placing stars.
    bool ringRunning() const { return ringRunning_; }

    QListView* ListBoxStars = nullptr;
    QPushButton* Button18 = nullptr;
    QPushButton* Button15 = nullptr;
    QLabel* LabelGen = nullptr;
    QLineEdit* EditGen = nullptr;
    QPushButton* Buttonstar = nullptr;
    QPushButton* Button17 = nullptr;
    QPushButton* Button12 = nullptr;
    QPushButton* Button13 = nullptr;
    QPushButton* Button10 = nullptr;
    QPushButton* Button11 = nullptr;
    QLineEdit* EditStarFile = nullptr;
    QPushButton* Button14 = nullptr;
    QPushButton* Button16 = nullptr;
    toolkit::LineMemo* MemoStar = nullptr;
    QTimer* TimerStar = nullptr;

public slots:
    void ButtonstarClick();
    void Button17Click();
    void Button12Click();
    void Button13Click();
    void Button10Click();
    void Button11Click();
    void TimerStarTimer();
    void Button14Click();
    void Button15Click();
    void Button16Click();
    void Button18Click();
    void ListBoxStarsDblClick();

private:
    void build() override;

    std::optional<std::string> selectedType() const;
    StarOptions starOptions() const;
    // One star; the ticks of the star timer pass `timerTick`.
    void oneStar(StarBand band, bool timerTick = false);
    void ring(StarBand band);
    // "Number of stars" as a whole number; throws when it is none.
    std::int32_t starCount();
    void showBrushSize(const std::string& text);
    void showMark(const PixelPosition& pixel);
    void loadTypes(const char* fileName);

    MapSession& state_;
    std::array<QLabel*, 4> statusPanels_{};
    RightColumn* rightColumn_ = nullptr;
    MapPanel* mapPanel_ = nullptr;
    bool ringRunning_ = false;
    bool stopRing_ = false;
    // The count read from "Number of stars", kept until its text changes.
    std::optional<std::int32_t> starCount_;
    toolkit::EventBindings* bindings_;
    // This run of the star timer has told that its stars get no marks.
    bool timerToldNoMarks_ = false;
};

} // namespace mapwright
