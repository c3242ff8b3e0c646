/*
 * Turns the stored volume keys into a MixVolumes, but only when something stored differs from the
 * last poll. Each poll takes a snapshot of the keys and compares it with the remembered one; on a
 * difference it rebuilds all the volumes, logs and remembers the snapshot.
 */
#include "engine/audio/volume_settings.h"

#include <cmath>
#include <sstream>

#include "engine/log/log.h"
#include "engine/settings/settings_store.h"

namespace eng {

namespace {

std::string number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

}  // namespace

bool VolumeSettings::poll(const SettingsStore& store, Log& log, MixVolumes& out) {
    bool changed = false;
    std::array<Seen, kVolumeKeys.size()> now;
    for (size_t i = 0; i < kVolumeKeys.size(); ++i) {
        const VolumeKey& k = kVolumeKeys[i];
        Seen& s = now[i];
        s.present = store.has(k.key);
        const float v = s.present ? store.getFloat(k.key, NAN) : NAN;
        s.number = !std::isnan(v);
        // A NaN kept here would never equal itself, so every poll would count as a change.
        s.value = s.number ? v : 0.f;
        if (!seen_[i] || !(*seen_[i] == s)) changed = true;
    }
    if (!changed) return false;
    MixVolumes volumes;
    for (size_t i = 0; i < kVolumeKeys.size(); ++i) {
        const VolumeKey& k = kVolumeKeys[i];
        const Seen& s = now[i];
        // Judged key by key, so changing one volume does not log another key's old bad value
        // again.
        const bool fresh = !seen_[i] || !(*seen_[i] == s);
        float value = k.fallback;
        if (s.present && !s.number) {
            if (fresh) log.write(std::string("Settings: \"") + k.key + "\" is not a number; using " + number(k.fallback));
        } else if (s.present && !(s.value >= 0.f && s.value <= 1.f)) {
            if (fresh) log.write(std::string("Settings: \"") + k.key + "\" must be from 0 to 1, found " + number(s.value) + "; using " + number(k.fallback));
        } else if (s.present) {
            value = s.value;
        }
        volumes.*k.field = value;
        seen_[i] = s;
    }
    out = volumes;
    return true;
}

}  // namespace eng
