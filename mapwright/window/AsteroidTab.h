#pragma once

#include "session/Subscription.h"
#include "window/LazyPage.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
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
struct TemplateFields;

// The "asteroidADD" tab: builds, saves, lists, previews and deletes object
// templates; the selected one is the tail the "asteroidADD" tool places. The
// template list, the selected text and the fields are the session's.
class AsteroidTab : public LazyPage {
    Q_OBJECT
public:
    AsteroidTab(MapSession& state, QWidget* parent);

    void LasteroidlistClick();
    void LasteroidlistDblClick();
    void Button2Click();
    void Button3Click();
    void ListBoxObjectsClick();
    void delete1Click();

    QLabel* Imageasteroid = nullptr;
    QListView* ListBoxObjects = nullptr;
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
    void makeTemplateList();
    void makeBuilderControls();
    // Keeps what a builder step made; this tab shows it.
    void keepFields(const TemplateFields& fields);
    void showFields();
    void showPreview(const platform::RgbImage& picture);

    MapSession& state_;
    toolkit::EventBindings* bindings_;
    Subscription fieldsChanged_;
};

} // namespace mapwright
