#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;

namespace toolkit {
class EventBindings;
} // namespace toolkit

namespace mapwright {

struct MapSession;
class ColourGrid;

// The right column: mark colour and size, the picture files and the brush.
class RightColumn : public QWidget {
    Q_OBJECT
public:
    RightColumn(MapSession& state, QWidget* parent);

    // The status bar panels (colour, brush size) and the command panel's
    // "invert axis picture" box; TForm1 connects them once they exist.
    void connectRegions(const std::array<QLabel*, 4>& statusPanels, QCheckBox& invertBox);

    bool autoSize() const;
    int sizeSlider() const;

    // Handlers.
    void CColorGrid1Click();
    void CheckBoxAutoColorClick();
    void TrackBarBrushSizeChange();
    void TrackBarBrushChange();
    void Button5Click();
    void CheckBoxInvertClick();
    void Button6Click();
    void Button9Click();
    void ComboBoxSymmetryClick();

    // Runs after the map picture's pixels were replaced.
    std::function<void()> pictureChanged;

    QCheckBox* CheckBoxPaint;
    QCheckBox* CheckBoxAutoColor;
    ColourGrid* CColorGrid1;
    QPushButton* Button5;
    QPushButton* Button6;
    QPushButton* Button9;
    QCheckBox* CheckBoxBrush;
    QCheckBox* CheckBoxBrushAuto;
    QLabel* LabelSize;
    QLabel* LabelSmall;
    QLabel* LabelBig;
    QSlider* TrackBarBrushSize;
    QLabel* LabelSpeed;
    QLabel* LabelFast;
    QLabel* LabelSlow;
    QSlider* TrackBarBrush;
    QLabel* LabelSymmetry;
    QComboBox* ComboBoxSymmetry;
    // The brush's repeat timer: a press on the map starts it, every release stops it.
    QTimer* TimerBrush;

private:
    void reloadBackground();
    bool loadBackground(const std::string& path);

    MapSession& state_;
    std::array<QLabel*, 4> statusPanels_{};
    QCheckBox* invertBox_ = nullptr;
    toolkit::EventBindings* bindings_;
};

} // namespace mapwright
