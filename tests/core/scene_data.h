#pragma once
// Places a node written in the scene-data form as a new scene root, as a scene file would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "../support/game_harness.h"
#include "engine/scene/loader.h"

inline eng::GameObject* placeFromData(GameHarness& game, const std::string& json) {
    std::string error;
    auto tree = eng::Loader::buildTemplate(nlohmann::json::parse(json), "test.json", error);
    EXPECT_TRUE(tree) << error;
    return tree ? game.world().adopt(std::move(tree), nullptr) : nullptr;
}
