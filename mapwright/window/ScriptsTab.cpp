/*
 * Builds a page with a tick list of scripts and a form for making local definitions. Edits and
 * list choices are mirrored into the session, so the handlers work mainly from session state. A
 * builder step copies the session's TemplateFields, lets the template builder work on the copy,
 * appends any definition to Memoscriptsadd, and passes the copy to showFields, which stores it and
 * notifies listeners. connectRegions must supply the script editor before a script is clicked.
 */
#include "window/ScriptsTab.h"

#include "document/ObjectTypes.h"
#include "document/ScriptLibrary.h"
#include "session/MapSession.h"
#include "toolkit/ClickListBox.h"
#include "toolkit/Controls.h"
#include "toolkit/EventBindings.h"
#include "toolkit/ListBoxClicks.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/QtText.h"
#include "window/ControlMirror.h"
#include "window/ScriptTicksModel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace mapwright {

using namespace toolkit;

ScriptsTab::ScriptsTab(MapSession& state, QWidget* parent)
    : LazyPage(parent), state_(state), bindings_(new EventBindings(this)) {
    setObjectName("TabSheetScripts");
}

void ScriptsTab::connectRegions(QPlainTextEdit& memoScript) {
    memoScript_ = &memoScript;
}

void ScriptsTab::build() {
    makeScriptList();
    makeTemplateControls();
}

void ScriptsTab::makeScriptList() {
    CheckListBoxScripts = named(new QListView(this), "CheckListBoxScripts", QRect(4, 4, 160, 150));
    CheckListBoxScripts->setAccessibleName("Scripts");
    CheckListBoxScripts->setModel(new ScriptTicksModel(state_.scripts, CheckListBoxScripts));
    // Clicks and menu actions ask the session which script is selected, so the view's current row
    // has to reach it here.
    mirrorChoice(CheckListBoxScripts, [this](int row) { state_.scripts.select(row); });
    bindings_->bind("CheckListBoxScriptsClick", ListBoxClicks::attach(CheckListBoxScripts),
                    &ListBoxClicks::clicked, [this] { CheckListBoxScriptsClick(); });
    PopupMenuScripts = attachPopupMenu(CheckListBoxScripts, "PopupMenuScripts", "Scripts menu");
    refresh1 = addMenuItem(PopupMenuScripts, "refresh1", "refresh");
    delete2 = addMenuItem(PopupMenuScripts, "delete2", "delete");
    bindings_->bind("refresh1Click", refresh1, &QAction::triggered, [this] { refresh1Click(); });
    bindings_->bind("delete2Click", delete2, &QAction::triggered, [this] { delete2Click(); });
}

// Each control starts from the session's fields, and the mirrors are connected only at the end, so
// filling the controls does not write back into the fields.
void ScriptsTab::makeTemplateControls() {
    TemplateFields& fields = state_.templateFields;
    Escriptlocal = labelledEdit("local", "Escriptlocal", toQt(fields.local), this, QRect(170, 18, 158, 21));
    Escriptname = labelledEdit("name", "Escriptname", toQt(fields.name), this, QRect(170, 56, 158, 21));
    Cclass = new QComboBox(this);
    Cclass->setObjectName("Cclass");
    Cclass->setAccessibleName("class");
    Cclass->setEditable(true);
    Cclass->addItem("Squadron");
    // Must follow setEditable: an editable combo box accepts any text here, while a fixed one
    // would only switch to a matching item. It also replaces the "Squadron" that the first addItem
    // made current.
    Cclass->setCurrentText(toQt(fields.className));
    Cclass->setGeometry(170, 82, 158, 21);
    Eothers = labelledEdit("others", "Eothers", toQt(fields.others), this, QRect(170, 124, 158, 21));

    Lscripttype = new ClickListBox("Lscripttype", "Script types", this);
    Lscripttype->setGeometry(4, 160, 160, 250);
    Lscripttype->setUniformItemSizes(true);
    for (const auto& type : builtInObjectTypes())
        Lscripttype->addItem(toQt(type));
    bindings_->bind("LscripttypeClick", Lscripttype, &ClickListBox::listClicked,
                    [this] { LscripttypeClick(); });
    bindings_->bind("LscripttypeDblClick", Lscripttype, &ClickListBox::listDoubleClicked,
                    [this] { LscripttypeDblClick(); });

    Baddscript = new QPushButton("add script", this);
    Baddscript->setObjectName("Baddscript");
    Baddscript->setGeometry(170, 160, 158, 25);
    bindings_->bind("BaddscriptClick", Baddscript, &QPushButton::clicked, [this] { BaddscriptClick(); });
    Bsavescript = new QPushButton("save script as", this);
    Bsavescript->setObjectName("Bsavescript");
    Bsavescript->setGeometry(170, 190, 158, 25);
    bindings_->bind("BsavescriptClick", Bsavescript, &QPushButton::clicked, [this] { BsavescriptClick(); });
    Escriptsaveas = new QLineEdit(toQt(fields.scriptSaveAs), this);
    Escriptsaveas->setObjectName("Escriptsaveas");
    Escriptsaveas->setAccessibleName("Script file name");
    Escriptsaveas->setGeometry(170, 220, 158, 21);
    ChasteroidADD = new QCheckBox("asteroidADD", this);
    ChasteroidADD->setObjectName("ChasteroidADD");
    ChasteroidADD->setGeometry(170, 248, 120, 17);
    ChasteroidADD->setChecked(fields.templateOption);
    // Shown for its place beside "asteroidADD"; nothing reads it.
    ChringADD = new QCheckBox("ringADD", this);
    ChringADD->setObjectName("ChringADD");
    ChringADD->setGeometry(170, 268, 120, 17);
    ChringADD->setEnabled(false);

    Memoscriptsadd = new QPlainTextEdit(this);
    Memoscriptsadd->setObjectName("Memoscriptsadd");
    Memoscriptsadd->setAccessibleName("Local definitions");
    Memoscriptsadd->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memoscriptsadd->setGeometry(4, 416, 324, 140);

    // The session holds what the controls show, so a step of either tab reads both tabs' fields.
    mirrorText(Escriptlocal, fields.local);
    mirrorText(Escriptname, fields.name);
    mirrorText(Cclass, fields.className);
    mirrorText(Eothers, fields.others);
    mirrorText(Escriptsaveas, fields.scriptSaveAs);
    // The captured reference is to the session's own struct, which showFields assigns in place, so
    // it stays valid after each builder step.
    connect(ChasteroidADD, &QCheckBox::toggled, this,
            [&fields](bool ticked) { fields.templateOption = ticked; });
    mirrorChoice(Lscripttype, fields.scriptTypeSelection);
}

