/*
 * Fills a fixed 336 by 608 panel with a tab widget holding seven tool pages, which all work on the
 * one session passed to the constructor. The constructor does all the wiring: it creates the
 * pages, adds them in the order their captions appear, and then opens the ring page. A small proxy
 * style, used by the tab bar alone, narrows the tabs.
 */
#include "window/LeftPages.h"

#include "window/AsteroidTab.h"
#include "window/LocalTab.h"
#include "window/OptionsTab.h"
#include "window/PlayersTab.h"
#include "window/RingTab.h"
#include "window/ScriptsTab.h"
#include "window/StarfieldTab.h"

#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>

namespace mapwright {
namespace {

// Tabs with less room beside their captions, so all seven captions show in the
// panel's width at once instead of behind scroll arrows.
class CompactTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        // Only the horizontal padding is replaced, with 8 pixels; other metrics come from the
        // wrapped style, so the tabs otherwise look native.
        if (metric == PM_TabBarTabHSpace)
            return 8;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

LeftPages::LeftPages(MapSession& state, QWidget* parent) : QWidget(parent) {
    Panel2 = this;
    setObjectName("Panel2");
    setAccessibleName("Tools");
    setGeometry(0, 25, 336, 608);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(240, 240, 240));
    setPalette(pal);

    PageControlObjects = new QTabWidget(this);
    PageControlObjects->setObjectName("PageControlObjects");
    PageControlObjects->setAccessibleName("Tool tabs");
    PageControlObjects->setGeometry(0, 0, 336, 608);
    // QWidget::setStyle does not take ownership, so the style is parented to the tab widget and is
    // deleted with it.
    auto* compact = new CompactTabStyle;
    compact->setParent(PageControlObjects);
    PageControlObjects->tabBar()->setStyle(compact);

    optionsTab = new OptionsTab(state, PageControlObjects);
    scriptsTab = new ScriptsTab(state, PageControlObjects);
    playersTab = new PlayersTab(state, PageControlObjects);
    ringTab = new RingTab(state, PageControlObjects);
    asteroidTab = new AsteroidTab(state, PageControlObjects);
    localTab = new LocalTab(state, PageControlObjects);
    starfieldTab = new StarfieldTab(state, PageControlObjects);
    PageControlObjects->addTab(optionsTab, "Options");
    PageControlObjects->addTab(scriptsTab, "Scripts");
    PageControlObjects->addTab(playersTab, "Players");
    PageControlObjects->addTab(ringTab, "ringADD");
    PageControlObjects->addTab(asteroidTab, "asteroidADD");
    PageControlObjects->addTab(localTab, "local");
    PageControlObjects->addTab(starfieldTab, "starfield");
    // QTabWidget makes the first page added the current one, so without this call the panel would
    // open on Options.
    PageControlObjects->setCurrentWidget(ringTab);
}

} // namespace mapwright
