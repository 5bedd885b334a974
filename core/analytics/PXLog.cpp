/*
 * Puts the fixed banner on the line above each message.
 */
#include "core/analytics/PXLog.h"

#include "engine/base/log.h"

void PXLog::Log(const std::string& msg) { eng::Log::debug(std::string(Preifx) + msg); }
