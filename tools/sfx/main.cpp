// bladewave_sfx DIR: writes every sound of the game into DIR as 16-bit mono WAV files
// (content/sounds/ holds the committed output; a test checks they are what this program writes).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/audio/wav_file.h"
#include "tools/sfx/sounds.h"

namespace {

eng::PcmSound toPcm(const sfx::Buffer& b) {
    eng::PcmSound pcm;
    pcm.rate = sfx::kRate;
    pcm.channels = 1;
    pcm.samples.reserve(b.size());
    for (double s : b) pcm.samples.push_back(static_cast<int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0)));
    return pcm;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bladewave_sfx DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    auto sounds = sfx::effects();
    for (auto& m : sfx::music()) sounds.push_back(std::move(m));
    for (const auto& s : sounds) {
        const std::filesystem::path file = dir / (s.name + ".wav");
        std::ofstream out(file, std::ios::binary);
        const std::string bytes = eng::encodeWav(toPcm(s.samples));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "bladewave_sfx: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    std::printf("wrote %zu sounds to %s\n", sounds.size(), dir.c_str());
    return 0;
}
