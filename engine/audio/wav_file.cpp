/*
 * Converts between 16-bit PCM samples and WAV bytes, in memory and on disk. Decoding walks the
 * file chunk by chunk through a small reader and throws ContentError with the byte offset of
 * whatever it cannot accept. Encoding and the streaming writer share the same header and sample
 * code. The writer's calls go in order: open writes a header with a data size of 0, append adds
 * samples and counts them, and finish goes back to put the real sizes in.
 */
#include "engine/audio/wav_file.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/error.h"

namespace eng {

namespace {

constexpr size_t kHeaderSize = 44;
// The RIFF sizes are 32-bit: the data may not push the file past 4 GiB.
constexpr uint64_t kMaxDataBytes = std::numeric_limits<uint32_t>::max() - kHeaderSize;

// Low byte first whatever the machine's own byte order: 44100 (0xAC44) becomes 44 AC 00 00.
void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void putU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

std::string header(int rate, int channels, uint32_t dataBytes) {
    std::string h;
    h.reserve(kHeaderSize);
    h += "RIFF";
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes, hence 36 plus
    // the data.
    putU32(h, 36 + dataBytes);
    h += "WAVEfmt ";
    putU32(h, 16);
    putU16(h, 1);  // PCM
    putU16(h, static_cast<uint16_t>(channels));
    putU32(h, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    putU32(h, static_cast<uint32_t>(rate * channels * 2));
    putU16(h, static_cast<uint16_t>(channels * 2));
    putU16(h, 16);
    h += "data";
    putU32(h, dataBytes);
    return h;
}

std::string samplesAsBytes(const int16_t* samples, size_t count) {
    std::string out;
    out.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) putU16(out, static_cast<uint16_t>(samples[i]));
    return out;
}

// u16 and u32 index without a bounds check, so the caller must first prove the bytes are there, by
// need or by the chunk length check. The reader owns neither the bytes nor the name; both must
// outlive it.
class Reader {
public:
    Reader(std::string_view bytes, const std::string& name) : bytes_(bytes), name_(name) {}
    [[noreturn]] void fail(size_t at, const std::string& what) const {
        throw ContentError(name_, "byte " + std::to_string(at), what);
    }
    void need(size_t at, size_t n, const char* what) const {
        // Compares what is left instead of at + n, which could overflow; the first test keeps the
        // subtraction from wrapping.
        if (at > bytes_.size() || bytes_.size() - at < n)
            fail(at, std::string("the file ends inside ") + what);
    }
    uint32_t u32(size_t at) const {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes_[at + static_cast<size_t>(i)]);
        return v;
    }
    uint16_t u16(size_t at) const {
        return static_cast<uint16_t>(static_cast<unsigned char>(bytes_[at]) | (static_cast<unsigned char>(bytes_[at + 1]) << 8));
    }
    std::string_view tag(size_t at) const { return bytes_.substr(at, 4); }
    size_t size() const { return bytes_.size(); }

private:
    std::string_view bytes_;
    const std::string& name_;
};

}  // namespace

std::string encodeWav(const PcmSound& sound) {
    const uint64_t dataBytes = static_cast<uint64_t>(sound.samples.size()) * 2;
    // Checked before the cast below, which would otherwise cut the size to 32 bits without a word.
    if (dataBytes > kMaxDataBytes) throw std::length_error("a WAV file holds at most 4 GiB");
    std::string out = header(sound.rate, sound.channels, static_cast<uint32_t>(dataBytes));
    out += samplesAsBytes(sound.samples.data(), sound.samples.size());
    return out;
}

