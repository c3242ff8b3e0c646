#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/audio/audio_output.h"

namespace eng {

namespace {

// Frames are pushed as the game makes them. The queue is kept between a small cushion (refilled
// with silence after a stall, so the card never starves mid-sound) and a ceiling (a block that
// would push past it is dropped, so sound never lags the picture).
class SdlAudioOutput : public AudioOutput {
public:
    SdlAudioOutput(SDL_AudioDeviceID device, int rate) : device_(device), bytesPerSecond_(static_cast<size_t>(rate) * 4) {}
    ~SdlAudioOutput() override {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void submit(const int16_t* samples, size_t frames) override {
        const size_t queued = SDL_GetQueuedAudioSize(device_);
        const size_t cushion = bytesPerSecond_ / 25;  // 40 ms
        const size_t ceiling = bytesPerSecond_ / 6;   // about 170 ms
        if (queued < cushion / 2) {
            silence_.assign(cushion - queued, 0);
            SDL_QueueAudio(device_, silence_.data(), static_cast<Uint32>(silence_.size()));
        }
        const size_t bytes = frames * 4;
        if (queued + bytes <= ceiling) SDL_QueueAudio(device_, samples, static_cast<Uint32>(bytes));
        if (!started_) {
            SDL_PauseAudioDevice(device_, 0);
            started_ = true;
        }
    }
    const char* name() const override { return "sdl"; }

private:
    SDL_AudioDeviceID device_;
    size_t bytesPerSecond_;
    std::vector<uint8_t> silence_;
    bool started_ = false;
};

}  // namespace

std::unique_ptr<AudioOutput> openSdlAudioOutput(int rate, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = nullptr;  // queued from the game's frame
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlAudioOutput>(device, rate);
}

}  // namespace eng
