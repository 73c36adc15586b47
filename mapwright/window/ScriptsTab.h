#pragma once

#include "LevelScriptWriter.h"

#include <QWidget>

#include <string>
#include <vector>

class QListWidget;

namespace mapwright {

struct FormState;

// The "Scripts" tab: the custom script library.
class ScriptsTab : public QWidget {
    Q_OBJECT
public:
    ScriptsTab(FormState& state, QWidget* parent);

    // Lists the scripts anew, all unticked.
    void showScripts(const std::vector<std::string>& names);
    // The listed scripts with their check marks, in list order.
    std::vector<ScriptListItem> scriptItems() const;

    QListWidget* CheckListBoxScripts;

private:
    FormState& state_;
};

} // namespace mapwright
