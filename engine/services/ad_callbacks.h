#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ad_service.h"

namespace eng {

// The listeners an ad service keeps and the callbacks it owes them. Callbacks are queued and
// delivered together by deliver(), so a listener may call the service back without reentering
// the code that queued it; what it queues then waits for the next deliver().
class AdCallbacks {
public:
    void setInitListener(std::shared_ptr<AdInitListener> listener) { init_ = std::move(listener); }
    void setListener(const std::string& placementId, std::shared_ptr<AdListener> listener);
    AdListener* listener(const std::string& placementId) const;

    void queueInit(std::function<void(AdInitListener&)> call);
    void queue(const std::string& placementId, std::function<void(AdListener&)> call);
    // Calls the placement's listener now.
    void callNow(const std::string& placementId, const std::function<void(AdListener&)>& call) const;
    // Delivers what was queued before this call. Returns how many ran.
    int deliver();
    bool empty() const { return pending_.empty(); }
    void clear();

private:
    std::shared_ptr<AdInitListener> init_;
    std::map<std::string, std::shared_ptr<AdListener>> listeners_;
    std::vector<std::function<void()>> pending_;
};

} // namespace eng
