#pragma once

#include "generators/LocalObjects.h"
#include "session/Notifier.h"

#include <string>

namespace mapwright {

// What the local objects change outside the "local" tab's own handlers (a
// placement, a star, the periodic refresh), told to every view that shows
// it: the tab's label and lists once the tab is made, the preview memo below.
class LocalObjectNotices : private LocalObjects::Listener {
public:
    explicit LocalObjectNotices(LocalObjects& local);
    ~LocalObjectNotices() override;
    LocalObjectNotices(const LocalObjectNotices&) = delete;
    LocalObjectNotices& operator=(const LocalObjectNotices&) = delete;

    // The ID label's new caption.
    Notifier<const std::string&> labelChanged;
    // The preview's new statement.
    Notifier<const std::string&> previewTextChanged;
    // The type list was replaced.
    Notifier<> typesReplaced;
    // The random group gained or lost entries.
    Notifier<> groupChanged;

private:
    void idLabelChanged(const std::string& caption) override { labelChanged.notify(caption); }
    void previewChanged(const std::string& text) override { previewTextChanged.notify(text); }
    void typeListReset() override { typesReplaced.notify(); }
    void groupReset() override { groupChanged.notify(); }

    LocalObjects& local_;
};

} // namespace mapwright
