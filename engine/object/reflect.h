#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object/math.h"
#include "engine/object/message.h"
#include "engine/object/ref.h"

namespace eng {

class Component;
class GameObject;
class Transform;

// What a field reader needs while a tree is being built from data.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // Resolves an object path later, once the whole tree exists.
    virtual void deferObject(std::string path, std::function<bool(GameObject*)> assign) = 0;
    // A value refused for its range: the field keeps its default (a debug message).
    virtual void refuse(const std::string& message);
};

template <class C>
C* componentOf(GameObject* o);

// Checks a component's designer values once all its fields are read from data.
class DataCheck {
public:
    virtual ~DataCheck() = default;
    // The value falls back (or stands as it is): a warning naming the file, node and field.
    virtual void warn(std::string_view field, const std::string& message) = 0;
    // The value leaves the object unusable (a puzzle that cannot be solved): the load fails,
    // naming the file, node and field. Returns false, for `return c.refuse(...)`.
    virtual bool refuse(std::string_view field, const std::string& message) = 0;
    // A designer delay in seconds: negative counts as 0 (warned); more than kMaxDelay is refused,
    // as the step would never come in play.
    static constexpr float kMaxDelay = 3600;
    bool delay(std::string_view field, float& seconds);
    // A count of parts that must lie within lo..hi for the object to work; refused otherwise.
    bool count(std::string_view field, int value, int lo, int hi);
};

// Maps source objects to their copies while a live subtree is cloned.
using CloneMap = std::unordered_map<const GameObject*, GameObject*>;

// Left undefined, so a field whose type has no codec fails to compile. The second parameter lets
// specialisations select whole families of types through enable_if.
template <class T, class = void>
struct FieldCodec;

// The void pointers must address an object of the class whose Reflect made the entry, since the
// closures cast them back without a check.
struct FieldInfo {
    std::string name;
    // Reads the JSON value into the field; false with err set on a wrong type.
    std::function<bool(void* obj, const nlohmann::json& v, FieldContext& ctx, std::string& err)> read;
    std::function<void(void* dst, const void* src, const CloneMap& map)> copy;
};

// A child node a component finds by path below its own object, declared beside its fields and
// resolved once, just before the component's awake.
struct ChildRefInfo {
    std::string name;       // the member, for the warning
    std::string path;       // relative to the component's object ("a/b")
    std::string kind;       // the component the node must carry; "" for any node
    bool optional = false;  // missing by design: no warning
    bool unlessSet = false; // a value set in data wins; the path is only looked up when none is
    std::function<bool(const void* obj)> isSet;
    // Stores the node found (or null); false when the node is missing or lacks the component.
    std::function<bool(void* obj, GameObject* found)> assign;
};

// The call unpacks its argument by kind, so compare kind with the sent MessageArg first: std::get
// throws when the variant holds another alternative.
struct MessageHandler {
    ArgKind kind = ArgKind::None;
    std::function<void(Component&, const MessageArg&)> call;
};

