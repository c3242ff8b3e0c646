/*
 * Looks sounds up by name with a linear search and checks the loaded list, reporting each bad
 * entry by its index.
 */
#include "engine/audio/sound_bank.h"

#include <set>

namespace eng {

const SoundCue* SoundBank::find(const std::string& name) const {
    for (auto& cue : _sounds)
        if (cue._name == name) return &cue;
    return nullptr;
}

void SoundBank::CheckContent(ContentCheck& check) const {
    std::set<std::string> names;
    for (size_t i = 0; i < _sounds.size(); ++i) {
        const SoundCue& cue = _sounds[i];
        const std::string where = "_sounds/" + std::to_string(i) + ": ";
        // An empty name is reported as missing and never enters the set, so two unnamed sounds are
        // not also called duplicates.
        if (cue._name.empty()) check.error(where + "a sound needs a _name");
        else if (!names.insert(cue._name).second) check.error(where + "the name \"" + cue._name + "\" is used twice");
        if (cue._file.empty()) check.error(where + "the sound \"" + cue._name + "\" has no _file");
    }
}

BW_REGISTER_ASSET(SoundBank);

}  // namespace eng
