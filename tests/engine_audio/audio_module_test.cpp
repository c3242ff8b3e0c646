// The audio module in a World: sounds by name from the bank, mixed once per frame at the frame's
// length, dumped to a WAV, panned by the screen, pitched from the World's random source, with
// volumes from the settings store; a broken bank or file is said once and plays nothing.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/audio/wav_file.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/settings/settings_store.h"
#include "tests/support/test_world.h"

namespace {

using testing_support::TempDir;
using testing_support::TestWorld;

// A sample frame is a left and right pair, so one game frame is 1470 interleaved values in a dump.
constexpr uint64_t kFramesPerFrame = eng::Audio::kRate / 60;  // 735 at 1/60 s

// A sine of 0.2 radians a sample, about 31 samples to a cycle. It starts at exactly zero, so a
// test that listens for its beginning has to look at more than the first sample.
std::string toneWav(size_t samples = 2205) {
    eng::PcmSound s;
    s.rate = 22050;
    for (size_t i = 0; i < samples; ++i) s.samples.push_back(static_cast<int16_t>(8000 * std::sin(0.2 * static_cast<double>(i))));
    return eng::encodeWav(s);
}

// A content folder with a bank of three sounds: "tone", "wobbly" (a pitch spread) and "broken".
struct SoundContent {
    // The broken file has the RIFF and WAVE marks but ends four characters after them, so it fails
    // while its contents are read rather than for being absent.
    SoundContent() {
        dir.write("sounds/tone.wav", toneWav());
        dir.write("sounds/broken.wav", "RIFF....WAVEjunk");
        dir.write(eng::Audio::kBankPath, R"({"type": "SoundBank", "_sounds": [
            {"_name": "tone", "_file": "sounds/tone.wav", "_maxCopies": 2},
            {"_name": "wobbly", "_file": "sounds/tone.wav", "_pitchSpread": 0.1},
            {"_name": "broken", "_file": "sounds/broken.wav"}]})");
    }
    TempDir dir;
};

class AudioModule : public ::testing::Test {
protected:
    AudioModule() : tw(1, content.dir.path()), audio(*tw->module<eng::Audio>()) { tw.scene(); }
    size_t linesMentioning(const std::string& text) const {
        size_t n = 0;
        for (auto& l : tw.logLines()) n += l.find(text) != std::string::npos;
        return n;
    }
    // Members are built in the order declared: the files must be on disk before the World that
    // reads them, and the World must exist before the reference to its audio module is taken.
    SoundContent content;
    TestWorld tw;
    eng::Audio& audio;
};

// The extra parentheses around the first iterator keep the line from being parsed as a function
// declaration.
eng::PcmSound readDump(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return eng::decodeWav(bytes, file.string());
}

// Bounds are in sample frames, doubled to index both channels. Anything past the end counts as
// silent, so check the dump's length before trusting a true result.
bool silent(const eng::PcmSound& s, uint64_t fromFrame, uint64_t toFrame) {
    for (uint64_t i = fromFrame * 2; i < toFrame * 2 && i < s.samples.size(); ++i)
        if (s.samples[i] != 0) return false;
    return true;
}

// Two game frames pass before the sound and three from it on: it starts at sample frame 2 * 735 =
// 1470 of 3675, and everything before that must be zero. The dump is finished before it is read
// back.
TEST_F(AudioModule, EachFrameMixesItsOwnLengthAndTheDumpShowsASoundFromItsFrame) {
    TempDir out;
    ASSERT_EQ(audio.startDump(out.path() / "a.wav"), "");
    std::vector<eng::SoundStarted> started;
    audio.Started.add([&](const eng::SoundStarted& s) { started.push_back(s); });
    tw.frames(2);
    ASSERT_NE(audio.play("tone"), 0u);
    tw.frames(3);
    ASSERT_EQ(audio.finishDump(), "");

    EXPECT_EQ(audio.mixer().framesMixed(), 5 * kFramesPerFrame);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].cue, "tone");
    EXPECT_EQ(started[0].atFrame, 2 * kFramesPerFrame);
    const eng::PcmSound dump = readDump(out.path() / "a.wav");
    EXPECT_EQ(dump.rate, eng::Audio::kRate);
    EXPECT_EQ(dump.channels, 2);
    ASSERT_EQ(dump.frames(), 5 * kFramesPerFrame);
    EXPECT_TRUE(silent(dump, 0, 2 * kFramesPerFrame));
    EXPECT_FALSE(silent(dump, 2 * kFramesPerFrame, 2 * kFramesPerFrame + 20)) << "heard in the frame it was played";
}

