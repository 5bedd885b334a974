#pragma once

namespace eng {
class GameObject;
}

// Calls from the level's scenes up into the menus (the store's rewards, the video talk and the
// walkthrough); defined in app/seams.
namespace MenuSeams {

// Pays a video's gold and shows the store's reward message.
void payVideoGold(int amount);
// Whether the view carries the talk that offers a video (TalkToWatchVideo).
bool hasVideoTalk(eng::GameObject& view);
void showVideoTalk(int talkId);
// Moves the walkthrough on to the page, whether or not its panel is open; false for a page the
// current level's walkthrough does not have.
bool changeHelpPage(int page);

} // namespace MenuSeams
