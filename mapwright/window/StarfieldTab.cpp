#include "StarfieldTab.h"

#include "FormState.h"
#include "QtText.h"

#include <QListWidget>

namespace mapwright {

StarfieldTab::StarfieldTab(FormState& state, QWidget* parent) : QWidget(parent), state_(state) {
    ListBoxStars = new QListWidget(this);
    ListBoxStars->setObjectName("ListBoxStars");
    ListBoxStars->setAccessibleName("Star list");
    ListBoxStars->setGeometry(4, 4, 322, 200);
}

void StarfieldTab::showStars(const std::vector<std::string>& stars) {
    ListBoxStars->clear();
    QStringList items;
    items.reserve(static_cast<qsizetype>(stars.size()));
    for (const auto& line : stars)
        items << toQt(line);
    ListBoxStars->addItems(items);
}

} // namespace mapwright
