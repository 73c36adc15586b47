#include "LocalTab.h"

#include "FormState.h"

namespace mapwright {

LocalTab::LocalTab(FormState& state, QWidget* parent) : QWidget(parent), state_(state) {}

} // namespace mapwright
