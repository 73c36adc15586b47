#include "window/LazyPage.h"

namespace mapwright {

void LazyPage::ensureBuilt() const {
    if (built_)
        return;
    // Building is a one-time change of how the page is kept, not of what it shows.
    auto* self = const_cast<LazyPage*>(this);
    self->built_ = true;
    self->build();
    // Controls made on a page already on screen show only when told to, as
    // those made before the page was shown would have.
    if (isVisible())
        for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!control->testAttribute(Qt::WA_WState_ExplicitShowHide))
                control->show();
}

void LazyPage::showEvent(QShowEvent* event) {
    ensureBuilt();
    QWidget::showEvent(event);
}

} // namespace mapwright
