#pragma once

#include "canvas/MapView.h"

#include <QObject>
#include <QPoint>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QWidget;

namespace toolkit {
class EventBindings;
}

namespace mapwright {

struct MapSession;
class MapPanel;
class ObjectLayer;

// What the pointer and keys do to the map besides placing: the wheel zooms
// 1x to 32x about the pointer, a drag with Ctrl held pans (any button), and
// Ctrl+0 goes back to 1x. Every button still places and Space and Home keep
// their height meanings. With the tool "Select" ticked a click picks the
// object under the pointer instead of placing, a drag moves the picked rows'
// objects, and Delete removes the rows selected in "Objects" while the
// pointer is on the map. Hovering an object tells its row and statement.
class MapPointer : public QObject {
    Q_OBJECT
public:
    MapPointer(MapSession& state, MapPanel& panel, ObjectLayer& layer);

    bool selecting() const;
    // The offset of the objects being dragged, in control pixels.
    ViewPoint dragOffset() const { return dragOffset_; }

    // Handlers.
    void CheckBoxSelectClick();
    void OsaMouseWheel(QPoint at, int steps);
    void OsaZoomResetKey();
    void OsaDeleteKey();

    // Runs when the view changed (zoom or pan).
    std::function<void()> viewChanged;
    // Tells the map maker why a drag moved nothing (the status bar).
    std::function<void(const std::string&)> notice;

    QCheckBox* CheckBoxSelect;
    QLabel* LabelZoom;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool mouseEvent(QEvent* event);
    bool keyEvent(QEvent* event);
    void showZoom();
    void repaint();

    MapSession& state_;
    MapPanel& panel_;
    // The controls it watches, kept apart from the panel: the panel is taken
    // down before its controls, whose last events still pass through here.
    QObject* watchedPicture_;
    QObject* watchedHeight_;
    ObjectLayer& layer_;
    toolkit::EventBindings* bindings_;
    std::optional<QPoint> panFrom_;
    Qt::MouseButton panButton_ = Qt::NoButton;
    // The object grabbed by a press of the select tool, and where the press was.
    std::optional<std::size_t> grabbed_;
    QPoint pressedAt_;
    bool dragging_ = false;
    bool toldFixed_ = false;
    ViewPoint dragOffset_;
};

} // namespace mapwright
