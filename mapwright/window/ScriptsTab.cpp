#include "ScriptsTab.h"

#include "FormState.h"
#include "QtText.h"

#include <QListWidget>

namespace mapwright {

ScriptsTab::ScriptsTab(FormState& state, QWidget* parent) : QWidget(parent), state_(state) {
    CheckListBoxScripts = new QListWidget(this);
    CheckListBoxScripts->setObjectName("CheckListBoxScripts");
    CheckListBoxScripts->setAccessibleName("Scripts");
    CheckListBoxScripts->setGeometry(4, 4, 322, 200);
}

void ScriptsTab::showScripts(const std::vector<std::string>& names) {
    CheckListBoxScripts->clear();
    for (const auto& name : names) {
        auto* item = new QListWidgetItem(toQt(name), CheckListBoxScripts);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

std::vector<ScriptListItem> ScriptsTab::scriptItems() const {
    std::vector<ScriptListItem> items;
    items.reserve(static_cast<std::size_t>(CheckListBoxScripts->count()));
    for (int i = 0; i < CheckListBoxScripts->count(); ++i) {
        const QListWidgetItem* item = CheckListBoxScripts->item(i);
        items.push_back({fromQt(item->text()), item->checkState() == Qt::Checked});
    }
    return items;
}

} // namespace mapwright
