#include "RingTab.h"

#include "FormState.h"

namespace mapwright {

RingTab::RingTab(FormState& state, QWidget* parent) : QWidget(parent), state_(state) {}

} // namespace mapwright
