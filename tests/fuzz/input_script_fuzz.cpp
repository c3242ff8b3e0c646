// An input script of any text parses or fails with a clear error, and the events it gives, written
// back line by line, parse to the same events.
#include "engine/core/error.h"
#include "engine/input/scripted_input.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

bool same(const eng::ScriptedEvent& a, const eng::ScriptedEvent& b) {
    const eng::InputEvent &x = a.event, &y = b.event;
    return a.frame == b.frame && x.type == y.type && x.key == y.key && x.pointerId == y.pointerId && x.position == y.position &&
           x.axis == y.axis && x.value == y.value && x.size == y.size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::ScriptedInput script;
    try {
        script = eng::ScriptedInput::parse(fuzz::textOf(data, size), "fuzz.jsonl");
    } catch (const eng::ContentError&) {
        return 0;
    }
    std::string lines;
    for (const auto& e : script.events()) lines += eng::ScriptedInput::toLine(e.frame, e.event) + "\n";
    eng::ScriptedInput again;
    try {
        again = eng::ScriptedInput::parse(lines, "written.jsonl");
    } catch (const eng::ContentError& e) {
        fuzz::require(false, "a script the game wrote does not parse", lines + "\n" + e.what());
    }
    fuzz::require(again.size() == script.size(), "a written script has another number of events", lines);
    for (size_t i = 0; i < script.size(); ++i)
        fuzz::require(same(script.events()[i], again.events()[i]), "a written event differs", lines);
    return 0;
}
