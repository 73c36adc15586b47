#include "window/LazyPage.h"

namespace mapwright {

void LazyPage::showEvent(QShowEvent* event) {
    if (!built_) {
        built_ = true;
        build();
        // Controls made on a page already on screen show only when told to, as
        // those made before the page was shown would have.
        if (isVisible())
            for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!control->testAttribute(Qt::WA_WState_ExplicitShowHide))
                    control->show();
    }
    QWidget::showEvent(event);
}

} // namespace mapwright
