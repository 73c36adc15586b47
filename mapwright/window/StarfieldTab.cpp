#include "StarfieldTab.h"

#include "FormState.h"

namespace mapwright {

StarfieldTab::StarfieldTab(FormState& state, QWidget* parent) : QWidget(parent), state_(state) {}

} // namespace mapwright
