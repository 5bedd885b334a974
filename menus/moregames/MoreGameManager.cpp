/*
 * Downloads a text list of games and one icon for each accepted entry, then reports to a single
 * listener. DownLoadConfig starts the chain: onList stores the parsed lines, downloadIcon runs
 * once per entry, and settle counts finished icons until the last one triggers notify. The results
 * stay in urlList and iconInfo, so a later call with a filled list needs no new download. The
 * component is created on first use and kept across scene loads.
 */
#include "menus/moregames/MoreGameManager.h"

#include <sstream>

#include "core/state/GameManager.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/services/http_client.h"
#include "engine/services/services.h"
#include "engine/time/engine.h"
#include "engine/ui/sprite.h"

ENG_REGISTER(MoreGameManager);

eng::Ref<MoreGameManager> MoreGameManager::instance;
eng::Ref<eng::GameObject> MoreGameManager::obj;
MoreGameManager::EventHandler MoreGameManager::downLodeOver;
int MoreGameManager::ticket_ = 0;

// Statics outlive the component, so a reset has to clear them by hand. ticket_ is private, hence
// the public resetTickets().
ENG_ON_RESET([] {
    MoreGameManager::instance.reset();
    MoreGameManager::obj.reset();
    MoreGameManager::downLodeOver = nullptr;
    MoreGameManager::resetTickets();
});

namespace {

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    // For a string of blanks only, substr would get npos as its start and throw.
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::stringstream in(s);
    while (std::getline(in, part, sep)) out.push_back(part);
    // getline gives no empty part after a final separator: "a|b|" yields "a" and "b", and this
    // adds the empty third field.
    if (!s.empty() && s.back() == sep) out.emplace_back();
    return out;
}

// A non-negative decimal that fits an int: it is pasted into the icon address.
bool isIndex(const std::string& s) {
    // Nine digits reach at most 999999999, which fits an int, so std::stoi in downloadIcon cannot
    // overflow.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string stamp() { return GameManager::versionStamp(GameManager::nowTime()); }

} // namespace

MoreGameManager& MoreGameManager::GetInstance() {
    if (MoreGameManager* m = instance.get()) return *m;
    eng::GameObject* go = eng::Engine::current().world().create("MoreGameManager");
    obj = go;
    instance = eng::Ref<MoreGameManager>(go->addComponent<MoreGameManager>());
    return *instance;
}

void MoreGameManager::start() { gameObject().dontDestroyOnLoad(); }

int MoreGameManager::DownLoadConfig(EventHandler callback) {
    downLodeOver = std::move(callback);
    // The ticket is drawn before any early return, so every caller gets one. With a filled list
    // the callback runs before the caller has received its ticket.
    const int ticket = ++ticket_;
    if (!urlList.empty()) {
        notify(isHaveInfo);
        return ticket;
    }
    // A list request under way serves the new listener too: the response handler reads
    // downLodeOver only when it reports.
    if (listLoading_) return ticket;
    listLoading_ = true;
    eng::HttpRequest req;
    req.url = GameManager::MoreGameURL + "/config.txt?v=" + stamp();
    req.maxBytes = kMaxListBytes;
    eng::Services::http().getText(req, eng::owned(this, [this](eng::HttpResponse res) {
                                      listLoading_ = false;
                                      if (!res.ok) {
                                          eng::Log::debug(res.error);
                                          // urlList is still empty here and listLoading_ is off,
                                          // so the next DownLoadConfig call tries again.
                                          isHaveInfo = false;
                                          return notify(false);
                                      }
                                      onList(res.body);
                                  }));
    return ticket;
}

void MoreGameManager::deleCall(int ticket) {
    // An outdated ticket changes nothing: if one panel holds ticket 1 and another has since
    // registered as 2, deleCall(1) leaves the second listener in place.
    if (ticket == ticket_) downLodeOver = nullptr;
}

// Needs at least three fields per line and ignores further ones. With own id "7", "link|3|7" is
// dropped, while "link|3|8" is stored under "3" if its link is allowed.
std::map<std::string, std::string> MoreGameManager::parseList(const std::string& text, const std::string& ownGameId) {
    std::map<std::string, std::string> games;
    for (std::string line : split(text, '\n')) {
        // With Windows line ends the carriage return would stay on the last field and spoil the
        // game id comparison.
        std::erase(line, '\r');
        eng::Log::debug(line);
        const std::vector<std::string> f = split(line, '|');
        if (f.size() < 3) {
            if (!trim(line).empty()) eng::Log::debug("more games: a line without link, index and game id is skipped");
            continue;
        }
        if (f[2] == ownGameId) continue;
        // The index is tested untrimmed, so " 3" is refused.
        if (!isIndex(f[1])) {
            eng::Log::debug("more games: the index \"" + f[1] + "\" is not a number; line skipped");
            continue;
        }
        const std::string link = trim(f[0]);
        if (!eng::HttpClient::isAllowedUrl(link)) {
            eng::Log::debug("more games: only http and https links are opened; line skipped");
            continue;
        }
        if (games.count(f[1])) {
            eng::Log::debug("more games: the index " + f[1] + " is listed twice; the first line is kept");
            continue;
        }
        games[f[1]] = link;
    }
    return games;
}

void MoreGameManager::onList(const std::string& body) {
    isHaveInfo = true;
    urlList = parseList(body, GameManager::GameID);
    settled_.clear();
    // Without entries no icon response would ever call settle, so the listener has to be told
    // here.
    if (urlList.empty()) return notify(true); // nothing left to download
    for (const auto& entry : urlList) downloadIcon(entry.first);
}

void MoreGameManager::downloadIcon(const std::string& index) {
    eng::HttpRequest req;
    req.url = GameManager::MoreGameURL + index + ".PNG?v=" + stamp();
    req.maxBytes = kMaxIconBytes;
    eng::Services::http().getImage(req, eng::owned(this, [this, index](eng::HttpResponse res) {
                                       int w = 0, h = 0;
                                       // An icon is recorded only if the response succeeded, the
                                       // PNG size could be read and is within limits, and putPng
                                       // accepted it. Otherwise the game keeps its link in urlList
                                       // but gets no icon entry.
                                       if (!res.ok) {
                                           eng::Log::debug("more games: icon " + index + ": " + res.error);
                                       } else if (!eng::Sprites::pngSize(res.body, w, h) || w > kMaxIconSide ||
                                                  h > kMaxIconSide) {
                                           eng::Log::debug("more games: icon " + index +
                                                           " is not a PNG of at most 1024 by 1024 pixels");
                                       } else {
                                           const int i = std::stoi(index);
                                           if (eng::Sprites::putPng(iconPath(i), std::move(res.body)))
                                               iconInfo[i] = iconPath(i);
                                       }
                                       // Failed icons are settled too; if they were not, one bad
                                       // icon would keep the count short and the final report
                                       // would never come.
                                       settle(index);
                                   }));
}

void MoreGameManager::settle(const std::string& index) {
    // Being a set, it counts an index once. With three games, the first two calls return below and
    // the third one notifies.
    settled_.insert(index);
    if (settled_.size() < urlList.size()) return;
    isHaveInfo = true;
    notify(true);
}

void MoreGameManager::notify(bool ok) {
    // Called through a copy, because the listener may replace or drop downLodeOver while it runs,
    // which would destroy the function being executed.
    if (auto cb = downLodeOver) cb(ok);
}
