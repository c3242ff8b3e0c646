/*
 * Reads JSON text into a value or a problem with its place, and converts parsed numbers with range
 * checks. parseJsonText lets the library's reader send its events to a GuardedBuilder, which keeps
 * a stack of the open objects and arrays and passes accepted events on to the library's value
 * builder. A refused event stops the reading; the recorded problem then loses the library's
 * prefixes and, if it has a byte position, gains a line and column. readJsonText throws that
 * problem as a ContentError.
 */
#include "engine/reflect/json_text.h"

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/core/error.h"

namespace eng {
namespace {

using json = nlohmann::json;

// Builds the value as the library's own reader does, watching depth, keys and the path on the way.
class GuardedBuilder {
public:
    GuardedBuilder(json& out, const JsonTextRules& rules) : dom_(out, /*allow_exceptions=*/false), rules_(rules) {}

    // value() has to run before the event is passed on, because it advances the element count from
    // which path() takes array indices.
    bool null() { return value() && dom_.null(); }
    bool boolean(bool v) { return value() && dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return value() && dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return value() && dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return value() && dom_.number_float(v, s); }
    bool string(json::string_t& v) { return value() && dom_.string(v); }
    bool binary(json::binary_t& v) { return value() && dom_.binary(v); }

    bool start_object(std::size_t n) { return open(false) && dom_.start_object(n); }
    bool start_array(std::size_t n) { return open(true) && dom_.start_array(n); }
    bool end_object() {
        frames_.pop_back();
        return dom_.end_object();
    }
    bool end_array() {
        frames_.pop_back();
        return dom_.end_array();
    }

    bool key(json::string_t& k) {
        Frame& f = frames_.back();
        // Set before the duplicate test, so that the reported path ends in the repeated key: a
        // second "a" inside "b" gives /b/a.
        f.key = k;
        if (rules_.uniqueKeys && !f.keys.insert(k).second) {
            fail(0, "the key \"" + k + "\" appears twice in one object");
            return false;
        }
        return dom_.key(k);
    }

    bool parse_error(std::size_t byte, const std::string&, const nlohmann::detail::exception& e) {
        fail(byte, e.what());
        return false;
    }

    std::optional<JsonTextProblem> problem;
    size_t problemByte = 0;

private:
    struct Frame {
        bool array = false;
        size_t elements = 0;  // arrays: how many elements have started
        std::string key;      // objects: the key of the value being read
        std::set<std::string, std::less<>> keys;
    };

    // Every value starts here: it is the next element of the array it sits in.
    bool value() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().elements;
        return true;
    }

    // The container is counted in its parent before its own frame is pushed; in the other order an
    // array would count itself. With maxDepth 2, "[[" is accepted and a third bracket fails before
    // the library builds that level.
    bool open(bool array) {
        value();
        if (static_cast<int>(frames_.size()) >= rules_.maxDepth) {
            fail(0, "nested deeper than " + std::to_string(rules_.maxDepth) + " levels");
            return false;
        }
        frames_.push_back({array, 0, {}, {}});
        return true;
    }

    // The path of the value being read; in the innermost array that is the element not yet started
    // when the text broke off before it.
    std::string path(bool pending) const {
        // An array's index is its count of started elements less one, as value() has already
        // counted the current one. When "[5, [7, x" breaks off at x, the counts are 2 and 1: the
        // outer array gives 2 - 1 = 1, the pending inner one gives 1, and the path is /1/1.
        std::string p;
        for (size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            const bool innermost = i + 1 == frames_.size();
            std::string segment;
            if (f.array) {
                const size_t index = pending && innermost ? f.elements : f.elements - 1;
                if (!pending && innermost && f.elements == 0) break;
                segment = std::to_string(index);
            } else {
                segment = f.key;
            }
            p += '/';
            for (char ch : segment) {
                if (ch == '~') p += "~0";
                else if (ch == '/') p += "~1";
                else p += ch;
            }
        }
        return p;
    }

