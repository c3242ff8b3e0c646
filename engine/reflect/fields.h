/*
 * Builds the TypeInfo of a component, asset or plain struct by running its declareFields against a
 * FieldList. Each declaration turns a member pointer into closures over void*, so loading, saving,
 * cloning and operation calls can work without knowing the type. Components and assets are added
 * to the TypeRegistry by a static registrar object, while a struct's TypeInfo is built on first
 * use and reached through its codec. A later declaration of the same name replaces the earlier
 * one, which is why a base's declareFields has to run before the derived type's own.
 */
#pragma once
// Declaring fields and operations once, and registering component and asset types.
//
//   class Spawner : public eng::Component {
//   public:
//       template <class F> static void declareFields(F& f) {
//           f.field("_count", &Spawner::_count);          // by the name designers use
//           f.operation("Spawn", &Spawner::Spawn);         // callable by animation events and UI
//       }
//   private:
//       int _count = 3;
//   };
//   BW_REGISTER_COMPONENT(Spawner);   // in the .cpp
//
// A derived type calls its base's declareFields first, so inherited fields are declared once too.
#include <charconv>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/reflect/codec.h"

namespace eng {

// The allowed range of a numeric field, checked when it is loaded (both ends included):
//     f.field("_delay", &Spawner::_delay, eng::atLeast(0));
//     f.field("_chance", &Spawner::_chance, eng::between(0, 100));
struct FieldLimits {
    // An infinite end means no bound on that side; limitsMessage leaves such an end out of its
    // text.
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
};
inline FieldLimits atLeast(double min) { return {min, std::numeric_limits<double>::infinity()}; }
inline FieldLimits atMost(double max) { return {-std::numeric_limits<double>::infinity(), max}; }
inline FieldLimits between(double min, double max) { return {min, max}; }

// The message for a value outside its limits: "must be at least 0, found -5".
std::string limitsMessage(const FieldLimits& limits, double value);

// Collects the declarations of T into a TypeInfo it does not own. The TypeInfo must outlive the
// list and stay in place while declareFields runs, so the registrars move it away only afterwards.
template <class T>
class FieldList {
public:
    explicit FieldList(TypeInfo& info) : info_(info) {}

    template <class C, class M>
    FieldList& field(const char* name, M C::*member, FieldLimits limits) {
        static_assert(std::is_arithmetic_v<M> && !std::is_same_v<M, bool>, "limits are for numeric fields");
        // Registers the plain field first and then swaps only its load, so label, save and copy
        // stay those of an unlimited field. The lookup after it cannot come back empty, as the
        // name has just been added.
        field(name, member);
        FieldInfo& fi = *findField(name);
        fi.load = [member, limits](void* self, const json& v, LoadContext& c) {
            M& out = static_cast<T*>(self)->*member;
            FieldCodec<M>::load(v, out, c);
            const double x = static_cast<double>(out);
            // The value is already stored when it is checked, so a failed load can leave it in the
            // object. The negated test also refuses NaN, which compares false with both ends. With
            // between(0, 100), 101 gives "must be between 0 and 100, found 101".
            if (!(x >= limits.min && x <= limits.max)) c.fail(limitsMessage(limits, x));
        };
        return *this;
    }

    template <class C, class M>
    FieldList& field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "field of another type");
        FieldInfo fi;
        fi.name = name;
        fi.typeLabel = FieldCodec<M>::label();
        // self must be the address of the T itself, not of a base part of it: a cast from void*
        // does not adjust the pointer. The fromComponent and fromAsset functions set by the
        // registrars yield such an address.
        fi.load = [member](void* self, const json& v, LoadContext& c) {
            FieldCodec<M>::load(v, static_cast<T*>(self)->*member, c);
        };
        fi.save = [member](const void* self, SaveContext& s) {
            return FieldCodec<M>::save(static_cast<const T*>(self)->*member, s);
        };
        fi.copy = [member](const void* src, void* dst, CloneContext& c) {
            FieldCodec<M>::copy(static_cast<const T*>(src)->*member, static_cast<T*>(dst)->*member, c);
        };
        // Replacing in place keeps names unique, so a lookup by name has one answer, and the field
        // keeps the position its base gave it.
        for (auto& existing : info_.fields)
            if (existing.name == fi.name) {
                existing = std::move(fi);  // a derived type redeclares a field
                return *this;
            }
        info_.fields.push_back(std::move(fi));
        return *this;
    }

    template <class C>
    FieldList& operation(const char* name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        // The text argument is ignored, so callers can invoke operations with and without a
        // parameter in the same way.
        addOperation(name, [fn](void* self, const std::string&) { (static_cast<T*>(self)->*fn)(); });
        return *this;
    }
    template <class C, class A>
    FieldList& operation(const char* name, void (C::*fn)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Arg = std::remove_cvref_t<A>;
        // The text is parsed at each call, not at registration, so a bad argument throws only
        // then. The name is copied into the closure to label that error.
        addOperation(name, [fn, n = std::string(name)](void* self, const std::string& text) {
            (static_cast<T*>(self)->*fn)(parseArgument<Arg>(n, text));
        });
        return *this;
    }

    // A check of the loaded content that the field types cannot express (a list that must not be
    // empty, two fields that must agree). `--check` runs it on every component of every scene:
    //     void CheckContent(eng::ContentCheck& check) const;   // check.error("..."), check.warning("...")
    template <class C>
    FieldList& check(void (C::*fn)(ContentCheck&) const) {
        static_assert(std::is_base_of_v<C, T>);
        // A TypeInfo holds one check, so a derived type that declares its own replaces the one
        // from its base.
        info_.check = [fn](const void* self, ContentCheck& c) { (static_cast<const T*>(self)->*fn)(c); };
        return *this;
    }