// The is_transparent tag, together with std::equal_to<>, lets the maps be searched with a
// string_view without building a std::string.
struct string_hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Everything known of a component class (or a plain data class): its fields and message handlers.
struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create; // components only
    std::vector<FieldInfo> fields;
    std::vector<ChildRefInfo> children;
    std::unordered_map<std::string, std::vector<MessageHandler>, string_hash, std::equal_to<>> messages;
    bool reflected = false;
    // Run by the loader after the fields are read; false fails the load.
    std::vector<std::function<bool(Component&, DataCheck&)>> checks;

    const FieldInfo* field(std::string_view n) const {
        for (const auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const std::vector<MessageHandler>* handlers(std::string_view method) const {
        auto it = messages.find(method);
        return it == messages.end() ? nullptr : &it->second;
    }
};

// How a declared child reference treats a missing or already set member.
struct ChildOptions {
    bool optional = false;
    bool unlessSet = false;
};
inline constexpr ChildOptions kOptional{.optional = true};
inline constexpr ChildOptions kUnlessSet{.unlessSet = true};
inline constexpr ChildOptions kOptionalUnlessSet{.optional = true, .unlessSet = true};

// Resolves the declared child references of a component (the engine calls it before awake).
void resolveChildren(Component& c);

template <class T>
concept Reflectable = requires {
    &T::reflect;
};

class Registry {
public:
    // The TypeInfo of T, filled from T::reflect on first use.
    template <class T>
    static TypeInfo& of();
    // Makes T creatable from data under its type name.
    template <class T>
    static bool add(std::string name);
    static const TypeInfo* byName(std::string_view name);
    static std::unique_ptr<Component> create(std::string_view name);

private:
    using Build = TypeInfo& (*)();
    // Registered names to their class's of<T>: a class is reflected when first used, not at start-up.
    static std::unordered_map<std::string, Build, string_hash, std::equal_to<>>& names();
    static void rememberName(std::type_index type, const std::string& name);
    static const std::string* registeredName(std::type_index type);
};

std::string demangle(const char* name);

template <class T>
class Reflect {
public:
    explicit Reflect(TypeInfo& info) : info_(info) {}

    // Takes over the fields and handlers of a base class (registered first, so overrides win).
    template <class B>
    Reflect& base() {
        static_assert(std::is_base_of_v<B, T>);
        const TypeInfo& b = Registry::of<B>();
        for (const auto& f : b.fields) {
            FieldInfo copy = f;
            auto read = f.read;
            auto cp = f.copy;
            // Adjust the object pointer from T to B (same address under single inheritance, but be exact).
            copy.read = [read](void* o, const nlohmann::json& v, FieldContext& c, std::string& e) {
                return read(static_cast<B*>(static_cast<T*>(o)), v, c, e);
            };
            copy.copy = [cp](void* d, const void* s, const CloneMap& m) {
                cp(static_cast<B*>(static_cast<T*>(d)), static_cast<const B*>(static_cast<const T*>(s)), m);
            };
            replaceField(std::move(copy));
        }
        for (const auto& [name, list] : b.messages) info_.messages[name] = list;
        for (const auto& ch : b.children) {
            ChildRefInfo copy = ch;
            auto isSet = ch.isSet;
            auto assign = ch.assign;
            copy.isSet = [isSet](const void* o) { return isSet(static_cast<const B*>(static_cast<const T*>(o))); };
            copy.assign = [assign](void* o, GameObject* g) { return assign(static_cast<B*>(static_cast<T*>(o)), g); };
            replaceChild(std::move(copy));
        }
        for (const auto& ch : b.checks) info_.checks.push_back(ch);
        return *this;
    }

    using Type = T;

    // A check of the designer values, run when the object is loaded from data: a member function
    // or any callable taking (T&, DataCheck&) and returning false to fail the load.
    template <class F>
    Reflect& check(F fn) {
        info_.checks.push_back([fn](Component& c, DataCheck& d) { return std::invoke(fn, self(c), d); });
        return *this;
    }
    // A designer count that must lie within lo..hi, checked at load (DataCheck::count).
    Reflect& countField(const std::string& name, int T::*member, int lo, int hi) {
        field(name, member);
        return check([name, member, lo, hi](T& t, DataCheck& d) { return d.count(name, t.*member, lo, hi); });
    }
    // A designer delay in seconds, checked at load (DataCheck::delay).
    Reflect& delayField(const std::string& name, float T::*member) {
        field(name, member);
        return check([name, member](T& t, DataCheck& d) { return d.delay(name, t.*member); });
    }

    // A designer field; the member may be declared in a base class of T.
    template <class F, class C>
    requires std::is_base_of_v<C, T> Reflect& field(std::string name, F C::*member) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [member](void* o, const nlohmann::json& v, FieldContext& c, std::string& e) {
            return FieldCodec<F>::read(static_cast<T*>(o)->*member, v, c, e);
        };
        f.copy = [member](void* d, const void* s, const CloneMap& m) {
            FieldCodec<F>::copy(static_cast<T*>(d)->*member, static_cast<const T*>(s)->*member, m);
        };
        replaceField(std::move(f));
        return *this;
    }

    // A child found by a path below the component's object, once, just before awake. A missing
    // child leaves the member null and warns (naming the file and node) unless `optional`; with
    // `unlessSet` a value the data gave the member is kept and the path only fills an empty one.
    // X is GameObject or a component type the node must carry.
    template <class X, class C>
    requires std::is_base_of_v<C, T> Reflect& child(std::string name, Ref<X> C::*member, std::string path,
                                                    ChildOptions options = {}) {
        ChildRefInfo c;
        c.name = std::move(name);
        c.path = std::move(path);
        c.optional = options.optional;
        c.unlessSet = options.unlessSet;
        if constexpr (!std::is_same_v<X, GameObject>) c.kind = demangle(typeid(X).name());
        c.isSet = [member](const void* o) { return static_cast<bool>(static_cast<const T*>(o)->*member); };
        c.assign = [member](void* o, GameObject* g) { return assignChild(static_cast<T*>(o)->*member, g); };
        replaceChild(std::move(c));
        return *this;
    }

    // Numbered children into a fixed list: element first .. last at prefix + number
    // ("btnRoot/1" .. "btnRoot/9"), stored from index `at` on (first unless told).
    template <class X, size_t N, class C>
    requires std::is_base_of_v<C, T> Reflect& children(const std::string& name, std::array<Ref<X>, N> C::*member,
                                                       const std::string& prefix, int first, int last,
                                                       ChildOptions options = {}, int at = -1) {
        if (at < 0) at = first;
        for (int k = first; k <= last; ++k) {
            const size_t index = static_cast<size_t>(at + k - first);
            if (index >= N) break;
            ChildRefInfo c;
            c.name = name + "[" + std::to_string(index) + "]";
            c.path = prefix + std::to_string(k);
            c.optional = options.optional;
            c.unlessSet = options.unlessSet;
            if constexpr (!std::is_same_v<X, GameObject>) c.kind = demangle(typeid(X).name());
            c.isSet = [member, index](const void* o) {
                return static_cast<bool>((static_cast<const T*>(o)->*member)[index]);
            };
            c.assign = [member, index](void* o, GameObject* g) {
                return assignChild((static_cast<T*>(o)->*member)[index], g);
            };
            replaceChild(std::move(c));
        }
        return *this;
    }

    // One element of a fixed array member, under its own name ("str1" for str[1]).
    template <class F, size_t N>
    Reflect& field(std::string name, F (T::*array)[N], size_t index) {
        FieldInfo f;
        f.name = std::move(name);
        f.read = [array, index](void* o, const nlohmann::json& v, FieldContext& c, std::string& e) {
            return FieldCodec<F>::read((static_cast<T*>(o)->*array)[index], v, c, e);
        };
        f.copy = [array, index](void* d, const void* s, const CloneMap& m) {
            FieldCodec<F>::copy((static_cast<T*>(d)->*array)[index], (static_cast<const T*>(s)->*array)[index], m);
        };
        replaceField(std::move(f));
        return *this;
    }

    Reflect& message(const std::string& name, void (T::*fn)()) {
        return add(name, ArgKind::None, [fn](Component& c, const MessageArg&) { (self(c).*fn)(); });
    }
    Reflect& message(const std::string& name, void (T::*fn)(int)) {
        return add(name, ArgKind::Int, [fn](Component& c, const MessageArg& a) { (self(c).*fn)(std::get<int>(a)); });
    }
    Reflect& message(const std::string& name, void (T::*fn)(float)) {
        return add(name, ArgKind::Float, [fn](Component& c, const MessageArg& a) { (self(c).*fn)(std::get<float>(a)); });
    }
    Reflect& message(const std::string& name, void (T::*fn)(std::string)) {
        return add(name, ArgKind::String,
                   [fn](Component& c, const MessageArg& a) { (self(c).*fn)(std::get<std::string>(a)); });
    }
    Reflect& message(const std::string& name, void (T::*fn)(const std::string&)) {
        return add(name, ArgKind::String,
                   [fn](Component& c, const MessageArg& a) { (self(c).*fn)(std::get<std::string>(a)); });
    }
    Reflect& message(const std::string& name, void (T::*fn)(GameObject*)) {
        return add(name, ArgKind::Object, [fn](Component& c, const MessageArg& a) { (self(c).*fn)(asObject(a)); });
    }
    Reflect& message(const std::string& name, void (T::*fn)(Transform*)) {
        return add(name, ArgKind::Node, [fn](Component& c, const MessageArg& a) { (self(c).*fn)(asNode(a)); });
    }

private:
    static T& self(Component& c) { return static_cast<T&>(c); }
    template <class X>
    static bool assignChild(Ref<X>& slot, GameObject* g) {
        if constexpr (std::is_same_v<X, GameObject>) {
            slot = Ref<X>(g);
        } else {
            slot = Ref<X>(g ? componentOf<X>(g) : nullptr);
        }
        return static_cast<bool>(slot);
    }
    static GameObject* asObject(const MessageArg& a);
    static Transform* asNode(const MessageArg& a);

    Reflect& add(const std::string& name, ArgKind kind, std::function<void(Component&, const MessageArg&)> call) {
        auto& list = info_.messages[name];
        std::erase_if(list, [kind](const MessageHandler& h) { return h.kind == kind; });
        list.push_back({kind, std::move(call)});
        return *this;
    }
    void replaceChild(ChildRefInfo c) {
        for (auto& old : info_.children)
            if (old.name == c.name) {
                old = std::move(c);
                return;
            }
        info_.children.push_back(std::move(c));
    }
    void replaceField(FieldInfo f) {
        for (auto& old : info_.fields)
            if (old.name == f.name) {
                old = std::move(f);
                return;
            }
        info_.fields.push_back(std::move(f));
    }

    TypeInfo& info_;
};

