// The one reader of outside JSON: every problem the text can hold comes back as a problem with its
// place, never as a library exception or a stack overflow.
#include "engine/reflect/json_text.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/error.h"

namespace {

using eng::JsonTextRules;
using nlohmann::json;

std::string repeated(const std::string& part, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += part;
    return s;
}

// Gives properly closed arrays inside each other: nested(2) is "[[]]".
std::string nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

TEST(JsonText, EveryProblemIsReportedWithItsPlace) {
    JsonTextRules unique;
    unique.uniqueKeys = true;
    // Faults in the text are placed by line and column, and broken rules by the path to the value.
    // A column is that of the last character read: in " 1e400]" the number fills columns 2 to 6,
    // so it is 6, and a text of 11 characters cut short gives 12. The outermost array has an empty
    // path, so the first one beyond 128 levels is reached by 128 steps of "/0".
    const struct {
        const char* name;
        std::string text;
        JsonTextRules rules;
        std::string where, message;
    } cases[] = {
        {"number beyond a double", "{\"a\": [1,\n 1e400]}", {}, "line 2, column 6", "number overflow parsing '1e400' (at /a/1)"},
        {"syntax", "{\"a\": tru}", {}, "line 1, column 10", "syntax error while parsing value - invalid literal; last read: '\"a\": tru}' (at /a)"},
        {"cut short", "{\"a\": [1, 2", {}, "line 1, column 12", "syntax error while parsing array - unexpected end of input; expected ']' (at /a/2)"},
        {"trailing text", "{} x", {}, "line 1, column 4", "syntax error while parsing value - invalid literal; last read: '{} x'; expected end of input"},
        {"deep nesting", nested(50000), {}, repeated("/0", eng::kMaxJsonDepth), "nested deeper than 128 levels"},
        {"repeated key", R"({"x": {"_delay": 2, "_delay": 999}})", unique, "/x/_delay", "the key \"_delay\" appears twice in one object"},
        {"comment where none is allowed", "// note\n{}", {}, "line 1, column 1", "syntax error while parsing value - invalid literal; last read: '/'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with a value that is not null, so the check at the end shows that a failure
        // really clears it.
        json out = 5;
        const auto problem = eng::parseJsonText(c.text, out, c.rules);
        // An empty result means success, so this has to hold before the problem is read.
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->where(), c.where);
        EXPECT_EQ(problem->describe(), c.message);
        EXPECT_TRUE(out.is_null()) << "a failed parse leaves no half-built value";
    }
}

TEST(JsonText, GoodTextParsesWithinTheRules) {
    json out;
    // A depth of exactly the limit is still accepted; one level more is refused.
    ASSERT_FALSE(eng::parseJsonText(nested(eng::kMaxJsonDepth), out));
    EXPECT_TRUE(out.is_array());

    JsonTextRules comments;
    comments.comments = true;
    // The rule covers both the line form and the block form of comments, at the start and inside
    // an object.
    ASSERT_FALSE(eng::parseJsonText("// a scene\n{\"a\": [1, {\"b\": null}] /* end */}", out, comments));
    EXPECT_EQ(out, json::parse(R"({"a": [1, {"b": null}]})"));

    // Without the rule a repeated key keeps the library's meaning: the last wins.
    ASSERT_FALSE(eng::parseJsonText(R"({"a": 1, "a": 2, "b": {"a": 3}})", out));
    EXPECT_EQ(out["a"], 2);
    // Keys repeat freely across objects.
    JsonTextRules unique;
    unique.uniqueKeys = true;
    EXPECT_FALSE(eng::parseJsonText(R"([{"a": 1}, {"a": 2}, {"b": {"a": 3}}])", out, unique));
}

TEST(JsonText, ReadThrowsAContentErrorNamingTheFile) {
    try {
        eng::readJsonText("{\"v\": 1e400}", "settings.json");
        FAIL() << "no error";
    } catch (const eng::ContentError& e) {
        // The text is made of the file, the place and the problem, joined by colons. The number
        // ends at column 11.
        EXPECT_EQ(std::string(e.what()), "settings.json: line 1, column 11: number overflow parsing '1e400' (at /v)");
    }
}

TEST(JsonText, NumbersConvertOnlyWithinTheTargetsRange) {
    // A number with a fraction part of zero counts as an integer, so 7.0 converts and 7.5 does
    // not. The limits themselves are included: -2147483648 fits an int, while 2147483648 is one
    // too many. 9.3e18 is above the largest long long, about 9.22e18, and 1e39 above the largest
    // float, about 3.4e38. Losing digits in a float is accepted; only being out of range is not.
    // Text and booleans never convert.
    const struct {
        const char* text;
        std::optional<long long> integer;
        std::optional<int> int32;
        std::optional<float> number;
    } cases[] = {
        {"7", 7, 7, 7.f},
        {"7.0", 7, 7, 7.f},
        {"7.5", std::nullopt, std::nullopt, 7.5f},
        {"-1", -1, -1, -1.f},
        {"1e10", 10000000000LL, std::nullopt, 1e10f},
        {"2147483648", 2147483648LL, std::nullopt, 2147483648.f},
        {"-2147483648", -2147483648LL, std::numeric_limits<int>::min(), -2147483648.f},
        {"18446744073709551615", std::nullopt, std::nullopt, 18446744073709551615.f},
        {"9223372036854775807", std::numeric_limits<long long>::max(), std::nullopt, 9223372036854775807.f},
        {"9.3e18", std::nullopt, std::nullopt, 9.3e18f},
        {"1e39", std::nullopt, std::nullopt, std::nullopt},
        {"-1e300", std::nullopt, std::nullopt, std::nullopt},
        {"\"7\"", std::nullopt, std::nullopt, std::nullopt},
        {"true", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const json v = json::parse(c.text);
        EXPECT_EQ(eng::jsonInteger(v), c.integer);
        EXPECT_EQ(eng::jsonInt32(v), c.int32);
        EXPECT_EQ(eng::jsonFloat(v), c.number);
    }
}

}  // namespace
