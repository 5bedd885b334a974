/*
 * Holds the non-template half of the reflection layer: two process-wide tables link registered
 * names to class descriptions, and JSON helpers turn data values into field values. A class is
 * reflected the first time its name is looked up, and creation goes through that same lookup. The
 * readers return false with an error text for a wrong kind of value. Child references are resolved
 * against the live object tree in a separate step, after loading.
 */
#include "engine/object/reflect.h"

#include <cxxabi.h>

#include <cstdlib>

#include <sstream>

#include "engine/base/content_warnings.h"
#include "engine/base/log.h"
#include "engine/object/game_object.h"

namespace eng {

// A function-local static is built on first call, so registrations run by static initialisers in
// other source files can insert here whatever their order.
std::unordered_map<std::string, Registry::Build, string_hash, std::equal_to<>>& Registry::names() {
    static std::unordered_map<std::string, Build, string_hash, std::equal_to<>> n;
    return n;
}

namespace {
std::unordered_map<std::type_index, std::string>& typeNames() {
    static std::unordered_map<std::type_index, std::string> n;
    return n;
}
} // namespace

// Registry::of copies the name when it first builds a type's TypeInfo, so the name must be stored
// before that; a later call does not rename a built type.
void Registry::rememberName(std::type_index type, const std::string& name) { typeNames()[type] = name; }

const std::string* Registry::registeredName(std::type_index type) {
    auto it = typeNames().find(type);
    return it == typeNames().end() ? nullptr : &it->second;
}

const TypeInfo* Registry::byName(std::string_view name) {
    auto it = names().find(name);
    // The stored value is a function, and calling it builds the TypeInfo on first use and returns
    // the same one afterwards.
    return it == names().end() ? nullptr : &it->second();
}

std::unique_ptr<Component> Registry::create(std::string_view name) {
    const TypeInfo* t = byName(name);
    // The factory stays empty for types that are abstract, not default constructible or not
    // components, so a known name can still give null.
    if (!t || !t->create) return nullptr;
    return t->create();
}

std::string demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string s = status == 0 && out ? out : name;
    // __cxa_demangle allocates with malloc, so the text is copied into s first and then released
    // with free; a null result is harmless here.
    std::free(out);
    return s;
}

void FieldContext::refuse(const std::string& message) {
    ContentWarnings::warn("designer data", "", "field refused: " + message);
}

namespace {
std::string number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
} // namespace

// A delay of exactly 3600 passes, 3601 is refused, and -2 is rewritten to 0 in the caller's field
// and still returns true.
bool DataCheck::delay(std::string_view field, float& seconds) {
    if (seconds > kMaxDelay)
        return refuse(field, number(seconds) + " seconds is more than " + number(kMaxDelay) + "; the step would never come");
    if (seconds < 0) {
        warn(field, number(seconds) + " seconds is negative; taken as 0");
        seconds = 0;
    }
    return true;
}

bool DataCheck::count(std::string_view field, int value, int lo, int hi) {
    if (value >= lo && value <= hi) return true;
    return refuse(field,
                  std::to_string(value) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi) +
                      "; the puzzle could never be solved");
}

std::optional<std::int64_t> jsonWhole(const nlohmann::json& v, std::int64_t lo, std::int64_t hi, bool& outOfRange) {
    outOfRange = false;
    // The library also reports unsigned numbers as integers, so this test comes first; otherwise a
    // value above the int64 maximum would be converted to a wrong signed one.
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        // Testing hi >= 0 first matters because a negative hi cast to unsigned would become a huge
        // limit.
        if (hi >= 0 && u <= static_cast<std::uint64_t>(hi) && static_cast<std::int64_t>(u) >= lo)
            return static_cast<std::int64_t>(u);
        outOfRange = true;
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        const std::int64_t i = v.get<std::int64_t>();
        if (i >= lo && i <= hi) return i;
        outOfRange = true;
        return std::nullopt;
    }
    // Whole-valued floats count as integers: with bounds 0..5, 3.0 gives 3, 2.5 gives nullopt with
    // outOfRange false, and 7.0 gives nullopt with it true.
    if (!v.is_number_float()) return std::nullopt;
    const double d = v.get<double>();
    if (d != std::trunc(d)) return std::nullopt; // a fraction is another kind, not a range fault
    if (d >= static_cast<double>(lo) && d <= static_cast<double>(hi)) return static_cast<std::int64_t>(d);
    outOfRange = true;
    return std::nullopt;
}

bool readFloat(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Written as a negated comparison so that NaN, which fails every ordering, is rejected too.
    if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
    out = static_cast<float>(d);
    return true;
}

// out must point at n consecutive floats, with n at most 3 to match the key table. Components
// absent from the data keep their value, so [4, 5] read into three floats leaves the third alone.
// A failure partway leaves the earlier components already written.
bool readFloats(float* out, int n, const nlohmann::json& v, std::string& e) {
    if (v.is_object()) {
        static const char* keys[] = {"x", "y", "z"};
        for (int i = 0; i < n; ++i) {
            auto it = v.find(keys[i]);
            if (it == v.end()) continue;
            if (!readFloat(*it, out[i])) {
                e = std::string("expected a number in float range for ") + keys[i];
                return false;
            }
        }
        return true;
    }
    if (!v.is_array() || v.size() < 2 || static_cast<int>(v.size()) > n) {
        e = "expected a list of " + std::to_string(n) + " numbers, got " + jsonKind(v);
        return false;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        if (!readFloat(v[i], out[i])) {
            e = "expected numbers in float range in the list";
            return false;
        }
    }
    return true;
}

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

// A colour is [r, g, b(, a)] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
bool FieldCodec<Color>::read(Color& f, const nlohmann::json& v, FieldContext&, std::string& e) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
            e = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
            return false;
        }
        // Channels are gathered here first, so a bad digit leaves f untouched; alpha stays 1 when
        // the text has only six digits.
        float ch[4] = {1, 1, 1, 1};
        // "#FF8000" has size 7, so i runs 0 to 2: FF gives 1, 80 gives 128/255 or about 0.5, and
        // 00 gives 0.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) {
                e = "bad hex digit in colour";
                return false;
            }
            ch[i] = static_cast<float>(hi * 16 + lo) / 255.f;
        }
        f = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    float ch[4] = {1, 1, 1, 1};
    if (!v.is_array() || v.size() < 3 || v.size() > 4) {
        e = "expected a colour [r, g, b, a]";
        return false;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        if (!readFloat(v[i], ch[i])) {
            e = "expected numbers in the colour";
            return false;
        }
    }
    f = {ch[0], ch[1], ch[2], ch[3]};
    return true;
}

void resolveChildren(Component& c) {
    const TypeInfo& type = c.typeInfo();
    if (type.children.empty()) return;
    GameObject& self = c.gameObject();
    for (const auto& ch : type.children) {
        if (ch.unlessSet && ch.isSet(&c)) continue;
        GameObject* found = self.find(ch.path);
        // assign runs first even when found is null, so an optional member is still filled or
        // cleared; optional only silences the warning.
        if (ch.assign(&c, found) || ch.optional) continue;
        const std::string what = found ? "child \"" + ch.path + "\" has no " + ch.kind : "no child \"" + ch.path + "\"";
        ContentWarnings::warn(self.sourceFile(), self.path(), type.name + "." + ch.name + ": " + what);
    }
}

// Objects outside the cloned subtree have no entry and are returned unchanged, so a copy keeps
// pointing at the same outside object.
GameObject* remapObject(GameObject* src, const CloneMap& m) {
    auto it = m.find(src);
    return it == m.end() ? src : it->second;
}

} // namespace eng
