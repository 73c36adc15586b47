#pragma once

#include "window/LazyPage.h"

class QTableView;
class QListWidget;
class QPushButton;

namespace toolkit {
class EventBindings;
} // namespace toolkit

namespace mapwright {

struct MapSession;
class NameValueListModel;

// The "Players" tab: the player parameters, the player list and "Delete_Player".
class PlayersTab : public LazyPage {
    Q_OBJECT
public:
    PlayersTab(MapSession& state, QWidget* parent);

    // Selecting a player sets its id and startPos, puts the "Players" tool down
    // alone and makes the automatic marks blue.
    void ListBoxStartLocationClick();
    void Delete_PlayerClick();

    QTableView* ValueListEditorStartLocation = nullptr;
    QListWidget* ListBoxStartLocation = nullptr;
    QPushButton* Delete_Player = nullptr;

signals:
    // The placement tools changed; the tool bar shows them.
    void toolsChanged();

private:
    void build() override;
    MapSession& state_;
    NameValueListModel* model_;
    toolkit::EventBindings* bindings_;
};

} // namespace mapwright
