#include "AsteroidTab.h"

#include "FormState.h"

namespace mapwright {

AsteroidTab::AsteroidTab(FormState& state, QWidget* parent) : QWidget(parent), state_(state) {}

} // namespace mapwright
