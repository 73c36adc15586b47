#include "window/ScriptsTab.h"

#include "document/ObjectTypes.h"
#include "document/ScriptLibrary.h"
#include "session/MapSession.h"
#include "toolkit/ClickListBox.h"
#include "toolkit/Controls.h"
#include "toolkit/EventBindings.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/QtText.h"
#include "window/AsteroidTab.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include <utility>

namespace mapwright {

using namespace toolkit;
ScriptsTab::ScriptsTab(MapSession& state, QWidget* parent)
    : LazyPage(parent), state_(state), bindings_(new EventBindings(this)) {
    setObjectName("TabSheetScripts");
}

void ScriptsTab::build() {
    CheckListBoxScripts = new ClickListBox("CheckListBoxScripts", "Scripts", this);
    CheckListBoxScripts->setGeometry(4, 4, 160, 150);
    bindings_->bind("CheckListBoxScriptsClick", CheckListBoxScripts, &ClickListBox::listClicked,
                    [this] { CheckListBoxScriptsClick(); });
    PopupMenuScripts = attachPopupMenu(CheckListBoxScripts, "PopupMenuScripts", "Scripts menu");
    refresh1 = addMenuItem(PopupMenuScripts, "refresh1", "refresh");
    delete2 = addMenuItem(PopupMenuScripts, "delete2", "delete");
    bindings_->bind("refresh1Click", refresh1, &QAction::triggered, [this] { refresh1Click(); });
    bindings_->bind("delete2Click", delete2, &QAction::triggered, [this] { delete2Click(); });

    const TemplateFields initial;
    Escriptlocal = labelledEdit("local", "Escriptlocal", toQt(initial.local), this, QRect(170, 18, 158, 21));
    Escriptname = labelledEdit("name", "Escriptname", toQt(initial.name), this, QRect(170, 56, 158, 21));
    Cclass = new QComboBox(this);
    Cclass->setObjectName("Cclass");
    Cclass->setAccessibleName("class");
    Cclass->setEditable(true);
    Cclass->addItem("Squadron");
    Cclass->setCurrentText(toQt(initial.className));
    Cclass->setGeometry(170, 82, 158, 21);
    Eothers = labelledEdit("others", "Eothers", toQt(initial.others), this, QRect(170, 124, 158, 21));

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
    Escriptsaveas = new QLineEdit(toQt(initial.scriptSaveAs), this);
    Escriptsaveas->setObjectName("Escriptsaveas");
    Escriptsaveas->setAccessibleName("Script file name");
    Escriptsaveas->setGeometry(170, 220, 158, 21);
    ChasteroidADD = new QCheckBox("asteroidADD", this);
    ChasteroidADD->setObjectName("ChasteroidADD");
    ChasteroidADD->setGeometry(170, 248, 120, 17);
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
    showScripts(std::exchange(listedScripts_, {}));
}

void ScriptsTab::connectRegions(QPlainTextEdit& memoScript, AsteroidTab& asteroidTab) {
    memoScript_ = &memoScript;
    asteroidTab_ = &asteroidTab;
}

void ScriptsTab::showScripts(const std::vector<std::string>& names) {
    if (!isBuilt()) {
        listedScripts_ = names;
        return;
    }
    CheckListBoxScripts->clear();
    for (const auto& name : names) {
        auto* item = new QListWidgetItem(toQt(name), CheckListBoxScripts);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void ScriptsTab::listScripts() {
    showScripts(ScriptLibrary::list());
}

void ScriptsTab::tickOnly(const std::string& name) {
    ensureBuilt();
    for (int i = 0; i < CheckListBoxScripts->count(); ++i) {
        QListWidgetItem* item = CheckListBoxScripts->item(i);
        item->setCheckState(fromQt(item->text()) == name ? Qt::Checked : Qt::Unchecked);
    }
}

std::vector<ScriptListItem> ScriptsTab::scriptItems() const {
    ensureBuilt();
    std::vector<ScriptListItem> items;
    items.reserve(static_cast<std::size_t>(CheckListBoxScripts->count()));
    for (int i = 0; i < CheckListBoxScripts->count(); ++i) {
        const QListWidgetItem* item = CheckListBoxScripts->item(i);
        items.push_back({fromQt(item->text()), item->checkState() == Qt::Checked});
    }
    return items;
}

// Script library

void ScriptsTab::CheckListBoxScriptsClick() {
    if (!CheckListBoxScripts->hasSelection())
        return;
    memoScript_->clear();
    std::string text;
    state_.runEvent(
        [&] { text = ScriptLibrary(state_.log).show(fromQt(CheckListBoxScripts->selectedText())); });
    setMemoText(memoScript_, text);
}

void ScriptsTab::refresh1Click() {
    listScripts();
}

void ScriptsTab::delete2Click() {
    if (!CheckListBoxScripts->hasSelection())
        return;
    state_.runEvent([this] {
        if (ScriptLibrary::remove(fromQt(CheckListBoxScripts->selectedText())))
            listScripts();
    });
}

// Local definitions and their templates

TemplateFields ScriptsTab::readFields() const {
    TemplateFields fields;
    if (asteroidTab_)
        asteroidTab_->readFields(fields);
    if (Lscripttype->hasSelection())
        fields.scriptTypeSelection = fromQt(Lscripttype->selectedText());
    fields.local = fromQt(Escriptlocal->text());
    fields.name = fromQt(Escriptname->text());
    fields.className = fromQt(Cclass->currentText());
    fields.others = fromQt(Eothers->text());
    fields.scriptSaveAs = fromQt(Escriptsaveas->text());
    fields.templateOption = ChasteroidADD->isChecked();
    return fields;
}

void ScriptsTab::showFields(const TemplateFields& fields) {
    Escriptlocal->setText(toQt(fields.local));
    Escriptname->setText(toQt(fields.name));
    Escriptsaveas->setText(toQt(fields.scriptSaveAs));
    if (asteroidTab_)
        asteroidTab_->showFields(fields);
}

void ScriptsTab::LscripttypeClick() {
    TemplateFields fields = readFields();
    state_.templateBuilder.pickScriptType(fields);
    showFields(fields);
}

void ScriptsTab::LscripttypeDblClick() {
    // The click's step runs first, so the definition names the clicked type.
    LscripttypeClick();
    TemplateFields fields = readFields();
    Memoscriptsadd->appendPlainText(toQt(state_.templateBuilder.addLocalDefinition(fields)));
    showFields(fields);
}

void ScriptsTab::BaddscriptClick() {
    TemplateFields fields = readFields();
    Memoscriptsadd->appendPlainText(toQt(state_.templateBuilder.addScript(fields)));
    showFields(fields);
}

void ScriptsTab::BsavescriptClick() {
    const TemplateFields fields = readFields();
    state_.runEvent([&] {
        ScriptLibrary::saveAs(fields.scriptSaveAs, memoText(Memoscriptsadd));
        listScripts();
        if (fields.templateOption && asteroidTab_)
            asteroidTab_->saveTemplate(fields.templateSaveAs);
    });
}

} // namespace mapwright
