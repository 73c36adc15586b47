#pragma once

#include <QWidget>

#include <cstdint>

class QSlider;

namespace mapwright {

struct FormState;

// PanelOsaXY: the map picture and the height controls.
class MapPanel : public QWidget {
    Q_OBJECT
public:
    MapPanel(FormState& state, QWidget* parent);

    // The height slider spans minus the level size to the level size.
    void setHeightRange(std::int32_t levelSize);

    QWidget* PanelOsaXY;
    QSlider* TrackBarZ;

private:
    FormState& state_;
};

} // namespace mapwright
