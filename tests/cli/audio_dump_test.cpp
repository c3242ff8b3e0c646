// --audio-dump: a headless bot run writes the whole mix to a WAV file, silent until the first
// sound and full of the fight after it; a dump that cannot be written stops the run with a clear
// message.
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/audio/audio.h"
#include "engine/audio/wav_file.h"
#include "tests/support/run_command.h"
#include "tests/support/test_world.h"

namespace {

using testing_support::TempDir;

constexpr int kSeconds = 120;
constexpr size_t kFramesPerSecond = eng::Audio::kRate;

eng::PcmSound readWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return eng::decodeWav(bytes, file.string());
}

// The loudest sample of each second of the dump.
std::vector<int> peaksBySecond(const eng::PcmSound& s) {
    std::vector<int> peaks(s.frames() / kFramesPerSecond + 1, 0);
    for (size_t i = 0; i < s.samples.size(); ++i) {
        int& p = peaks[i / 2 / kFramesPerSecond];
        p = std::max(p, std::abs(static_cast<int>(s.samples[i])));
    }
    return peaks;
}

TEST(AudioDump, ABotRunIsSilentBeforeTheFirstSoundAndHoldsTheFight) {
    TempDir dir;
    const auto wav = dir.path() / "a.wav";
    std::string out;
    ASSERT_EQ(testing_support::runCommand(std::string(BW_EXE) + " --headless --autoplay --seconds " + std::to_string(kSeconds) +
                                              " --audio-dump " + wav.string() + " --report " + (dir.path() / "r.json").string() +
                                              " --data-dir " + (dir.path() / "data").string(),
                                          &out),
              0)
        << out;
    const eng::PcmSound mix = readWav(wav);
    EXPECT_EQ(mix.rate, eng::Audio::kRate);
    EXPECT_EQ(mix.channels, 2);
    const nlohmann::json report = nlohmann::json::parse(std::ifstream(dir.path() / "r.json"));
    // Sound follows the frames (slow motion stretches game time, not the mix).
    EXPECT_EQ(mix.frames(), report["frames"].get<size_t>() * (eng::Audio::kRate / 60));

    size_t firstSound = 0;
    while (firstSound < mix.samples.size() && mix.samples[firstSound] == 0) ++firstSound;
    ASSERT_LT(firstSound, mix.samples.size()) << "something was heard";
    EXPECT_GT(firstSound / 2, kFramesPerSecond / 2) << "the opening flight round the arena is quiet";

    ASSERT_GT(report["enemies"]["killed"].get<int>(), 0) << "a fight took place";
    const std::vector<int> peaks = peaksBySecond(mix);
    size_t heard = 0;
    for (size_t second = firstSound / 2 / kFramesPerSecond; second < peaks.size(); ++second) heard += peaks[second] > 1000;
    EXPECT_GT(heard, peaks.size() / 2) << "the fight sounds most of the time after it begins";
    EXPECT_EQ(out.find("Audio:"), std::string::npos) << out;  // the shipped sounds all load
}

TEST(AudioDump, OneSeedMakesTheSameMixEveryTime) {
    TempDir dir;
    std::string dumps[2];
    for (int i = 0; i < 2; ++i) {
        const auto run = dir.path() / std::to_string(i);
        std::string out;
        ASSERT_EQ(testing_support::runCommand(std::string(BW_EXE) + " --headless --autoplay --seed 7 --seconds 30 --audio-dump " +
                                                  (run / "a.wav").string() + " --data-dir " + (run / "data").string(),
                                              &out),
                  0)
            << out;
        std::ifstream in(run / "a.wav", std::ios::binary);
        dumps[i].assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    EXPECT_GT(dumps[0].size(), 44u);
    EXPECT_TRUE(dumps[0] == dumps[1]);
}

TEST(AudioDump, AFileThatCannotBeWrittenStopsTheRunAndNamesIt) {
    TempDir dir;
    std::string out;
    EXPECT_NE(testing_support::runCommand(std::string(BW_EXE) + " --headless --frames 2 --audio-dump /nonexistent-folder/a.wav --data-dir " +
                                              (dir.path() / "data").string(),
                                          &out),
              0);
    EXPECT_NE(out.find("/nonexistent-folder/a.wav"), std::string::npos) << out;
}

}  // namespace
