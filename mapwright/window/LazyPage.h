#pragma once

#include <QWidget>

namespace mapwright {

// A tab page whose controls are made the first time it is shown, so the
// window opens without building pages nobody has opened yet. Until then the
// page is an empty widget: its signals can be connected, its controls do not
// exist. A page's controls are views over the session, so whatever the page
// shows is in the session before the page is made, and nothing outside the
// page needs its controls.
class LazyPage : public QWidget {
    Q_OBJECT

public:
    explicit LazyPage(QWidget* parent) : QWidget(parent) {}

    bool isBuilt() const { return built_; }

protected:
    // Makes the page's controls over the session's state; called once.
    virtual void build() = 0;
    void showEvent(QShowEvent* event) override;

private:
    bool built_ = false;
};

} // namespace mapwright
