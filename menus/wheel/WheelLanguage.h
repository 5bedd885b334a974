#pragma once

// The wheel's texts follow the device's own language, not the game's.
enum class WheelLanguage { Chinese, Japanese, Other };

WheelLanguage wheelLanguage();
