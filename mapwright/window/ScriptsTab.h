#pragma once

#include "session/Subscription.h"
#include "window/LazyPage.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListView;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace toolkit {
class EventBindings;
class ClickListBox;
} // namespace toolkit

namespace mapwright {

struct MapSession;
struct TemplateFields;

// The "Scripts" tab: the custom script library with its ticks, and the local
// definitions that a custom script carries into the level, with their object
// templates. The scripts and the fields are the session's.
class ScriptsTab : public LazyPage {
    Q_OBJECT
public:
    ScriptsTab(MapSession& state, QWidget* parent);

    // The editor a clicked script is shown in.
    void connectRegions(QPlainTextEdit& memoScript);

    void CheckListBoxScriptsClick();
    void refresh1Click();
    void delete2Click();
    void LscripttypeClick();
    void LscripttypeDblClick();
    void BaddscriptClick();
    void BsavescriptClick();

    QListView* CheckListBoxScripts = nullptr;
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
    void makeScriptList();
    void makeTemplateControls();
    // Keeps what a builder step made, shows this tab's part of it and tells
    // the "asteroidADD" tab.
    void showFields(const TemplateFields& fields);

    MapSession& state_;
    QPlainTextEdit* memoScript_ = nullptr;
    toolkit::EventBindings* bindings_;
};

} // namespace mapwright
