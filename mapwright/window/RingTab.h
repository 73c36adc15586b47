#pragma once

#include "generators/ResourceFeature.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTimer;

namespace toolkit {
class EventBindings;
} // namespace toolkit

namespace mapwright {

struct MapSession;
class NameList;
class NameListModel;

// The "ringADD" tab: resource features. The rules live in ResourceFeature
// (held in MapSession so the map placement can build the rows); this tab
// mirrors its controls into it and shows its lists and memo.
class RingTab : public QWidget {
    Q_OBJECT
public:
    RingTab(MapSession& state, QWidget* parent);

    QWidget* TabSheetringADD;
    QListView* ListBoxResource;
    QGroupBox* GroupBoxResourceKind;
    QRadioButton* RadioButtonRing;
    QRadioButton* RadioButtonDustCloud;
    QRadioButton* RadioButtonPebble;
    QRadioButton* RadioButtonaddAsteroid;
    QLineEdit* EditdustSize;
    QSlider* TrackBardustSize;
    QCheckBox* CheckBoxasteroidRandom;
    QPushButton* Button25;
    QPushButton* Button26;
    QPushButton* Button27;
    QListView* ListBoxasteroidRandom;
    QPlainTextEdit* MemoResources;
    QTimer* TimerAsteroidRandom;

signals:
    // A kind or a resource set the placement tools; the tool bar shows them.
    void toolsChanged();

public slots:
    void ListBoxResourceClick();
    void ListBoxResourceDblClick();
    void RadioButtonRingMouseDown();
    void RadioButtonDustCloudMouseDown();
    void RadioButtonPebbleMouseDown();
    void RadioButtonaddAsteroidClick();
    void EditdustSizeChange();
    void TrackBardustSizeChange();
    void CheckBoxasteroidRandomClick();
    void Button25Click();
    void Button26Click();
    void Button27Click();
    void TimerAsteroidRandomTimer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeKindControls();
    void makeRandomControls();
    void chooseKind(FeatureKind kind, QRadioButton* radio);
    // The memo's lines as the core reads them at a radio press or resource click.
    void readMemo();
    // Shows a core list afresh with the core's selection.
    void showList(QListView* view, NameListModel* model, const NameList& list);
    std::int32_t levelSize() const;

    MapSession& state_;
    ResourceFeature& feature_;
    NameListModel* resourcesModel_;
    NameListModel* randomModel_;
    // A mouse button is down on the resource list: the click waits for the release.
    // The views are being refilled from the core: their selection changes are no clicks.
    bool showingLists_ = false;
    toolkit::EventBindings* bindings_;
    std::function<void()> ringMouseDown_;
    std::function<void()> dustCloudMouseDown_;
    std::function<void()> pebbleMouseDown_;
};

} // namespace mapwright
