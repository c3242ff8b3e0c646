/*
 * Turns the save record into compact JSON text and back. Writing uses the ordered JSON type, so
 * members come out in the order they are assigned; reading uses the plain type, because it looks
 * members up by name. Reading starts from a default record and overwrites just what it finds,
 * through two small helpers that check the kind first. The two directions share nothing but the
 * member names, so a name changed on one side alone would make the reader quietly keep the
 * default.
 */
#include "game/core/save_options.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/error.h"
#include "engine/reflect/json_text.h"

namespace bw {
namespace {

using Json = nlohmann::ordered_json;

// The integer test has to come before the number test, because is_number() is also true for
// integers: 3 gives "an integer", 3.5 gives "a number".
std::string kindOf(const nlohmann::json& v) {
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
    // A date written in a locale whose text is not UTF-8 must not cost the save: bad bytes become U+FFFD.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

SaveOptions SaveOptions::FromJson(const std::string& text, const std::string& file, const std::string& key) {
    nlohmann::json j;
    if (auto bad = eng::parseJsonText(text, j))
        throw eng::ContentError(file, key, "the record is not JSON (" + bad->where() + ": " + bad->describe() + ")");
    if (!j.is_object()) throw eng::ContentError(file, key, "the record must be a JSON object, found " + kindOf(j));

    SaveOptions o;
    auto integer = [&](const char* name, int& out) {
        auto it = j.find(name);
        if (it == j.end()) return;
        if (!it->is_number_integer()) throw eng::ContentError(file, key + "/" + name, "expected an integer, found " + kindOf(*it));
        // Being an integer is not enough to fit an int: 3000000000 passes the kind test above and
        // is refused here.
        const auto v = eng::jsonInt32(*it);
        if (!v) throw eng::ContentError(file, key + "/" + name, "integer out of range (-2147483648..2147483647), found " + it->dump());
        out = *v;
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
