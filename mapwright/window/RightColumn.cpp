#include "RightColumn.h"

#include "FormState.h"

namespace mapwright {

RightColumn::RightColumn(FormState& state, QWidget* parent) : QWidget(parent), state_(state) {
    setObjectName("RightColumn");
    setGeometry(1184, 40, 66, 591);
}

} // namespace mapwright
