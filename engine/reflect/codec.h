/*
 * Converts field values between JSON and C++ and copies them between objects, through a FieldCodec
 * specialisation picked at compile time from the field's type. FieldList::field wraps a codec's
 * load, save and copy into a FieldInfo, and composite codecs call the codec of their element.
 * Loading writes straight into the field and reports errors through the LoadContext, whose pointer
 * tells where the value stands. Object and component references differ: their load queues a
 * closure in deferred, and the field is set only when that closure runs with a RefResolver.
 */
#pragma once
// How each kind of field value is read from JSON, written back and copied into a clone.
// Supported: bool, int, float, double, text, glm vectors (colours also as "#RRGGBB[AA]"),
// glm::quat (Euler degrees), enums with declared names, lists, plain structs with
// declareFields, Ref<T> (objects, components, interfaces), AssetRef<T> and TemplateRef.
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/reflect/asset.h"
#include "engine/reflect/contexts.h"
#include "engine/reflect/json_text.h"
#include "engine/reflect/template_ref.h"
#include "engine/reflect/type_info.h"

namespace eng {

using json = nlohmann::json;

// A declaration is enough here, because DeclaredStruct only needs a reference to the list. The
// class itself is in fields.h, which includes this header.
template <class T> class FieldList;

// Declared names of an enum's values 0..n-1. Use BW_ENUM_NAMES at namespace scope, or
// BW_NESTED_ENUM_NAMES inside the class that declares a nested enum.
#define BW_ENUM_NAMES(E, ...)                                               \
    inline std::span<const std::string_view> bwEnumNames(E*) {              \
        static constexpr std::string_view names[] = {__VA_ARGS__};         \
        return names;                                                       \
    }
// A friend defined inside the class is found by argument-dependent lookup on E*, which is how the
// codec reaches it without naming the enclosing class.
#define BW_NESTED_ENUM_NAMES(E, ...)                                        \
    friend std::span<const std::string_view> bwEnumNames(E*) {              \
        static constexpr std::string_view names[] = {__VA_ARGS__};         \
        return names;                                                       \
    }

// The E* argument only selects the overload; callers pass a null pointer and it is not read. An
// enum without declared names fails this test and so gets no codec.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E* e) { bwEnumNames(e); };

// Components and assets may have declareFields as well, but fields refer to them through Ref and
// AssetRef, so they are kept out of the codec that stores a struct by value.
template <class T>
concept DeclaredStruct = !std::is_base_of_v<Component, T> && !std::is_base_of_v<Asset, T> &&
                         requires(FieldList<T>& f) { T::declareFields(f); };

// Defined by the content module: loads (or finds cached) templates and assets named in a file.
std::shared_ptr<const Template> loadTemplateForField(const std::string& path, LoadContext& c);
// The returned pointer is to the Asset base, so the AssetRef codec still casts it to the wanted
// type and reports a mismatch itself.
std::shared_ptr<Asset> loadAssetForField(const std::string& path, std::type_index type, LoadContext& c);
std::string pathForSave(const Object* o, const SaveContext& s);
std::string kindOf(const json& v);

// The second parameter is there for enable_if, which lets one specialisation serve both float and
// double.
template <class M, class = void>
struct FieldCodec;  // no codec: the field's type is not supported

template <>
struct FieldCodec<bool> {
    static std::string label() { return "boolean"; }
    static void load(const json& v, bool& out, LoadContext& c) {
        if (!v.is_boolean()) c.fail("expected a boolean, found " + kindOf(v));
        out = v.get<bool>();
    }
    static json save(const bool& v, SaveContext&) { return v; }
    static void copy(const bool& s, bool& d, CloneContext&) { d = s; }
};

template <>
struct FieldCodec<int> {
    static std::string label() { return "integer"; }
    static void load(const json& v, int& out, LoadContext& c) {
        // Both tests are needed, since isWhole answers true for anything that is not a float, text
        // included. 3.0 counts as whole and goes on to jsonInt32, while 3.5 stops here with "found
        // a number".
        if (!v.is_number() || !isWhole(v)) c.fail("expected an integer, found " + kindOf(v));
        const auto x = jsonInt32(v);
        if (!x) c.fail("integer out of range (-2147483648..2147483647), found " + v.dump());
        out = *x;
    }
    static json save(const int& v, SaveContext&) { return v; }
    static void copy(const int& s, int& d, CloneContext&) { d = s; }

private:
    static bool isWhole(const json& v) { return !v.is_number_float() || std::trunc(v.get<double>()) == v.get<double>(); }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static std::string label() { return "number"; }
    static void load(const json& v, F& out, LoadContext& c) {
        if (!v.is_number()) c.fail("expected a number, found " + kindOf(v));
        out = readNumber(v, c);
    }
    // A float field cannot hold 1e39: converting it would be undefined, not infinity.
    static F readNumber(const json& v, LoadContext& c) {
        // Only float is narrowed and needs the range test; a double takes the JSON value directly.
        // The vector codec calls this function too, so its elements get the same check.
        if constexpr (std::is_same_v<F, float>) {
            const auto x = jsonFloat(v);
            if (!x) c.fail("number out of range (beyond +-3.4e38), found " + v.dump());
            return *x;
        } else {
            return v.get<F>();
        }
    }
    static json save(const F& v, SaveContext&) { return v; }
    static void copy(const F& s, F& d, CloneContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
    static std::string label() { return "text"; }
    static void load(const json& v, std::string& out, LoadContext& c) {
        if (!v.is_string()) c.fail("expected text, found " + kindOf(v));
        out = v.get<std::string>();
    }
    static json save(const std::string& v, SaveContext&) { return v; }
    static void copy(const std::string& s, std::string& d, CloneContext&) { d = s; }
};

bool parseHexColour(std::string_view text, glm::vec4& out);

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static std::string label() { return "list of " + std::to_string(N) + " numbers"; }
    static void load(const json& v, V& out, LoadContext& c) {
        // Colour text is for three or more components. A vec3 accepts "#RRGGBBAA" but drops the
        // alpha, and a vec4 given "#RRGGBB" gets alpha 1. For a vec2, text falls through to the
        // list check below and is refused.
        if constexpr (N >= 3) {
            if (v.is_string()) {
                glm::vec4 col;
                if (!parseHexColour(v.get<std::string>(), col)) c.fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
                for (int i = 0; i < N; ++i) out[i] = col[i];
                return;
            }
        }
        if (v.is_number() && N == 3) {  // a single number is a uniform vector (scale)
            out = V(FieldCodec<float>::readNumber(v, c));
            return;
        }
        if (!v.is_array() || v.size() != static_cast<size_t>(N)) c.fail("expected " + label() + ", found " + kindOf(v));
        for (int i = 0; i < N; ++i) {
            if (!v[i].is_number()) c.fail("expected " + label() + ", element " + std::to_string(i) + " is " + kindOf(v[i]));
            // Opened after the type check, whose message already names the element and points at
            // the list. A range failure in readNumber does not name it, so the pointer has to:
            // element 1 of "_offset" reads "/_offset/1".
            LoadContext::Scope element(c, static_cast<size_t>(i));
            out[i] = FieldCodec<float>::readNumber(v[i], c);
        }
    }
    static json save(const V& v, SaveContext&) {
        json a = json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static void copy(const V& s, V& d, CloneContext&) { d = s; }
};


template <>
struct FieldCodec<glm::quat> {
    static std::string label() { return "rotation (Euler degrees [x, y, z])"; }
    // Goes through the vec3 codec, so list length, element types and float range are checked there
    // before the angles become a quaternion.
    static void load(const json& v, glm::quat& out, LoadContext& c) {
        glm::vec3 e;
        FieldCodec<glm::vec3>::load(v, e, c);
        out = fromEuler(e);
    }
    // The angles are worked out from the quaternion. As several Euler triples can describe one
    // rotation, the numbers written may differ from those once read.
    static json save(const glm::quat& v, SaveContext& s) { return FieldCodec<glm::vec3>::save(toEuler(v), s); }
    static void copy(const glm::quat& s, glm::quat& d, CloneContext&) { d = s; }
};

template <NamedEnum E>
struct FieldCodec<E> {
    static std::string label() {
        std::string l = "one of";
        for (auto n : bwEnumNames(static_cast<E*>(nullptr))) l += std::string(" \"") + std::string(n) + "\"";
        return l;
    }
    static void load(const json& v, E& out, LoadContext& c) {
        auto names = bwEnumNames(static_cast<E*>(nullptr));
        if (v.is_string()) {
            auto s = v.get<std::string>();
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == s) {
                    out = static_cast<E>(i);
                    return;
                }
            // fail throws, so text that matches no name does not reach the integer test below.
            c.fail("unknown value \"" + s + "\", expected " + label());
        }
        // A plain index is accepted as well as a name: with three names, 0 to 2 pass and 3 is
        // refused. An unsigned value of 2^63 or more turns negative as int64_t and is refused too.
        if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < static_cast<int64_t>(names.size())) {
            out = static_cast<E>(v.get<int>());
            return;
        }
        c.fail("expected " + label() + ", found " + kindOf(v));
    }
    static json save(const E& v, SaveContext&) {
        auto names = bwEnumNames(static_cast<E*>(nullptr));
        auto i = static_cast<size_t>(v);
        // A negative value becomes a huge size_t, so one comparison covers both ends. A value
        // without a name is written as its number.
        return i < names.size() ? json(std::string(names[i])) : json(static_cast<int>(v));
    }
    static void copy(const E& s, E& d, CloneContext&) { d = s; }
};

