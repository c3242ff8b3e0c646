#pragma once
// The game's mixer: effect copies and one looping music track, mixed into 16-bit stereo on
// demand. It owns no device and no clock: whoever drives it asks for the next block of frames
// (the audio module does so once per game frame), so the same calls give the same samples.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/wav_file.h"

namespace eng {

// A decoded sound: mono samples in [-1, 1] at their own rate (stereo files are folded to mono,
// since the mixer places every effect itself).
struct SoundClip {
    int rate = 22050;
    std::vector<float> samples;

    static std::shared_ptr<const SoundClip> fromPcm(const PcmSound& pcm);
    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};

struct PlayParams {
    float volume = 1.f;  // 0 and up
    float pitch = 1.f;   // playback speed: 2 is an octave up; kept within [0.25, 4]
    float pan = 0.f;     // -1 full left, 0 centre, 1 full right
    int maxCopies = 0;   // copies of the clip that may sound at once; 0: no limit
};

struct MixVolumes {
    float master = 1.f;
    float music = 0.6f;
    float effects = 1.f;
};

class Mixer {
public:
    static constexpr int kChannels = 2;
    static constexpr size_t kMaxVoices = 48;
    // Seconds over which a copy pushed out by a newer one fades away, short enough to be
    // unheard, long enough not to click.
    static constexpr float kStealFade = 0.006f;

    explicit Mixer(int rate = 44100) : rate_(rate) {}
    int rate() const { return rate_; }

    // Starts a copy of the clip and returns its voice (never 0). At the clip's copy limit, or
    // with every voice busy, the oldest copy (the oldest voice) fades out to make room, so the
    // newest event is always heard.
    uint64_t play(std::shared_ptr<const SoundClip> clip, const PlayParams& params);
    void stop(uint64_t voice, float fadeSeconds = kStealFade);
    bool isPlaying(uint64_t voice) const;
    // Copies of the clip sounding and not fading out.
    int copiesOf(const SoundClip& clip) const;
    size_t voiceCount() const { return voices_.size(); }

    // One looping track. A different clip cross-fades with the one playing over fadeSeconds
    // (0: at once); the clip already playing keeps playing.
    void playMusic(std::shared_ptr<const SoundClip> clip, float volume, float fadeSeconds);
    void stopMusic(float fadeSeconds);
    // The track playing or fading in; nullptr when none.
    const SoundClip* music() const;
    // Lowers (or raises again) every music voice to `level` (0..1) of its volume, easing there
    // over fadeSeconds (0: at once), as under a pause menu. Effects keep their level.
    void duckMusic(float level, float fadeSeconds);
    float musicDuck() const { return duck_; }
    float musicDuckTarget() const { return duckTarget_; }

    // Applied to everything sounding, from the next mixed frame. Negative values count as 0.
    void setVolumes(MixVolumes volumes);
    const MixVolumes& volumes() const { return volumes_; }

    // Mixes the next `frames` frames into out (2 * frames samples, left then right).
    void mix(int16_t* out, size_t frames);
    // Moves through the next `frames` frames as mix does, with nothing heard: every voice ends,
    // fades and loops exactly as it would have, but no sample is made.
    void advance(size_t frames);
    uint64_t framesMixed() const { return framesMixed_; }

    // The gains (left, right) of a pan, equal power: each side gets cos or sin of the angle.
    static void panGains(float pan, float& left, float& right);

private:
    struct Voice {
        uint64_t id = 0;
        std::shared_ptr<const SoundClip> clip;
        // In the clip's samples, fixed point with kFractionBits below the point: whole runs of
        // steps then add up exactly, so a voice only advanced lands where a heard one does.
        uint64_t position = 0;
        uint64_t step = kOneSample;  // clip samples per output frame
        float gain = 1.f;
        float left = 1.f, right = 1.f;
        float envelope = 1.f;   // fades: 0 silent .. 1 full
        float envelopeStep = 0.f;  // per output frame
        bool looping = false;
        bool music = false;
        bool stopping = false;
    };

    static constexpr int kFractionBits = 32;
    static constexpr uint64_t kOneSample = uint64_t{1} << kFractionBits;
    static uint64_t fixedStep(double samplesPerFrame);
    // The clip's length in fixed point.
    static uint64_t fixedLength(const SoundClip& clip);

    Voice* find(uint64_t id);
    const Voice* find(uint64_t id) const;
    void fadeOut(Voice& v, float seconds);
    float fadeStep(float seconds) const;
    Voice* oldestCopy(const SoundClip* clip);
    float duckAfter(size_t frames) const;  // the duck level `frames` output frames from now
    template <bool kHeard>
    void run(Voice& v, float* acc, size_t frames) const;
    void finishBlock(size_t frames);  // the duck, the voices that ended and the frame count

    int rate_;
    std::vector<Voice> voices_;  // in start order
    std::vector<float> accumulator_;
    MixVolumes volumes_;
    float duck_ = 1.f, duckTarget_ = 1.f, duckStep_ = 0.f;  // the step per output frame
    uint64_t nextId_ = 1;
    uint64_t musicVoice_ = 0;
    uint64_t framesMixed_ = 0;
};

}  // namespace eng
