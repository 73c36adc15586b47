#pragma once

#include <QWidget>

class QTableView;
class QListWidget;
class QPushButton;

namespace toolkit {
class EventBindings;
} // namespace toolkit

namespace mapwright {

using namespace toolkit;

struct FormState;
class NameValueListModel;

// The "Players" tab: the player parameters, the player list and "Delete_Player".
class PlayersTab : public QWidget {
    Q_OBJECT
public:
    PlayersTab(FormState& state, QWidget* parent);

    // Selecting a player sets its id and startPos, puts the "Players" tool down
    // alone and makes the automatic marks blue.
    void ListBoxStartLocationClick();
    void Delete_PlayerClick();

    QTableView* ValueListEditorStartLocation;
    QListWidget* ListBoxStartLocation;
    QPushButton* Delete_Player;

signals:
    // The placement tools changed; the tool bar shows them.
    void toolsChanged();

private:
    FormState& state_;
    NameValueListModel* model_;
    EventBindings* bindings_;
};

} // namespace mapwright
