#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace mapwright {

struct FormState;

// Panel3: generation, export and the object-set library.
class CommandPanel : public QWidget {
    Q_OBJECT
public:
    CommandPanel(FormState& state, QWidget* parent);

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

private:
    FormState& state_;
};

} // namespace mapwright
