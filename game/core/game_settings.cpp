/*
 * Reads settings from the store, checks them and writes changes back. Reading goes through
 * readSetting, which asks the store afresh and keeps no copy, so value, problems and applyToEngine
 * judge a key alike. Writing goes through set, which stores first, then updates the engine from
 * the store, then raises Changed. The first scene load logs the store's problems and gives the
 * engine its starting values.
 */
#include "game/core/game_settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "engine/camera/camera_module.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/renderer.h"
#include "engine/settings/settings_store.h"

namespace bw {

BW_REGISTER_MODULE(GameSettings, 5);

namespace {

// A setting left out of this list can still be read and set, but findSetting and problems will not
// see it. The size must match the entries: a larger one would leave null pointers that the loops
// dereference.
constexpr std::array<const Setting*, 12> kAll = {
    &settings::MasterVolume,  &settings::MusicVolume,    &settings::EffectsVolume,  &settings::CameraShake,
    &settings::HitSlowMotion, &settings::ScreenFlashes,  &settings::DamageNumbers,  &settings::FloatingJoystick,
    &settings::JoystickSize,  &settings::Shadows,        &settings::ParticleAmount, &settings::ResolutionScale,
};

std::string number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string expected(const Setting& s) {
    if (s.kind == Setting::Kind::Flag) return "expected 1 (on) or 0 (off)";
    return "expected a number from " + number(s.min) + " to " + number(s.max);
}

}  // namespace

std::span<const Setting* const> allSettings() { return kAll; }

const Setting* findSetting(std::string_view key) {
    for (const Setting* s : kAll)
        if (key == s->key) return s;
    return nullptr;
}

SettingRead readSetting(const eng::SettingsStore& store, const Setting& s) {
    SettingRead r;
    r.value = s.fallback;
    r.stored = store.has(s.key);
    if (!r.stored) return r;
    bool ok = false;
    if (s.kind == Setting::Kind::Flag) {
        // getInt falls back for anything that is not a whole number, 1.0 and "1" included.
        const int v = store.getInt(s.key, -1);
        // The -1 passed as the default fails this test, so a value of the wrong kind is refused
        // just like a stored 2.
        ok = v == 0 || v == 1;
        if (ok) r.value = static_cast<float>(v);
    } else {
        const float v = store.getFloat(s.key, std::numeric_limits<float>::quiet_NaN());
        ok = v >= s.min && v <= s.max;  // false for NaN: not a number at all
        if (ok) r.value = v;
    }
    if (!ok)
        r.problem = store.file().string() + ": setting \"" + s.key + "\": " + expected(s) + ", found " +
                    store.valueText(s.key) + "; using the default " + number(s.fallback);
    return r;
}

GameSettings& GameSettings::of(eng::World& world) {
    auto* settings = world.module<GameSettings>();
    if (!settings) throw std::logic_error("the world has no GameSettings module");
    return *settings;
}

float GameSettings::value(const Setting& s) const { return readSetting(world().settings(), s).value; }

void GameSettings::set(const Setting& s, float v) {
    eng::SettingsStore& store = world().settings();
    if (s.kind == Setting::Kind::Flag) {
        store.setInt(s.key, v != 0.f ? 1 : 0);
    } else {
        // This must come before the clamp: a NaN would pass through it, and an infinity would
        // become a limit instead of the default.
        if (!std::isfinite(v)) v = s.fallback;
        v = std::clamp(v, s.min, s.max);
        // Steps count from the minimum, not from 0. With limits 0.5 to 1 and step 0.25, 0.65 is
        // 0.6 steps up, rounds to 1 and gives 0.75. The outer min matters when the range is not a
        // whole number of steps and rounding up would pass the maximum.
        if (s.step > 0.f) v = std::min(s.min + std::round((v - s.min) / s.step) * s.step, s.max);
        store.setFloat(s.key, v);
    }
    // Reads the value back from the store, so it has to follow the write; listeners of Changed
    // then find the engine already updated.
    applyToEngine();
    Changed.raise(&s);
}

std::vector<std::string> GameSettings::problems() const {
    std::vector<std::string> out;
    std::string missing;
    bool anyStored = false;
    for (const Setting* s : kAll) {
        SettingRead r = readSetting(world().settings(), *s);
        if (!r.problem.empty()) out.push_back(std::move(r.problem));
        // A key stored with a bad value has its own line from above and is not listed as missing.
        if (!r.stored) missing += (missing.empty() ? "" : ", ") + std::string(s->key);
        anyStored = anyStored || r.stored;
    }
    // A first run has stored none of them: nothing is amiss, the defaults simply apply.
    if (anyStored && !missing.empty())
        out.push_back(world().settings().file().string() + ": settings not stored, using their defaults: " + missing);
    return out;
}

void GameSettings::onSceneLoading(eng::Scene&) {
    // The flag belongs to the module, so later scenes neither log again nor reapply; from then on
    // set keeps the engine current.
    if (reported_) return;
    reported_ = true;
    for (const std::string& line : problems()) world().log().write(line);
    applyToEngine();
}

void GameSettings::applyToEngine() {
    // Either module may be absent from a World; its settings are then skipped.
    if (auto* cameras = world().module<eng::CameraModule>()) cameras->setShakeEnabled(isOn(settings::CameraShake));
    if (auto* renderer = world().module<eng::Renderer>()) {
        renderer->settings().shadows = isOn(settings::Shadows);
        renderer->settings().particleShare = value(settings::ParticleAmount);
        renderer->settings().resolutionScale = value(settings::ResolutionScale);
    }
}

}  // namespace bw
