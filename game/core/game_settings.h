#pragma once
// The player's settings: one typed place for their keys in the World's settings store, their
// defaults and limits. Code reads them here, never by spelling a key. A stored value that is of
// the wrong kind or out of its limits reads as the default; the first scene of a World logs each
// such value once, and in one line the keys missing from a store that holds some of them (a
// first run, which holds none, is no problem).
//
// Flags are stored as the integers 1 and 0, ranges as numbers. Other parts of the game read some
// keys themselves: the sound reads the three volumes, the hurt flash "ScreenFlashes".
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/module.h"
#include "engine/event/event.h"

namespace eng {
class SettingsStore;
class World;
}  // namespace eng

namespace bw {

struct Setting {
    enum class Kind { Flag, Range };
    Kind kind;
    const char* key;
    float fallback;
    float min = 0.f, max = 1.f;
    float step = 0.f;  // a range offered in steps from its minimum (0: any value)
};

namespace settings {
inline constexpr Setting MasterVolume{Setting::Kind::Range, "MasterVolume", 1.f, 0.f, 1.f};
inline constexpr Setting MusicVolume{Setting::Kind::Range, "MusicVolume", 0.6f, 0.f, 1.f};
inline constexpr Setting EffectsVolume{Setting::Kind::Range, "EffectsVolume", 1.f, 0.f, 1.f};
inline constexpr Setting CameraShake{Setting::Kind::Flag, "CameraShake", 1.f};
inline constexpr Setting HitSlowMotion{Setting::Kind::Flag, "HitSlowMotion", 1.f};
inline constexpr Setting ScreenFlashes{Setting::Kind::Flag, "ScreenFlashes", 1.f};
inline constexpr Setting DamageNumbers{Setting::Kind::Flag, "DamageNumbers", 1.f};
// Off: the joystick stays where the HUD lays it out; on: it appears where the thumb lands.
inline constexpr Setting FloatingJoystick{Setting::Kind::Flag, "FloatingJoystick", 0.f};
inline constexpr Setting JoystickSize{Setting::Kind::Range, "JoystickSize", 1.f, 0.6f, 1.6f};  // of the laid-out size
inline constexpr Setting Shadows{Setting::Kind::Flag, "Shadows", 1.f};
inline constexpr Setting ParticleAmount{Setting::Kind::Range, "ParticleAmount", 1.f, 0.25f, 1.f};  // share drawn
// Share of the screen's width and height the 3D scene is drawn at (50, 75 or 100 %); the HUD
// stays at full resolution.
inline constexpr Setting ResolutionScale{Setting::Kind::Range, "ResolutionScale", 1.f, 0.5f, 1.f, 0.25f};
}  // namespace settings

std::span<const Setting* const> allSettings();
// The setting of that key; nullptr when there is none.
const Setting* findSetting(std::string_view key);

struct SettingRead {
    float value = 0.f;     // a flag reads 1 or 0
    bool stored = false;   // the store holds a value for the key, good or bad
    std::string problem;   // why a stored value was not used; empty when it was
};
SettingRead readSetting(const eng::SettingsStore& store, const Setting& setting);

class GameSettings : public eng::Module {
public:
    // Every World has the module.
    static GameSettings& of(eng::World& world);

    float value(const Setting& setting) const;
    bool isOn(const Setting& setting) const { return value(setting) != 0.f; }
    // Stores the value (a range clamped to its limits and rounded to its step, a flag as 1 or 0),
    // applies it and tells the listeners of Changed.
    void set(const Setting& setting, float value);
    void setOn(const Setting& setting, bool on) { set(setting, on ? 1.f : 0.f); }

    // One line for each stored value that falls back, and one naming the missing keys when the
    // store holds some of the settings but not all.
    std::vector<std::string> problems() const;

    // After every change, with the setting that changed.
    eng::Event<const Setting*> Changed;

    void onSceneLoading(eng::Scene&) override;

private:
    // The parts the engine applies: camera shake, shadows, particles, resolution scale.
    void applyToEngine();

    bool reported_ = false;
};

}  // namespace bw
