#pragma once
// Reading a controller or clip file: a value of the document together with its JSON pointer, so
// every error names the file and the place in it.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/error.h"

namespace eng::anim {

class JsonNode {
public:
    JsonNode(const std::string& file, const nlohmann::json& value, std::string pointer = {})
        : file_(&file), value_(&value), pointer_(std::move(pointer)) {}

    [[noreturn]] void fail(const std::string& message) const {
        throw ContentError(*file_, pointer_.empty() ? "/" : pointer_, message);
    }
    const std::string& file() const { return *file_; }
    const std::string& pointer() const { return pointer_; }
    const nlohmann::json& raw() const { return *value_; }

    // Objects: `what` names the thing for messages ("a state").
    void expectObject(const char* what) const;
    // Refuses keys outside `allowed` (a misspelt key would otherwise be ignored).
    void allowOnly(std::initializer_list<const char*> allowed) const;
    bool has(const char* key) const { return value_->is_object() && value_->contains(key); }
    JsonNode operator[](const char* key) const;  // a required member
    std::vector<std::pair<std::string, JsonNode>> members() const;

    // Arrays.
    std::vector<JsonNode> elements() const;

    float number() const;
    float nonNegative() const;
    int integer() const;
    bool boolean() const;
    std::string text() const;
    std::string nonEmptyText() const;

    float numberOr(const char* key, float fallback) const { return has(key) ? (*this)[key].number() : fallback; }
    float nonNegativeOr(const char* key, float fallback) const {
        return has(key) ? (*this)[key].nonNegative() : fallback;
    }
    bool booleanOr(const char* key, bool fallback) const { return has(key) ? (*this)[key].boolean() : fallback; }
    std::string textOr(const char* key, std::string fallback) const {
        return has(key) ? (*this)[key].text() : std::move(fallback);
    }

private:
    JsonNode child(const nlohmann::json& v, const std::string& segment) const;
    const std::string* file_;
    const nlohmann::json* value_;
    std::string pointer_;
};

std::string describeJson(const nlohmann::json& v);

}  // namespace eng::anim
