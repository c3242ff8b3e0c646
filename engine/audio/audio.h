#pragma once
// The audio module: plays the game's sounds by name (the sound bank, data/audio/sounds.json),
// places effects left and right by where their source is on screen, plays one looping music
// track with cross-fades, and mixes once per frame, in `render`, the frame's own length of
// sound (its unscaled time), so the sound follows the game's frames and not the wall clock: a
// headless run mixes exactly what a windowed one would. What is mixed goes to the output (the
// null output until the app opens the sound card) and, while a dump is open, to a WAV file. With
// only the null output and no dump, nothing is listening: the mixer advances its voices without
// making samples.
//
// Volumes follow the settings store's "MasterVolume", "MusicVolume" and "EffectsVolume"
// (engine/audio/volume_settings.h), read every frame; setVolumes sets them for this run only.
// The music is ducked while the World is paused.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/mixer.h"
#include "engine/audio/volume_settings.h"
#include "engine/core/module.h"
#include "engine/event/event.h"

namespace eng {

class AudioOutput;
class SoundBank;
struct SoundCue;
class WavWriter;

struct SoundStarted {
    std::string cue;
    uint64_t voice = 0;
    uint64_t atFrame = 0;  // the mixer frame (from the run's start) where its first sample lands
    float pan = 0.f;
    float pitch = 1.f;
};

class Audio : public Module {
public:
    static constexpr int kRate = 44100;
    static constexpr float kMusicFade = 1.5f;  // seconds of a cross-fade between tracks
    static constexpr float kPanWidth = 0.8f;   // the screen's edges pan this far (of full left/right)
    // While the World is paused the music goes down to this share of its volume, and back up on
    // resuming, each way over kPauseDuckFade seconds; effects keep theirs.
    static constexpr float kPausedMusic = 0.3f;
    static constexpr float kPauseDuckFade = 0.25f;
    inline static const char* const kBankPath = "data/audio/sounds.json";

    Audio();
    ~Audio() override;

    // Plays the named sound: the cue's volume times `volume`, a pitch drawn within the cue's
    // spread from the World's random source, at most the cue's copies at once. Returns the voice,
    // 0 when the sound cannot play (no such cue, a file that does not load: said once in the log).
    uint64_t play(const std::string& cue, float volume = 1.f, float pan = 0.f);
    // The same, panned by where `position` is on screen.
    uint64_t playAt(const std::string& cue, glm::vec3 position, float volume = 1.f);
    // The named track, looping, cross-faded with the one playing; the same track keeps playing.
    void playMusic(const std::string& cue, float fadeSeconds = kMusicFade);
    void stopMusic(float fadeSeconds = kMusicFade);

    // -1 (the left edge of the view) .. 1 (the right edge), times kPanWidth; 0 with no camera or
    // for a point behind it.
    float panFor(glm::vec3 position) const;

    void setVolumes(MixVolumes volumes) { mixer_.setVolumes(volumes); }
    Mixer& mixer() { return mixer_; }

    // The sound card, in place of the null output. False (with the reason) when it cannot be
    // opened; the null output then stays and the game plays silently.
    bool openDevice(std::string* error = nullptr);
    const char* outputName() const;

    // Writes everything mixed from now on to a WAV file (stereo, kRate). Empty on success.
    std::string startDump(const std::filesystem::path& file);
    // Closes the dump; empty on success, else what failed.
    std::string finishDump();

    // Every sound started, as it starts.
    Event<const SoundStarted&> Started;

    void render() override;

private:
    const SoundBank* bank();
    std::shared_ptr<const SoundClip> clipFor(const SoundCue& cue);
    const SoundCue* cueFor(const std::string& name);
    void complainOnce(const std::string& key, const std::string& line);

    Mixer mixer_{kRate};
    VolumeSettings volumeSettings_;
    std::unique_ptr<AudioOutput> output_;
    std::unique_ptr<WavWriter> dump_;
    std::string dumpError_;
    std::vector<int16_t> block_;
    double pendingFrames_ = 0.0;
    bool bankTried_ = false;
    std::shared_ptr<SoundBank> bank_;
    std::map<std::string, std::shared_ptr<const SoundClip>> clips_;  // by file
    std::set<std::string> complained_;
};

}  // namespace eng
