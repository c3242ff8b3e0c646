/*
 * Checks a text format that holds one JSON input event per line, from parsing, through delivery
 * frame by frame, to writing it back out. Small builders make the expected InputEvent values, and
 * expectSame compares them with what ScriptedInput::parse returned. The feed test replays a parsed
 * script into an Input in the order beginFrame, feed, query, while the line tests check toLine's
 * text and send it back through parse. Bad text and unreadable files have to surface as a
 * ContentError that names the file, and the line where there is one.
 */
#include "engine/input/scripted_input.h"

#include <gtest/gtest.h>

#include <iterator>
#include <filesystem>
#include <fstream>

#include "engine/core/error.h"

namespace eng {
namespace {

using Type = InputEvent::Type;

// Starts from a default InputEvent, so fields that the type does not use keep their defaults.
// expectSame compares those too, which makes a value parsed into the wrong field show up as a
// failure.
InputEvent make(Type type) {
    InputEvent e;
    e.type = type;
    return e;
}
InputEvent key(Type type, Key k) {
    InputEvent e = make(type);
    e.key = k;
    return e;
}
// The default id of 0 is also what a script line without "id" has to give: the pointer_move case
// below leaves it out and still expects 0.
InputEvent pointer(Type type, float x, float y, int id = 0) {
    InputEvent e = make(type);
    e.position = {x, y};
    e.pointerId = id;
    return e;
}
InputEvent axis(const char* name, float value) {
    InputEvent e = make(Type::Axis);
    e.axis = name;
    e.value = value;
    return e;
}
InputEvent button(Type type, GamepadButton b) {
    InputEvent e = make(type);
    e.button = b;
    return e;
}
InputEvent stick(float x, float y) {
    InputEvent e = make(Type::Stick);
    e.stick = {x, y};
    return e;
}
InputEvent resize(int w, int h) {
    InputEvent e = make(Type::Resize);
    e.size = {w, h};
    return e;
}

// Compares the fields of every event type, not just those the wanted type uses. Floats are
// compared exactly, so expected values must be the very float the text reads as. The context is
// normally the script line, which tells a failing table row from its neighbours.
void expectSame(const ScriptedEvent& got, uint64_t frame, const InputEvent& want, const std::string& context) {
    SCOPED_TRACE(context);
    EXPECT_EQ(got.frame, frame);
    EXPECT_EQ(got.event.type, want.type);
    EXPECT_EQ(got.event.key, want.key);
    EXPECT_EQ(got.event.pointerId, want.pointerId);
    EXPECT_EQ(got.event.position, want.position);
    EXPECT_EQ(got.event.axis, want.axis);
    EXPECT_EQ(got.event.value, want.value);
    EXPECT_EQ(got.event.size, want.size);
    EXPECT_EQ(got.event.button, want.button);
    EXPECT_EQ(got.event.stick, want.stick);
}

TEST(ScriptedInputParse, ValidLinesGiveTheirEvents) {
    // The rows also pin looser points of the format: fields may come in any order (pointer_move
    // has "frame" last), numbers may be written as integers where a float is stored, and names
    // such as "west" and "Start" are both accepted.
    const struct {
        const char* line;
        uint64_t frame;
        InputEvent event;
    } cases[] = {
        {R"({"frame": 12, "type": "key_down", "key": "space"})", 12, key(Type::KeyDown, Key::Space)},
        {R"({"frame": 0, "type": "key_up", "key": "F11"})", 0, key(Type::KeyUp, Key::F11)},
        {R"({"frame": 3, "type": "key_down", "key": "1"})", 3, key(Type::KeyDown, Key::Num1)},
        {R"({"frame": 30, "type": "pointer_down", "x": 640, "y": 360, "id": 2})", 30,
         pointer(Type::PointerDown, 640, 360, 2)},
        {R"({"type": "pointer_move", "y": 10.25, "x": -4.5, "frame": 31})", 31, pointer(Type::PointerMove, -4.5f, 10.25f)},
        {R"({"frame": 32, "type": "pointer_up", "x": 1, "y": 2, "id": 0})", 32, pointer(Type::PointerUp, 1, 2)},
        {R"({"frame": 40, "type": "axis", "axis": "Horizontal", "value": 0.5})", 40, axis("Horizontal", 0.5f)},
        {R"({"frame": 41, "type": "axis", "axis": "Vertical", "value": -1})", 41, axis("Vertical", -1.f)},
        {R"({"frame": 90, "type": "quit"})", 90, make(Type::Quit)},
        {R"({"frame": 5, "type": "focus_lost"})", 5, make(Type::FocusLost)},
        {R"({"frame": 6, "type": "focus_gained"})", 6, make(Type::FocusGained)},
        {R"({"frame": 1, "type": "resize", "width": 1280, "height": 720})", 1, resize(1280, 720)},
        {R"({"frame": 8, "type": "button_down", "button": "west"})", 8, button(Type::ButtonDown, GamepadButton::West)},
        {R"({"frame": 9, "type": "button_up", "button": "Start"})", 9, button(Type::ButtonUp, GamepadButton::Start)},
        {R"({"frame": 9, "type": "stick", "x": 0.5, "y": -1})", 9, stick(0.5f, -1.f)},
        {R"({"frame": 9, "type": "gamepad_removed"})", 9, make(Type::GamepadRemoved)},
    };
    for (const auto& c : cases) {
        // Each row gets its own script. The frames jump from 12 back to 0 between rows, which
        // inside a single script would be refused as going backwards.
        const ScriptedInput script = ScriptedInput::parse(c.line, "case.jsonl");
        // Has to be an ASSERT: with no event parsed, the events()[0] below would read past the
        // end.
        ASSERT_EQ(script.size(), 1u) << c.line;
        expectSame(script.events()[0], c.frame, c.event, c.line);
    }
}

// One tap line becomes two events, a down on its own frame and an up on the next. The up must come
// before the lines written for that next frame; otherwise the release at frame 51 would land after
// finger 1's new press and end it.
TEST(ScriptedInputParse, TapIsADownAndAnUpOnTheNextFrameAheadOfThatFramesLines) {
    // The text mixes CRLF and LF endings, indents one line and leaves the last one without a
    // newline. The comment and the blank line give no events, so three event lines make four
    // events, the tap counting twice.
    const ScriptedInput script = ScriptedInput::parse(
        "# a tap, then the same finger down again\r\n"
        "\r\n"
        "{\"frame\": 50, \"type\": \"tap\", \"x\": 200, \"y\": 100, \"id\": 1}\r\n"
        "   {\"frame\": 50, \"type\": \"key_down\", \"key\": \"s\"}\n"
        "{\"frame\": 51, \"type\": \"pointer_down\", \"x\": 7, \"y\": 8, \"id\": 1}",
        "tap.jsonl");
    ASSERT_EQ(script.size(), 4u);
    expectSame(script.events()[0], 50, pointer(Type::PointerDown, 200, 100, 1), "tap down");
    expectSame(script.events()[1], 50, key(Type::KeyDown, Key::S), "key on the tap's frame");
    expectSame(script.events()[2], 51, pointer(Type::PointerUp, 200, 100, 1), "tap up");
    expectSame(script.events()[3], 51, pointer(Type::PointerDown, 7, 8, 1), "next press");
}

TEST(ScriptedInputParse, BadLinesNameFileLineAndFault) {
    // Each bad line is line 4, after a comment, a blank line and a good line at frame 5.
    const std::string prefix = "# moves\n\n{\"frame\": 5, \"type\": \"quit\"}\n";
    // Each fault is a part of the message, not all of it. Columns count from 1 within the bad
    // line: in the second row the unquoted k of key is character 34. In the 1e400 row, column 38
    // is the last character of the number. 1e300 is valid JSON and fits a double but not a float,
    // hence its separate range error. 4294967296 is 2^32 and would become 0 if cut to 32 bits, and
    // 18446744073709551615 would become -1.
    const struct {
        const char* line;
        const char* fault;
    } cases[] = {
        {R"({"frame": 7, "type": "key_down", "key": "space")", "not valid JSON"},
        {R"({"frame": 7, "type": "key_down", key: "space"})", "not valid JSON at column 34"},
        {R"([7, "quit"])", "expected a JSON object"},
        {R"({"type": "quit"})", "missing field \"frame\""},
        {R"({"frame": "7", "type": "quit"})", "\"frame\" must be a non-negative integer"},
        {R"({"frame": 7.5, "type": "quit"})", "\"frame\" must be a non-negative integer"},
        {R"({"frame": -7, "type": "quit"})", "\"frame\" must be a non-negative integer"},
        {R"({"frame": 2, "type": "quit"})", "frame 2 goes backwards (an earlier line has frame 5)"},
        {R"({"frame": 7})", "missing field \"type\""},
        {R"({"frame": 7, "type": 3})", "\"type\" must be a string"},
        {R"({"frame": 7, "type": "jump"})", "unknown type \"jump\""},
        {R"({"frame": 7, "type": "key_down"})", "missing field \"key\""},
        {R"({"frame": 7, "type": "key_down", "key": "spacebar"})", "unknown key \"spacebar\""},
        {R"({"frame": 7, "type": "key_up", "key": 32})", "\"key\" must be a string"},
        {R"({"frame": 7, "type": "pointer_down", "x": 1})", "missing field \"y\""},
        {R"({"frame": 7, "type": "pointer_move", "x": "1", "y": 2})", "\"x\" must be a number"},
        {R"({"frame": 7, "type": "pointer_up", "x": 1e300, "y": 2})", "\"x\" is out of range"},
        {R"({"frame": 7, "type": "pointer_down", "x": 1, "y": 2, "id": -1})", "\"id\" must be an integer of at least 0"},
        {R"({"frame": 7, "type": "pointer_down", "x": 1, "y": 2, "id": 1.5})", "\"id\" must be an integer"},
        {R"({"frame": 7, "type": "tap", "x": 1, "y": 2, "idx": 1})", "unknown field \"idx\" for type \"tap\""},
        {R"({"frame": 7, "type": "quit", "key": "q"})", "unknown field \"key\" for type \"quit\""},
        {R"({"frame": 7, "type": "axis", "value": 0.5})", "missing field \"axis\""},
        {R"({"frame": 7, "type": "axis", "axis": "", "value": 0.5})", "\"axis\" must not be empty"},
        {R"({"frame": 7, "type": "axis", "axis": "Horizontal", "value": 1.5})", "\"value\" must be within -1..1"},
        {R"({"frame": 7, "type": "resize", "width": 1280, "height": -1})", "\"height\" must be an integer of at least 0"},
        // Outside text must never reach the library's own exceptions or wrap around.
        {R"({"frame": 7, "type": "tap", "x": 1e400, "y": 2})", "not valid JSON at column 38: number overflow parsing '1e400' (at /x)"},
        {R"({"frame": 7, "frame": 1, "type": "quit"})", "not valid JSON: the key \"frame\" appears twice in one object"},
        {R"({"frame": 7, "type": "pointer_down", "x": 1, "y": 2, "id": 18446744073709551615})", "\"id\" must be an integer of at least 0"},
        {R"({"frame": 7, "type": "resize", "width": 4294967296, "height": 1})", "\"width\" must be an integer of at least 0 (and at most 2147483647)"},
        {R"({"frame": 7, "type": "button_down", "button": "a"})", "unknown gamepad button \"a\""},
        {R"({"frame": 7, "type": "button_up"})", "missing field \"button\""},
        {R"({"frame": 7, "type": "stick", "x": 1.5, "y": 0})", "\"x\" and \"y\" of a stick must be within -1..1"},
        {R"({"frame": 7, "type": "stick", "x": 0})", "missing field \"y\""},
    };
    for (const auto& c : cases) {
        // Only ContentError is caught. Any other exception, such as one from the JSON library,
        // leaves the test body and GoogleTest reports it as a failure.
        try {
            // The good line at frame 9 after the bad one shows that the error is tied to its own
            // line rather than to the end of the text. The prefix's frame 5 is what makes the row
            // with frame 2 a step backwards.
            ScriptedInput::parse(prefix + c.line + "\n{\"frame\": 9, \"type\": \"quit\"}\n", "moves.jsonl");
            ADD_FAILURE() << "no error for " << c.line;
        } catch (const ContentError& e) {
            const std::string what = e.what();
            EXPECT_EQ(e.file(), "moves.jsonl");
            // Comments and blank lines count towards the line number even though they give no
            // events.
            EXPECT_EQ(e.where(), "line 4") << c.line;
            EXPECT_NE(what.find("moves.jsonl: line 4: "), std::string::npos) << what;
            EXPECT_NE(what.find(c.fault), std::string::npos) << "got: " << what;
        }
    }
}

// feed hands over every event up to and including the given frame that has not been handed over
// yet. The tap at frame 4 puts its release on frame 5, so this script has events on frames 2, 4, 5
// and 9.
TEST(ScriptedInputFeed, EventsArriveOnTheirFrameAndLateOnesInOrder) {
    const char* text =
        "{\"frame\": 2, \"type\": \"key_down\", \"key\": \"d\"}\n"
        "{\"frame\": 4, \"type\": \"key_up\", \"key\": \"d\"}\n"
        "{\"frame\": 4, \"type\": \"tap\", \"x\": 10, \"y\": 20}\n"
        "{\"frame\": 9, \"type\": \"quit\"}\n";

    {
        SCOPED_TRACE("frame by frame");
        ScriptedInput script = ScriptedInput::parse(text, "feed.jsonl");
        Input input;
        for (uint64_t frame = 0; frame < 2; ++frame) {
            input.beginFrame();
            script.feed(frame, input);
            EXPECT_FALSE(input.keyHeld(Key::D)) << "frame " << frame;
        }
        // beginFrame comes before feed because it clears the one-frame states such as keyDown and
        // keyUp. Called after feed, it would wipe the edges that were just delivered.
        input.beginFrame();
        script.feed(2, input);
        EXPECT_TRUE(input.keyDown(Key::D));
        input.beginFrame();
        script.feed(3, input);
        // Nothing is scripted for frame 3, so the key stays held from frame 2 without a new event.
        EXPECT_TRUE(input.keyHeld(Key::D));
        EXPECT_FALSE(input.keyUp(Key::D));
        input.beginFrame();
        script.feed(4, input);
        EXPECT_TRUE(input.keyUp(Key::D));
        EXPECT_TRUE(input.pointerPressed());
        EXPECT_FALSE(input.pointerReleased());
        input.beginFrame();
        script.feed(5, input);
        EXPECT_TRUE(input.pointerReleased());
        // The quit at frame 9 is still waiting, so the script is not finished even though the tap
        // is complete.
        EXPECT_FALSE(script.finished());
        input.beginFrame();
        script.feed(8, input);
        EXPECT_FALSE(input.quitRequested());
        script.feed(8, input);  // feeding a frame twice hands nothing twice
        EXPECT_FALSE(input.pointerPressed());
        // No beginFrame is needed between feeds: the quit is delivered by the frame number passed
        // here, in the same Input frame as the two feeds of 8.
        script.feed(9, input);
        EXPECT_TRUE(input.quitRequested());
        EXPECT_TRUE(script.finished());
    }
    {
        SCOPED_TRACE("frames skipped");
        ScriptedInput script = ScriptedInput::parse(text, "feed.jsonl");
        Input input;
        input.beginFrame();
        // One call with frame 6 delivers the events of frames 2, 4 and 5 together, and leaves the
        // quit at 9. Both edges of D and of the pointer are therefore visible in a single Input
        // frame.
        script.feed(6, input);
        // Down then up in file order: had the up come first it would have been ignored and D left held.
        EXPECT_TRUE(input.keyDown(Key::D));
        EXPECT_TRUE(input.keyUp(Key::D));
        EXPECT_FALSE(input.keyHeld(Key::D));
        EXPECT_TRUE(input.pointerPressed());
        EXPECT_TRUE(input.pointerReleased());
        EXPECT_FALSE(input.quitRequested());
        EXPECT_FALSE(script.finished());
    }
}

TEST(ScriptedInputLine, WritesTheScriptFormat) {
    // Compared as exact text, so the field order, the lack of spaces and the lower-case key name
    // are all fixed. The pointer line below also shows that "id" is written when it is 0.
    EXPECT_EQ(ScriptedInput::toLine(12, key(Type::KeyDown, Key::Space)),
              R"({"frame":12,"type":"key_down","key":"space"})");
    EXPECT_EQ(ScriptedInput::toLine(30, pointer(Type::PointerDown, 640, 360)),
              R"({"frame":30,"type":"pointer_down","x":640,"y":360,"id":0})");
    // A key without a name in the format is refused when writing, rather than producing a line
    // that parse could not read back.
    EXPECT_THROW(ScriptedInput::toLine(1, key(Type::KeyUp, Key::Unknown)), std::invalid_argument);
}

TEST(ScriptedInputLine, EveryEventRoundTrips) {
    // The frames must not decrease from row to row, because all the lines are joined into one
    // script. Values like 0.1f and 1e-7f need enough digits in the text to read back as the same
    // float. The last frame is the largest uint64_t, which would be lost if it went through a
    // double or a signed integer.
    const ScriptedEvent events[] = {
        {0, key(Type::KeyDown, Key::LeftShift)},
        {0, key(Type::KeyUp, Key::Num0)},
        {3, pointer(Type::PointerDown, 0.1f, 719.9f, 3)},
        {3, pointer(Type::PointerMove, -12.f, 1e-7f, 3)},
        {4, pointer(Type::PointerUp, 1279.f, 0.f, 3)},
        {5, axis("Horizontal", -0.3333333f)},
        {5, axis("Throttle", 1.f)},
        {6, make(Type::FocusLost)},
        {6, make(Type::FocusGained)},
        {7, resize(2400, 1080)},
        {8, button(Type::ButtonDown, GamepadButton::DpadRight)},
        {8, button(Type::ButtonUp, GamepadButton::North)},
        {8, stick(-0.25f, 0.75f)},
        {9, make(Type::GamepadRemoved)},
        {18446744073709551615ull, make(Type::Quit)},
    };
    std::string text;
    for (const ScriptedEvent& e : events) text += ScriptedInput::toLine(e.frame, e.event) + "\n";
    const ScriptedInput script = ScriptedInput::parse(text, "recorded.jsonl");
    // Each line written by toLine gives exactly one event, so the counts match and index i pairs
    // the same event on both sides.
    ASSERT_EQ(script.size(), std::size(events));
    for (size_t i = 0; i < std::size(events); ++i) {
        expectSame(script.events()[i], events[i].frame, events[i].event, ScriptedInput::toLine(events[i].frame, events[i].event));
    }
}

TEST(ScriptedInputFile, LoadsAFileAndNamesAMissingOne) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("bw_input_script_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".jsonl");
    {
        // The block closes the stream before loadFile opens the path, so the whole text is on disk
        // by then.
        std::ofstream out(path);
        out << "{\"frame\": 1, \"type\": \"tap\", \"x\": 3, \"y\": 4}\n{\"frame\": 1, \"type\": \"bogus\"}\n";
    }
    try {
        ScriptedInput::loadFile(path.string());
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), path.string());
        EXPECT_EQ(e.where(), "line 2");
    }
    {
        // Opening the stream again truncates the file, so the bogus line is gone and the same path
        // now loads.
        std::ofstream out(path);
        out << "{\"frame\": 1, \"type\": \"tap\", \"x\": 3, \"y\": 4}\n";
    }
    EXPECT_EQ(ScriptedInput::loadFile(path.string()).size(), 2u);
    std::filesystem::remove(path);

    const std::string missing = (std::filesystem::temp_directory_path() / "bw_no_such_script.jsonl").string();
    try {
        ScriptedInput::loadFile(missing);
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        // A file that cannot be opened is reported through the same ContentError as bad content,
        // with the path as its file.
        EXPECT_EQ(e.file(), missing);
        EXPECT_NE(std::string(e.what()).find("cannot open"), std::string::npos);
    }
}

}  // namespace
}  // namespace eng
