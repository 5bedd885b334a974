/*
 * Passes three interface texts and a callback to the message box; the popup opens only from that
 * callback.
 */
#include "core/messages/goldShort.h"

#include "core/state/GameManager.h"
#include "core/texts/otherInfo.h"

void offerVideoForGold() {
    GameManager::GetInstance().showMessageHaveCB(otherInfo::getInfo(26), otherInfo::getInfo(515), otherInfo::getInfo(523),
                                                 [] { GameManager::GetInstance().showSDPanel(); });
}
