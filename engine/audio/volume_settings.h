#pragma once
// The three volumes a player sets, read from the World's settings store every frame, so a
// settings screen only has to store them: "MasterVolume", "MusicVolume" and "EffectsVolume",
// numbers from 0 to 1. A missing key takes its default quietly (a first run has none); a value of
// another kind or out of range takes its default with one log line, written again only when the
// stored value changes.
#include <array>
#include <optional>
#include <string>

#include "engine/audio/mixer.h"

namespace eng {

class SettingsStore;
class Log;

struct VolumeKey {
    const char* key;
    float fallback;
    float MixVolumes::*field;
};

inline constexpr std::array<VolumeKey, 3> kVolumeKeys{{
    {"MasterVolume", 1.0f, &MixVolumes::master},
    {"MusicVolume", 0.6f, &MixVolumes::music},
    {"EffectsVolume", 1.0f, &MixVolumes::effects},
}};

class VolumeSettings {
public:
    // True (with the volumes in `out`) the first time and whenever a stored value changed.
    bool poll(const SettingsStore& store, Log& log, MixVolumes& out);

private:
    struct Seen {
        bool present = false;
        bool number = false;
        float value = 0.f;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    std::array<std::optional<Seen>, kVolumeKeys.size()> seen_;
};

}  // namespace eng
