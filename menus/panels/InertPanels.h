#pragma once
#include "engine/object/game_object.h"

// Components the scene data may place that do nothing.
class showADTip : public eng::Component {};
class StartShowPJPanel : public eng::Component {};
