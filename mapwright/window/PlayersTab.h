#pragma once

#include <QWidget>

namespace mapwright {

struct FormState;

// The "Players" tab: player parameters and the player list.
class PlayersTab : public QWidget {
    Q_OBJECT
public:
    PlayersTab(FormState& state, QWidget* parent);

private:
    FormState& state_;
};

} // namespace mapwright
