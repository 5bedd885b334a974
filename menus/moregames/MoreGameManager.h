#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/object/game_object.h"

// The cross-promotion list: downloads the maker's list of other games and one icon per game, and
// keeps both for the run.
class MoreGameManager : public eng::Component {
public:
    using EventHandler = std::function<void(bool)>;

    static constexpr std::size_t kMaxListBytes = 64 * 1024;
    static constexpr std::size_t kMaxIconBytes = 512 * 1024;
    static constexpr int kMaxIconSide = 1024;

    static eng::Ref<MoreGameManager> instance;
    static eng::Ref<eng::GameObject> obj;
    // The one listener: told true when the list and every icon download have finished, false on a
    // list download error.
    static EventHandler downLodeOver;

    std::map<std::string, std::string> urlList; // game index (decimal) to its link
    std::map<int, std::string> iconInfo;        // game index to the sprite path of its icon
    bool isHaveInfo = false;

    static MoreGameManager& GetInstance();

    // Makes `callback` the only listener and returns its ticket. Downloads the list when none is
    // in, else answers at once with isHaveInfo.
    int DownLoadConfig(EventHandler callback);
    // Drops the listener when it is still the one with this ticket.
    void deleCall(int ticket);

    // The list's good lines: link, index, game id; a line naming this game is left out.
    static std::map<std::string, std::string> parseList(const std::string& text, const std::string& ownGameId);
    // The sprite path an icon is kept under.
    static std::string iconPath(int index) { return "moregames/icon" + std::to_string(index); }

    void start() override;
    static void resetTickets() { ticket_ = 0; }

private:
    void onList(const std::string& body);
    void downloadIcon(const std::string& index);
    void settle(const std::string& index);
    void notify(bool ok);

    bool listLoading_ = false;
    std::set<std::string> settled_;
    static int ticket_;
};
