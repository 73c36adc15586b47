#include "ScriptsTab.h"

#include "FormState.h"

namespace mapwright {

ScriptsTab::ScriptsTab(FormState& state, QWidget* parent) : QWidget(parent), state_(state) {}

} // namespace mapwright
