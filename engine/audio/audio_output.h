#pragma once
// Where the mixed sound goes. The null output drops it (headless runs, tests, a machine without a
// sound card); the SDL output queues it on the sound card. With nothing to take the samples (the
// null output and no dump) the audio module only advances the mixer, which keeps every voice's
// timing as if it had been mixed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // `frames` stereo frames of 16-bit samples at the mixer's rate.
    virtual void submit(const int16_t* samples, size_t frames) = 0;
    virtual const char* name() const = 0;
    // True when submitted samples go nowhere, so they need not be made.
    virtual bool discards() const { return false; }
};

class NullAudioOutput : public AudioOutput {
public:
    void submit(const int16_t*, size_t) override {}
    const char* name() const override { return "null"; }
    bool discards() const override { return true; }
};

// The default sound card through SDL, or nullptr with the reason.
std::unique_ptr<AudioOutput> openSdlAudioOutput(int rate, std::string& error);

}  // namespace eng
