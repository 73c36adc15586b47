#include "AsteroidTab.h"

#include "FormState.h"
#include "QtText.h"

#include <QListWidget>

namespace mapwright {

AsteroidTab::AsteroidTab(FormState& state, QWidget* parent) : QWidget(parent), state_(state) {
    ListBoxObjects = new QListWidget(this);
    ListBoxObjects->setObjectName("ListBoxObjects");
    ListBoxObjects->setAccessibleName("Template list");
    ListBoxObjects->setGeometry(4, 4, 322, 200);
}

void AsteroidTab::showTemplates(const std::vector<std::string>& templates) {
    ListBoxObjects->clear();
    QStringList items;
    items.reserve(static_cast<qsizetype>(templates.size()));
    for (const auto& line : templates)
        items << toQt(line);
    ListBoxObjects->addItems(items);
}

} // namespace mapwright
