#pragma once
// Timed input events read from a script, fed to Input exactly as a player's would be.
//
// One JSON object per line; blank lines and lines starting with '#' are skipped:
//   {"frame": 12, "type": "key_down", "key": "space"}            key_up likewise
//   {"frame": 30, "type": "pointer_down", "x": 640, "y": 360, "id": 0}   pointer_move, pointer_up
//                                                                 likewise; "id" defaults to 0
//   {"frame": 50, "type": "tap", "x": 640, "y": 360, "id": 0}    down this frame, up the next
//   {"frame": 40, "type": "axis", "axis": "Horizontal", "value": 0.5}   value within -1..1
//   {"frame": 90, "type": "quit"}                                 focus_lost, focus_gained likewise
//   {"frame": 1, "type": "resize", "width": 1280, "height": 720}
//   {"frame": 5, "type": "button_down", "button": "west"}        button_up likewise; names as in
//                                                                 gamepad.h ("south", "start" ...)
//   {"frame": 6, "type": "stick", "x": 0.5, "y": -1}             the left stick, y up, within -1..1
//   {"frame": 9, "type": "gamepad_removed"}
// Frames count the game's frames from 0 and never go backwards. Unknown fields are errors, so a
// misspelt optional field cannot silently fall back to its default.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"

namespace eng {

struct ScriptedEvent {
    uint64_t frame = 0;
    InputEvent event;
};

class ScriptedInput {
public:
    // Throws ContentError naming the file, "line N" and what is wrong.
    static ScriptedInput loadFile(const std::string& path);
    static ScriptedInput parse(std::string_view text, std::string fileNameForErrors);

    // One line of the script format (no newline) that parses back to the same event.
    // Throws std::invalid_argument for an event the format cannot hold (Key::Unknown).
    static std::string toLine(uint64_t frame, const InputEvent& e);

    // Hands the input every event scheduled at or before `frame` not handed yet, in file order.
    void feed(uint64_t frame, Input& input);
    bool finished() const { return next_ == events_.size(); }
    // Number of events; a tap counts as two (its down and its up).
    size_t size() const { return events_.size(); }
    // In delivery order.
    const std::vector<ScriptedEvent>& events() const { return events_; }

private:
    std::vector<ScriptedEvent> events_;
    size_t next_ = 0;
};

}  // namespace eng
