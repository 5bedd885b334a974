#include "engine/services/device_service.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <openssl/rand.h>
#include <random>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/log.h"
#include "engine/base/paths.h"
#include "engine/services/http_client.h"

namespace eng {
namespace {
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool allAlpha(std::string_view s) {
    for (char c : s)
        if (!std::isalpha(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}

// Cuts off a charset or modifier, then splits on '-' or '_': "zh_TW.UTF-8" gives "zh" and "TW".
// The last piece is pushed even when empty, so the result has at least one element and parse() can
// read parts[0] unchecked.
std::vector<std::string> subtags(std::string_view text) {
    std::string_view core = text.substr(0, text.find_first_of(".@"));
    std::vector<std::string> parts;
    std::string cur;
    for (char c : core) {
        if (c == '-' || c == '_') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

// Script outranks region, so "zh-Hant-CN" is traditional. The comparisons are exact and rely on
// the case parse() gives both, as in "Hant" and "TW".
SystemLanguage chinese(const std::string& script, const std::string& region) {
    if (script == "Hans") return SystemLanguage::ChineseSimplified;
    if (script == "Hant") return SystemLanguage::ChineseTraditional;
    if (region == "CN" || region == "SG" || region == "MY") return SystemLanguage::ChineseSimplified;
    if (region == "TW" || region == "HK" || region == "MO") return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
}

SystemLanguage byCode(const std::string& code) {
    static const std::pair<const char*, SystemLanguage> table[] = {
        {"en", SystemLanguage::English}, {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
        {"fr", SystemLanguage::French},  {"de", SystemLanguage::German},     {"es", SystemLanguage::Spanish},
        {"it", SystemLanguage::Italian}, {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
    };
    for (const auto& [c, l] : table)
        if (code == c) return l;
    return SystemLanguage::Unknown;
}

// 32 hex digits, either case: what this game or an earlier build of it writes.
bool isIdText(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// "device_id.bad", then "device_id.bad-1", ...: a moved-aside id is never overwritten, so saves
// made under it can still be recovered.
bool moveAsideDamaged(const std::filesystem::path& file) {
    std::error_code ec;
    for (int n = 0; n < 10000; ++n) {
        auto aside = file;
        aside += n == 0 ? std::string(".bad") : ".bad-" + std::to_string(n);
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
        std::filesystem::rename(file, aside, ec);
        if (ec) break;
        Log::warning("device id file is damaged; kept aside as " + aside.string() + " and a new id made");
        return true;
    }
    Log::error("device id file is damaged and could not be moved aside; a new id lasts this run only");
    return false;
}

// Writes the id to a temporary file, flushes it to disk and renames it into place.
bool writeIdFile(const std::filesystem::path& file, const std::string& id) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // The temporary file sits in the same folder, which keeps the rename on one filesystem, where
    // it replaces the target in a single step.
    auto tmp = file;
    tmp += ".tmp";
    const std::string text = id + "\n";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // The call stands left of && so that the flush, and the close after it, run even when the
    // write failed; otherwise the descriptor would leak.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) std::filesystem::rename(tmp, file, ec);
    if (!ok || ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

std::string newId() {
    std::array<unsigned char, 16> raw{};
    if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) {
        // Fall back to the C++ random device; still unpredictable enough for an install id.
        std::random_device rd;
        for (auto& b : raw) b = static_cast<unsigned char>(rd());
    }
    static const char* hex = "0123456789abcdef";
    std::string id;
    // Two digits per byte, high half first, so 16 bytes make the 32 digits isIdText() requires;
    // 0xa7 becomes "a7".
    for (unsigned char b : raw) {
        id += hex[b >> 4];
        id += hex[b & 15];
    }
    return id;
}
} // namespace

// "zh_hant_tw" becomes code "zh", script "Hant" and region "TW", giving ChineseTraditional and the
// tag "zh-Hant-TW". A language outside the table keeps its tag but is Unknown, as with "sv-SE". A
// first part that is not two or three letters gives an empty result.
DeviceLanguage DeviceLanguage::parse(std::string_view text) {
    auto parts = subtags(text);
    std::string code = lower(parts[0]);
    if (code.size() < 2 || code.size() > 3 || !allAlpha(code)) return {};
    std::string script, region;
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        // Both branches need an empty region, so everything after the region is ignored. A region
        // may be digits: "es-419" keeps "419".
        if (script.empty() && region.empty() && p.size() == 4 && allAlpha(p)) {
            script = lower(p);
            script[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(script[0])));
        } else if (region.empty() && (p.size() == 2 || p.size() == 3)) {
            for (char c : p) region += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    DeviceLanguage d;
    d.language = code == "zh" ? chinese(script, region) : byCode(code);
    d.tag = code;
    if (!script.empty()) d.tag += "-" + script;
    if (!region.empty()) d.tag += "-" + region;
    return d;
}

DeviceLanguage DeviceLanguage::detect(const std::optional<std::string>& override) {
    // An override is final: if it cannot be parsed, the result is empty and the environment is not
    // consulted.
    if (override) return parse(*override);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        std::string s = v;
        if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) continue;
        return parse(s);
    }
    return {};
}

std::filesystem::path DeviceService::dataDir() const { return Paths::dataDir(); }

bool DeviceService::openUrl(const std::string& url) {
    if (!HttpClient::isAllowedUrl(url)) {
        Log::debug("open URL refused: only http and https URLs are opened");
        return false;
    }
    opened_.push_back(url);
    return launchUrl(url);
}

// language_ is computed from options_, which must stay declared before it, since members
// initialise in declaration order.
SystemDevice::SystemDevice(SystemDeviceOptions options)
    : options_(std::move(options)), language_(DeviceLanguage::detect(options_.language)) {}

std::filesystem::path SystemDevice::idFile() { return Paths::dataDir() / "device_id"; }

std::string SystemDevice::uniqueId() {
    if (!id_.empty()) return id_;
    const auto file = idFile();
    std::error_code ec;
    // Goes false when a damaged file could not be moved away; that file is then left as it is and
    // the new id stays in memory only.
    bool keep = true;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::string text;
        in >> text;
        if (isIdText(text)) return id_ = text;
        in.close();
        keep = moveAsideDamaged(file);
    }
    id_ = newId();
    // A failed write must not leave a new id file behind: the next run would read another id.
    if (keep && !writeIdFile(file, id_))
        Log::error("device id could not be kept in the data folder; it lasts this run only");
    return id_;
}

bool SystemDevice::launchUrl(const std::string& url) {
    if (!options_.launchUrls) return true;
    // Argument vector made before the fork; the child only execs.
    std::string program = "xdg-open";
    // No shell takes part, so the URL arrives as one argument and needs no quoting.
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = fork();
    if (child < 0) {
        Log::debug("open URL: cannot start xdg-open");
        return false;
    }
    if (child == 0) {
        // A grandchild runs xdg-open, so nothing is left for us to reap later.
        pid_t grandchild = fork();
        if (grandchild == 0) {
            execvp(argv[0], argv.data());
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    // The wait is short, as the child exits straight after the second fork. Success means the
    // grandchild was created; a failed exec or an error from xdg-open is not seen here.
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace eng
