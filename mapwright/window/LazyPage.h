#pragma once

#include <QWidget>

namespace mapwright {

// A tab page whose controls are made the first time it is shown or something
// asks for them, so the window opens without building pages nobody has opened
// yet. Until then the page is an empty widget: its signals can be connected,
// its controls do not exist.
class LazyPage : public QWidget {
    Q_OBJECT

public:
    explicit LazyPage(QWidget* parent) : QWidget(parent) {}

    bool isBuilt() const { return built_; }
    // Makes the controls now, unless they are made already.
    void ensureBuilt() const;

protected:
    // Makes the page's controls; called once.
    virtual void build() = 0;
    void showEvent(QShowEvent* event) override;

private:
    bool built_ = false;
};

} // namespace mapwright
