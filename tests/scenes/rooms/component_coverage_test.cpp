// Every component the game registers is met somewhere: placed in the shipped content (the level's
// rooms and views, the test rooms, the prefabs and scenes), or made by the game's own code and live
// once the game has booted and entered the level.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/tutorial/GuideManager.h"
#include "engine/object/reflect.h"
#include "scenes/rooms/gameSceneManager.h"
#include "tests/scenes/items/item_level.h"
#include "tests/support/game_harness.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = GAME_CONTENT_DIR;
const fs::path kSource = kContent.parent_path();

// Names given to ENG_REGISTER / ENG_REGISTER_AS in the game's source folders, with the file each
// comes from.
std::map<std::string, std::string> registeredByTheGame() {
    const std::regex plain(R"(ENG_REGISTER\(\s*(\w+)\s*\))");
    const std::regex named(R"(ENG_REGISTER_AS\(\s*\w+\s*,\s*\"([^\"]+)\"\s*\))");
    std::map<std::string, std::string> out;
    for (const char* folder : {"core", "scenes", "puzzles", "menus"})
        for (const auto& f : fs::recursive_directory_iterator(kSource / folder)) {
            if (f.path().extension() != ".cpp") continue;
            std::ifstream in(f.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (const std::regex* re : {&plain, &named})
                for (std::sregex_iterator m(s.begin(), s.end(), *re), end; m != end; ++m)
                    out[(*m)[1].str()] = fs::relative(f.path(), kSource).string();
        }
    return out;
}

void collectTypes(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (auto t = j.find("type"); t != j.end() && t->is_string()) out.insert(t->get<std::string>());
        for (const auto& [key, value] : j.items()) collectTypes(value, out);
    } else if (j.is_array()) {
        for (const auto& v : j) collectTypes(v, out);
    }
}

// Component types named anywhere in the JSON files under content/; files that do not parse are
// reported as failures.
std::set<std::string> typesInContent() {
    std::set<std::string> out;
    for (const auto& f : fs::recursive_directory_iterator(kContent)) {
        if (f.path().extension() != ".json") continue;
        std::ifstream in(f.path());
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded()) {
            ADD_FAILURE() << f.path() << " is not valid JSON";
            continue;
        }
        collectTypes(j, out);
    }
    return out;
}

void collectLive(const eng::GameObject& o, std::set<std::string>& out) {
    for (const auto& c : o.components())
        if (c) out.insert(c->typeInfo().name);
    for (int i = 0; i < o.childCount(); ++i) collectLive(*o.child(i), out);
}

std::set<std::string> liveTypes(eng::World& world) {
    std::set<std::string> out;
    for (const auto& root : world.roots())
        if (root) collectLive(*root, out);
    return out;
}

} // namespace

TEST(ComponentCoverage, EveryRegisteredComponentIsPlacedInTheContentOrLiveInTheBootedGame) {
    const auto registered = registeredByTheGame();
    ASSERT_FALSE(registered.empty()) << "no ENG_REGISTER found under " << kSource;
    const std::set<std::string> placed = typesInContent();

    // The home menu and the level each make their own managers; a component live in either counts.
    std::set<std::string> live;
    {
        GameHarness home;
        live = liveTypes(home.world());
    }
    ItemLevel game;
    game.advance(1);
    live.merge(liveTypes(game.world()));
    // Every view of the level as it opens.
    for (const auto& f : fs::directory_iterator(kContent / "game1/scene")) {
        if (f.path().extension() != ".json") continue;
        const std::string view = f.path().stem().string();
        gameSceneManager::instance->showPanel(view, view.rfind("scene", 0) == 0, true);
        game.advance(0.5);
        live.merge(liveTypes(game.world()));
    }
    // Managers the game makes only when a player gets to what needs them.
    const std::vector<std::pair<std::string, std::function<void()>>> onDemand = {
        {"the more-games list",
         [&] {
             gameSceneManager::instance->showPanel("debug_room5", false, true);
             game.advance(0.5);
             game.tapView("debug_room5/moreBtn");
         }},
        {"a put recorded for a room",
         [&] {
             gameSceneManager::instance->showPanel("scene33", true, true);
             game.advance(0.5);
             gameSceneManager::instance->getItem(nullptr, "硬币", false, 1);
             game.advance(1.2);
             game.select("硬币");
             game.tapView("scene33/put/click");
         }},
    };
    for (const auto& [what, step] : onDemand) {
        SCOPED_TRACE(what);
        step();
        live.merge(liveTypes(game.world()));
    }

    std::string missing;
    for (const auto& [name, file] : registered) {
        // The debug panels are built only into the testers' build.
        const bool debugOnly = file.rfind("menus/debug/", 0) == 0;
        if (!debugOnly) {
            EXPECT_NE(eng::Registry::byName(name), nullptr) << name << " (" << file << ") is not registered in the game";
        }
        if (!placed.count(name) && !live.count(name)) missing += " " + name + " (" + file + ")";
    }
    EXPECT_TRUE(missing.empty()) << "registered but neither placed under content/ nor live in the level:" << missing;
}
