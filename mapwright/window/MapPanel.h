#pragma once

#include "canvas/MapPosition.h"

#include <QWidget>

#include <functional>

#include <array>
#include <cstdint>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;

namespace toolkit {
class EventBindings;
} // namespace toolkit

namespace mapwright {

struct MapSession;
class MapImage;
class RightColumn;

// PanelOsaXY: the map picture Osa and, to its left, the height slider with its
// buttons, offset and keyboard status.
class MapPanel : public QWidget {
    Q_OBJECT
public:
    MapPanel(MapSession& state, QWidget* parent);
    ~MapPanel() override;

    // The status bar panels and the right column's size controls, which a
    // pointer move reads and writes; TForm1 connects them once both exist.
    void connectRegions(const std::array<QLabel*, 4>& statusPanels, RightColumn& rightColumn);

    // A new level size (start-up, apply options): the height slider spans
    // minus the level size to the level size. The map's scale reads the
    // derived level size at each pointer move.
    void setHeightRange(std::int32_t levelSize);

    // Where the pointer is on the map picture now, in picture pixels (the
    // picture pixel under it, whatever the zoom).
    PixelPosition pointerPixel() const;
    // Puts the picture back at its designed size and place (window resize).
    void keepPictureInPlace();
    // Shows the picture again after its pixels changed.
    void refreshPicture();

    // Handlers.
    void OsaMouseMove(QPoint pixel);
    void CheckBoxx10Click();
    void TrackBarZChange();
    // Returns whether the key was one of the height shortcuts.
    bool TrackBarZKeyDown(int key);
    void ButtonZresetClick();
    void CheckoffsetClick();
    void TimerZoffsetTimer();
    void TimerZslowupTimer();
    void TimerZslowdownTimer();
    void Button19Click();
    void Button20Click();
    void TimerSysTimer();

    QWidget* PanelOsaXY;
    MapImage* Osa;
    QSlider* TrackBarZ;
    QLabel* LabelUpper;
    QLabel* LabelLower;
    QLabel* LabelPosition;
    QLabel* LabelKeys;
    QPushButton* Button19;
    QPushButton* ButtonZreset;
    QLabel* LabelOffset;
    QLineEdit* Zoffset;
    QCheckBox* Checkoffset;
    QCheckBox* CheckBoxx10;
    QPushButton* Button20;
    QTimer* TimerSys;
    QTimer* TimerZoffset;
    QTimer* TimerZslowup;
    QTimer* TimerZslowdown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPositionTexts();
    void mirrorTimers();
    void appendLog(const std::string& line);
    void clearLog();

    MapSession& state_;
    std::array<QLabel*, 4> statusPanels_{};
    RightColumn* rightColumn_ = nullptr;
    bool movingCore_ = false;
    toolkit::EventBindings* bindings_;
    // The height shortcuts, counted as the slider's key-down handler.
    std::function<bool(int)> trackBarZKeyDown_;
};

} // namespace mapwright