    void fail(size_t byte, std::string message) {
        JsonTextProblem pr;
        // A nonzero byte comes from the reader, which stopped before announcing the next value, so
        // the path is taken as pending.
        pr.path = path(byte != 0);
        pr.message = std::move(message);
        problem = std::move(pr);
        problemByte = byte;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    const JsonTextRules& rules_;
    std::vector<Frame> frames_;
};

// The library's text reads "[json.exception.parse_error.101] parse error at line 1, column 10:
// syntax error ..."; the place is ours to say, so keep only the reason.
std::string reasonOnly(const std::string& what) {
    // Text without these prefixes passes through unchanged, so the builder's own messages can be
    // sent through here too.
    std::string reason = what;
    if (reason.rfind("[json.exception.", 0) == 0) {
        const size_t close = reason.find("] ");
        if (close != std::string::npos) reason = reason.substr(close + 2);
    }
    if (reason.rfind("parse error", 0) == 0) {
        const size_t colon = reason.find(": ");
        if (colon != std::string::npos) reason = reason.substr(colon + 2);
    }
    return reason;
}

void placeAt(const std::string_view text, size_t byte, JsonTextProblem& p) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    p.line = line;
    p.column = column;
}

}  // namespace

std::string JsonTextProblem::where() const {
    if (line) return "line " + std::to_string(line) + ", column " + std::to_string(column);
    return path.empty() ? std::string("top level") : path;
}

std::string JsonTextProblem::describe() const {
    if (line && !path.empty()) return message + " (at " + path + ")";
    return message;
}

std::optional<JsonTextProblem> parseJsonText(std::string_view text, json& out, const JsonTextRules& rules) {
    out = json();
    GuardedBuilder builder(out, rules);
    bool ok = false;
    try {
        // Strict reading refuses leftover text after the value, such as the second number in "1
        // 2".
        ok = json::sax_parse(text, &builder, json::input_format_t::json, /*strict=*/true, rules.comments);
    } catch (const json::exception& e) {
        // The reader reports its errors through the builder; this is only a last guard.
        JsonTextProblem p;
        p.message = reasonOnly(e.what());
        out = json();
        return p;
    }
    if (ok && !builder.problem) return std::nullopt;
    JsonTextProblem p = builder.problem.value_or(JsonTextProblem{0, 0, "", "cannot be read as JSON"});
    p.message = reasonOnly(p.message);
    if (builder.problemByte) placeAt(text, builder.problemByte, p);
    // The builder writes straight into `out`, so a failure can leave half a value there.
    out = json();
    return p;
}

std::optional<long long> jsonInteger(const json& v) {
    using Limits = std::numeric_limits<long long>;
    // Unsigned values have to be handled first: is_number_integer() is true for them as well, and
    // 9223372036854775808 read as signed would wrap instead of being refused.
    if (v.is_number_unsigned()) {
        const auto u = v.get<json::number_unsigned_t>();
        if (u > static_cast<json::number_unsigned_t>(Limits::max())) return std::nullopt;
        return static_cast<long long>(u);
    }
    if (v.is_number_integer()) return v.get<json::number_integer_t>();
    if (!v.is_number_float()) return std::nullopt;
    // The range test below is negated so that NaN, which fails both comparisons, is refused too.
    // 7.0 gives 7, 7.5 gives nothing.
    const double d = v.get<double>();
    // 2^63 is exactly representable; anything at or past it would not fit.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || std::trunc(d) != d) return std::nullopt;
    return static_cast<long long>(d);
}

std::optional<int> jsonInt32(const json& v) {
    const auto i = jsonInteger(v);
    if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*i);
}

std::optional<float> jsonFloat(const json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return std::nullopt;
    return static_cast<float>(d);
}

json readJsonText(std::string_view text, const std::string& file, const JsonTextRules& rules) {
    json out;
    if (auto p = parseJsonText(text, out, rules)) throw ContentError(file, p->where(), p->describe());
    return out;
}

}  // namespace eng