// Script library

void ScriptsTab::CheckListBoxScriptsClick() {
    if (!state_.scripts.hasSelection())
        return;
    // Emptied first, so the previous script does not stay on view while the next is read.
    memoScript_->clear();
    // Declared outside the event because the memo is filled after it.
    std::string text;
    state_.runEvent([&] { text = ScriptLibrary(state_.log).show(state_.scripts.selectedName()); });
    setMemoText(memoScript_, text);
}

void ScriptsTab::refresh1Click() {
    state_.scripts.listFolder();
}

void ScriptsTab::delete2Click() {
    if (!state_.scripts.hasSelection())
        return;
    state_.runEvent([this] { state_.scripts.removeSelected(); });
}

// Local definitions and their templates

void ScriptsTab::showFields(const TemplateFields& fields) {
    // Stored before the line edits change, so what their mirrors write back is the same text. The
    // class and the others field are stored but not shown again. The notification comes last, when
    // listeners can read the finished fields.
    state_.templateFields = fields;
    Escriptlocal->setText(toQt(fields.local));
    Escriptname->setText(toQt(fields.name));
    Escriptsaveas->setText(toQt(fields.scriptSaveAs));
    state_.templateFieldsChanged.notify();
}

void ScriptsTab::LscripttypeClick() {
    // The builder gets a copy, which carries the row picked in Lscripttype as scriptTypeSelection;
    // the session's fields change only when showFields stores the result.
    TemplateFields fields = state_.templateFields;
    state_.templateBuilder.pickScriptType(fields);
    showFields(fields);
}

void ScriptsTab::LscripttypeDblClick() {
    // The click's step runs first, so the definition names the clicked type.
    LscripttypeClick();
    TemplateFields fields = state_.templateFields;
    // Runs before showFields, so changes the builder makes to the fields while producing the text
    // are kept too.
    Memoscriptsadd->appendPlainText(toQt(state_.templateBuilder.addLocalDefinition(fields)));
    showFields(fields);
}

void ScriptsTab::BaddscriptClick() {
    TemplateFields fields = state_.templateFields;
    Memoscriptsadd->appendPlainText(toQt(state_.templateBuilder.addScript(fields)));
    showFields(fields);
}

void ScriptsTab::BsavescriptClick() {
    // The copy is taken before the event, so relisting the folder cannot change which template is
    // saved.
    const TemplateFields fields = state_.templateFields;
    state_.runEvent([&] {
        // Saves the local definitions in Memoscriptsadd, not the script shown by a list click. If
        // this throws, the relisting and the template save below are skipped.
        ScriptLibrary::saveAs(fileNameFromQt(Escriptsaveas->text()), memoText(Memoscriptsadd));
        state_.scripts.listFolder();
        if (fields.templateOption)
            state_.templates.save(fields.templateSaveAs, fields.templateEditor);
    });
}

} // namespace mapwright
