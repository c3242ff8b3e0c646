// The game's sounds: the committed files are exactly what the generator writes, every sound of
// the bank loads, and nothing generated is left out of the bank.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/wav_file.h"
#include "engine/content/content.h"
#include "engine/core/world.h"
#include "tests/support/run_command.h"
#include "tests/support/test_world.h"

namespace {

const std::filesystem::path kSounds = std::filesystem::path(BW_CONTENT_DIR) / "sounds";

// Binary mode keeps every byte as it is, which a byte-for-byte comparison needs. A file that
// cannot be opened reads as empty.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ShippedSounds, TheGeneratorWritesTheCommittedFilesByteForByte) {
    testing_support::TempDir out;
    std::string printed;
    // The generator writes into a temporary folder, so the committed files are never touched; what
    // it printed is shown if it fails.
    ASSERT_EQ(testing_support::runCommand(std::string(BW_SFX_EXE) + " " + out.path().string(), &printed), 0) << printed;
    std::set<std::string> generated;
    for (auto& entry : std::filesystem::directory_iterator(out.path())) {
        const std::string name = entry.path().filename().string();
        generated.insert(name);
        ASSERT_TRUE(std::filesystem::exists(kSounds / name)) << name << " is not committed";
        // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message.
        EXPECT_TRUE(readAll(entry.path()) == readAll(kSounds / name)) << name << " differs from the generator's";
    }
    // The other direction: a committed sound that the generator no longer writes is found here.
    // Files of other kinds are passed over.
    for (auto& entry : std::filesystem::directory_iterator(kSounds)) {
        if (entry.path().extension() != ".wav") continue;
        EXPECT_TRUE(generated.count(entry.path().filename().string())) << entry.path() << " is not generated";
    }
}

TEST(ShippedSounds, EveryFileIsInTheBankAndEverySoundOfTheBankLoads) {
    testing_support::TestWorld tw;
    // The cast gives null for an asset of another type, so the check has to come before the bank
    // is used.
    auto bank = std::dynamic_pointer_cast<eng::SoundBank>(tw->content().loadAsset(eng::Audio::kBankPath));
    ASSERT_TRUE(bank);
    std::set<std::string> files;
    double total = 0.0;
    for (const eng::SoundCue& cue : bank->sounds()) {
        SCOPED_TRACE(cue._name);
        // A file shared by several cues is held once here, though its length is added to the total
        // for each cue.
        files.insert(cue._file);
        const eng::PcmSound pcm = eng::readWavFile(tw->content().resolve(cue._file), cue._file);
        EXPECT_EQ(pcm.channels, 1);
        EXPECT_EQ(pcm.rate, 22050);
        int peak = 0;
        // Widened to int first, because the magnitude of the lowest sample, 32768, does not fit in
        // 16 bits.
        for (int16_t x : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(x)));
        EXPECT_GT(peak, 8000) << "it is heard";
        EXPECT_LT(peak, 32000) << "it leaves room for others";
        const double seconds = static_cast<double>(pcm.frames()) / pcm.rate;
        EXPECT_LE(seconds, cue._name.starts_with("music_") ? 10.0 : 1.6) << "short files";
        total += seconds;
    }
    for (auto& entry : std::filesystem::directory_iterator(kSounds)) {
        if (entry.path().extension() != ".wav") continue;
        // The bank names its files relative to the content folder, so the prefix is added before
        // the lookup.
        EXPECT_TRUE(files.count("sounds/" + entry.path().filename().string())) << entry.path();
    }
    EXPECT_LT(total, 40.0) << "a small total";
}

}  // namespace