template <class M>
struct FieldCodec<std::vector<M>> {
    static std::string label() { return "list of " + FieldCodec<M>::label(); }
    // The old contents are replaced, not appended to. After this call the list must not be resized
    // until the deferred references have run, or the pointers they hold into it would dangle.
    static void load(const json& v, std::vector<M>& out, LoadContext& c) {
        if (!v.is_array()) c.fail("expected a " + label() + ", found " + kindOf(v));
        // Sized once: deferred references keep pointers to the elements.
        out.assign(v.size(), M{});
        for (size_t i = 0; i < v.size(); ++i) {
            LoadContext::Scope s(c, i);
            FieldCodec<M>::load(v[i], out[i], c);
        }
    }
    static json save(const std::vector<M>& v, SaveContext& s) {
        json a = json::array();
        for (auto& e : v) a.push_back(FieldCodec<M>::save(e, s));
        return a;
    }
    static void copy(const std::vector<M>& s, std::vector<M>& d, CloneContext& c) {
        d.assign(s.size(), M{});
        // Elements are copied one by one through their codec, because assigning the whole vector
        // would leave the references inside it pointing at the source's objects instead of the
        // clone's.
        for (size_t i = 0; i < s.size(); ++i) FieldCodec<M>::copy(s[i], d[i], c);
    }
};

