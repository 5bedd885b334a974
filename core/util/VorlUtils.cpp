/*
 * Spends a one-time flag: a missing key reads as 1, so an unseen name counts as unused.
 */
#include "core/util/VorlUtils.h"

#include "engine/storage/prefs.h"

bool VorlUtils::OnlyOnce(const std::string& name) {
    if (eng::Prefs::getInt(name, 1) != 1) return false;
    eng::Prefs::setInt(name, 0);
    return true;
}