private:
    FieldInfo* findField(const char* name) {
        for (auto& existing : info_.fields)
            if (existing.name == name) return &existing;
        return nullptr;
    }
    void addOperation(const char* name, std::function<void(void*, const std::string&)> call) {
        for (auto& o : info_.operations)
            if (o.name == name) {
                o.call = std::move(call);
                return;
            }
        info_.operations.push_back({name, std::move(call)});
    }
    // Turns the text given to an operation into its parameter type. Empty text gives false or
    // zero, or an empty string for a text parameter.
    template <class Arg>
    static Arg parseArgument(const std::string& op, const std::string& text) {
        if constexpr (std::is_same_v<Arg, std::string>) {
            return text;
        } else if constexpr (std::is_same_v<Arg, bool>) {
            if (text == "true" || text == "1") return true;
            if (text == "false" || text == "0" || text.empty()) return false;
            throw ContentError(op, "", "argument \"" + text + "\" is not a boolean");
        } else if constexpr (std::is_arithmetic_v<Arg>) {
            Arg v{};
            if (text.empty()) return v;
            // The whole text must be used up: for an int, "12" passes, while "12px" and "2.5" stop
            // early and throw.
            auto r = std::from_chars(text.data(), text.data() + text.size(), v);
            if (r.ec != std::errc() || r.ptr != text.data() + text.size())
                throw ContentError(op, "", "argument \"" + text + "\" is not a number");
            return v;
        } else {
            // The condition depends on Arg, so it stops the build only when an operation really
            // has an unsupported parameter type.
            static_assert(std::is_arithmetic_v<Arg>, "operation arguments are text, bool or numbers");
        }
    }
    TypeInfo& info_;
};

// The local static is built once, on the first call. Declaring a field asks its codec for a label,
// and a struct's label calls this function, so a struct must not contain itself, even through a
// list: that would re-enter the unfinished initialiser.
template <class T>
const TypeInfo& structTypeInfo() {
    static const TypeInfo info = [] {
        TypeInfo i;
        i.name = typeLabel(std::type_index(typeid(T)));
        i.type = std::type_index(typeid(T));
        i.kind = TypeInfo::Kind::Struct;
        FieldList<T> f(i);
        T::declareFields(f);
        return i;
    }();
    return info;
}

// Keys in reservedKeys are skipped without an error and left to the caller to read.
void loadDeclaredFields(const TypeInfo& type, void* self, const json& object, LoadContext& c,
                        std::initializer_list<std::string_view> reservedKeys = {});

template <DeclaredStruct S>
struct FieldCodec<S> {
    static std::string label() { return structTypeInfo<S>().name; }
    static void load(const json& v, S& out, LoadContext& c) {
        if (!v.is_object()) c.fail("expected an object (" + label() + "), found " + kindOf(v));
        loadDeclaredFields(structTypeInfo<S>(), &out, v, c);
    }
    static json save(const S& v, SaveContext& s) {
        json o = json::object();
        for (auto& f : structTypeInfo<S>().fields) o[f.name] = f.save(&v, s);
        return o;
    }
    // Copies field by field, so references inside the struct are mapped to the clone. Members that
    // are not declared are not copied.
    static void copy(const S& src, S& dst, CloneContext& c) {
        for (auto& f : structTypeInfo<S>().fields) f.copy(&src, &dst, c);
    }
};

// Unlike DeclaredStruct this admits components and assets. The registrars test it so that a type
// with nothing to declare can still be registered.
template <class T>
concept HasDeclaredFields = requires(FieldList<T>& f) { T::declareFields(f); };

template <class T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) {
        TypeInfo i;
        i.name = name;
        i.type = std::type_index(typeid(T));
        i.kind = TypeInfo::Kind::Component;
        i.hooks = overriddenHooks<T>();
        // An abstract type gets no factory, but its name and fields are still registered.
        if constexpr (!std::is_abstract_v<T>) i.createComponent = [] { return std::make_unique<T>(); };
        // The static_cast moves the pointer to the start of T where the Component part lies
        // elsewhere, as multiple inheritance can cause.
        i.fromComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
        FieldList<T> f(i);
        if constexpr (HasDeclaredFields<T>) T::declareFields(f);
        TypeRegistry::instance().add(std::move(i));
    }
};

template <class T>
struct AssetRegistrar {
    explicit AssetRegistrar(const char* name) {
        TypeInfo i;
        i.name = name;
        i.type = std::type_index(typeid(T));
        i.kind = TypeInfo::Kind::Asset;
        // Made as a shared_ptr because many AssetRefs can hold the same asset.
        if constexpr (!std::is_abstract_v<T>) i.createAsset = [] { return std::make_shared<T>(); };
        i.fromAsset = [](Asset* a) -> void* { return static_cast<T*>(a); };
        FieldList<T> f(i);
        if constexpr (HasDeclaredFields<T>) T::declareFields(f);
        TypeRegistry::instance().add(std::move(i));
    }
};

// The type's name as written becomes the registered name and part of a variable name, so T must be
// a plain identifier: a qualified name with "::" would not form one.
#define BW_REGISTER_COMPONENT(T) static const ::eng::ComponentRegistrar<T> bwComponentRegistrar_##T(#T)
#define BW_REGISTER_ASSET(T) static const ::eng::AssetRegistrar<T> bwAssetRegistrar_##T(#T)

}  // namespace eng
