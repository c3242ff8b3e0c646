/*
 * Turns sound names into voices of a mixer and moves that mixer on by the time each frame took. A
 * name is looked up in a sound bank loaded on first use, its clip is read from a WAV file and
 * cached, and the mixer then plays it. Rendering mixes the frames that are due and hands them to
 * the current output and, while one is running, to a dump file. Missing or broken content is
 * logged once and leaves the sound silent instead of stopping the game.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/audio_output.h"
#include "engine/audio/sound_bank.h"
#include "engine/audio/wav_file.h"
#include "engine/content/content.h"
#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace eng {

BW_REGISTER_MODULE(Audio, 1100);

// The null output means output_ can be used without a check; openDevice replaces it only once a
// device has opened.
Audio::Audio() : output_(std::make_unique<NullAudioOutput>()) {}

Audio::~Audio() {
    if (dump_) finishDump();
}

// Repeats are judged by the key, not the text. The "cue:" and "file:" prefixes keep a cue and a
// file of the same name apart.
void Audio::complainOnce(const std::string& key, const std::string& line) {
    if (complained_.insert(key).second) world().log().write(line);
}

const SoundBank* Audio::bank() {
    if (!bankTried_) {
        // Set before the attempt, so a missing or bad bank is not tried again and later calls
        // return null straight away.
        bankTried_ = true;
        // A content folder without sounds (a test's, a designer's cut-down copy) is silent.
        std::error_code ec;
        if (!std::filesystem::exists(world().content().dir() / kBankPath, ec)) return nullptr;
        try {
            bank_ = std::dynamic_pointer_cast<SoundBank>(world().content().loadAsset(kBankPath));
            if (!bank_) complainOnce(kBankPath, std::string("Audio: ") + kBankPath + " is not a SoundBank; the game plays silently");
        } catch (const std::exception& e) {
            complainOnce(kBankPath, std::string("Audio: ") + e.what() + "; the game plays silently");
        }
    }
    return bank_.get();
}

const SoundCue* Audio::cueFor(const std::string& name) {
    const SoundBank* b = bank();
    if (!b) return nullptr;
    const SoundCue* cue = b->find(name);
    if (!cue) complainOnce("cue:" + name, "Audio: no sound named \"" + name + "\" in " + kBankPath);
    return cue;
}

std::shared_ptr<const SoundClip> Audio::clipFor(const SoundCue& cue) {
    auto it = clips_.find(cue._file);
    if (it != clips_.end()) return it->second;
    std::shared_ptr<const SoundClip> clip;
    try {
        clip = SoundClip::fromPcm(readWavFile(world().content().resolve(cue._file, kBankPath), cue._file));
    } catch (const std::exception& e) {
        complainOnce("file:" + cue._file, std::string("Audio: ") + e.what());
    }
    clips_[cue._file] = clip;  // a bad file is tried once
    return clip;
}

uint64_t Audio::play(const std::string& name, float volume, float pan) {
    const SoundCue* cue = cueFor(name);
    if (!cue) return 0;
    auto clip = clipFor(*cue);
    if (!clip) return 0;
    PlayParams p;
    p.volume = cue->_volume * volume;
    // A spread of 0.1 gives a pitch between about 0.9 and 1.1; a spread of 0 draws no random
    // number.
    p.pitch = cue->_pitchSpread > 0.f ? 1.f + world().random().range(-cue->_pitchSpread, cue->_pitchSpread) : 1.f;
    p.pan = pan;
    p.maxCopies = cue->_maxCopies;
    const uint64_t voice = mixer_.play(std::move(clip), p);
    if (voice) Started.raise(SoundStarted{name, voice, mixer_.framesMixed(), pan, p.pitch});
    return voice;
}

uint64_t Audio::playAt(const std::string& cue, glm::vec3 position, float volume) {
    return play(cue, volume, panFor(position));
}

void Audio::playMusic(const std::string& name, float fadeSeconds) {
    const SoundCue* cue = cueFor(name);
    if (!cue) return;
    auto clip = clipFor(*cue);
    if (!clip) return;
    // Must be compared before playMusic changes the mixer. Clips are cached by file, so asking for
    // the music already playing raises no second event, though its volume and fade are still
    // passed on.
    const bool fresh = mixer_.music() != clip.get();
    mixer_.playMusic(clip, cue->_volume, fadeSeconds);
    if (fresh) Started.raise(SoundStarted{name, 0, mixer_.framesMixed(), 0.f, 1.f});
}

void Audio::stopMusic(float fadeSeconds) { mixer_.stopMusic(fadeSeconds); }

float Audio::panFor(glm::vec3 position) const {
    auto* renderer = world().module<Renderer>();
    Camera* camera = renderer ? renderer->mainCamera() : nullptr;
    if (!camera) return 0.f;
    glm::ivec2 size = renderer->framebufferSize();
    if (size.x <= 0 || size.y <= 0) size = {1280, 720};  // headless: the game's own shape
    const glm::vec3 screen = camera->worldToScreenPoint(position, size);
    if (!(screen.z > 0.f) || !std::isfinite(screen.x)) return 0.f;
    // On a 1280 wide screen, x = 960 gives 0.75 * 2 - 1 = 0.5, half of kPanWidth to one side;
    // points beyond the edges are held at full width.
    const float across = std::clamp(screen.x / static_cast<float>(size.x) * 2.f - 1.f, -1.f, 1.f);
    return across * kPanWidth;
}

bool Audio::openDevice(std::string* error) {
    std::string why;
    auto device = openSdlAudioOutput(kRate, why);
    if (!device) {
        if (error) *error = why;
        return false;
    }
    output_ = std::move(device);
    return true;
}

const char* Audio::outputName() const { return output_->name(); }

std::string Audio::startDump(const std::filesystem::path& file) {
    // The running dump ends first, so if the new file fails to open, no dump is left running.
    finishDump();
    auto writer = std::make_unique<WavWriter>();
    std::string error = writer->open(file, kRate, Mixer::kChannels);
    if (!error.empty()) return error;
    dump_ = std::move(writer);
    return "";
}

std::string Audio::finishDump() {
    if (!dump_) return "";
    std::string error = dump_->finish();
    dump_.reset();
    return error;
}

void Audio::render() {
    MixVolumes volumes;
    if (volumeSettings_.poll(world().settings(), world().log(), volumes)) mixer_.setVolumes(volumes);
    const float duck = world().time().paused() ? kPausedMusic : 1.f;
    // Called only when the target changes, so a fade under way isn't started again each frame.
    if (duck != mixer_.musicDuckTarget()) mixer_.duckMusic(duck, kPauseDuckFade);
    pendingFrames_ += static_cast<double>(world().time().unscaledDeltaTime()) * kRate;
    // The fraction is carried over: 800.4 frames due mixes 800 and keeps 0.4. The small addition
    // lets 799.9999999 count as 800, and the clamp below stops the remainder going negative.
    const double whole = std::floor(pendingFrames_ + 1e-6);
    if (whole < 1.0) return;
    pendingFrames_ = std::max(0.0, pendingFrames_ - whole);
    const size_t frames = static_cast<size_t>(whole);
    // With nobody listening the mixer only moves its position on; a dump needs real samples even
    // when the output discards them.
    if (output_->discards() && !dump_) {
        mixer_.advance(frames);
        return;
    }
    block_.resize(frames * Mixer::kChannels);
    mixer_.mix(block_.data(), frames);
    output_->submit(block_.data(), frames);
    if (dump_) dump_->append(block_.data(), block_.size());
}

}  // namespace eng
