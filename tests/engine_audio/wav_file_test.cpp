// WAV files: what is written reads back the same, a streamed dump gets a correct header, and a
// broken file is refused with its name, the byte and what is wrong.
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/wav_file.h"
#include "engine/core/error.h"
#include "tests/support/test_world.h"

namespace {

// Holds both ends of the 16-bit range and small values of either sign. Eight samples in two
// channels are 4 frames, or 16 bytes of data.
eng::PcmSound sample() {
    eng::PcmSound s;
    s.rate = 22050;
    s.channels = 2;
    s.samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
    return s;
}

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(WavFile, WhatIsEncodedDecodesTheSame) {
    const eng::PcmSound s = sample();
    const eng::PcmSound back = eng::decodeWav(eng::encodeWav(s), "x.wav");
    EXPECT_EQ(back.rate, s.rate);
    EXPECT_EQ(back.channels, s.channels);
    EXPECT_EQ(back.samples, s.samples);
    EXPECT_EQ(back.frames(), 4u);
}

TEST(WavFile, UnknownChunksAreSkipped) {
    std::string bytes = eng::encodeWav(sample());
    // A "LIST" chunk of 3 bytes (padded to 4) between the format and the data.
    const std::string list = std::string("LIST") + std::string("\x03\0\0\0", 4) + "abc" + std::string(1, '\0');
    // The encoder's data chunk starts at byte 36, after 12 bytes of RIFF header and 24 of format
    // chunk. The size in the RIFF header is not raised to match, and the samples must still be
    // found.
    bytes.insert(36, list);
    EXPECT_EQ(eng::decodeWav(bytes, "x.wav").samples, sample().samples);
}

struct BrokenCase {
    const char* what;
    size_t cutAt;           // keep only this many bytes (0: all)
    size_t patchAt;         // then write `patch` here
    std::string patch;
    const char* expected;   // the message, after "bad.wav: byte N: "
};

class BrokenWav : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenWav, IsRefusedWithTheFileTheByteAndTheFault) {
    const BrokenCase& c = GetParam();
    std::string bytes = eng::encodeWav(sample());
    if (c.cutAt) bytes.resize(c.cutAt);
    // The patch replaces as many bytes as it has, so everything after it keeps its offset. An
    // empty patch leaves the bytes alone.
    if (!c.patch.empty()) bytes.replace(c.patchAt, c.patch.size(), c.patch);
    try {
        eng::decodeWav(bytes, "bad.wav");
        FAIL() << "accepted";
    } catch (const eng::ContentError& e) {
        EXPECT_EQ(e.file(), "bad.wav");
        EXPECT_TRUE(e.where().starts_with("byte ")) << e.where();
        // Only a part of the message is compared, so the text around it may change freely.
        EXPECT_NE(e.message().find(c.expected), std::string::npos) << e.what();
    }
}

// The patches hit the format tag at 20, channels at 22, rate at 24, bits per sample at 34 and the
// data size at 40. Cut at 50, the file keeps 6 of its 16 data bytes. A size of 0x0e is 14 bytes,
// three and a half frames of 4 bytes. Strings holding zero bytes are given a length, since a plain
// literal would end at the first zero.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenWav,
    ::testing::Values(BrokenCase{"empty", 1, 0, "", "ends inside the RIFF header"},
                      BrokenCase{"not riff", 0, 0, "RIFX", "not a WAV file"},
                      BrokenCase{"float", 0, 20, std::string("\x03\0", 2), "only PCM"},
                      BrokenCase{"three channels", 0, 22, std::string("\x03\0", 2), "1 or 2 channels"},
                      BrokenCase{"8 bit", 0, 34, std::string("\x08\0", 2), "16-bit"},
                      BrokenCase{"rate 0", 0, 24, std::string("\0\0\0\0", 4), "rate must be between"},
                      BrokenCase{"data past the end", 50, 0, "", "runs past the end"},
                      BrokenCase{"half a frame", 0, 40, std::string("\x0e\0\0\0", 4), "whole number of sample frames"},
                      BrokenCase{"no data", 36, 0, "", "no data chunk"}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in a parameter's name, so the
        // spaces are replaced.
        std::string n = info.param.what;
        for (char& ch : n) if (ch == ' ') ch = '_';
        return n;
    });

TEST(WavFile, TheStreamingWriterPatchesTheSizesAtTheEnd) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "dump.wav";
    eng::WavWriter w;
    ASSERT_EQ(w.open(file, 44100, 2), "");
    const eng::PcmSound s = sample();
    // The count is in samples, not frames: two calls of 4 samples make the 8 expected below.
    w.append(s.samples.data(), 4);
    w.append(s.samples.data() + 4, 4);
    EXPECT_EQ(w.samplesWritten(), 8u);
    ASSERT_EQ(w.finish(), "");
    // The file is read only after finish(), which is when the header gets the sizes the decoder
    // relies on.
    const eng::PcmSound back = eng::decodeWav(readAll(file), "dump.wav");
    EXPECT_EQ(back.rate, 44100);
    EXPECT_EQ(back.samples, s.samples);
}

TEST(WavFile, AWriterThatCannotOpenItsFileSaysSo) {
    eng::WavWriter w;
    // The writer reports a failure in the text it returns, while the reader below throws.
    EXPECT_NE(w.open("/nonexistent-folder/x.wav", 44100, 2), "");
    EXPECT_FALSE(w.isOpen());
    EXPECT_THROW(eng::readWavFile("/nonexistent-folder/x.wav", "x.wav"), eng::ContentError);
}

}  // namespace