// Four plays within one frame against the bank's limit of 2. Which two copies survive is not
// checked.
TEST_F(AudioModule, ACueKeepsToItsCopyLimit) {
    for (int i = 0; i < 4; ++i) audio.play("tone");
    tw.frames(1);
    EXPECT_EQ(audio.mixer().voiceCount(), 2u);
}

// Both Worlds have seed 1 and make the same plays in the same order, so their pitches must match
// exactly. A spread of 0.1 allows 0.9 to 1.1.
TEST_F(AudioModule, PitchesComeFromTheWorldsRandomSourceWithinTheSpread) {
    auto pitches = [&](TestWorld& w) {
        std::vector<float> out;
        auto& a = *w->module<eng::Audio>();
        a.Started.add([&](const eng::SoundStarted& s) { out.push_back(s.pitch); });
        for (int i = 0; i < 6; ++i) a.play("wobbly");
        a.play("tone");
        return out;
    };
    TestWorld again(1, content.dir.path());
    const std::vector<float> first = pitches(tw), second = pitches(again);
    EXPECT_EQ(first, second) << "one seed, one sound";
    ASSERT_EQ(first.size(), 7u);
    // Without this, a spread that was ignored would pass the range checks with six pitches of 1.
    bool varied = false;
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_GE(first[i], 0.9f);
        EXPECT_LE(first[i], 1.1f);
        varied = varied || first[i] != first[0];
    }
    EXPECT_TRUE(varied);
    EXPECT_EQ(first[6], 1.f) << "no spread, no wander";
}

// Each failure is asked for twice: both calls must return 0, the id that stands for no sound, yet
// leave a single line in the log.
TEST_F(AudioModule, AnUnknownNameOrABrokenFileIsSaidOnceAndPlaysNothing) {
    EXPECT_EQ(audio.play("nothing"), 0u);
    EXPECT_EQ(audio.play("nothing"), 0u);
    EXPECT_EQ(audio.play("broken"), 0u);
    EXPECT_EQ(audio.play("broken"), 0u);
    EXPECT_EQ(linesMentioning("no sound named \"nothing\""), 1u);
    EXPECT_EQ(linesMentioning("sounds/broken.wav: byte"), 1u);
    EXPECT_NE(audio.play("tone"), 0u) << "the rest of the bank plays";
}

// A missing bank is a valid state, unlike a malformed one: play() returns 0 and nothing is logged.
TEST(AudioBank, AContentFolderWithoutSoundsIsQuietlySilent) {
    TempDir empty;
    TestWorld tw(1, empty.path());
    tw.scene();
    EXPECT_EQ(tw->module<eng::Audio>()->play("tone"), 0u);
    tw.frames(2);
    EXPECT_TRUE(tw.logLines().empty());
}

// A limit of 0 copies is refused. The folder has no a.wav either, but the one line logged is about
// the bank.
TEST(AudioBank, ABrokenBankNamesItsFileAndThePlace) {
    SoundContent content;
    content.dir.write(eng::Audio::kBankPath, R"({"type": "SoundBank", "_sounds": [{"_name": "x", "_file": "a.wav", "_maxCopies": 0}]})");
    TestWorld tw(1, content.dir.path());
    tw.scene();
    EXPECT_EQ(tw->module<eng::Audio>()->play("x"), 0u);
    ASSERT_EQ(tw.logLines().size(), 1u);
    EXPECT_NE(tw.logLines()[0].find("data/audio/sounds.json"), std::string::npos) << tw.logLines()[0];
    EXPECT_NE(tw.logLines()[0].find("_maxCopies"), std::string::npos) << tw.logLines()[0];
}

// With the camera at z = -10, points at z = 0 are 10 units ahead of it, while z = -20 is behind
// and gets the centre, although its x of 4 lies to the right.
TEST_F(AudioModule, PansBySidesOfTheMainCamerasView) {
    EXPECT_EQ(audio.panFor({5.f, 0.f, 0.f}), 0.f) << "no camera, no side";
    eng::Object* cam = tw->activeScene()->createObject("Camera");
    cam->transform().setPosition({0.f, 0.f, -10.f});  // looking along +Z, +X to the right
    cam->addComponent<eng::Camera>();
    EXPECT_GT(audio.panFor({6.f, 0.f, 0.f}), 0.3f);
    EXPECT_LT(audio.panFor({-6.f, 0.f, 0.f}), -0.3f);
    EXPECT_NEAR(audio.panFor({0.f, 2.f, 0.f}), 0.f, 1e-4);
    EXPECT_FLOAT_EQ(audio.panFor({500.f, 0.f, 0.f}), eng::Audio::kPanWidth) << "off screen stays at the edge";
    EXPECT_EQ(audio.panFor({4.f, 0.f, -20.f}), 0.f) << "behind the camera";
}

