#pragma once

#include <QWidget>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class QCheckBox;
class QPushButton;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QMenu;
class QAction;
class QProgressDialog;

namespace toolkit {
class EventBindings;
} // namespace toolkit

namespace mapwright {

struct MapSession;
class BottomPages;
class LevelScriptWriter;
struct OpenedLevel;
struct LevelSource;

// Panel3: generation, export, "Save script" and the object-set library.
class CommandPanel : public QWidget {
    Q_OBJECT
public:
    // Generation reads the session's script ticks and the custom-script
    // editor and fills the level script memo; export writes that memo.
    CommandPanel(MapSession& state, BottomPages& pages, QWidget* parent);
    // A level still being read is waited for.
    ~CommandPanel() override;

    // List object sets: the "*.obx" files of the scripts folder.
    void listObjectSets();

    void ButtonGenerateClick();
    void Export_LevelClick();
    void ButtonSaveObjetsClick();
    void ListBoxSaveObjectClick();
    void ListBoxSaveObjectDblClick();
    void RefreshClick();
    void smazClick();
    void ButtonSaveScriptClick();
    // "Open .level" and Ctrl+O: reads a level chosen by the map maker and
    // replaces the document and options by it. A level that cannot be read
    // is reported and changes nothing. A level of `readInBackgroundFrom`
    // bytes or more is read on a worker thread while a window-modal
    // "Opening" box with "Cancel" shows; the window keeps painting, and a
    // cancelled level changes nothing.
    void ButtonOpenLevelClick();
    void openLevel(const LevelSource& source);
    // Whether a level is being read on the worker thread.
    bool reading() const;

    std::uintmax_t readInBackgroundFrom = 4u * 1024 * 1024;

    QWidget* Panel3;
    QCheckBox* CheckBoxHeaderScript;
    QPushButton* ButtonGenerate;
    QPushButton* Export_Level;
    QPushButton* ButtonSaveObjets;
    QLineEdit* EditSaveObjects;
    QPushButton* ButtonSaveScript;
    QPushButton* ButtonOpenLevel;
    QCheckBox* CheckBoxInvert;
    QListView* ListBoxSaveObject;
    QMenu* PopupMenuSaveObject;
    QAction* Refresh;
    QAction* smaz;
    QListView* FileListBox1;
    QPlainTextEdit* MemoTemp;

    // Told when a generation completes and when an export has been written.
    std::function<void(const LevelScriptWriter&)> levelGenerated;
    std::function<void()> levelExported;
    // Asks for the level file to open; nothing when the map maker cancels.
    // A file dialog in the program, a fixed answer in tests.
    std::function<std::optional<std::string>()> chooseLevelFile;
    // When the file chosen is a .big archive: asks which of the .level
    // entries it holds to open; nothing when the map maker cancels.
    std::function<std::optional<std::string>(const std::string& archive, const std::vector<std::string>& levels)>
        chooseArchiveLevel;
    // Told after an opened level replaced the document and options, with the
    // custom script that keeps its other code (empty when there is none).
    std::function<void(const OpenedLevel&, const std::string&)> levelOpened;
    // Told when the document was saved as a set or a level was opened: what
    // the map maker has now is kept in a file.
    std::function<void()> documentSaved;

private:
    struct Reading;
    std::optional<std::string> headerScript() const;
    void applyLevel(const LevelSource& source, const OpenedLevel& level);
    void readInBackground(const LevelSource& source);
    void levelRead(const std::shared_ptr<Reading>& reading);

    MapSession& state_;
    BottomPages& pages_;
    toolkit::EventBindings* bindings_;
    std::shared_ptr<Reading> reading_;
    std::thread reader_;
    QProgressDialog* progress_ = nullptr;
};

} // namespace mapwright
