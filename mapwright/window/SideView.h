#pragma once

#include "canvas/MapView.h"

#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;

namespace toolkit {
class EventBindings;
}

namespace mapwright {

struct MapSession;
class ObjectLayer;

// A strip along the bottom of the map that shows every object by X and
// height: X as the map above shows it (same zoom and pan), height from the
// level size at the top to minus the level size at the bottom, 0 in the
// middle. Dragging an object up or down gives its row a new height, one undo
// step. Shown while "Side view" is ticked.
class SideView : public QWidget {
    Q_OBJECT
public:
    SideView(MapSession& state, ObjectLayer& layer, QWidget& panel);

    // The height a strip row stands for, truncated toward zero as the height
    // slider's positions are whole and held to the slider's range (the strip's
    // top and bottom); and the row of a height.
    std::int32_t heightAt(double y) const;
    double rowOf(double z) const;
    // The object drawn nearest to a point of the strip; none when none is near.
    std::optional<std::size_t> objectAt(QPoint at) const;

    // Handler.
    void CheckBoxSideViewClick();

    // Whether "Size x 10 " is ticked.
    std::function<bool()> x10Mode;
    // Tells the map maker why a drag changed nothing (the status bar).
    std::function<void(const std::string&)> notice;

    QCheckBox* CheckBoxSideView;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    double heightRange() const;
    double columnOf(double x) const;
    // The height the grabbed object is dragged to.
    std::int32_t draggedHeight() const;

    MapSession& state_;
    ObjectLayer& layer_;
    toolkit::EventBindings* bindings_;
    std::optional<std::size_t> grabbed_;
    // Where the press was, and the pointer's rows since.
    double pressedRow_ = 0;
    std::optional<double> dragRow_;
    bool toldFixed_ = false;
};

} // namespace mapwright