// The failing driver comes first, to show that a failed open leaves the null output in place and a
// later one can still succeed. SDL picks its driver from this environment variable, so it is unset
// at the end for the sake of later tests in the same process.
TEST_F(AudioModule, ASoundCardThatCannotOpenLeavesTheNullOutputAndOneThatCanTakesTheMix) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::string why;
    EXPECT_FALSE(audio.openDevice(&why));
    EXPECT_FALSE(why.empty());
    EXPECT_STREQ(audio.outputName(), "null");
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // SDL's silent card
    EXPECT_TRUE(audio.openDevice(&why)) << why;
    EXPECT_STREQ(audio.outputName(), "sdl");
    audio.play("tone");
    tw.frames(3);
    EXPECT_EQ(audio.mixer().framesMixed(), 3 * kFramesPerFrame) << "the mix is paced by the frames, card or not";
    unsetenv("SDL_AUDIODRIVER");
}

// Volume settings ------------------------------------------------------------------------------

struct VolumeCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*store)(eng::SettingsStore&);
    eng::MixVolumes expected;
    const char* logged;  // a fragment of the one line said, or nullptr for none
};

class VolumeSetting : public AudioModule, public ::testing::WithParamInterface<VolumeCase> {};

// Three frames are run so that a complaint repeated on each of them would be counted as three
// lines.
TEST_P(VolumeSetting, IsReadOrFallsBackToItsDefault) {
    const VolumeCase& c = GetParam();
    c.store(tw->settings());
    tw.frames(3);
    const eng::MixVolumes v = audio.mixer().volumes();
    EXPECT_FLOAT_EQ(v.master, c.expected.master);
    EXPECT_FLOAT_EQ(v.music, c.expected.music);
    EXPECT_FLOAT_EQ(v.effects, c.expected.effects);
    if (c.logged) EXPECT_EQ(linesMentioning(c.logged), 1u) << "said once, not every frame";
    else EXPECT_TRUE(tw.logLines().empty());
}

// A bad value gives way to the default and is not clamped: -0.2 for the master volume yields 1,
// where clamping would yield 0. The "stored" case also shows that an integer is accepted as a
// volume and that 0 is a valid one.
INSTANTIATE_TEST_SUITE_P(
    Keys, VolumeSetting,
    ::testing::Values(
        VolumeCase{"missing", [](eng::SettingsStore&) {}, {1.f, 0.6f, 1.f}, nullptr},
        VolumeCase{"stored", [](eng::SettingsStore& s) { s.setFloat("MasterVolume", 0.5f); s.setFloat("MusicVolume", 0.f); s.setInt("EffectsVolume", 1); },
                   {0.5f, 0.f, 1.f}, nullptr},
        VolumeCase{"text", [](eng::SettingsStore& s) { s.setString("MusicVolume", "loud"); }, {1.f, 0.6f, 1.f}, "\"MusicVolume\" is not a number; using 0.6"},
        VolumeCase{"too high", [](eng::SettingsStore& s) { s.setFloat("EffectsVolume", 1.5f); }, {1.f, 0.6f, 1.f}, "\"EffectsVolume\" must be from 0 to 1, found 1.5"},
        VolumeCase{"negative", [](eng::SettingsStore& s) { s.setFloat("MasterVolume", -0.2f); }, {1.f, 0.6f, 1.f}, "\"MasterVolume\" must be from 0 to 1"}),
    [](const auto& info) {
        // GoogleTest allows letters, digits and underscores in these names, so "too high" becomes
        // "too_high".
        std::string n = info.param.name;
        for (char& ch : n) if (ch == ' ') ch = '_';
        return n;
    });

// The store still holds 0.25 when setVolumes() asks for 0.9, and 0.9 lasts through two frames: a
// stored value is applied when it changes, not again on each frame.
TEST_F(AudioModule, AVolumeStoredDuringTheRunAppliesFromTheNextFrame) {
    tw.frames(1);
    EXPECT_FLOAT_EQ(audio.mixer().volumes().music, 0.6f);
    tw->settings().setFloat("MusicVolume", 0.25f);
    tw.frames(1);
    EXPECT_FLOAT_EQ(audio.mixer().volumes().music, 0.25f);
    audio.setVolumes({1.f, 0.9f, 1.f});  // for this run only, until the store changes again
    tw.frames(2);
    EXPECT_FLOAT_EQ(audio.mixer().volumes().music, 0.9f);
}

