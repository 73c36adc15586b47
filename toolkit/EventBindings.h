#pragma once

#include <QObject>
#include <QString>

#include <deque>
#include <utility>

namespace toolkit {

// The control events a region binds to its handlers, each under its handler's
// name ("ButtonGenerateClick"). Every binding counts the calls it makes, so the
// wiring of the whole window can be checked from outside by firing real events.
class EventBindings : public QObject {
    Q_OBJECT
public:
    struct Binding {
        QString handler;
        QObject* control;
        int calls = 0;
    };

    // Lives as long as the region that owns it; its bindings end with it.
    explicit EventBindings(QObject* region) : QObject(region) { setObjectName("EventBindings"); }

    // Runs `handler` whenever `control` sends `signal`; the signal's arguments
    // are not passed on, since handlers read their controls.
    template <class Control, class Signal, class Handler>
    void bind(const char* name, Control* control, Signal signal, Handler handler) {
        const std::size_t index = bindings_.size();
        bindings_.push_back({QString::fromLatin1(name), control});
        connect(control, signal, this, [this, index, handler] {
            ++bindings_[index].calls;
            handler();
        });
    }

    // For events Qt delivers as events rather than signals (a mouse press, a
    // key press): the event filter that sees the event calls what this returns.
    // The handler keeps its parameters and its result.
    template <class Handler> auto handlerFor(const char* name, QObject* control, Handler handler) {
        const std::size_t index = bindings_.size();
        bindings_.push_back({QString::fromLatin1(name), control});
        return [this, index, handler](auto&&... arguments) {
            ++bindings_[index].calls;
            return handler(std::forward<decltype(arguments)>(arguments)...);
        };
    }

    const std::deque<Binding>& bindings() const { return bindings_; }

private:
    // A deque keeps each binding in place while more are added.
    std::deque<Binding> bindings_;
};

} // namespace toolkit