template <class T>
TypeInfo& Registry::of() {
    static TypeInfo* info = [] {
        auto* i = new TypeInfo;
        const std::string* registered = registeredName(typeid(T));
        i->name = registered ? *registered : demangle(typeid(T).name());
        if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            i->create = [] { return std::unique_ptr<Component>(new T()); };
        if constexpr (Reflectable<T>) {
            Reflect<T> r(*i);
            T::reflect(r);
            i->reflected = true;
        }
        return i;
    }();
    return *info;
}

template <class T>
bool Registry::add(std::string name) {
    rememberName(typeid(T), name);
    names()[std::move(name)] = &Registry::of<T>;
    return true;
}

// Fields and child references written with their member's name once: ENG_FIELD(r, useItems);
// ENG_CHILD(r, closeBtn, "return"); ENG_CHILD(r, passButton, "pass", eng::kOptional).
#define ENG_FIELD(r, member) (r).field(#member, &std::remove_reference_t<decltype(r)>::Type::member)
#define ENG_CHILD(r, member, ...) (r).child(#member, &std::remove_reference_t<decltype(r)>::Type::member, __VA_ARGS__)

// Registers a component class under its own name, at start-up: ENG_REGISTER(putItem_op);
#define ENG_REGISTER(T) static const bool eng_registered_##T = ::eng::Registry::add<T>(#T)
#define ENG_REGISTER_AS(T, NAME) static const bool eng_registered_##T = ::eng::Registry::add<T>(NAME)

