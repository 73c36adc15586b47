#include "MapPanel.h"

#include "FormState.h"

#include <QSlider>

namespace mapwright {

MapPanel::MapPanel(FormState& state, QWidget* parent) : QWidget(parent), state_(state) {
    PanelOsaXY = this;
    setObjectName("PanelOsaXY");
    setGeometry(336, 25, 840, 608);

    TrackBarZ = new QSlider(Qt::Vertical, this);
    TrackBarZ->setObjectName("TrackBarZ");
    TrackBarZ->setAccessibleName("Height");
    TrackBarZ->setGeometry(0, 0, 45, 601);
    TrackBarZ->setRange(0, 10);
}

void MapPanel::setHeightRange(std::int32_t levelSize) {
    // Maximum first, then minimum, as start-up and apply options do.
    TrackBarZ->setMaximum(levelSize);
    TrackBarZ->setMinimum(-levelSize);
}

} // namespace mapwright
