// Cost of mixing one 1/60 s frame of sound (735 stereo frames at 44100 Hz) with N effects
// sounding at once over the music loop, the sounds being the game's own files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/audio/wav_file.h"

namespace {

std::shared_ptr<const eng::SoundClip> shipped(const char* name) {
    const auto file = std::filesystem::path(BW_CONTENT_DIR) / "sounds" / name;
    return eng::SoundClip::fromPcm(eng::readWavFile(file, name));
}

void BM_MixFrame(benchmark::State& state) {
    eng::Mixer mixer(44100);
    const auto n = static_cast<size_t>(state.range(0));
    const auto music = shipped("music_level.wav");
    const auto effect = shipped("detonate_tornado.wav");  // long enough to keep sounding
    mixer.playMusic(music, 1.f, 0.f);
    std::vector<int16_t> block(735 * 2);
    size_t frame = 0;
    for (auto _ : state) {
        // Restart the effects as they end, so N keep sounding at staggered pitches.
        while (mixer.voiceCount() < n + 1) mixer.play(effect, {.pitch = 0.9f + 0.02f * static_cast<float>(frame++ % 10)});
        mixer.mix(block.data(), 735);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * 735);
}
BENCHMARK(BM_MixFrame)->Arg(0)->Arg(8)->Arg(32);

}  // namespace
