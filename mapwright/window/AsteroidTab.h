#pragma once

#include "document/TemplateFields.h"

#include "window/LazyPage.h"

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

struct MapSession;

// The "asteroidADD" tab: builds, saves, lists, previews and deletes object
// templates; the selected one is the tail the "asteroidADD" tool places.
class AsteroidTab : public LazyPage {
    Q_OBJECT
public:
    AsteroidTab(MapSession& state, QWidget* parent);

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

    QLabel* Imageasteroid = nullptr;
    toolkit::ClickListBox* ListBoxObjects = nullptr;
    QMenu* PopupMenuasteroid = nullptr;
    QAction* delete1 = nullptr;
    QLineEdit* Lasteroidobjects = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* Easteroidothers = nullptr;
    toolkit::ClickListBox* Lasteroidlist = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QLineEdit* Easteroidsaveas = nullptr;
    QPlainTextEdit* Memoasteroid = nullptr;
    QPlainTextEdit* MemoObjects = nullptr;

signals:
    // A template was selected: the placement tools changed.
    void toolsChanged();

private:
    void build() override;
    void showPreview(const platform::RgbImage& picture);

    MapSession& state_;
    toolkit::EventBindings* bindings_;
    // The templates listed before the page was built.
    std::vector<std::string> listedTemplates_;
};

} // namespace mapwright
