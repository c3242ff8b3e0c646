/*
 * Wraps a JSON value with its file name and JSON pointer so that an error can say where it
 * occurred. Stepping into a key or a list element yields a new node whose pointer is one segment
 * longer. The typed readers check the value's kind before converting it, which keeps the JSON
 * library's own type errors, which lack the file name, from surfacing. They all rely on fail not
 * returning.
 */
#include "engine/anim/json_node.h"

#include <cmath>
#include <limits>

namespace eng::anim {

namespace {
// A JSON pointer segment: '~' and '/' are escaped.
std::string escape(const std::string& key) {
    // Works in one pass over the original characters, so the '~' it writes is not escaped again:
    // "a/b~c" becomes "a~1b~0c".
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}
}  // namespace

std::string describeJson(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::string: return "text";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        default: return "an unusable value";
    }
}

// The segment must already be escaped; list indices need no escaping. From /states, segment 2
// gives /states/2.
JsonNode JsonNode::child(const nlohmann::json& v, const std::string& segment) const {
    return JsonNode(*file_, v, pointer_ + "/" + segment);
}

void JsonNode::expectObject(const char* what) const {
    if (!value_->is_object()) fail(std::string("expected ") + what + " (an object), found " + describeJson(*value_));
}

// Call expectObject first: the iterator's key() is valid only on an object. The error is reported
// at the unknown key itself and lists the accepted ones.
void JsonNode::allowOnly(std::initializer_list<const char*> allowed) const {
    for (auto it = value_->begin(); it != value_->end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) {
            std::string list;
            for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + "\"" + a + "\"";
            child(*it, escape(it.key())).fail("unknown key \"" + it.key() + "\" (expected " + list + ")");
        }
    }
}

// A missing key is reported at the containing object, as there is no value of its own to point to.
// Ask has() first for optional keys.
JsonNode JsonNode::operator[](const char* key) const {
    if (!value_->is_object()) fail("expected an object, found " + describeJson(*value_));
    auto it = value_->find(key);
    if (it == value_->end()) fail(std::string("missing \"") + key + "\"");
    return child(*it, escape(key));
}

// The returned name is the raw key; only the pointer holds the escaped form.
std::vector<std::pair<std::string, JsonNode>> JsonNode::members() const {
    if (!value_->is_object()) fail("expected an object, found " + describeJson(*value_));
    std::vector<std::pair<std::string, JsonNode>> out;
    for (auto it = value_->begin(); it != value_->end(); ++it) out.emplace_back(it.key(), child(*it, escape(it.key())));
    return out;
}

// An empty list is accepted and gives an empty vector, so callers that need an entry check for
// that themselves.
std::vector<JsonNode> JsonNode::elements() const {
    if (!value_->is_array()) fail("expected a list, found " + describeJson(*value_));
    std::vector<JsonNode> out;
    for (size_t i = 0; i < value_->size(); ++i) out.push_back(child((*value_)[i], std::to_string(i)));
    return out;
}

float JsonNode::number() const {
    if (!value_->is_number()) fail("expected a number, found " + describeJson(*value_));
    const double d = value_->get<double>();
    // Checked while still a double, because converting a value beyond float's range, such as 1e39,
    // is undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) fail("number out of range");
    return static_cast<float>(d);
}

float JsonNode::nonNegative() const {
    const float f = number();
    if (f < 0.f) fail("expected a number of 0 or more, found " + value_->dump());
    return f;
}

int JsonNode::integer() const {
    if (!value_->is_number()) fail("expected a whole number, found " + describeJson(*value_));
    const double d = value_->get<double>();
    // Accepts 3.0 as 3 and refuses 2.5. The limit is symmetric, so -2147483648 is refused too, and
    // the cast below cannot overflow.
    if (d != std::floor(d) || std::fabs(d) > 2147483647.0) fail("expected a whole number, found " + value_->dump());
    return static_cast<int>(d);
}

bool JsonNode::boolean() const {
    if (!value_->is_boolean()) fail("expected true or false, found " + describeJson(*value_));
    return value_->get<bool>();
}

std::string JsonNode::text() const {
    if (!value_->is_string()) fail("expected text, found " + describeJson(*value_));
    return value_->get<std::string>();
}

std::string JsonNode::nonEmptyText() const {
    std::string s = text();
    if (s.empty()) fail("expected text, found an empty string");
    return s;
}

}  // namespace eng::anim
