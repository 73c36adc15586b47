#include "CommandPanel.h"

#include "BottomPages.h"
#include "Export.h"
#include "FormState.h"
#include "LevelScriptWriter.h"
#include "QtText.h"
#include "ScriptsTab.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace mapwright {

CommandPanel::CommandPanel(FormState& state, ScriptsTab& scripts, BottomPages& pages, QWidget* parent)
    : QWidget(parent), state_(state), scripts_(scripts), pages_(pages) {
    Panel3 = this;
    setObjectName("Panel3");
    setGeometry(798, 0, 466, 180);

    CheckBoxHeaderScript = new QCheckBox("HeaderScript", this);
    CheckBoxHeaderScript->setObjectName("CheckBoxHeaderScript");
    CheckBoxHeaderScript->setGeometry(8, 6, 120, 17);
    CheckBoxHeaderScript->setChecked(true);

    ButtonGenerate = new QPushButton("Generate Level", this);
    ButtonGenerate->setObjectName("ButtonGenerate");
    ButtonGenerate->setGeometry(8, 28, 110, 25);
    Export_Level = new QPushButton("Export_Level", this);
    Export_Level->setObjectName("Export_Level");
    Export_Level->setGeometry(122, 28, 110, 25);
    connect(ButtonGenerate, &QPushButton::clicked, this, &CommandPanel::ButtonGenerateClick);
    connect(Export_Level, &QPushButton::clicked, this, &CommandPanel::Export_LevelClick);

    ButtonSaveObjets = new QPushButton("Save objects as", this);
    ButtonSaveObjets->setObjectName("ButtonSaveObjets");
    ButtonSaveObjets->setGeometry(8, 62, 110, 25);
    EditSaveObjects = new QLineEdit("temp_file", this);
    EditSaveObjects->setObjectName("EditSaveObjects");
    EditSaveObjects->setAccessibleName("Object set name");
    EditSaveObjects->setGeometry(122, 64, 110, 21);

    ButtonSaveScript = new QPushButton("Save script", this);
    ButtonSaveScript->setObjectName("ButtonSaveScript");
    ButtonSaveScript->setGeometry(8, 96, 110, 25);

    CheckBoxInvert = new QCheckBox("invert axis picture", this);
    CheckBoxInvert->setObjectName("CheckBoxInvert");
    CheckBoxInvert->setGeometry(8, 130, 160, 17);

    ListBoxSaveObject = new QListWidget(this);
    ListBoxSaveObject->setObjectName("ListBoxSaveObject");
    ListBoxSaveObject->setAccessibleName("Object sets");
    ListBoxSaveObject->setToolTip("Double click to add objects from file");
    ListBoxSaveObject->setGeometry(240, 6, 218, 166);

    // Hidden helpers: the file list that enters the scripts folder and the
    // memo object sets are read through. Never shown.
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName("FileListBox1");
    FileListBox1->hide();
    MemoTemp = new QPlainTextEdit(this);
    MemoTemp->setObjectName("MemoTemp");
    MemoTemp->hide();
}

void CommandPanel::showObjectSets(const std::vector<std::string>& names) {
    QStringList items;
    for (const auto& name : names)
        items << toQt(name);
    ListBoxSaveObject->clear();
    ListBoxSaveObject->addItems(items);
    // The hidden file list was last pointed at "*.obx".
    FileListBox1->clear();
    FileListBox1->addItems(items);
}

void CommandPanel::ButtonGenerateClick() {
    Export_Level->setEnabled(false);
    pages_.MemoLevel->clear();
    const bool done = state_.runEvent([this] {
        const std::string editorBefore = memoText(pages_.MemoScript);
        std::string editor = editorBefore;
        LevelScriptWriter writer(state_.options, state_.derived, state_.document);
        // Shows what was written, also when a script file fails to load, before
        // the failure is reported.
        const auto show = [&] {
            if (editor != editorBefore)
                setMemoText(pages_.MemoScript, editor);
            // In one go: the script of a large document is one long text.
            setMemoText(pages_.MemoLevel, writer.script());
        };
        try {
            writer.generate(CheckBoxHeaderScript->isChecked(), scripts_.scriptItems(), editor);
        } catch (...) {
            show();
            throw;
        }
        show();
        if (levelGenerated)
            levelGenerated(writer);
    });
    // A generation cut short leaves export off until one completes.
    if (done)
        Export_Level->setEnabled(true);
}

void CommandPanel::Export_LevelClick() {
    if (state_.runEvent([this] { exportLevel(state_.derived, memoText(pages_.MemoLevel)); }) && levelExported)
        levelExported();
}

} // namespace mapwright
