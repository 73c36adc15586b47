#pragma once

#include "generators/LocalObjects.h"

#include "session/Subscription.h"
#include "window/LazyPage.h"

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QSlider;
class QTimer;

namespace toolkit {
class EventBindings;
} // namespace toolkit

namespace mapwright {

struct MapSession;

// The "local" tab: the local template, the type list, the object ID controls
// and the random group. The rules live in LocalObjects (held in MapSession so
// the map placement can run the local step); this tab mirrors its controls
// into it and shows what it writes. The preview memo below shows the preview
// whether or not this tab was ever made.
class LocalTab : public LazyPage {
    Q_OBJECT
public:
    LocalTab(MapSession& state, QWidget* parent);

    QWidget* TabSheetlocal = nullptr;
    QListView* ListBoxlocal = nullptr;
    QPushButton* Button4 = nullptr;
    QCheckBox* Chlocalrandomgroup = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* ButtonlocalADD = nullptr;
    QPushButton* ButtonlocalDEL = nullptr;
    QListView* ListBoxlocalRandomGroup = nullptr;
    QLabel* LabellocalHelp = nullptr;
    QPushButton* Button23 = nullptr;
    QLabel* LlocalID = nullptr;
    QGroupBox* GroupBoxlocal = nullptr;
    QComboBox* ComboBoxlocal = nullptr;
    QComboBox* CombolocalPlayer = nullptr;
    QLineEdit* EditlocalX = nullptr;
    QLineEdit* EditlocalY = nullptr;
    QLineEdit* EditlocalZ = nullptr;
    QCheckBox* ChlocalX = nullptr;
    QCheckBox* ChlocalY = nullptr;
    QCheckBox* ChlocalZ = nullptr;
    QLineEdit* ElocalXrf = nullptr;
    QLineEdit* ElocalXrt = nullptr;
    QLineEdit* ElocalYrf = nullptr;
    QLineEdit* ElocalYrt = nullptr;
    QLineEdit* ElocalZrf = nullptr;
    QLineEdit* ElocalZrt = nullptr;
    QSlider* TrackBarlocalSize = nullptr;
    QLineEdit* EditlocalSize = nullptr;
    QPushButton* Buttonlocal = nullptr;
    QCheckBox* CheckBoxlocalFreez = nullptr;
    QPushButton* ButtonID = nullptr;
    QPushButton* Button21 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button22 = nullptr;
    QTimer* TimerlocalGroup = nullptr;

signals:
    // A type click set the placement tools; the tool bar shows them.
    void toolsChanged();

public slots:
    void ListBoxlocalClick();
    void ListBoxlocalDblClick();
    void Button4Click();
    void ComboBoxlocalClick();
    void ChlocalXClick();
    void ChlocalYClick();
    void ChlocalZClick();
    void EditlocalXChange();
    void EditlocalYChange();
    void EditlocalZChange();
    void ElocalXrfChange();
    void ElocalXrtChange();
    void ElocalYrfChange();
    void ElocalYrtChange();
    void ElocalZrfChange();
    void ElocalZrtChange();
    void CombolocalPlayerChange();
    void CombolocalPlayerClick();
    void ButtonlocalClick();
    void EditlocalSizeChange();
    void TrackBarlocalSizeChange();
    void CheckBoxlocalFreezMouseDown();
    void ButtonIDClick();
    void Button21Click();
    void Button22Click();
    void ChlocalrandomgroupClick();
    void TimerlocalGroupTimer();
    void ButtonlocalADDClick();
    void ButtonlocalDELClick();
    void Button8Click();
    void Button23Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build() override;
    // The controls of one rotation axis; the three axes share one implementation.
    struct AxisControls {
        LocalTemplate::Axis axis;
        QLineEdit* fixed;
        QCheckBox* random;
        QLineEdit* from;
        QLineEdit* to;
    };
    AxisControls makeAxis(LocalTemplate::Axis axis, const char* letter, int top);
    void axisBoxClick(const AxisControls& controls);
    void axisFixedChange(const AxisControls& controls);
    void axisRangeChange(const AxisControls& controls, bool from);
    void makeGroupControls();
    void makeTemplateControls();
    std::int32_t levelSize() const;

    MapSession& state_;
    LocalObjects& local_;
    std::array<AxisControls, 3> axes_{};
    toolkit::EventBindings* bindings_;
    std::function<void()> freezMouseDown_;
    // The ID label and the random group's choice follow the local objects.
    std::vector<Subscription> views_;
};

} // namespace mapwright
