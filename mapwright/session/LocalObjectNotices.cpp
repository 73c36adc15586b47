/*
 * Listens to the local objects from construction until destruction, which clears the listener.
 */
#include "session/LocalObjectNotices.h"

namespace mapwright {

LocalObjectNotices::LocalObjectNotices(LocalObjects& local) : local_(local) {
    local_.setListener(this);
}

LocalObjectNotices::~LocalObjectNotices() {
    local_.setListener(nullptr);
}

} // namespace mapwright