// ---- field codecs ----------------------------------------------------------------------------

inline std::string jsonKind(const nlohmann::json& v) { return v.type_name(); }

// Integral JSON numbers within [lo, hi] as an int64; nullopt for other kinds or whole numbers out
// of range (`outOfRange` set).
std::optional<std::int64_t> jsonWhole(const nlohmann::json& v, std::int64_t lo, std::int64_t hi, bool& outOfRange);

// Booleans become 1 or 0 and 3.0 reads as 3. 2.5 is an error, whereas 3000000000 is refused but
// returns true, so loading goes on with the default.
template <>
struct FieldCodec<int> {
    static bool read(int& f, const nlohmann::json& v, FieldContext& c, std::string& e) {
        if (v.is_boolean()) {
            f = v.get<bool>() ? 1 : 0;
            return true;
        }
        bool outOfRange = false;
        if (auto i = jsonWhole(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), outOfRange)) {
            f = static_cast<int>(*i);
            return true;
        }
        if (outOfRange) {
            c.refuse(v.dump() + " is outside the integer range; default " + std::to_string(f) + " kept");
            return true;
        }
        e = "expected an integer, got " + jsonKind(v);
        return false;
    }
    static void copy(int& d, const int& s, const CloneMap&) { d = s; }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static bool read(F& f, const nlohmann::json& v, FieldContext& c, std::string& e) {
        if (!v.is_number()) {
            e = "expected a number, got " + jsonKind(v);
            return false;
        }
        const double d = v.get<double>();
        // Negated so that NaN is refused too. For float, 1e39 lies past the maximum of about
        // 3.4e38 and leaves f untouched.
        if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<F>::max()))) {
            c.refuse(v.dump() + " is outside the number range; default kept");
            return true;
        }
        f = static_cast<F>(d);
        return true;
    }
    static void copy(F& d, const F& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<bool> {
    static bool read(bool& f, const nlohmann::json& v, FieldContext&, std::string& e) {
        if (v.is_boolean()) {
            f = v.get<bool>();
            return true;
        }
        bool outOfRange = false;
        // jsonWhole also accepts 1.0, so the second test limits this to integer tokens: 0 and 1
        // pass, while 1.0 is an error. The range flag is ignored, which makes 2 an error as well
        // and not a refusal.
        if (auto i = jsonWhole(v, 0, 1, outOfRange); i && v.is_number_integer()) {
            f = *i == 1;
            return true;
        }
        e = "expected a boolean, got " + jsonKind(v);
        return false;
    }
    static void copy(bool& d, const bool& s, const CloneMap&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static bool read(std::string& f, const nlohmann::json& v, FieldContext&, std::string& e) {
        if (!v.is_string()) {
            e = "expected a string, got " + jsonKind(v);
            return false;
        }
        f = v.get<std::string>();
        return true;
    }
    static void copy(std::string& d, const std::string& s, const CloneMap&) { d = s; }
};

// Goes through the integer codec, so an enumerator's name as a string is an error. The number is
// not compared with the enumerators, so code using the field must cope with unlisted values.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool read(E& f, const nlohmann::json& v, FieldContext& c, std::string& e) {
        int i = 0;
        if (!FieldCodec<int>::read(i, v, c, e)) return false;
        f = static_cast<E>(i);
        return true;
    }
    static void copy(E& d, const E& s, const CloneMap&) { d = s; }
};

