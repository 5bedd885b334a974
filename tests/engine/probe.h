/*
 * Supplies the components, the shared event log and the harness options that the engine tests use.
 * Each component describes its fields, messages or child references in a static reflect function,
 * through which content files and sendMessage reach its members by name. HookProbe writes to the
 * process-wide log returned by events(), while Receiver keeps what it got in its own string, so
 * several receivers can be told apart. Tests drain or clear the log themselves; nothing here
 * empties it.
 */
#pragma once
// Small components the engine tests build their trees from.
#include <array>
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/testing/harness.h"

namespace probe {

// A harness over the engine tests' own content folder.
inline eng::testing::HarnessOptions fixtures() {
    eng::testing::HarnessOptions o;
    // The macro has to expand to a string literal, because the folder is joined to it at compile
    // time.
    o.content = GAME_TEST_FIXTURES "/engine";
    return o;
}

// The list is a static inside an inline function, so every source file that includes this header
// shares the same one.
inline std::vector<std::string>& events() {
    static std::vector<std::string> e;
    return e;
}

// Records every hook as "label.hook".
class HookProbe : public eng::Component {
public:
    // Set it before activation where awake matters; events recorded earlier carry an empty label.
    std::string label;
    eng::Ref<eng::GameObject> showOnAwake; // activated from inside awake
    // Destroyed at once from inside onEnable, while an activation may still be walking the tree.
    eng::Ref<eng::GameObject> destroyOnEnable;

    static void reflect(eng::Reflect<HookProbe>& r) {
        r.field("label", &HookProbe::label);
        r.field("showOnAwake", &HookProbe::showOnAwake);
        r.field("destroyOnEnable", &HookProbe::destroyOnEnable);
    }
    void rec(const char* hook) { events().push_back(label + "." + hook); }
    void awake() override {
        rec("awake");
        // The event is recorded before the other object is activated, so the nested hooks appear
        // after this awake in the log. An unset or dead reference gives null and is skipped.
        if (auto* o = showOnAwake.get()) o->setActive(true);
    }
    void onEnable() override {
        rec("enable");
        if (auto* o = destroyOnEnable.get()) o->world()->destroyImmediate(o);
    }
    void start() override { rec("start"); }
    void update() override { rec("update"); }
    void onDisable() override { rec("disable"); }
    void onDestroy() override { rec("destroy"); }
};

// Message handlers of every argument kind; records what it got.
class Receiver : public eng::Component {
public:
    std::string got;
    static void reflect(eng::Reflect<Receiver>& r) {
        r.message("Ping", &Receiver::ping);
        r.message("SetInt", &Receiver::setInt);
        r.message("SetFloat", &Receiver::setFloat);
        r.message("SetText", &Receiver::setText);
        r.message("Click1", &Receiver::click);
        r.message("Node", &Receiver::node);
    }
    void ping() { got += "ping;"; }
    void setInt(int v) { got += "int:" + std::to_string(v) + ";"; }
    // Records tenths as a whole number, which avoids float formatting: 2.5 becomes "float:25;".
    void setFloat(float v) { got += "float:" + std::to_string(static_cast<int>(v * 10)) + ";"; }
    void setText(const std::string& v) { got += "text:" + v + ";"; }
    // A null object is recorded as "null" instead of being dereferenced.
    void click(eng::GameObject* o) { got += "obj:" + (o ? o->name() : std::string("null")) + ";"; }
    void node(eng::Transform* t) { got += "node:" + (t ? t->gameObject().name() : std::string("null")) + ";"; }
};

class DerivedReceiver : public Receiver {
public:
    static void reflect(eng::Reflect<DerivedReceiver>& r) {
        // The base handlers are taken over first; the "Ping" registered after them then wins over
        // the inherited one.
        r.base<Receiver>();
        r.message("Ping", &DerivedReceiver::ping2);
    }
    void ping2() { got += "derived-ping;"; }
};

// Designer fields of every kind.
enum class Mode { A, B, C };
// A plain struct, not a component; its own reflect lets a list of entries be read field by field.
struct Entry {
    std::string name;
    int count = 0;
    static void reflect(eng::Reflect<Entry>& r) {
        r.field("name", &Entry::name);
        r.field("count", &Entry::count);
    }
};
class Fields : public eng::Component {
public:
    int i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    // Starts at A, so a test that reads C knows the value came from the file.
    Mode mode = Mode::A;
    eng::Vec3 v;
    std::vector<int> ints;
    std::vector<std::string> names;
    std::vector<Entry> entries;
    eng::Ref<eng::GameObject> target;
    std::vector<eng::Ref<eng::GameObject>> targets;
    // Refers to a component, not an object; the content names a node and the Receiver on it is
    // looked up.
    eng::Ref<Receiver> receiver;
    std::string 不销毁道具;

    static void reflect(eng::Reflect<Fields>& r) {
        r.field("i", &Fields::i).field("f", &Fields::f).field("b", &Fields::b).field("s", &Fields::s);
        r.field("mode", &Fields::mode).field("v", &Fields::v).field("ints", &Fields::ints);
        r.field("names", &Fields::names).field("entries", &Fields::entries).field("target", &Fields::target);
        r.field("targets", &Fields::targets).field("receiver", &Fields::receiver);
        // The macro is given only the member, so the field is known to content by this Chinese
        // identifier.
        ENG_FIELD(r, 不销毁道具);
    }
};

// Declared child references: what each held when awake ran, and a base class's carried over.
class ChildBase : public eng::Component {
public:
    eng::Ref<eng::GameObject> closeBtn;
    static void reflect(eng::Reflect<ChildBase>& r) { ENG_CHILD(r, closeBtn, "return"); }
};

class Children : public ChildBase {
public:
    eng::Ref<eng::GameObject> pass;                 // optional by design
    eng::Ref<eng::GameObject> target;               // designer field; the path fills it when unset
    eng::Ref<Receiver> receiver;                    // the node must carry a Receiver
    std::array<eng::Ref<eng::GameObject>, 2> parts; // "part1", "part2", optional
    int label = 0;
    // Copied from the references inside awake, so a test can tell whether they were already filled
    // then and not merely later.
    bool closeAtAwake = false, targetAtAwake = false;

    static void reflect(eng::Reflect<Children>& r) {
        // Without this the closeBtn reference declared by the base would not be part of this type.
        r.base<ChildBase>();
        ENG_FIELD(r, label);
        ENG_FIELD(r, target);
        ENG_CHILD(r, pass, "pass", eng::kOptional);
        // The target is declared both as a field and as a child path; a value set by the content
        // keeps priority over the path.
        ENG_CHILD(r, target, "root/target", eng::kUnlessSet);
        ENG_CHILD(r, receiver, "root/receiver");
        r.children("parts", &Children::parts, "part", 1, 2, eng::kOptional, 0);
    }
    void awake() override {
        closeAtAwake = static_cast<bool>(closeBtn);
        targetAtAwake = static_cast<bool>(target);
    }
};

} // namespace probe
