/*
 * Does the codec work that needs no template: reading colours and reference texts, turning objects
 * into paths, filling a declared type from a JSON object, and wording errors. loadDeclaredFields
 * finds the FieldInfo for a key and calls its load, which leads back into a FieldCodec. Bad input
 * leaves through LoadContext::fail, which throws, so the code after such a call can rely on the
 * test before it.
 */
#include "engine/reflect/codec.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/reflect/fields.h"

namespace eng {

std::string kindOf(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a number";
        case json::value_t::string: return "text \"" + v.get<std::string>() + "\"";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        default: return "an unsupported value";
    }
}

// Reads two hex digits per channel, with alpha starting at 255 for the short form: "#FF8000" gives
// 255, 128, 0, 255 and so about (1, 0.502, 0, 1). The end pointer is checked because from_chars
// stops quietly at a bad digit, as in "1G". On failure out is left untouched.
bool parseHexColour(std::string_view text, glm::vec4& out) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    unsigned values[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        auto r = std::from_chars(text.data() + 1 + i * 2, text.data() + 3 + i * 2, values[i], 16);
        if (r.ec != std::errc() || r.ptr != text.data() + 3 + i * 2) return false;
    }
    out = glm::vec4(values[0], values[1], values[2], values[3]) / 255.f;
    return true;
}

// Splits at the last '#', and only if digits alone follow it: "Hero#2" gives path "Hero" and index
// 2, while "Hero#" and "Crate#A" stay whole as paths with index 0.
RefText parseRefText(const std::string& text) {
    RefText r;
    auto hash = text.rfind('#');
    if (hash != std::string::npos) {
        size_t index = 0;
        auto res = std::from_chars(text.data() + hash + 1, text.data() + text.size(), index);
        if (res.ec == std::errc() && res.ptr == text.data() + text.size() && hash + 1 < text.size()) {
            r.path = text.substr(0, hash);
            r.index = index;
            return r;
        }
    }
    r.path = text;
    return r;
}

// Climbs from the object to the root, putting each parent's name in front: with root Hero, its
// descendant Sword under Body gives "Body/Sword". The root itself gives ".".
std::string pathForSave(const Object* o, const SaveContext& s) {
    if (!s.root) return o->path();
    std::string p;
    for (const Object* cur = o; cur && cur != s.root; cur = cur->parent()) p = p.empty() ? cur->name() : cur->name() + "/" + p;
    return p.empty() ? "." : p;
}

void loadDeclaredFields(const TypeInfo& type, void* self, const json& object, LoadContext& c,
                        std::initializer_list<std::string_view> reservedKeys) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool reserved = false;
        for (auto k : reservedKeys) reserved |= (k == it.key());
        if (reserved) continue;
        // Opened before the lookup so that an unknown key also shows up in the error's pointer.
        // Declared fields that the JSON leaves out keep the value they had.
        LoadContext::Scope scope(c, it.key());
        const FieldInfo* f = type.field(it.key());
        if (!f) c.fail("unknown field \"" + it.key() + "\" of " + type.name);
        f->load(self, it.value(), c);
    }
}

void FieldCodec<TemplateRef>::load(const json& v, TemplateRef& out, LoadContext& c) {
    if (v.is_null()) {
        out = TemplateRef();
        return;
    }
    if (!v.is_string()) c.fail("expected a template file path, found " + kindOf(v));
    out = TemplateRef(loadTemplateForField(v.get<std::string>(), c));
}

json FieldCodec<TemplateRef>::save(const TemplateRef& v, SaveContext& s) {
    if (v.file()) return v.file()->path;
    if (auto* o = v.live().get()) return pathForSave(o, s);
    return nullptr;
}

// A template file is shared by source and clone; a live object goes through the clone map, so a
// template inside the cloned hierarchy becomes its own copy there.
void FieldCodec<TemplateRef>::copy(const TemplateRef& s, TemplateRef& d, CloneContext& c) {
    if (s.file()) d = TemplateRef(s.file());
    else if (auto* o = s.live().get()) d = TemplateRef(c.map(o));
    else d = TemplateRef();
}

}  // namespace eng

namespace eng {

std::string limitsMessage(const FieldLimits& limits, double value) {
    auto text = [](double x) {
        std::ostringstream o;
        o << x;
        return o.str();
    };
    const bool low = std::isfinite(limits.min), high = std::isfinite(limits.max);
    std::string rule = low && high ? "must be between " + text(limits.min) + " and " + text(limits.max)
                       : low       ? "must be at least " + text(limits.min)
                                   : "must be at most " + text(limits.max);
    return rule + ", found " + text(value);
}

}  // namespace eng
