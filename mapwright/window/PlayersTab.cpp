/*
 * Lets the user pick a player, edit its parameters and delete it. The constructor makes only the
 * event bindings; build() creates the grid, the list and the button, so the handlers need it to
 * have run. A click in the list goes to the session's player parameters, from there to the grid's
 * model, and then to the placement tools and the mark style.
 */
#include "window/PlayersTab.h"

#include "session/MapSession.h"
#include "toolkit/EventBindings.h"
#include "toolkit/ListBoxClicks.h"
#include "window/NameValueListModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

namespace mapwright {

using namespace toolkit;

PlayersTab::PlayersTab(MapSession& state, QWidget* parent)
    : LazyPage(parent), state_(state), bindings_(new EventBindings(this)) {}

void PlayersTab::build() {
    ValueListEditorStartLocation = new QTableView(this);
    ValueListEditorStartLocation->setObjectName("ValueListEditorStartLocation");
    ValueListEditorStartLocation->setAccessibleName("Player parameters");
    ValueListEditorStartLocation->setGeometry(4, 4, 322, 160); // all six rows without scrolling
    model_ = new NameValueListModel(state_.playerParameters, false, this);
    ValueListEditorStartLocation->setModel(model_);
    ValueListEditorStartLocation->verticalHeader()->hide();
    // Six rows of 18 pixels take 108 of the grid's 160, which leaves 52 for the header and the
    // frame.
    ValueListEditorStartLocation->verticalHeader()->setDefaultSectionSize(18);
    ValueListEditorStartLocation->horizontalHeader()->setStretchLastSection(true);
    ValueListEditorStartLocation->setColumnWidth(0, 120);

    ListBoxStartLocation = new QListWidget(this);
    ListBoxStartLocation->setObjectName("ListBoxStartLocation");
    ListBoxStartLocation->setAccessibleName("Players");
    ListBoxStartLocation->setGeometry(4, 170, 150, 110);
    // Row n holds player n; the click handler passes the row number on as the player number, so
    // this order must stay.
    for (int n = 0; n < kPlayerCount; ++n)
        ListBoxStartLocation->addItem(QString::fromStdString(playerKey(n)));
    // A click on the selected player selects it again (its id and startPos may have been edited).
    bindings_->bind("ListBoxStartLocationClick", ListBoxClicks::attach(ListBoxStartLocation),
                    &ListBoxClicks::clicked, [this] { ListBoxStartLocationClick(); });
    // Only a selection that becomes empty is handled here; choosing a player is left to the click
    // handler.
    connect(ListBoxStartLocation->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (ListBoxStartLocation->selectedItems().isEmpty())
            state_.playerParameters.clearSelection();
    });

    Delete_Player = new QPushButton("Delete_Player", this);
    Delete_Player->setObjectName("Delete_Player");
    Delete_Player->setGeometry(160, 170, 100, 25);
    bindings_->bind("Delete_PlayerClick", Delete_Player, &QPushButton::clicked,
                    [this] { Delete_PlayerClick(); });
}

void PlayersTab::ListBoxStartLocationClick() {
    const QList<QListWidgetItem*> selected = ListBoxStartLocation->selectedItems();
    if (selected.isEmpty())
        return;
    const int n = ListBoxStartLocation->row(selected.first());
    state_.playerParameters.selectPlayer(n);
    // selectPlayer() works on the parameters directly, so the model is told to read them again.
    model_->reload();
    state_.tools = PlacementTools::only(&PlacementTools::players);
    state_.markStyle.selectAutomatic(MarkSelection::StartLocation, state_.derived.levelSizeNumber);
    emit toolsChanged();
}

void PlayersTab::Delete_PlayerClick() {
    // The deletion is handed to recordStep() instead of being run directly, so it goes through the
    // session as one named step over both the document and the parameters.
    state_.recordStep("delete player", [this] { deletePlayer(state_.document, state_.playerParameters); });
}

} // namespace mapwright
