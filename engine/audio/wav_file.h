#pragma once
// 16-bit PCM WAV files: the game's sound files, the sound generator's output and the run's
// audio dump. Reading checks every field it relies on; a bad file is refused with the file, the
// byte offset and what is wrong, never read past its end.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct PcmSound {
    int rate = 22050;               // frames per second
    int channels = 1;               // 1 or 2
    std::vector<int16_t> samples;   // interleaved when stereo
    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// The bytes of a WAV file holding `sound`.
std::string encodeWav(const PcmSound& sound);
// Throws ContentError naming `name` and the byte offset for anything but a 16-bit PCM WAV with
// one or two channels and a rate between 1000 and 192000.
PcmSound decodeWav(std::string_view bytes, const std::string& name);
PcmSound readWavFile(const std::filesystem::path& file, const std::string& name);

// Streams 16-bit WAV data to a file as it comes, so a long run never holds it all in memory;
// finish() writes the sizes into the header.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Empty on success, else what failed.
    std::string open(const std::filesystem::path& file, int rate, int channels);
    void append(const int16_t* samples, size_t count);
    // Empty on success, else what failed (a full disk shows here).
    std::string finish();
    bool isOpen() const { return file_ != nullptr; }
    uint64_t samplesWritten() const { return samples_; }

private:
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    uint64_t samples_ = 0;
    int rate_ = 0, channels_ = 0;
    bool failed_ = false;
    bool full_ = false;
};

}  // namespace eng
