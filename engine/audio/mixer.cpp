#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

std::shared_ptr<const SoundClip> SoundClip::fromPcm(const PcmSound& pcm) {
    auto clip = std::make_shared<SoundClip>();
    clip->rate = pcm.rate;
    const size_t frames = pcm.frames();
    clip->samples.resize(frames);
    const int channels = std::max(1, pcm.channels);
    for (size_t i = 0; i < frames; ++i) {
        float sum = 0.f;
        for (int c = 0; c < channels; ++c) sum += pcm.samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)];
        clip->samples[i] = sum / (32768.f * static_cast<float>(channels));
    }
    return clip;
}

void Mixer::panGains(float pan, float& left, float& right) {
    const float p = std::isfinite(pan) ? std::clamp(pan, -1.f, 1.f) : 0.f;
    const float angle = (p + 1.f) * std::numbers::pi_v<float> / 4.f;
    left = std::cos(angle);
    right = std::sin(angle);
}

float Mixer::fadeStep(float seconds) const {
    const float frames = std::max(1.f, seconds * static_cast<float>(rate_));
    return 1.f / frames;
}

uint64_t Mixer::fixedStep(double samplesPerFrame) {
    return std::max<uint64_t>(1, static_cast<uint64_t>(std::llround(samplesPerFrame * static_cast<double>(kOneSample))));
}

uint64_t Mixer::fixedLength(const SoundClip& clip) {
    // Over an hour and a half at 48 kHz, far beyond any sound; the bound keeps
    // position + frames * step clear of overflow. A longer clip plays that much of itself.
    constexpr uint64_t kLongest = uint64_t{1} << 28;
    return std::min<uint64_t>(clip.samples.size(), kLongest) << kFractionBits;
}

Mixer::Voice* Mixer::find(uint64_t id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}
const Mixer::Voice* Mixer::find(uint64_t id) const { return const_cast<Mixer*>(this)->find(id); }

void Mixer::fadeOut(Voice& v, float seconds) {
    v.stopping = true;
    v.envelopeStep = -fadeStep(seconds);
    if (seconds <= 0.f) v.envelope = 0.f;
}

Mixer::Voice* Mixer::oldestCopy(const SoundClip* clip) {
    for (auto& v : voices_)
        if (!v.stopping && !v.music && (clip == nullptr || v.clip.get() == clip)) return &v;
    return nullptr;
}

int Mixer::copiesOf(const SoundClip& clip) const {
    int n = 0;
    for (auto& v : voices_)
        if (!v.stopping && !v.music && v.clip.get() == &clip) ++n;
    return n;
}

uint64_t Mixer::play(std::shared_ptr<const SoundClip> clip, const PlayParams& params) {
    if (!clip || clip->samples.empty()) return 0;
    if (params.maxCopies > 0 && copiesOf(*clip) >= params.maxCopies)
        if (Voice* old = oldestCopy(clip.get())) fadeOut(*old, kStealFade);
    if (voices_.size() >= kMaxVoices) {
        // Voices already fading go first; otherwise the oldest effect makes way at once.
        auto fading = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.stopping && !v.music; });
        if (fading != voices_.end()) voices_.erase(fading);
        else if (Voice* old = oldestCopy(nullptr)) voices_.erase(voices_.begin() + (old - voices_.data()));
        else return 0;
    }
    Voice v;
    v.id = nextId_++;
    v.clip = std::move(clip);
    const float pitch = std::isfinite(params.pitch) ? std::clamp(params.pitch, 0.25f, 4.f) : 1.f;
    v.step = fixedStep(pitch * static_cast<double>(v.clip->rate) / rate_);
    v.gain = std::isfinite(params.volume) ? std::max(0.f, params.volume) : 0.f;
    panGains(params.pan, v.left, v.right);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void Mixer::stop(uint64_t voice, float fadeSeconds) {
    if (Voice* v = find(voice)) fadeOut(*v, fadeSeconds);
}

bool Mixer::isPlaying(uint64_t voice) const { return find(voice) != nullptr; }

void Mixer::playMusic(std::shared_ptr<const SoundClip> clip, float volume, float fadeSeconds) {
    Voice* current = find(musicVoice_);
    if (current && !current->stopping && current->clip == clip) {
        current->gain = std::max(0.f, volume);
        return;
    }
    if (current) fadeOut(*current, fadeSeconds);
    musicVoice_ = 0;
    if (!clip || clip->samples.empty()) return;
    Voice v;
    v.id = nextId_++;
    v.clip = std::move(clip);
    v.step = fixedStep(static_cast<double>(v.clip->rate) / rate_);
    v.gain = std::max(0.f, volume);
    panGains(0.f, v.left, v.right);
    v.looping = v.music = true;
    v.envelope = fadeSeconds > 0.f ? 0.f : 1.f;
    v.envelopeStep = fadeSeconds > 0.f ? fadeStep(fadeSeconds) : 0.f;
    musicVoice_ = v.id;
    voices_.push_back(std::move(v));
}

void Mixer::stopMusic(float fadeSeconds) {
    if (Voice* v = find(musicVoice_)) fadeOut(*v, fadeSeconds);
    musicVoice_ = 0;
}