bool readFloats(float* out, int n, const nlohmann::json& v, std::string& e);
// A JSON number as a float; false (out untouched) for another kind or a value beyond float's range.
bool readFloat(const nlohmann::json& v, float& out);

template <>
struct FieldCodec<Vec2> {
    // readFloats writes through &f.x, so the components must stay adjacent floats in x, y order.
    static bool read(Vec2& f, const nlohmann::json& v, FieldContext&, std::string& e) { return readFloats(&f.x, 2, v, e); }
    static void copy(Vec2& d, const Vec2& s, const CloneMap&) { d = s; }
};
template <>
struct FieldCodec<Vec3> {
    static bool read(Vec3& f, const nlohmann::json& v, FieldContext&, std::string& e) { return readFloats(&f.x, 3, v, e); }
    static void copy(Vec3& d, const Vec3& s, const CloneMap&) { d = s; }
};
template <>
struct FieldCodec<Color> {
    static bool read(Color& f, const nlohmann::json& v, FieldContext&, std::string& e);
    static void copy(Color& d, const Color& s, const CloneMap&) { d = s; }
};

template <class X>
struct FieldCodec<std::vector<X>> {
    static bool read(std::vector<X>& f, const nlohmann::json& v, FieldContext& c, std::string& e) {
        if (!v.is_array()) {
            e = "expected a list, got " + jsonKind(v);
            return false;
        }
        f.clear();
        // Sized before an element is read and not grown afterwards, because the Ref codec keeps
        // the address of its element until the path is resolved.
        f.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i)
            if (!FieldCodec<X>::read(f[i], v[i], c, e)) {
                e = "item " + std::to_string(i) + ": " + e;
                return false;
            }
        return true;
    }
    static void copy(std::vector<X>& d, const std::vector<X>& s, const CloneMap& m) {
        d.clear();
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<X>::copy(d[i], s[i], m);
    }
};

