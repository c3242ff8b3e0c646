#pragma once
// The one reader of JSON text from outside the program (content, settings, the save record, input
// scripts). Whatever the text holds, it returns a value or a problem: a syntax error, a number
// beyond a double (1e400), nesting deeper than the limit, or a key that appears twice. It never
// throws a library exception and never recurses without bound.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

// Deep enough for any scene (an object level costs two: the object and its "children" list),
// shallow enough that reading, writing and freeing a value stay far from the stack's end.
inline constexpr int kMaxJsonDepth = 128;

struct JsonTextRules {
    int maxDepth = kMaxJsonDepth;
    bool comments = false;    // "//" and "/* */" are skipped
    bool uniqueKeys = false;  // a key repeated in one object is a problem, not "the last wins"
};

struct JsonTextProblem {
    size_t line = 0, column = 0;  // from 1; 0 when the problem has no single place in the text
    std::string path;             // JSON pointer of the value being read ("" for the top level)
    std::string message;          // what is wrong, without the library's prefixes

    // "line 3, column 7", else the path, else "top level".
    std::string where() const;
    // The message, with the path added when `where()` does not already name it.
    std::string describe() const;
};

// Fills `out` and returns nothing, or returns the problem (and leaves `out` null).
std::optional<JsonTextProblem> parseJsonText(std::string_view text, nlohmann::json& out, const JsonTextRules& rules = {});

// Numbers out of parsed text, range-checked before any conversion (a double beyond the target's
// range converts with undefined behaviour). An integer also reads from a whole float (7.0).
std::optional<long long> jsonInteger(const nlohmann::json& v);  // nothing beyond 64 bits, or 7.5
std::optional<int> jsonInt32(const nlohmann::json& v);          // nothing beyond 32 bits
std::optional<float> jsonFloat(const nlohmann::json& v);        // nothing beyond a float's range

// The parsed value; a problem throws ContentError(file, problem.where(), problem.describe()).
nlohmann::json readJsonText(std::string_view text, const std::string& file, const JsonTextRules& rules = {});

}  // namespace eng