// The loudest sample of game frame `frame` (735 sample frames each) of a dump.
int peakOfFrame(const eng::PcmSound& s, uint64_t frame) {
    // Takes both channels together; a frame past the end of the dump gives 0.
    int peak = 0;
    for (uint64_t i = frame * kFramesPerFrame * 2; i < (frame + 1) * kFramesPerFrame * 2 && i < s.samples.size(); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(s.samples[i])));
    return peak;
}

// Game frames 0 to 9 play at full volume, 10 to 39 are paused and 40 to 69 resumed. A
// quarter-second fade is 15 frames, so frame 17 falls about midway through it and frames 39 and 69
// lie well after a fade has ended. The short tone has to loop to last that long.
TEST_F(AudioModule, UnderAPauseTheMusicFadesDownToAThirdAndComesBackOnResuming) {
    TempDir out;
    ASSERT_EQ(audio.startDump(out.path() / "pause.wav"), "");
    audio.playMusic("tone", 0.f);
    tw.frames(10);
    tw->time().setPaused(true);
    tw.frames(30);  // half a second: the fade down takes a quarter
    tw->time().setPaused(false);
    tw.frames(30);
    ASSERT_EQ(audio.finishDump(), "");
    const eng::PcmSound dump = readDump(out.path() / "pause.wav");
    ASSERT_EQ(dump.frames(), 70 * kFramesPerFrame);

    const float full = static_cast<float>(peakOfFrame(dump, 9));
    // The peaks below are divided by this one, so a nearly silent dump has to stop the test here.
    ASSERT_GT(full, 1000.f);
    const float firstPaused = static_cast<float>(peakOfFrame(dump, 10)) / full;
    EXPECT_GT(firstPaused, 0.85f) << "a fade, not a cut";
    const float midFade = static_cast<float>(peakOfFrame(dump, 17)) / full;
    EXPECT_GT(midFade, 0.45f);
    EXPECT_LT(midFade, 0.85f);
    EXPECT_NEAR(peakOfFrame(dump, 39) / full, eng::Audio::kPausedMusic, 0.03f) << "held low while paused";
    const float firstResumed = static_cast<float>(peakOfFrame(dump, 40)) / full;
    EXPECT_LT(firstResumed, 0.45f) << "coming back up gradually";
    EXPECT_NEAR(peakOfFrame(dump, 69) / full, 1.f, 0.03f) << "back to its volume";
}

// At 1000 sample frames a second the 0.1 s fade takes exactly 100. The music is a constant 0.5, so
// the output follows the gain alone and must drop at each step, even where the 50-sample clip
// loops.
TEST(MixerDuck, OnlyTheMusicIsDuckedAndTheFadeIsSmooth) {
    eng::Mixer m(1000);
    m.setVolumes({1.f, 1.f, 1.f});
    m.playMusic(std::make_shared<eng::SoundClip>(eng::SoundClip{1000, std::vector<float>(50, 0.5f)}), 1.f, 0.f);
    // Room for 200 stereo frames: 100 for the fade and 100 to see the level held.
    std::vector<int16_t> block(2 * 200);
    m.duckMusic(0.3f, 0.1f);  // 100 frames
    m.mix(block.data(), 200);
    for (size_t f = 1; f < 100; ++f) EXPECT_LT(block[2 * f], block[2 * (f - 1)]) << f;
    EXPECT_EQ(block[2 * 150], block[2 * 199]) << "held once there";
    const int16_t ducked = block[2 * 199];

    const uint64_t effect = m.play(std::make_shared<eng::SoundClip>(eng::SoundClip{1000, std::vector<float>(50, 0.2f)}), {});
    ASSERT_NE(effect, 0u);
    m.mix(block.data(), 10);
    // A second mixer plays the same effect without music, giving the level it should add. The sum
    // may differ by 2 because each mix is rounded to whole samples on its own.
    eng::Mixer alone(1000);
    alone.setVolumes({1.f, 1.f, 1.f});
    alone.play(std::make_shared<eng::SoundClip>(eng::SoundClip{1000, std::vector<float>(50, 0.2f)}), {});
    std::vector<int16_t> effectOnly(2 * 10);
    alone.mix(effectOnly.data(), 10);
    EXPECT_NEAR(block[2 * 5], ducked + effectOnly[2 * 5], 2) << "the effect at its full level over the ducked music";
}

}  // namespace
