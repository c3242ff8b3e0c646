/*
 * Turns script text into a list of events ordered by frame, hands them to an Input as frames pass,
 * and writes single events back as script lines. For each line, parse trims it, parses the JSON
 * and wraps it in a LineReader, through which readLine checks the fields and appends one or two
 * events. The reader remembers which fields were asked for, so leftovers can be refused. Bad
 * content throws ContentError with file and line. Reading and writing share one table of type
 * names, and feed moves a single cursor forward through the sorted list.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/error.h"
#include "engine/reflect/json_text.h"

namespace eng {
namespace {

using json = nlohmann::json;
using Type = InputEvent::Type;

struct TypeName {
    Type type;
    std::string_view name;
};
// Used in both directions: readLine looks up the name, toLine the type. A type without a row would
// be written as "unknown", which readLine refuses.
constexpr TypeName kTypeNames[] = {
    {Type::KeyDown, "key_down"},         {Type::KeyUp, "key_up"},
    {Type::PointerDown, "pointer_down"}, {Type::PointerMove, "pointer_move"},
    {Type::PointerUp, "pointer_up"},     {Type::Axis, "axis"},
    {Type::Quit, "quit"},                {Type::FocusLost, "focus_lost"},
    {Type::FocusGained, "focus_gained"}, {Type::Resize, "resize"},
    {Type::ButtonDown, "button_down"},   {Type::ButtonUp, "button_up"},
    {Type::Stick, "stick"},              {Type::GamepadRemoved, "gamepad_removed"},
};
// Kept out of the table because no event type matches it: readLine expands it to a down and an up,
// and toLine writes those two separately.
constexpr std::string_view kTap = "tap";

std::string_view typeName(Type type) {
    for (const TypeName& t : kTypeNames) {
        if (t.type == type) return t.name;
    }
    return "unknown";
}

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

[[noreturn]] void failAt(const std::string& file, size_t line, const std::string& message) {
    throw ContentError(file, "line " + std::to_string(line), message);
}

// Reads the fields of one script line, failing with the file and line number.
class LineReader {
public:
    // Keeps references to the object and the file name, so both must outlive the reader.
    LineReader(const json& object, const std::string& file, size_t line)
        : object_(object), file_(file), line_(line) {}

    [[noreturn]] void fail(const std::string& message) const { failAt(file_, line_, message); }

    bool has(const char* name) const { return object_.contains(name); }

    // Each field read passes through here and is marked as used, which rejectOtherFields depends
    // on; has only looks and marks nothing.
    const json& require(const char* name) {
        auto it = object_.find(name);
        if (it == object_.end()) fail("missing field " + inQuotes(name));
        used_.insert(name);
        return *it;
    }

    uint64_t frame() {
        const json& v = require("frame");
        // True only for a value stored as an unsigned integer, so a negative or floating-point
        // frame is refused here instead of being converted by get.
        if (!v.is_number_unsigned()) fail("field \"frame\" must be a non-negative integer");
        return v.get<uint64_t>();
    }

    std::string text(const char* name) {
        const json& v = require(name);
        if (!v.is_string()) fail("field " + inQuotes(name) + " must be a string");
        return v.get<std::string>();
    }

    float number(const char* name) {
        const json& v = require(name);
        if (!v.is_number()) fail("field " + inQuotes(name) + " must be a number");
        const auto f = jsonFloat(v);
        if (!f) fail("field " + inQuotes(name) + " is out of range");
        return *f;
    }

    int count(const char* name, int smallest) {
        const json& v = require(name);
        if (!v.is_number_integer()) fail("field " + inQuotes(name) + " must be an integer");
        const auto i = jsonInt32(v);
        // The empty result is tested first, so a value that does not fit 32 bits is never
        // dereferenced and gets the same message as one that is too small.
        if (!i || *i < smallest) {
            fail("field " + inQuotes(name) + " must be an integer of at least " + std::to_string(smallest) + " (and at most " +
                 std::to_string(std::numeric_limits<int>::max()) + ")");
        }
        return *i;
    }

    // Call this only after every field of the type has been read, optional ones included, or valid
    // fields are reported as unknown. For a quit line with an extra "x", "frame" and "type" are
    // already marked and "x" fails.
    void rejectOtherFields(std::string_view type) const {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (!used_.count(it.key())) fail("unknown field " + inQuotes(it.key()) + " for type " + inQuotes(type));
        }
    }

private:
    const json& object_;
    const std::string& file_;
    size_t line_;
    std::set<std::string, std::less<>> used_;
};

json parseJson(std::string_view line, const std::string& file, size_t lineNumber) {
    JsonTextRules rules;
    rules.uniqueKeys = true;  // a second "frame" must not quietly replace the first
    json object;
    if (auto bad = parseJsonText(line, object, rules)) {
        // One line is parsed at a time: its column is the place; the line is ours to name.
        failAt(file, lineNumber, "not valid JSON" + (bad->line ? " at column " + std::to_string(bad->column) : "") + ": " +
                                     bad->describe());
    }
    return object;
}

void readPointer(LineReader& r, InputEvent& e) {
    // Braces evaluate left to right, so a line lacking both coordinates reports "x" first.
    e.position = {r.number("x"), r.number("y")};
    // The id is looked for first because count treats an absent field as an error.
    e.pointerId = r.has("id") ? r.count("id", 0) : 0;
}

// Appends the events of one line (two for a tap).
void readLine(LineReader& r, uint64_t frame, std::vector<ScriptedEvent>& out) {
    const std::string type = r.text("type");
    InputEvent e;
    if (type == kTap) {
        readPointer(r, e);
        r.rejectOtherFields(type);
        // At the largest frame number, frame + 1 would wrap to 0 and the sort in parse would put
        // the up before its down.
        if (frame == std::numeric_limits<uint64_t>::max()) r.fail("a tap needs the frame after its own");
        e.type = Type::PointerDown;
        out.push_back({frame, e});
        e.type = Type::PointerUp;
        // The same event is reused, so the up carries the position and id of the down. A tap at
        // frame 50 appends frames 50 and 51; a following line for frame 50 then lands behind the
        // 51 until parse sorts.
        out.push_back({frame + 1, e});
        return;
    }
    // Type names must match exactly, unlike key and button names, where case is ignored.
    const TypeName* known = std::find_if(std::begin(kTypeNames), std::end(kTypeNames),
                                         [&](const TypeName& t) { return t.name == type; });
    if (known == std::end(kTypeNames)) r.fail("unknown type " + inQuotes(type));
    e.type = known->type;
    switch (e.type) {
        case Type::KeyDown:
        case Type::KeyUp: {
            const std::string name = r.text("key");
            e.key = keyFromName(name);
            // The literal name "unknown" is refused here too, as it reads as Key::Unknown.
            if (e.key == Key::Unknown) r.fail("unknown key " + inQuotes(name));
            break;
        }
        case Type::PointerDown:
        case Type::PointerMove:
        case Type::PointerUp: readPointer(r, e); break;
        case Type::Axis:
            e.axis = r.text("axis");
            if (e.axis.empty()) r.fail("field \"axis\" must not be empty");
            e.value = r.number("value");
            if (e.value < -1.f || e.value > 1.f) r.fail("field \"value\" must be within -1..1");
            break;
        case Type::Resize: e.size = {r.count("width", 0), r.count("height", 0)}; break;
        case Type::ButtonDown:
        case Type::ButtonUp: {
            const std::string name = r.text("button");
            e.button = gamepadButtonFromName(name);
            if (e.button == GamepadButton::Unknown) r.fail("unknown gamepad button " + inQuotes(name));
            break;
        }
        case Type::Stick:
            e.stick = {r.number("x"), r.number("y")};
            // Each component is checked by itself, so a full diagonal of (1, 1) passes although
            // its length is above 1.
            if (std::abs(e.stick.x) > 1.f || std::abs(e.stick.y) > 1.f) r.fail("fields \"x\" and \"y\" of a stick must be within -1..1");
            break;
        case Type::Quit:
        case Type::FocusLost:
        case Type::FocusGained:
        case Type::GamepadRemoved: break;
    }
    // Runs after the switch, when the fields this type allows have been marked. Types that read
    // nothing there accept only "frame" and "type".
    r.rejectOtherFields(type);
    out.push_back({frame, e});
}

std::string_view trimmed(std::string_view s) {
    // The carriage return is included so that lines ending in CR LF read the same as those ending
    // in LF; parse has already cut at the line feed.
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// Written as the shortest text that reads back to the same float (0.1, not 0.10000000149011612),
// and whole numbers as integers, so recorded scripts read like written ones.
json shortNumber(float v) {
    // The bound keeps the cast well inside int64_t. 640.0f is written as 640, while 0.5f goes on
    // to the text route below.
    if (std::trunc(v) == v && std::fabs(v) < 1e9f) return static_cast<int64_t>(v);
    char text[32];
    // Without a precision, to_chars gives the shortest digits that identify the float. 0.1f
    // becomes "0.1" and is read back as the double nearest 0.1, whereas widening the float
    // directly would expose its rounding error.
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    double d = 0.0;
    std::from_chars(text, end, d);
    return d;
}

}  // namespace

ScriptedInput ScriptedInput::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path, "", "cannot open input script");
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

ScriptedInput ScriptedInput::parse(std::string_view text, std::string fileNameForErrors) {
    ScriptedInput script;
    uint64_t lastFrame = 0;
    size_t lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // The line is consumed before any continue, so the loop always advances. With no line feed
        // left, the rest of the text is the last line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank and comment lines count too, so the number in an error matches the line in the
        // file.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;

        const json object = parseJson(line, fileNameForErrors, lineNumber);
        if (!object.is_object()) failAt(fileNameForErrors, lineNumber, "expected a JSON object");
        LineReader r(object, fileNameForErrors, lineNumber);
        const uint64_t frame = r.frame();
        // Equal frames are allowed. After a tap the comparison still uses the tap's own frame, not
        // the later one of its up.
        if (frame < lastFrame) {
            r.fail("frame " + std::to_string(frame) + " goes backwards (an earlier line has frame " +
                   std::to_string(lastFrame) + ")");
        }
        lastFrame = frame;
        readLine(r, frame, script.events_);
    }
    // A tap's up sits one frame later, ahead of later lines of its own frame; the sort keeps
    // file order within each frame.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    return script;
}

std::string ScriptedInput::toLine(uint64_t frame, const InputEvent& e) {
    nlohmann::ordered_json o;
    // The ordered JSON type keeps insertion order, so each line starts with its frame and type.
    o["frame"] = frame;
    o["type"] = typeName(e.type);
    switch (e.type) {
        case Type::KeyDown:
        case Type::KeyUp:
            if (e.key == Key::Unknown) throw std::invalid_argument("an input script cannot hold Key::Unknown");
            o["key"] = keyName(e.key);
            break;
        case Type::PointerDown:
        case Type::PointerMove:
        case Type::PointerUp:
            // readPointer demands an id of at least 0, so a negative one is refused here rather
            // than when the script is read.
            if (e.pointerId < 0) throw std::invalid_argument("an input script cannot hold a negative pointer id");
            o["x"] = shortNumber(e.position.x);
            o["y"] = shortNumber(e.position.y);
            o["id"] = e.pointerId;
            break;
        case Type::Axis:
            if (e.axis.empty()) throw std::invalid_argument("an input script cannot hold an unnamed axis");
            o["axis"] = e.axis;
            // readLine refuses values outside -1..1, so a recorded 1.2 is written as 1 to keep the
            // line readable. The stick components are treated alike.
            o["value"] = shortNumber(std::clamp(e.value, -1.f, 1.f));
            break;
        case Type::Resize:
            o["width"] = e.size.x;
            o["height"] = e.size.y;
            break;
        case Type::ButtonDown:
        case Type::ButtonUp:
            if (e.button == GamepadButton::Unknown) throw std::invalid_argument("an input script cannot hold an unknown button");
            o["button"] = gamepadButtonName(e.button);
            break;
        case Type::Stick:
            o["x"] = shortNumber(std::clamp(e.stick.x, -1.f, 1.f));
            o["y"] = shortNumber(std::clamp(e.stick.y, -1.f, 1.f));
            break;
        case Type::Quit:
        case Type::FocusLost:
        case Type::FocusGained:
        case Type::GamepadRemoved: break;
    }
    // Without an indent argument, dump puts everything on one line and escapes line feeds inside
    // strings, as parse's splitting by line needs.
    return o.dump();
}

void ScriptedInput::feed(uint64_t frame, Input& input) {
    // Relies on the list being sorted, since it stops at the first later event. Skipped frames are
    // caught up: with events at 12 and 30, a first call with 40 hands over both. A smaller frame
    // afterwards hands over nothing, because the cursor never moves back.
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        input.handle(events_[next_].event);
        ++next_;
    }
}

}  // namespace eng
