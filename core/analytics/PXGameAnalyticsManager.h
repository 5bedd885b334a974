#pragma once
#include <functional>
#include <optional>

#include "core/events/EventName.h"
#include "engine/base/wall_clock.h"

// Reports the milestone events of the event centre: some once per installation, the fishing
// visit with its duration, the task-book reading with a counter.
class PXGameAnalyticsManager {
public:
    static PXGameAnalyticsManager& Instance();

    // Local times of the last fishing visit's start and end; in memory only.
    // The start again, on a clock with sub-second resolution: the duration is cut to whole
    // seconds only after the difference is taken.
    std::optional<double> openClock;

    void InitDotEvent();
    void RegisterEvent(EventName eventnName, std::function<void()> action);

private:
    void sendOnce(const char* name);
    int fishingSeconds();
};