PcmSound decodeWav(std::string_view bytes, const std::string& name) {
    Reader r(bytes, name);
    r.need(0, 12, "the RIFF header");
    if (r.tag(0) != "RIFF" || r.tag(8) != "WAVE") r.fail(0, "not a WAV file (no RIFF/WAVE header)");
    PcmSound sound;
    bool haveFormat = false;
    size_t at = 12;
    while (at < r.size()) {
        r.need(at, 8, "a chunk header");
        const std::string_view id = r.tag(at);
        const uint32_t length = r.u32(at + 4);
        const size_t body = at + 8;
        // need has shown that body is at most the file size, so the subtraction cannot wrap. Past
        // this check the whole chunk body can be read.
        if (length > r.size() - body) r.fail(at + 4, "chunk \"" + std::string(id) + "\" runs past the end of the file");
        if (id == "fmt ") {
            // A longer format chunk is accepted; its extra bytes are stepped over with the rest of
            // the chunk.
            if (length < 16) r.fail(at + 4, "the format chunk is shorter than 16 bytes");
            const uint16_t format = r.u16(body);
            const uint16_t channels = r.u16(body + 2);
            const uint32_t rate = r.u32(body + 4);
            const uint16_t bits = r.u16(body + 14);
            if (format != 1) r.fail(body, "only PCM is read, found format " + std::to_string(format));
            if (channels != 1 && channels != 2) r.fail(body + 2, "only 1 or 2 channels are read, found " + std::to_string(channels));
            if (rate < 1000 || rate > 192000) r.fail(body + 4, "the rate must be between 1000 and 192000, found " + std::to_string(rate));
            if (bits != 16) r.fail(body + 14, "only 16-bit samples are read, found " + std::to_string(bits));
            sound.rate = static_cast<int>(rate);
            sound.channels = channels;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) r.fail(at, "the data chunk comes before the format chunk");
            const size_t frameBytes = static_cast<size_t>(sound.channels) * 2;
            // For stereo a frame is 4 bytes, so a length of 6 is refused. A length of 0 passes and
            // gives a sound with no samples.
            if (length % frameBytes != 0) r.fail(at + 4, "the data is not a whole number of sample frames");
            sound.samples.resize(length / 2);
            for (size_t i = 0; i < sound.samples.size(); ++i) sound.samples[i] = static_cast<int16_t>(r.u16(body + 2 * i));
            // The first data chunk ends the walk; anything after it is not looked at.
            return sound;
        }
        // A chunk of 5 bytes puts the next header 6 bytes after body. If the last chunk's padding
        // is missing, at lands one past the end and the loop still stops.
        at = body + length + (length & 1);  // chunks are padded to an even length
    }
    r.fail(at, haveFormat ? "no data chunk" : "no format chunk");
}

PcmSound readWavFile(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(name, "", "cannot open the sound file");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodeWav(bytes, name);
}

WavWriter::~WavWriter() {
    // The result is dropped here, so a caller who wants to know about a failed write must call
    // finish itself.
    if (file_) finish();
}

std::string WavWriter::open(const std::filesystem::path& file, int rate, int channels) {
    if (file_) finish();
    path_ = file;
    rate_ = rate;
    channels_ = channels;
    samples_ = 0;
    failed_ = full_ = false;
    file_ = std::fopen(file.c_str(), "wb");
    if (!file_) return "cannot open " + file.string() + ": " + std::strerror(errno);
    const std::string h = header(rate, channels, 0);
    // A failed header write is not returned here; it stays in failed_, which makes append do
    // nothing and finish report it.
    if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) failed_ = true;
    return "";
}

void WavWriter::append(const int16_t* samples, size_t count) {
    if (!file_ || failed_ || full_ || count == 0) return;
    // samples_ counts single samples, not frames. A block that does not fit is dropped whole, and
    // so is every later one, which keeps the byte count within the 32 bits finish casts it to.
    if ((samples_ + count) * 2 > kMaxDataBytes) {
        full_ = true;  // reported by finish(); what came before stays readable
        return;
    }
    const std::string bytes = samplesAsBytes(samples, count);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
    else samples_ += count;
}

std::string WavWriter::finish() {
    if (!file_) return "";
    std::string error;
    const std::string h = header(rate_, channels_, static_cast<uint32_t>(samples_ * 2));
    // The new header is as long as the one open wrote, so it replaces that one and leaves the
    // samples alone.
    if (std::fseek(file_, 0, SEEK_SET) != 0 || std::fwrite(h.data(), 1, h.size(), file_) != h.size()) failed_ = true;
    // Closing flushes what is still buffered, so a full disk may only show up here.
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
    if (failed_) error = "cannot write " + path_.string();
    else if (full_) error = path_.string() + " reached the 4 GiB a WAV file can hold; its end is cut";
    return error;
}

}  // namespace eng
