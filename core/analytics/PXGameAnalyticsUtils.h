#pragma once
#include <string>

// One event to both analytics services, logged first.
class PXGameAnalyticsUtils {
public:
    static void LogEvent(const std::string& eventName);
    static void LogEvent(const std::string& eventName, const std::string& parameterName, int parameterValue);
};
