#pragma once

#include "TemplateFields.h"

#include <QWidget>

#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace platform {
struct RgbImage;
}

namespace toolkit {
class EventBindings;
class ClickListBox;
} // namespace toolkit

namespace mapwright {

using namespace toolkit;

struct FormState;

// The "asteroidADD" tab: builds, saves, lists, previews and deletes object
// templates; the selected one is the tail the "asteroidADD" tool places.
class AsteroidTab : public QWidget {
    Q_OBJECT
public:
    AsteroidTab(FormState& state, QWidget* parent);

    // Replaces the list's items by these lines.
    void showTemplates(const std::vector<std::string>& templates);
    // Refresh the template list from the list file, when there is one.
    void refreshTemplates();
    // Writes the template editor to the typed name + ".ini", then the list
    // file, and refreshes the list. Throws when the file cannot be written.
    void saveTemplate(const std::string& typedName);

    // The tab's template fields, for the builders of both tabs.
    void readFields(TemplateFields& fields) const;
    void showFields(const TemplateFields& fields);

    // The selected template text as the tool appends it: its lines, each
    // followed by CR LF.
    std::string templateText() const;

    void LasteroidlistClick();
    void LasteroidlistDblClick();
    void Button2Click();
    void Button3Click();
    void ListBoxObjectsClick();
    void delete1Click();

    QLabel* Imageasteroid;
    ClickListBox* ListBoxObjects;
    QMenu* PopupMenuasteroid;
    QAction* delete1;
    QLineEdit* Lasteroidobjects;
    QComboBox* ComboBox1;
    QComboBox* Easteroidothers;
    ClickListBox* Lasteroidlist;
    QPushButton* Button2;
    QPushButton* Button3;
    QLineEdit* Easteroidsaveas;
    QPlainTextEdit* Memoasteroid;
    QPlainTextEdit* MemoObjects;

signals:
    // A template was selected: the placement tools changed.
    void toolsChanged();

private:
    void showPreview(const platform::RgbImage& picture);

    FormState& state_;
    EventBindings* bindings_;
};

} // namespace mapwright
