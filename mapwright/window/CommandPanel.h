#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QPushButton;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace mapwright {

struct FormState;
class ScriptsTab;
class BottomPages;
class LevelScriptWriter;

// Panel3: generation, export and the object-set library.
class CommandPanel : public QWidget {
    Q_OBJECT
public:
    // Generation reads the script list and the custom-script editor and
    // fills the level script memo; export writes that memo.
    CommandPanel(FormState& state, ScriptsTab& scripts, BottomPages& pages, QWidget* parent);

    void showObjectSets(const std::vector<std::string>& names);

    void ButtonGenerateClick();
    void Export_LevelClick();

    QWidget* Panel3;
    QCheckBox* CheckBoxHeaderScript;
    QPushButton* ButtonGenerate;
    QPushButton* Export_Level;
    QPushButton* ButtonSaveObjets;
    QLineEdit* EditSaveObjects;
    QPushButton* ButtonSaveScript;
    QCheckBox* CheckBoxInvert;
    QListWidget* ListBoxSaveObject;
    QListWidget* FileListBox1;
    QPlainTextEdit* MemoTemp;

    // Told when a generation completes and when an export has been written.
    std::function<void(const LevelScriptWriter&)> levelGenerated;
    std::function<void()> levelExported;

private:
    FormState& state_;
    ScriptsTab& scripts_;
    BottomPages& pages_;
};

} // namespace mapwright