// "path" names an object; "path#n" the n-th (from 0) component of the wanted type on it.
struct RefText {
    // As written, either absolute or relative to a root; what it is measured from is decided by
    // the RefResolver that looks it up.
    std::string path;
    size_t index = 0;
};
RefText parseRefText(const std::string& text);

template <class T>
struct FieldCodec<Ref<T>> {
    static std::string label() {
        if constexpr (Ref<T>::kIsObject) return "object reference";
        else return typeLabel(std::type_index(typeid(T))) + " reference";
    }
    static void load(const json& v, Ref<T>& out, LoadContext& c) {
        if (v.is_null()) {
            out.reset();
            return;
        }
        if (!v.is_string()) c.fail("expected a reference (an object path), found " + kindOf(v));
        RefText ref = parseRefText(v.get<std::string>());
        // Copied now because the closure runs after this call has returned: by then the scopes
        // have cut c.pointer back, and an error must still name the place of this value.
        std::string file = c.file, where = c.pointer, text = v.get<std::string>();
        // The closure writes through this address, so the object holding the field must stay where
        // it is until the deferred references are resolved.
        Ref<T>* target = &out;
        c.deferred.push_back([=](const RefResolver& r) {
            Object* o = r.findObject(ref.path);
            if (!o) throw ContentError(file, where, "missing reference: no object at \"" + ref.path + "\"");
            if constexpr (Ref<T>::kIsObject) {
                *target = Ref<T>(o);
            } else {
                size_t seen = 0;
                // Counts only the components that cast to T, so subclasses and implementers of an
                // interface count too. For "Door#1" the first match sees 0 and is passed over, and
                // the second sees 1 and is taken.
                for (auto& comp : o->components()) {
                    if (auto* t = dynamic_cast<T*>(comp.get())) {
                        if (seen++ == ref.index) {
                            *target = Ref<T>(t);
                            return;
                        }
                    }
                }
                throw ContentError(file, where, "missing reference: object \"" + ref.path + "\" has no " +
                                                    (ref.index ? "component #" + std::to_string(ref.index) + " of type " : "component of type ") +
                                                    typeLabel(std::type_index(typeid(T))));
            }
        });
    }
    static json save(const Ref<T>& v, SaveContext& s) {
        T* t = v.get();
        if (!t) return nullptr;
        if constexpr (Ref<T>::kIsObject) {
            return pathForSave(t, s);
        } else {
            // T may be an interface that does not derive from Component, so a dynamic_cast is
            // needed to reach the component and, through it, the owning object.
            const Component* comp = dynamic_cast<const Component*>(t);
            std::string p = pathForSave(&comp->object(), s);
            size_t index = 0;
            // Counts the matches ahead of this component in the same order and with the same cast
            // as load, so the index leads back to it. The first match has index 0 and is written
            // as the bare path.
            for (auto& other : comp->object().components()) {
                if (other.get() == comp) break;
                if (dynamic_cast<T*>(other.get())) ++index;
            }
            return index ? p + "#" + std::to_string(index) : p;
        }
    }
    // A target found in the clone maps is replaced by its clone; any other is returned unchanged
    // by map. So a reference between two cloned parts stays within the clone, while one to an
    // outside object still points to that object.
    static void copy(const Ref<T>& s, Ref<T>& d, CloneContext& c) {
        T* t = s.get();
        if (!t) {
            d.reset();
        } else if constexpr (Ref<T>::kIsObject) {
            d = Ref<T>(c.map(t));
        } else {
            const Component* comp = dynamic_cast<const Component*>(t);
            Component* mapped = c.map(comp);
            // The map deals in Component pointers, so the result is cast back to T, which may be
            // an interface beside Component.
            d = Ref<T>(dynamic_cast<T*>(mapped));
        }
    }
};

