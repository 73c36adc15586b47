#pragma once

#include "session/Subscription.h"
#include "window/LazyPage.h"

#include <functional>

#include <cstdint>

class QTableView;
class QPushButton;

namespace toolkit {
class EventBindings;
} // namespace toolkit

namespace mapwright {

struct MapSession;
class NameValueListModel;

// The "Options" tab: the option store grid and "Save changes".
class OptionsTab : public LazyPage {
    Q_OBJECT
public:
    OptionsTab(MapSession& state, QWidget* parent);

    // Enter (character code 13) applies the options; no other key does anything.
    void ValueListEditorOptionKeyPress(int key);
    // A key typed in the grid or in its editor reaches the handler through here.
    void keyPressed(int key) { keyPress_(key); }
    void Button7Click();

    QTableView* ValueListEditorOption = nullptr;
    QPushButton* Button7 = nullptr;

signals:
    void levelSizeChanged(std::int32_t levelSize);

private:
    void build() override;
    void applyOptions();
    bool eventFilter(QObject* watched, QEvent* event) override;

    MapSession& state_;
    NameValueListModel* model_ = nullptr;
    toolkit::EventBindings* bindings_;
    std::function<void(int)> keyPress_;
    Subscription optionsChanged_;
};

} // namespace mapwright