// Plain data classes with a reflect function are JSON objects.
template <class S>
struct FieldCodec<S, std::enable_if_t<Reflectable<S> && !std::is_base_of_v<Component, S>>> {
    // Keys missing from the JSON leave their fields at the defaults. An unknown key is an error,
    // so a misspelt name does not pass silently.
    static bool read(S& f, const nlohmann::json& v, FieldContext& c, std::string& e) {
        if (!v.is_object()) {
            e = "expected an object, got " + jsonKind(v);
            return false;
        }
        const TypeInfo& info = Registry::of<S>();
        for (auto it = v.begin(); it != v.end(); ++it) {
            const FieldInfo* fi = info.field(it.key());
            if (!fi) {
                e = "unknown field \"" + it.key() + "\" of " + info.name;
                return false;
            }
            if (!fi->read(&f, it.value(), c, e)) {
                e = "field \"" + it.key() + "\": " + e;
                return false;
            }
        }
        return true;
    }
    static void copy(S& d, const S& s, const CloneMap& m) {
        // Only reflected fields are copied; other members of d keep their values.
        for (const auto& fi : Registry::of<S>().fields) fi.copy(&d, &s, m);
    }
};

// Object references: a path relative to the template root ("." is the root, "" or null is none).
GameObject* remapObject(GameObject* src, const CloneMap& m);
template <class C>
C* componentOf(GameObject* o);

template <class X>
struct FieldCodec<Ref<X>> {
    static bool read(Ref<X>& f, const nlohmann::json& v, FieldContext& c, std::string& e) {
        // Cleared first, so null, an empty path and a path still waiting all read as no object.
        f = Ref<X>();
        if (v.is_null()) return true;
        if (!v.is_string()) {
            e = "expected an object path, got " + jsonKind(v);
            return false;
        }
        std::string path = v.get<std::string>();
        if (path.empty()) return true;
        // The assignment may run after this call has returned, so the field must still be at this
        // address then. Moving the owner or resizing a vector around it would leave slot dangling.
        Ref<X>* slot = &f;
        c.deferObject(std::move(path), [slot](GameObject* o) {
            if constexpr (std::is_same_v<X, GameObject>) {
                *slot = Ref<X>(o);
                return o != nullptr;
            } else {
                // An object that lacks the component counts as a failed path, just like a missing
                // object.
                X* comp = o ? componentOf<X>(o) : nullptr;
                *slot = Ref<X>(comp);
                return comp != nullptr;
            }
        });
        return true;
    }
    static void copy(Ref<X>& d, const Ref<X>& s, const CloneMap& m);
};

} // namespace eng
