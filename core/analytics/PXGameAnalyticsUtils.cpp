/*
 * Passes each event first to the debug log, then to the event log service and last to TDGManager.
 * Both overloads follow the same order, with or without a parameter.
 */
#include "core/analytics/PXGameAnalyticsUtils.h"

#include "core/analytics/PXLog.h"
#include "core/analytics/TDGManager.h"
#include "engine/services/services.h"

void PXGameAnalyticsUtils::LogEvent(const std::string& eventName) {
    PXLog::Log("LogEvent:" + eventName);
    TDGManager::guarded("event log", [&] { eng::Services::eventLog().logEvent(eventName); });
    TDGManager::GetInstance().OnEvent(eventName);
}

void PXGameAnalyticsUtils::LogEvent(const std::string& eventName, const std::string& parameterName, int parameterValue) {
    PXLog::Log("LogEvent:" + eventName + "\nparameterName:" + parameterName + "\nparameterValue" +
               std::to_string(parameterValue));
    TDGManager::guarded("event log", [&] { eng::Services::eventLog().logEvent(eventName, parameterName, parameterValue); });
    // The single parameter travels as a map with one entry, while the service above takes name and
    // value separately.
    TDGManager::GetInstance().OnEvent(eventName, std::map<std::string, int>{{parameterName, parameterValue}});
}
