/*
 * Turns the save record into JSON text and back. Writing goes through an ordered object, so
 * members come out in the order they are assigned. Reading starts from a default record and
 * overwrites just the members found in the text; the first bad one throws, so a caller never gets
 * a half-read record.
 */
#include "game/core/save_options.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/error.h"

namespace bw {
namespace {

using Json = nlohmann::ordered_json;

// The integer test comes before the general number test, since integers pass both: 3 gives "an
// integer" and 3.5 "a number".
std::string kindOf(const Json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a boolean";
    if (v.is_number_integer()) return "an integer";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "text";
    if (v.is_array()) return "a list";
    return "an object";
}

}  // namespace

std::string SaveOptions::ToJson() const {
    Json j = Json::object();
    j["LevelNumber"] = LevelNumber;
    j["SessionCount"] = SessionCount;
    j["LastLoginDate"] = LastLoginDate;
    j["RegistrationDate"] = RegistrationDate;
    j["DisplayedLevelNumber"] = DisplayedLevelNumber;
    j["Soft"] = Soft;
    j["Coins"] = Coins;
    return j.dump();
}

SaveOptions SaveOptions::FromJson(const std::string& text, const std::string& file, const std::string& key) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // The parser's own exception is rethrown as a ContentError, so callers meet one error type
        // that names the file and key.
        throw eng::ContentError(file, key, std::string("the record is not JSON (") + e.what() + ")");
    }
    if (!j.is_object()) throw eng::ContentError(file, key, "the record must be a JSON object, found " + kindOf(j));

    SaveOptions o;
    auto integer = [&](const char* name, int& out) {
        auto it = j.find(name);
        if (it == j.end()) return;
        // Null and 3.0 are refused too: only an absent member keeps its default.
        if (!it->is_number_integer()) throw eng::ContentError(file, key + "/" + name, "expected an integer, found " + kindOf(*it));
        // Read as 64 bits first, so 2147483648 fails the range test below instead of being cut
        // down to a different int.
        const auto v = it->get<std::int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) throw eng::ContentError(file, key + "/" + name, "integer out of range");
        out = static_cast<int>(v);
    };
    auto textMember = [&](const char* name, std::string& out) {
        auto it = j.find(name);
        if (it == j.end()) return;
        if (!it->is_string()) throw eng::ContentError(file, key + "/" + name, "expected text, found " + kindOf(*it));
        out = it->get<std::string>();
    };
    integer("LevelNumber", o.LevelNumber);
    integer("SessionCount", o.SessionCount);
    textMember("LastLoginDate", o.LastLoginDate);
    textMember("RegistrationDate", o.RegistrationDate);
    integer("DisplayedLevelNumber", o.DisplayedLevelNumber);
    integer("Soft", o.Soft);
    integer("Coins", o.Coins);
    return o;
}

}  // namespace bw
