/*
 * Gathers stateless helpers for parsing text, pointer queries and loading or copying objects; the
 * one thing kept between calls is the canvas handle, which the reset hook drops. The number
 * readers share parse, which accepts a text only as a whole, and turn failures into 0 with a debug
 * message. The pointer helpers work without a running engine, giving false or a zero-argument
 * position.
 */
#include "core/util/Util1.h"

#include <charconv>
#include <cstdio>

#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/scene/resources.h"
#include "engine/time/engine.h"
#include "engine/ui/pointer.h"
#include "engine/ui/sprite.h"

eng::Ref<eng::GameObject> Util1::canvas;

ENG_ON_RESET([] { Util1::canvas.reset(); });

namespace {
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// On false, out may still have been written: "12x" stores 12 before the leftover "x" fails the end
// check. Callers must therefore replace the value themselves, as number and GetVector3Value do.
template <class N>
bool parse(std::string_view s, N& out) {
    s = trimmed(s);
    // std::from_chars takes a minus but no leading plus, so "+5" is cut to "5" first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

template <class N>
N number(const std::string& s, const char* what) {
    N v{};
    if (parse(s, v)) return v;
    eng::Log::debug(std::string("Util1: \"") + s + "\" is not " + what);
    return N{};
}

eng::Vec2 pointerPosition() {
    if (auto* e = eng::Engine::tryCurrent()) return e->ext<eng::PointerInput>().position();
    return {};
}
} // namespace

void Util1::SetActive(eng::GameObject* node, bool b) {
    if (!node) {
        eng::Log::debug("Util1::SetActive: no object");
        return;
    }
    if (node->activeSelf() != b) node->setActive(b);
}

bool Util1::CheckGuiRaycastObjects() {
    auto* engine = eng::Engine::tryCurrent();
    if (!engine) return false;
    // Looked up again whenever the handle reads null, so a canvas that was destroyed and made anew
    // is found.
    if (!canvas) canvas = engine->world().find("Canvas_ui");
    eng::GameObject* ui = canvas.get();
    auto& pointer = engine->ext<eng::PointerInput>();
    if (!ui || !pointer.isPointerOverUI()) return false;
    eng::GameObject* hit = pointer.raycast(pointer.position());
    // A hit on the canvas itself or on anything below it counts; UI outside it does not.
    return hit && (hit == ui || hit->isDescendantOf(*ui));
}

int Util1::GetIntValue(const std::string& s) { return number<int>(s, "an integer"); }
float Util1::GetFloatValue(const std::string& s) { return number<float>(s, "a number"); }

eng::Vec3 Util1::GetVector3Value(const std::string& old) {
    float xyz[3] = {0, 0, 0};
    std::string_view rest = old;
    for (int i = 0; i < 3; ++i) {
        const size_t comma = rest.find(',');
        // Without a comma the count is npos, and substr then takes all that is left.
        const std::string_view part = rest.substr(0, comma);
        if (!parse(part, xyz[i])) {
            eng::Log::debug("Util1: \"" + old + "\" is not a vector");
            xyz[i] = 0;
        }
        // "1,2" ends here at i = 1 and gives (1, 2, 0); in "1,2,3,4" the loop ends after the third
        // part and the 4 is ignored.
        if (comma == std::string_view::npos) {
            if (i < 2) eng::Log::debug("Util1: \"" + old + "\" has fewer than three parts");
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    return {xyz[0], xyz[1], xyz[2]};
}

std::string Util1::Vector3ToString(eng::Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    const std::string printed = buf;
    // Drops the first and last characters: "(1.0, 2.0, 3.0)" becomes "1.0, 2.0, 3.0".
    return printed.substr(1, printed.size() - 2);
}

std::optional<Util1::Dict> Util1::GetListDictValue(const std::vector<Dict>& list, const std::string& key,
                                                   const std::string& value) {
    // The match is returned as a copy, so changing it leaves the list untouched.
    for (const auto& d : list)
        if (auto it = d.find(key); it != d.end() && it->second == value) return d;
    return std::nullopt;
}

eng::Vec3 Util1::GetWorldPoint(eng::GameObject* node) {
    const eng::Vec2 p = pointerPosition();
    // A null node gives depth 0.
    return {p.x, p.y, node ? node->transform().position().z : 0.f};
}

eng::Vec3 Util1::GetScreenPoint(eng::GameObject* node) { return GetWorldPoint(node); }

eng::GameObject* Util1::Load(const std::string& path, eng::GameObject* parent) {
    eng::GameObject* o = eng::Resources::instantiate(path, parent);
    if (o) o->setActive(true);
    return o;
}

const eng::Sprite* Util1::loadUISprite(const std::string& path) {
    const eng::Sprite& s = eng::Sprites::get(path);
    // A failed look-up still yields a sprite object, so its found flag decides between pointer and
    // null.
    return s.found ? &s : nullptr;
}

eng::GameObject* Util1::CopyOjbect(eng::GameObject* object) {
    if (!object) return nullptr;
    // The copy goes under the same parent as the object it was made from.
    return eng::Resources::instantiate(*object, object->parent());
}
