#pragma once

#include "document/LevelScriptWriter.h"
#include "document/TemplateFields.h"

#include "window/LazyPage.h"

#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace toolkit {
class EventBindings;
class ClickListBox;
} // namespace toolkit

namespace mapwright {

struct MapSession;
class AsteroidTab;

// The "Scripts" tab: the custom script library and the local definitions that
// a custom script carries into the level, with their object templates.
class ScriptsTab : public LazyPage {
    Q_OBJECT
public:
    ScriptsTab(MapSession& state, QWidget* parent);

    // The editor a clicked script is shown in, and the tab whose template
    // fields the "asteroidADD" option fills.
    void connectRegions(QPlainTextEdit& memoScript, AsteroidTab& asteroidTab);

    // Lists the scripts anew, all unticked.
    void showScripts(const std::vector<std::string>& names);
    // List scripts: the "*.txt" files of the scripts folder.
    void listScripts();
    // Ticks the listed script of that name and unticks every other.
    void tickOnly(const std::string& name);
    // The listed scripts with their check marks, in list order.
    std::vector<ScriptListItem> scriptItems() const;

    void CheckListBoxScriptsClick();
    void refresh1Click();
    void delete2Click();
    void LscripttypeClick();
    void LscripttypeDblClick();
    void BaddscriptClick();
    void BsavescriptClick();

    toolkit::ClickListBox* CheckListBoxScripts = nullptr;
    QMenu* PopupMenuScripts = nullptr;
    QAction* refresh1 = nullptr;
    QAction* delete2 = nullptr;
    QLineEdit* Escriptlocal = nullptr;
    QLineEdit* Escriptname = nullptr;
    QComboBox* Cclass = nullptr;
    toolkit::ClickListBox* Lscripttype = nullptr;
    QLineEdit* Eothers = nullptr;
    QPushButton* Baddscript = nullptr;
    QPushButton* Bsavescript = nullptr;
    QLineEdit* Escriptsaveas = nullptr;
    QCheckBox* ChasteroidADD = nullptr;
    QCheckBox* ChringADD = nullptr;
    QPlainTextEdit* Memoscriptsadd = nullptr;

private:
    void build() override;
    TemplateFields readFields() const;
    void showFields(const TemplateFields& fields);

    MapSession& state_;
    QPlainTextEdit* memoScript_ = nullptr;
    AsteroidTab* asteroidTab_ = nullptr;
    toolkit::EventBindings* bindings_;
    // The scripts listed before the page was built (all unticked).
    std::vector<std::string> listedScripts_;
};

} // namespace mapwright
