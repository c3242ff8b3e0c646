#pragma once
// The game's sounds by name (data/audio/sounds.json): which file each plays, how loud, how much
// its pitch may wander from one copy to the next, and how many copies may sound at once.
#include <string>
#include <vector>

#include "engine/reflect/asset.h"
#include "engine/reflect/fields.h"

namespace eng {

struct SoundCue {
    template <class F>
    static void declareFields(F& f) {
        f.field("_name", &SoundCue::_name);
        f.field("_file", &SoundCue::_file);
        f.field("_volume", &SoundCue::_volume, eng::between(0, 2));
        f.field("_pitchSpread", &SoundCue::_pitchSpread, eng::between(0, 0.5));
        f.field("_maxCopies", &SoundCue::_maxCopies, eng::atLeast(1));
    }

    std::string _name;
    std::string _file;          // content path of a 16-bit PCM WAV
    float _volume = 1.f;
    float _pitchSpread = 0.f;   // each copy plays at 1 +- up to this, drawn from the World's random
    int _maxCopies = 4;
};

class SoundBank : public Asset {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_sounds", &SoundBank::_sounds);
        f.check(&SoundBank::CheckContent);
    }

    // nullptr when the bank has no cue of that name.
    const SoundCue* find(const std::string& name) const;
    const std::vector<SoundCue>& sounds() const { return _sounds; }
    void CheckContent(ContentCheck& check) const;

private:
    std::vector<SoundCue> _sounds;
};

}  // namespace eng