template <class T>
struct FieldCodec<AssetRef<T>> {
    static std::string label() { return typeLabel(std::type_index(typeid(T))) + " asset"; }
    static void load(const json& v, AssetRef<T>& out, LoadContext& c) {
        if (v.is_null()) {
            out = nullptr;
            return;
        }
        if (!v.is_string()) c.fail("expected a data asset path, found " + kindOf(v));
        auto a = loadAssetForField(v.get<std::string>(), std::type_index(typeid(T)), c);
        // Gives null when the loaded asset is of another type, which the next line turns into an
        // error. On success the field shares ownership of the asset.
        auto typed = std::dynamic_pointer_cast<T>(a);
        if (!typed) c.fail("\"" + v.get<std::string>() + "\" is not a " + label());
        out = AssetRef<T>(typed);
    }
    static json save(const AssetRef<T>& v, SaveContext&) { return v ? json(v->assetPath()) : json(nullptr); }
    // Copies the pointer, not the asset: source and clone read the same shared configuration.
    static void copy(const AssetRef<T>& s, AssetRef<T>& d, CloneContext&) { d = s; }
};

// The bodies are in codec.cpp, since this type takes no template parameter.
template <>
struct FieldCodec<TemplateRef> {
    static std::string label() { return "template (a template file path)"; }
    static void load(const json& v, TemplateRef& out, LoadContext& c);
    static json save(const TemplateRef& v, SaveContext& s);
    static void copy(const TemplateRef& s, TemplateRef& d, CloneContext& c);
};

// Declared here and defined in fields.h, where structTypeInfo is available. Code that uses a
// struct field needs that header, or the codec is an incomplete type.
template <DeclaredStruct S>
struct FieldCodec<S>;

}  // namespace eng