const SoundClip* Mixer::music() const {
    const Voice* v = find(musicVoice_);
    return v ? v->clip.get() : nullptr;
}

void Mixer::duckMusic(float level, float fadeSeconds) {
    duckTarget_ = std::isfinite(level) ? std::clamp(level, 0.f, 1.f) : 1.f;
    const float frames = std::isfinite(fadeSeconds) ? fadeSeconds * static_cast<float>(rate_) : 0.f;
    if (frames < 1.f) {
        duck_ = duckTarget_;
        duckStep_ = 0.f;
        return;
    }
    duckStep_ = (duckTarget_ - duck_) / frames;
}

float Mixer::duckAfter(size_t frames) const {
    if (duckStep_ == 0.f) return duck_;
    const float d = duck_ + duckStep_ * static_cast<float>(frames);
    return duckStep_ > 0.f ? std::min(d, duckTarget_) : std::max(d, duckTarget_);
}

void Mixer::setVolumes(MixVolumes v) {
    auto sane = [](float x) { return std::isfinite(x) ? std::max(0.f, x) : 0.f; };
    volumes_ = {sane(v.master), sane(v.music), sane(v.effects)};
}

namespace {

// Full scale stays clean up to 0.8; above it the peaks bend smoothly towards 1 instead of
// wrapping or clipping hard when many sounds meet.
float softLimit(float x) {
    constexpr float knee = 0.8f;
    const float a = std::fabs(x);
    if (a <= knee) return x;
    const float bent = knee + (1.f - knee) * std::tanh((a - knee) / (1.f - knee));
    return std::copysign(bent, x);
}

}  // namespace

// One voice through the next `frames` frames. Mixing and advancing share this walk, so a voice
// that is only advanced reaches the same position and envelope, and ends on the same frame, as
// one that was heard; copy limits and voice stealing then see the same voices either way.
template <bool kHeard>
void Mixer::run(Voice& v, float* acc, size_t frames) const {
    const auto& s = v.clip->samples;
    const uint64_t length = fixedLength(*v.clip);
    if constexpr (!kHeard) {
        // Nothing heard and no fade under way: the walk below in closed form, to the same end.
        if (v.envelopeStep == 0.f && frames > 0) {
            if (!v.looping) {
                if (v.position < length) {
                    const uint64_t toEnd = (length - v.position + v.step - 1) / v.step;  // steps until it ends
                    v.position += std::min<uint64_t>(frames, toEnd) * v.step;
                }
            } else {
                // Each frame starts from the position wrapped into the clip, then steps.
                v.position = (v.position + (frames - 1) * v.step) % length + v.step;
            }
            return;
        }
    }
    const float group = volumes_.master * (v.music ? volumes_.music : volumes_.effects) * v.gain;
    for (size_t f = 0; f < frames; ++f) {
        if (v.position >= length) {
            if (!v.looping) break;
            v.position %= length;
        }
        if constexpr (kHeard) {
            const size_t i = static_cast<size_t>(v.position >> kFractionBits);
            const float t = static_cast<float>(v.position & (kOneSample - 1)) / static_cast<float>(kOneSample);
            const size_t next = i + 1 < s.size() ? i + 1 : (v.looping ? 0 : i);
            const float sample = s[i] + (s[next] - s[i]) * t;
            const float g = group * v.envelope * (v.music ? duckAfter(f + 1) : 1.f);
            acc[2 * f] += sample * g * v.left;
            acc[2 * f + 1] += sample * g * v.right;
        }
        v.position += v.step;
        if (v.envelopeStep != 0.f) {
            v.envelope = std::clamp(v.envelope + v.envelopeStep, 0.f, 1.f);
            if (v.envelope >= 1.f && !v.stopping) v.envelopeStep = 0.f;
            if (v.envelope <= 0.f && v.stopping) break;
        }
    }
}

void Mixer::finishBlock(size_t frames) {
    duck_ = duckAfter(frames);
    if (duck_ == duckTarget_) duckStep_ = 0.f;
    std::erase_if(voices_, [](const Voice& v) {
        return (v.stopping && v.envelope <= 0.f) ||
               (!v.looping && v.position >= fixedLength(*v.clip));
    });
    framesMixed_ += frames;
}

void Mixer::mix(int16_t* out, size_t frames) {
    accumulator_.assign(frames * kChannels, 0.f);
    for (auto& v : voices_) run<true>(v, accumulator_.data(), frames);
    finishBlock(frames);
    for (size_t i = 0; i < frames * kChannels; ++i) {
        // |y| stays within 32767, so y +- 0.5 is exact in a double and truncating it rounds half
        // away from zero, as lround does, without the library call per sample.
        const float y = std::clamp(softLimit(accumulator_[i]), -1.f, 1.f) * 32767.f;
        out[i] = static_cast<int16_t>(static_cast<double>(y) + (y < 0.f ? -0.5 : 0.5));
    }
}

void Mixer::advance(size_t frames) {
    for (auto& v : voices_) run<false>(v, nullptr, frames);
    finishBlock(frames);
}

}  // namespace eng
