#include "PlayersTab.h"

#include "FormState.h"

namespace mapwright {

PlayersTab::PlayersTab(FormState& state, QWidget* parent) : QWidget(parent), state_(state) {}

} // namespace mapwright
