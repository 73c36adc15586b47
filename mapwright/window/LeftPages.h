#pragma once

#include <QWidget>

class QTabWidget;

namespace mapwright {

struct MapSession;
class OptionsTab;
class ScriptsTab;
class PlayersTab;
class RingTab;
class AsteroidTab;
class LocalTab;
class StarfieldTab;

// The left panel Panel2 with the page control of the seven tool tabs.
class LeftPages : public QWidget {
    Q_OBJECT
public:
    LeftPages(MapSession& state, QWidget* parent);

    QWidget* Panel2;
    QTabWidget* PageControlObjects;
    OptionsTab* optionsTab;
    ScriptsTab* scriptsTab;
    PlayersTab* playersTab;
    RingTab* ringTab;
    AsteroidTab* asteroidTab;
    LocalTab* localTab;
    StarfieldTab* starfieldTab;
};

} // namespace mapwright
