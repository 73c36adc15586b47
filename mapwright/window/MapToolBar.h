#pragma once

#include "canvas/PlacementTools.h"

#include <QWidget>

class QToolButton;

namespace mapwright {

// ToolBar1: a spacer and the four check-style placement tool buttons. The
// buttons mirror the placement tools held in the core: a click toggles the
// tool, and selections elsewhere set the tools and then call showTools.
class MapToolBar : public QWidget {
    Q_OBJECT
public:
    MapToolBar(PlacementTools& tools, QWidget* parent);

    // Puts the buttons up or down as the core's tools say.
    void showTools();

    QWidget* ToolBar1;
    QToolButton* ToolButtonPlayerStart;
    QToolButton* ToolButtonResources;
    QToolButton* ToolButtonObject;
    QToolButton* ToolButtonlocal;

private:
    QToolButton* makeButton(const char* name, const QString& caption, int index, bool PlacementTools::*tool);

    PlacementTools& tools_;
};

} // namespace mapwright
