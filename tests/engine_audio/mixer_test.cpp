// The mixer: copy limits, panning, pitch, looping music and its cross-fades, the volumes, the
// rounding to 16 bits, and advancing unheard in step with mixing.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/mixer.h"

namespace {

// At this rate one frame lasts a millisecond, so a fade given as 0.1 s takes 100 frames and a
// sample of a clip at the same rate and pitch 1 fills one frame.
constexpr int kRate = 1000;  // small numbers keep the buffers readable

// Every sample has the same value, so the level of an output frame shows the gain alone and does
// not depend on which sample was being read.
std::shared_ptr<const eng::SoundClip> constantClip(float value, size_t samples, int rate = kRate) {
    auto c = std::make_shared<eng::SoundClip>();
    c->rate = rate;
    c->samples.assign(samples, value);
    return c;
}

// Holds interleaved stereo: frame f has its left sample at 2f and its right one at 2f + 1, so
// frame 5 is samples 10 and 11.
struct Block {
    std::vector<int16_t> samples;
    int16_t left(size_t f) const { return samples[2 * f]; }
    int16_t right(size_t f) const { return samples[2 * f + 1]; }
    size_t frames() const { return samples.size() / 2; }
    // Counts the frames where either side is non-zero, wherever they lie in the block. With a
    // constant clip that is the length of the sound in frames.
    size_t soundingFrames() const {
        size_t n = 0;
        for (size_t f = 0; f < frames(); ++f) n += (left(f) != 0 || right(f) != 0);
        return n;
    }
};

Block mix(eng::Mixer& m, size_t frames) {
    Block b;
    // The buffer needs two samples for each frame, while the mixer is told the number of frames.
    b.samples.resize(frames * 2);
    m.mix(b.samples.data(), frames);
    return b;
}

TEST(Mixer, MixesSilenceWithNothingToPlay) {
    eng::Mixer m(kRate);
    const Block b = mix(m, 100);
    EXPECT_EQ(b.soundingFrames(), 0u);
    // Silent frames count towards the mixer's clock too.
    EXPECT_EQ(m.framesMixed(), 100u);
}

TEST(Mixer, AtItsCopyLimitASoundPushesOutItsOldestCopyAndTheNewestAlwaysPlays) {
    eng::Mixer m(kRate);
    auto hit = constantClip(0.1f, 500);
    auto other = constantClip(0.1f, 500);
    eng::PlayParams p;
    p.maxCopies = 3;
    std::vector<uint64_t> voices;
    // Five plays against a limit of 3 push out voices 0 and 1 and leave 2, 3 and 4. With the one
    // copy of the other clip that makes the four voices expected at the end.
    for (int i = 0; i < 5; ++i) voices.push_back(m.play(hit, p));
    const uint64_t unrelated = m.play(other, p);

    // Nothing has been mixed yet, so a copy that was pushed out must stop counting at once, even
    // though it still has its fade to play.
    EXPECT_EQ(m.copiesOf(*hit), 3);
    EXPECT_EQ(m.copiesOf(*other), 1) << "the limit is per sound";
    mix(m, 20);  // the pushed-out copies fade within kStealFade
    EXPECT_FALSE(m.isPlaying(voices[0]));
    EXPECT_FALSE(m.isPlaying(voices[1]));
    for (size_t i = 2; i < voices.size(); ++i) EXPECT_TRUE(m.isPlaying(voices[i])) << i;
    EXPECT_TRUE(m.isPlaying(unrelated));
    EXPECT_EQ(m.voiceCount(), 4u);
}

TEST(Mixer, ASoundWithoutALimitAndTheVoiceCapKeepTheNewest) {
    eng::Mixer m(kRate);
    auto clip = constantClip(0.01f, 500);
    uint64_t last = 0;
    // No frame is mixed between the plays, so no voice can end by itself: only the cap can keep
    // the count down, and it must not do so by refusing the newest sound.
    for (size_t i = 0; i < eng::Mixer::kMaxVoices + 10; ++i) last = m.play(clip, {});
    EXPECT_LE(m.voiceCount(), eng::Mixer::kMaxVoices);
    EXPECT_TRUE(m.isPlaying(last));
}

struct PanCase {
    float pan;
    bool leftHeard, rightHeard;
};

class MixerPan : public ::testing::TestWithParam<PanCase> {};

TEST_P(MixerPan, PlacesTheSoundBetweenTheSpeakersAtEqualPower) {
    const PanCase c = GetParam();
    eng::Mixer m(kRate);
    m.play(constantClip(0.5f, 100), {.pan = c.pan});
    const Block b = mix(m, 10);
    // Dividing by 32767 brings the output back to the range of the clip's own samples. At 0.5 the
    // summed squares of both sides must be 0.25; in the centre that is about 0.354 on each side,
    // or 0.125 of power each.
    const double l = b.left(5) / 32767.0, r = b.right(5) / 32767.0;
    EXPECT_EQ(std::abs(l) > 1e-3, c.leftHeard) << l;
    EXPECT_EQ(std::abs(r) > 1e-3, c.rightHeard) << r;
    EXPECT_NEAR(l * l + r * r, 0.25, 0.002) << "the same power wherever it is";
    // NaN fails all three comparisons, so for that case only the audibility and the total power
    // are checked.
    if (c.pan < 0) {
        EXPECT_GT(l, r);
    } else if (c.pan > 0) {
        EXPECT_GT(r, l);
    } else if (c.pan == 0) {
        EXPECT_EQ(b.left(5), b.right(5));
    }
}

// A pan of -5 must act like full left instead of giving gains outside the normal range, and NaN
// must still be heard on both sides.
INSTANTIATE_TEST_SUITE_P(Pans, MixerPan,
                         ::testing::Values(PanCase{-1.f, true, false}, PanCase{-0.4f, true, true}, PanCase{0.f, true, true},
                                           PanCase{0.7f, true, true}, PanCase{1.f, false, true},
                                           PanCase{-5.f, true, false}, PanCase{NAN, true, true}));

TEST(Mixer, PitchChangesHowLongASoundLastsAndItsOwnRateIsHonoured) {
    eng::Mixer m(kRate);
    // 200 samples read two at a time last 100 frames, and at pitch 0.5 they last 400. Each block
    // is longer than its sound, so the voice has ended before the next one is measured.
    m.play(constantClip(0.5f, 200), {.pitch = 2.f});
    EXPECT_NEAR(static_cast<double>(mix(m, 400).soundingFrames()), 100.0, 1.0);
    m.play(constantClip(0.5f, 200), {.pitch = 0.5f});
    EXPECT_NEAR(static_cast<double>(mix(m, 600).soundingFrames()), 400.0, 1.0);
    m.play(constantClip(0.5f, 200, kRate / 2), {});  // half the rate: twice as long
    EXPECT_NEAR(static_cast<double>(mix(m, 600).soundingFrames()), 400.0, 1.0);
}

TEST(Mixer, MusicLoopsAndCrossFadesToTheNextTrack) {
    eng::Mixer m(kRate);
    m.setVolumes({1.f, 1.f, 1.f});
    auto first = constantClip(0.5f, 30);
    auto second = constantClip(-0.5f, 30);
    m.playMusic(first, 1.f, 0.f);
    // 100 frames run past the end of the 30-sample clip three times, so a gap at a wrap would
    // lower the count.
    const Block looping = mix(m, 100);
    EXPECT_EQ(looping.soundingFrames(), 100u) << "a 30-sample track keeps going";
    m.playMusic(first, 1.f, 0.f);
    EXPECT_EQ(m.music(), first.get()) << "the same track goes on";

    m.playMusic(second, 1.f, 0.1f);  // 100 frames of fade
    // The block covers the 100 frames of fade and 20 more of the new track alone. The tracks have
    // opposite signs, so the output has to fall steadily from positive to negative; a dip or a
    // jump back up in either gain would break the comparison below.
    const Block fade = mix(m, 120);
    EXPECT_GT(fade.left(0), 0);
    EXPECT_LT(fade.left(119), 0);
    for (size_t f = 1; f < 100; ++f) EXPECT_LE(fade.left(f), fade.left(f - 1)) << "a smooth hand-over at " << f;
    EXPECT_EQ(m.music(), second.get());
    EXPECT_EQ(m.voiceCount(), 1u) << "the old track is gone once faded";

    // With a fade of zero the track is dropped at once, so the very next block has to be silent.
    m.stopMusic(0.f);
    EXPECT_EQ(m.music(), nullptr);
    EXPECT_EQ(mix(m, 10).soundingFrames(), 0u);
}

TEST(Mixer, VolumesScaleTheirGroupsAtOnce) {
    eng::Mixer m(kRate);
    m.playMusic(constantClip(0.4f, 50), 1.f, 0.f);
    // This clip lasts 1000 frames and the music loops, so neither can run out during the four
    // blocks of 5 frames.
    m.play(constantClip(0.4f, 1000), {});
    m.setVolumes({.master = 1.f, .music = 1.f, .effects = 1.f});
    const int16_t both = mix(m, 5).left(2);
    // The level is read two frames into the next block, so a change of volume may not be spread
    // over a longer ramp.
    m.setVolumes({.master = 1.f, .music = 0.f, .effects = 1.f});
    const int16_t effectsOnly = mix(m, 5).left(2);
    m.setVolumes({.master = 1.f, .music = 1.f, .effects = 0.f});
    const int16_t musicOnly = mix(m, 5).left(2);
    m.setVolumes({.master = 0.f, .music = 1.f, .effects = 1.f});
    EXPECT_EQ(mix(m, 5).soundingFrames(), 0u);
    EXPECT_GT(effectsOnly, 0);
    EXPECT_EQ(effectsOnly, musicOnly);
    // Each of the three values was rounded to 16 bits on its own, so the sum may be off by a step
    // or two.
    EXPECT_NEAR(both, effectsOnly + musicOnly, 2);
}

TEST(Mixer, ManyLoudSoundsBendTowardsFullScaleInsteadOfWrapping) {
    eng::Mixer m(kRate);
    // Ten voices of 0.9, all on the left, add up to about 9 times full scale, which would wrap to
    // an unrelated value if it were simply cut to 16 bits. Each play gets a clip of its own, so no
    // copy limit comes into it.
    for (int i = 0; i < 10; ++i) m.play(constantClip(0.9f, 100), {.pan = -1.f});
    const Block b = mix(m, 10);
    EXPECT_GT(b.left(5), 30000);
    EXPECT_LE(b.left(5), 32767);
}

struct RoundCase {
    float value;
    int16_t expected;
};

class MixerRounding : public testing::TestWithParam<RoundCase> {};

// Full left keeps the sample as it is, so the output is value * 32767 rounded, halves away from 0.
TEST_P(MixerRounding, RoundsToTheNearestStepAndHalvesAwayFromZero) {
    eng::Mixer m(kRate);
    m.play(constantClip(GetParam().value, 10), {.pan = -1.f});
    const Block b = mix(m, 4);
    EXPECT_EQ(b.left(2), GetParam().expected);
    EXPECT_EQ(b.right(2), 0);
}

// 0.5 * 32767 is 16383.5, the halfway case, and must give 16384, with -16384 for the negative.
// 0.25 gives 8191.75 and 0.1 gives 3276.7, which cutting off the fraction would get wrong.
INSTANTIATE_TEST_SUITE_P(Values, MixerRounding,
                         testing::Values(RoundCase{0.5f, 16384}, RoundCase{-0.5f, -16384}, RoundCase{0.25f, 8192},
                                         RoundCase{-0.25f, -8192}, RoundCase{0.1f, 3277}, RoundCase{-1.f / 32767.f, -1},
                                         RoundCase{0.f, 0}));

// Two mixers given the same calls, one heard and one only advanced in between, must hold the same
// voices at every step and sound alike once both are heard again.
TEST(MixerAdvance, KeepsEveryVoiceInStepWithMixing) {
    eng::Mixer heard(kRate), unheard(kRate);
    auto shortHit = constantClip(0.2f, 30);
    auto longHit = constantClip(0.1f, 400);
    auto track = constantClip(0.05f, 70);
    struct Step {
        int play;  // 0 nothing, 1 short hit, 2 long hit (at most 2 copies), 3 music, 4 stop music
        size_t frames;
    };
    // The short hit lasts 30 / 1.5 = 20 frames and so ends across several steps. The third and
    // fourth long hits each exceed the limit of two copies, and the music fades of 10 and 20
    // frames are cut by block borders. The last long hit lasts about 533 frames with only 403
    // after its start, so it is still playing at the end.
    const Step script[] = {{3, 25}, {1, 10}, {2, 7}, {2, 3}, {2, 40}, {1, 33}, {4, 5}, {2, 1}, {0, 90}, {3, 12}, {0, 300}};
    std::vector<uint64_t> voices;
    for (const Step& step : script) {
        for (eng::Mixer* m : {&heard, &unheard}) {
            uint64_t v = 0;
            if (step.play == 1) v = m->play(shortHit, {.pitch = 1.5f});
            if (step.play == 2) v = m->play(longHit, {.pitch = 0.75f, .maxCopies = 2});
            if (step.play == 3) m->playMusic(track, 1.f, 0.02f);
            if (step.play == 4) m->stopMusic(0.01f);
            // Only the first mixer's ids are kept and both mixers are asked about them, which
            // relies on equal calls giving equal ids.
            if (m == &heard && v != 0) voices.push_back(v);
        }
        mix(heard, step.frames);
        unheard.advance(step.frames);
        ASSERT_EQ(heard.voiceCount(), unheard.voiceCount()) << step.frames;
        ASSERT_EQ(heard.copiesOf(*longHit), unheard.copiesOf(*longHit));
        for (uint64_t v : voices) ASSERT_EQ(heard.isPlaying(v), unheard.isPlaying(v)) << v;
        EXPECT_EQ(heard.framesMixed(), unheard.framesMixed());
    }
    ASSERT_GT(heard.voiceCount(), 0u) << "the script ends with sound still playing";
    heard.play(longHit, {});
    unheard.play(longHit, {});
    EXPECT_EQ(mix(heard, 200).samples, mix(unheard, 200).samples);
}

// Pitches whose steps do not divide the clip, in blocks of every size: an advanced voice ends in
// the same block as a heard one, and a looping one comes back round to the same place.
TEST(MixerAdvance, EndsAndLoopsOnTheSameFrameAsMixingAtAnyPitch) {
    // Each of the 97 samples has its own value, so the output reveals the position in the clip,
    // which a constant clip would hide.
    auto ramp = std::make_shared<eng::SoundClip>();
    ramp->rate = kRate;
    for (int i = 0; i < 97; ++i) ramp->samples.push_back(static_cast<float>(i) / 97.f);
    for (float pitch : {0.7f, 1.3f, 2.9f})
        for (size_t block : {1u, 7u, 64u}) {
            SCOPED_TRACE("pitch " + std::to_string(pitch) + " block " + std::to_string(block));
            eng::Mixer heard(kRate), unheard(kRate);
            uint64_t hit = 0;
            for (eng::Mixer* m : {&heard, &unheard}) {
                hit = m->play(ramp, {.pitch = pitch});
                m->playMusic(ramp, 1.f, 0.f);
            }
            // At these pitches the hit lasts about 139, 75 and 33 frames, so it ends well inside
            // the loop, and only the music is left for the last comparison.
            for (size_t frames = 0; frames < 400; frames += block) {
                mix(heard, block);
                unheard.advance(block);
                ASSERT_EQ(heard.isPlaying(hit), unheard.isPlaying(hit)) << "after " << frames + block << " frames";
            }
            EXPECT_EQ(mix(heard, 50).samples, mix(unheard, 50).samples) << "the looping music is at the same place";
        }
}

}  // namespace
