#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
namespace modgate {
class PlayerProfile;
}
namespace platform {
class Reporter;
}
namespace toolkit {
class EventBindings;
}

// The player configuration side panel: thirteen on/off settings of the
// game's player profile.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    TForm2(modgate::PlayerProfile& profile, std::function<std::string()> gameFolder, platform::Reporter& reporter);

    // The profile reader's result: a state sets or clears a mark, no state leaves it.
    void setMarks(const std::vector<std::optional<bool>>& states);

    // The skin that replaces the built-in one when the working folder has it.
    static constexpr const char* themeFile = "theme\\root2.jpg";

    void FormCreate();
    void CheckListBox1Click(QListWidgetItem* item);

    QLabel* Image1;
    QListWidget* CheckListBox1;
    QLabel* Label1;

private:
    modgate::PlayerProfile& profile_;
    std::function<std::string()> gameFolder_;
    platform::Reporter& reporter_;
    toolkit::EventBindings* bindings_;
};
