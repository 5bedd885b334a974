#pragma once

// The short-of-gold message box (title 26, text 515, button 523 of the interface table); its
// button opens the watch-a-video-for-gold popup.
void offerVideoForGold();
