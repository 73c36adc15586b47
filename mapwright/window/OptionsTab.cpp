#include "OptionsTab.h"

#include "FormState.h"

namespace mapwright {

OptionsTab::OptionsTab(FormState& state, QWidget* parent) : QWidget(parent), state_(state) {}

} // namespace mapwright
