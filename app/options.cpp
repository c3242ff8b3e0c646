/*
 * Turns the command line into an Options value, going through the arguments once from left to
 * right. Values are converted and range-checked as they are met, while the clash of --autoplay
 * with --input and the default data folder wait until the whole line is read. A bad argument ends
 * the parse with std::invalid_argument, whose message is meant for the user. A repeated option
 * overwrites its earlier value.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>

namespace app {

namespace {

// Parses the whole of text as a T, independent of the locale. The flag serves only to name the
// option in the error message.
template <class T>
T number(const std::string& flag, const std::string& text) {
    T v{};
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // Both tests are needed: from_chars reports empty or out-of-range input through ec, but stops
    // without an error at the first character that does not fit. "12abc" would otherwise pass as
    // 12.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) throw std::invalid_argument(flag + " needs a number, not \"" + text + "\"");
    return v;
}

}  // namespace

std::string defaultDataDir() {
    // A variable that is set but empty counts as unset; otherwise the folder would become
    // "/bladewave" at the root. With neither variable usable, the result is a folder relative to
    // the current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/bladewave";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/bladewave";
    return ".bladewave";
}

std::string usage() {
    return "Usage: bladewave [options]\n"
           "  --headless          run without a window at a fixed 1/60 s frame, as fast as possible\n"
           "  --offscreen         draw without a window (for screenshots)\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --data-dir DIR      saves, settings and analytics (default: $XDG_DATA_HOME/bladewave,\n"
           "                      else ~/.local/share/bladewave)\n"
           "  --seed N            the seed of the game's random source (default 1)\n"
           "  --scene N|NAME      start at this build index or scene name instead of the boot scene\n"
           "  --input FILE        replay a JSON-lines script of timed input events\n"
           "  --autoplay          a bot plays the hero with the joystick and taps (not with --input)\n"
           "  --log FILE          also write the debug log to FILE\n"
           "  --screenshot FILE   write a PNG of the last frame when the run ends\n"
           "  --size WxH          window or framebuffer size (default 1280x720)\n"
           "  --report FILE       write a JSON report of the run when it ends\n"
           "  --one-level         end the run once the level it started in is finished or failed\n"
           "  --balance N         play every level of the build N times with the bot (headless, in\n"
           "                      parallel), print how it fared; with --report FILE also write the\n"
           "                      table to FILE and a plot to FILE with .png in place of its extension\n"
           "  --audio-dump FILE   write everything the game's sound mixer produced to a WAV file\n"
           "  --frame-time        show the frame time in a corner (F3 switches it in a window)\n"
           "  --check             check all the content (scenes, templates, data assets), print\n"
           "                      every problem and exit; 1 when there are errors\n"
           "  --content DIR       read the content from DIR instead of the game's own folder\n"
           "  --help              show this help\n"
           "  --version           show the version\n";
}

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option. The value may begin with a dash, which is how "--frames -5" gets as far as its
        // range check.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
            return argv[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--offscreen") o.offscreen = true;
        else if (a == "--frames") {
            o.frames = number<long long>(a, value());
            // Zero is allowed and ends the run before its first step.
            if (*o.frames < 0) throw std::invalid_argument("--frames must not be negative");
        } else if (a == "--seconds") {
            o.seconds = number<double>(a, value());
            if (*o.seconds < 0) throw std::invalid_argument("--seconds must not be negative");
        } else if (a == "--data-dir") o.dataDir = value();
        else if (a == "--seed") o.seed = number<uint64_t>(a, value());
        else if (a == "--scene") o.scene = value();
        else if (a == "--input") o.inputFile = value();
        else if (a == "--autoplay") o.autoplay = true;
        else if (a == "--frame-time") o.frameTime = true;
        else if (a == "--log") o.logFile = value();
        else if (a == "--screenshot") o.screenshot = value();
        else if (a == "--report") o.report = value();
        else if (a == "--audio-dump") o.audioDump = value();
        else if (a == "--check") o.check = true;
        else if (a == "--one-level") o.oneLevel = true;
        else if (a == "--balance") {
            o.balanceRuns = number<int>(a, value());
            // Zero is refused because balanceRuns == 0 is how Options says that no balance run was
            // asked for.
            if (o.balanceRuns <= 0) throw std::invalid_argument("--balance needs a number of runs above 0");
        }
        else if (a == "--content") o.contentDir = value();
        else if (a == "--size") {
            std::string v = value();
            // Splits at the first x: "1280x720" gives "1280" and "720". In "800x600x2" the height
            // would be "600x2", which number() rejects, as it does an empty side such as in
            // "x720".
            auto x = v.find('x');
            if (x == std::string::npos) throw std::invalid_argument("--size needs WxH, like 1280x720");
            o.width = number<int>(a, v.substr(0, x));
            o.height = number<int>(a, v.substr(x + 1));
            // The bounds are inclusive and apply to each side on its own.
            if (o.width < 16 || o.height < 16 || o.width > 16384 || o.height > 16384)
                throw std::invalid_argument("--size must be between 16x16 and 16384x16384");
        } else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else throw std::invalid_argument("unknown option \"" + a + "\"");
    }
    // Both would drive the same pointer and axes.
    if (o.autoplay && !o.inputFile.empty()) throw std::invalid_argument("--autoplay and --input cannot be used together");
    // Filled in last, so the environment matters only when no folder was given; an empty
    // --data-dir value also gets the default.
    if (o.dataDir.empty()) o.dataDir = defaultDataDir();
    return o;
}

}  // namespace app
