/*
 * Offers a package update and opens its address only after two checks: the HTTP client's own
 * address rule, then an exact match of the host against a configured comma-separated list. Both
 * buttons lead to one handler that tells them apart by node. The address is read from the game
 * state at the moment of the tap.
 */
#include "menus/panels/gotoChina.h"

#include <cctype>

#include "core/audio/audioManager.h"
#include "core/state/GameManager.h"
#include "engine/base/log.h"
#include "engine/services/http_client.h"
#include "engine/services/services.h"
#include "menus/panels/PanelParts.h"

ENG_REGISTER(gotoChina);

namespace {

// The host of "https://host[:port]/...", lower-cased; empty when there is none.
std::string httpsHost(const std::string& url) {
    const std::string scheme = "https://";
    // The comparison is case-sensitive, so a scheme in capitals also counts as no host.
    if (url.compare(0, scheme.size(), scheme) != 0) return {};
    const size_t end = url.find_first_of("/?#", scheme.size());
    std::string host = url.substr(scheme.size(), end == std::string::npos ? std::string::npos : end - scheme.size());
    if (host.find('@') != std::string::npos) return {}; // no user part
    if (const size_t colon = host.find(':'); colon != std::string::npos) host.resize(colon);
    // The cast matters: std::tolower is undefined for a negative char other than EOF.
    for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return host;
}

} // namespace

bool gotoChina::isAllowedPackageUrl(const std::string& url) {
    if (!eng::HttpClient::isAllowedUrl(url)) return false;
    const std::string host = httpsHost(url);
    if (host.empty()) return false;
    const std::string& list = eng::Services::settings().packageHosts;
    // Entries are compared as written, so they must be lower-case and free of spaces. For "a,b"
    // the passes start at 0 and 2; the last sets at to 4, past the size of 3, and ends the loop.
    for (size_t at = 0; at <= list.size();) {
        size_t comma = list.find(',', at);
        if (comma == std::string::npos) comma = list.size();
        if (list.substr(at, comma - at) == host) return true;
        at = comma + 1;
    }
    return false;
}

void gotoChina::awake() {
    if (eng::GameObject* r = root.get()) PopupAnim::scaleInFromCurrent(*r);
    PanelParts::bind(ok_btn.get(), *this, &gotoChina::onClick);
    PanelParts::bind(no_btn.get(), *this, &gotoChina::onClick);
}

void gotoChina::onClick(eng::GameObject* obj) {
    audioManager::PlayEffect("music/btnCommon");
    if (!obj) return;
    if (obj == no_btn.get()) return eng::Services::device().requestQuit();
    if (obj != ok_btn.get()) return;
    const std::string& url = GameManager::updata_apkURL;
    if (url.empty()) return;
    if (!isAllowedPackageUrl(url)) {
        eng::Log::warning("update prompt: the package address is not an https address of a known host; not opened");
        return;
    }
    eng::Services::device().openUrl(url);
}
