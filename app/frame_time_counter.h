#pragma once
// The optional frame-time counter at the bottom of the screen, for a player or a tester who
// wants to see how smoothly the game runs: the mean real length of the frames of the last half
// second, in milliseconds and frames per second. --frame-time shows it from the start; F3
// switches it on and off. It is the app's, drawn on a canvas of its own over everything, and
// comes back by itself in every scene loaded.
#include <string>

#include "engine/core/ref.h"

namespace eng {
class Object;
class Text;
class World;
}  // namespace eng

namespace app {

class FrameTimeCounter {
public:
    static constexpr double kWindow = 0.5;  // real seconds averaged

    explicit FrameTimeCounter(bool shown) : shown_(shown) {}

    // Once a frame, after the step, with the frame's real length in seconds.
    void frame(eng::World& world, double realSeconds);

    bool shown() const { return shown_; }
    // What the counter reads now, "16.7 ms  60 fps"; empty before the first half second.
    const std::string& text() const { return text_; }

private:
    void show(eng::World& world);

    bool shown_;
    double sum_ = 0.0;
    int count_ = 0;
    std::string text_;
    eng::Ref<eng::Object> canvas_;
    eng::Ref<eng::Text> label_;
};

}  // namespace app
