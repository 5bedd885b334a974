#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/panels/PanelManager.h"
#include "core/state/GameManager.h"
#include "engine/services/curl_http_client.h"
#include "engine/services/services.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "menus/moregames/MoreGameManager.h"
#include "tests/support/game_harness.h"
#include "tests/support/tiny_http_server.h"

using testing_http::reply;

namespace {

// A PNG signature and header of the given size (the game only reads the header).
std::string png(int w, int h) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    // The explicit lengths keep the NUL bytes; without the 4 this literal would count as empty.
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    // Four bytes each, highest first: 5000 is 0x1388 and becomes 00 00 13 88.
    for (int v : {w, h})
        for (int shift : {24, 16, 8, 0}) s += static_cast<char>((v >> shift) & 0xff);
    return s + std::string("\x08\x06\0\0\0", 5) + "rest";
}

std::string pathOnly(const std::string& path) { return path.substr(0, path.find('?')); }

// The maker's site on 127.0.0.1: the list and the icons.
struct MakerSite {
    std::string list;
    bool listFails = false;
    // Declared after list and listFails because its handler reads both through this: it is built
    // last and destroyed first.
    testing_http::TinyServer server{[this](const std::string& path) { return answer(pathOnly(path)); }};

    std::string answer(const std::string& path) {
        if (path == "//config.txt") return listFails ? reply("500 Oops", "") : reply("200 OK", list);
        for (const char* ok : {"/0.PNG", "/1.PNG", "/3.PNG"})
            if (path == ok) return reply("200 OK", png(64, 64), true, "Content-Type: image/png\r\n");
        // The header claims 5000 by 5000 though the reply is a few dozen bytes. Index 8 falls
        // through to the 404.
        if (path == "/9.PNG") return reply("200 OK", png(5000, 5000));
        return reply("404 Not Found", "");
    }
    std::vector<std::string> paths() {
        std::vector<std::string> out;
        for (const auto& p : server.requested()) out.push_back(pathOnly(p));
        // Icon requests may arrive in different orders, hence the sort; '/' comes before digits,
        // so "//config.txt" is first. Repeats stay in, so an icon fetched twice would fail the
        // comparison.
        std::sort(out.begin(), out.end());
        return out;
    }
};

struct MoreGames : ::testing::Test {
    GameHarness game;
    MakerSite site;
    std::vector<bool> told;

    void SetUp() override {
        eng::Services::setHttp(std::make_shared<eng::CurlHttpClient>());
        GameManager::MoreGameURL = site.server.url("/");
    }
    void TearDown() override { eng::Services::setHttp(nullptr); }

    // Appends to told without clearing it: a test that downloads again must clear told first, or
    // the wait ends at once. Sockets need real time, hence the sleep between frames. After five
    // seconds it gives up, and the empty told fails the caller's comparison.
    void download() {
        MoreGameManager::GetInstance().DownLoadConfig([this](bool ok) { told.push_back(ok); });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (told.empty() && std::chrono::steady_clock::now() < until) {
            game.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        game.frames(3); // late answers would show
    }
};

} // namespace

TEST_F(MoreGames, OnlyGoodLinesAreListedAndOnlyTheirLinksOpen) {
    const std::string own = GameManager::GameID;
    site.list = "https://games.example.com/a|3|101\n"
                "https://games.example.com/b|1|102\r\n"
                "https://games.example.com/self|5|" +
        own +
        "\n"
        "https://games.example.com/short|7\n"
        "https://games.example.com/dup|3|103\n"
        "https://games.example.com/nan|4x|104\n"
        "https://games.example.com/host|@evil.net/x|104\n"
        "javascript:alert(1)|6|105\n"
        "games.example.com/relative|2|108\n"
        "https://games.example.com/zero|0|106\n"
        "https://games.example.com/broken|8|107\n"
        "https://games.example.com/huge|9|109\n";
    download();
    EXPECT_EQ(told, std::vector<bool>{true}) << "told once, after every icon, a failed one included";
    EXPECT_EQ(site.paths(), (std::vector<std::string>{"//config.txt", "/0.PNG", "/1.PNG", "/3.PNG", "/8.PNG", "/9.PNG"}));
    const MoreGameManager& m = MoreGameManager::GetInstance();
    EXPECT_EQ(m.urlList.at("3"), "https://games.example.com/a") << "a repeated index keeps the first";
    EXPECT_EQ(m.urlList.size(), 5u);
    EXPECT_EQ(m.iconInfo.size(), 3u) << "no icon for the failed and the oversized download";
    EXPECT_TRUE(m.isHaveInfo);

    PanelManager::GetInstance().LoadOther("Prefabs/public/moreGamePanel", game.find("Canvas_ui/Root"));
    game.advance(0.5);
    const std::string content = "Canvas_ui/Root/moreGamePanel(Clone)/root/Scroll View/Viewport/Content";
    eng::GameObject& list = game.get(content);
    ASSERT_EQ(list.childCount(), 2) << "index 0 is not listed";
    EXPECT_NE(list.child(0)->find("1"), nullptr) << "ascending index";
    EXPECT_NE(list.child(1)->find("3"), nullptr);
    EXPECT_EQ(list.child(0)->find("1")->getComponent<eng::Image>()->sprite, MoreGameManager::iconPath(1));
    EXPECT_TRUE(eng::Sprites::get(MoreGameManager::iconPath(1)).found);
    EXPECT_EQ(eng::Sprites::get(MoreGameManager::iconPath(1)).width, 64);
    // The width is five steps of 620, as many as urlList has entries, although two children are
    // listed.
    EXPECT_FLOAT_EQ(list.transform().size().x, 5 * 620.0f);

    game.tap(content + "/item(Clone)/1");
    const eng::Vec3 at = list.child(0)->find("1")->transform().position();
    // The content moves with this drag, so the position of 3/goto is read after it.
    game.drag({at.x + 100, at.y}, {at.x - 520, at.y}); // one row to the left
    const eng::Vec3 go = list.child(1)->find("3/goto")->transform().position();
    game.tapAt(go.x, go.y);
    EXPECT_EQ(game.device().openedUrls(),
              (std::vector<std::string>{"https://games.example.com/b", "https://games.example.com/a"}));

    // No frame runs before the check, so again turns true only if the callback runs inside the
    // call.
    bool again = false;
    MoreGameManager::GetInstance().DownLoadConfig([&again](bool ok) { again = ok; });
    EXPECT_TRUE(again) << "a second request answers at once";

    game.tap("Canvas_ui/Root/moreGamePanel(Clone)/root/close");
    game.advance(0.45);
    EXPECT_EQ(game.find("Canvas_ui/Root/moreGamePanel(Clone)"), nullptr);
}

TEST_F(MoreGames, AListErrorTellsFalseAndTheNextRequestTriesAgain) {
    site.listFails = true;
    download();
    EXPECT_EQ(told, std::vector<bool>{false});
    EXPECT_TRUE(MoreGameManager::GetInstance().urlList.empty());
    EXPECT_FALSE(MoreGameManager::GetInstance().isHaveInfo);

    site.listFails = false;
    site.list = "https://games.example.com/a|3|101\n";
    told.clear();
    download();
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_EQ(MoreGameManager::GetInstance().iconInfo.count(3), 1u);

    game.enterLevel(1);
    ASSERT_TRUE(MoreGameManager::instance) << "the manager outlives scene loads";
    EXPECT_EQ(MoreGameManager::instance->urlList.size(), 1u);
}
