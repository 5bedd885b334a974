/*
 * Forwards each call to the menu class that does the work, so callers need only the seam header;
 * hasVideoTalk just tests whether the component is present.
 */
#include "scenes/seams/MenuSeams.h"

#include "engine/object/game_object.h"
#include "menus/help/helpPanel.h"
#include "menus/store/TalkToWatchVideo.h"
#include "menus/store/rewardMessage.h"

namespace MenuSeams {

void payVideoGold(int amount) { rewardMessage::payGold(amount); }
bool hasVideoTalk(eng::GameObject& view) { return view.getComponent<TalkToWatchVideo>() != nullptr; }
void showVideoTalk(int talkId) { TalkToWatchVideo::showTalk(talkId); }
bool changeHelpPage(int page) { return helpPanel::changeCurPage(page); }

} // namespace MenuSeams
