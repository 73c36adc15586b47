#include "window/MapToolBar.h"

#include <QToolButton>

#include <algorithm>

namespace mapwright {
namespace {
constexpr int kSpacerWidth = 481;
constexpr int kButtonWidth = 161;
constexpr int kButtonHeight = 21;
// The stand-in for the Windows font runs wider: a caption that would be cut off
// is drawn a little condensed, in steps of 5% down to 70%, as little as makes the
// whole text show on the button. Every stretch tried loads a font of its own, so
// the search starts one step above where the caption's width says it fits.
void condenseToFit(QToolButton* button) {
    const int full = button->sizeHint().width();
    if (full <= kButtonWidth)
        return;
    const int text = button->fontMetrics().horizontalAdvance(button->text());
    const int fits = text > 0 ? 100 - 100 * (full - kButtonWidth) / text : 0;
    int stretch = std::clamp(fits / 5 * 5 + 5, 70, 95);
    QFont condensed = button->font();
    for (;; stretch -= 5) {
        condensed.setStretch(stretch);
        button->setFont(condensed);
        if (stretch == 70 || button->sizeHint().width() <= kButtonWidth)
            return;
    }
}

} // namespace

MapToolBar::MapToolBar(PlacementTools& tools, QWidget* parent) : QWidget(parent), tools_(tools) {
    ToolBar1 = this;
    setObjectName("ToolBar1");
    setAccessibleName("Placement tools");
    setGeometry(0, 0, 1264, 25);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(240, 240, 240));
    setPalette(pal);

    ToolButtonPlayerStart = makeButton("ToolButtonPlayerStart", "Players", 0, &PlacementTools::players);
    ToolButtonResources = makeButton("ToolButtonResources", "ringADD", 1, &PlacementTools::ringAdd);
    ToolButtonObject = makeButton("ToolButtonObject", "asteroidADD", 2, &PlacementTools::asteroidAdd);
    ToolButtonlocal =
        makeButton("ToolButtonlocal", "local (asteroid, nebula generator(", 3, &PlacementTools::local);
}

QToolButton* MapToolBar::makeButton(const char* name, const QString& caption, int index,
                                    bool PlacementTools::*tool) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(caption);
    button->setCheckable(true);
    button->setChecked(tools_.*tool);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    condenseToFit(button);
    button->setGeometry(kSpacerWidth + index * kButtonWidth, 2, kButtonWidth, kButtonHeight);
    // The tool buttons have no handlers of their own; they only hold the tool state.
    connect(button, &QToolButton::toggled, this, [this, tool](bool down) { tools_.*tool = down; });
    return button;
}

void MapToolBar::showTools() {
    ToolButtonPlayerStart->setChecked(tools_.players);
    ToolButtonResources->setChecked(tools_.ringAdd);
    ToolButtonObject->setChecked(tools_.asteroidAdd);
    ToolButtonlocal->setChecked(tools_.local);
}

} // namespace mapwright
