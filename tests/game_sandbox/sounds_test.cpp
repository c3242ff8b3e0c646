// The fight's sounds, heard in the mix: a blade hit and each detonation start their sound in the
// very frame they happen (silent before), the rage strike's hit is the heavier sound, and an
// archer's shot is heard before its arrow hurts the hero.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/wav_file.h"
#include "engine/core/world.h"
#include "game/audio/sound_names.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "game/player/player_attacker.h"
#include "game/player/player_sword_hitter.h"
#include "game/spells/spell_caster.h"
#include "tests/game_sandbox/arena_fixture.h"

namespace {

using sandbox_test::ArenaTest;
using sandbox_test::kSwordEnemy;

// Records the mix from the start and keeps a list of every sound begun, so a test can check a
// sound twice: by the frame its event names and by the samples really heard.
class FightSounds : public ArenaTest {
protected:
    // Tests index the dump by framesMixed(), so it has to begin before anything is mixed; starting
    // it in the constructor puts it ahead of every step a test takes.
    FightSounds() : audio(*(*tw)->module<eng::Audio>()) {
        EXPECT_EQ(audio.startDump(out.path() / "fight.wav"), "");
        audio.Started.add([this](const eng::SoundStarted& s) { started.push_back(s); });
    }

    // The dump so far (it is closed to read it).
    eng::PcmSound dump() {
        // Finishing ends the recording, so call this after the last step whose sound matters.
        EXPECT_EQ(audio.finishDump(), "");
        std::ifstream in(out.path() / "fight.wav", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return eng::decodeWav(bytes, "fight.wav");
    }
    // Events are stored in the order they came, so the first match is the earliest. An empty
    // result means the cue never began, which tests use to show that a sound was not played.
    std::optional<eng::SoundStarted> first(const std::string& cue) const {
        for (auto& s : started)
            if (s.cue == cue) return s;
        return std::nullopt;
    }
    // from and to count audio frames, and to is excluded. Each frame holds two samples, left and
    // right, so frames 800 to 900 cover samples 1600 to 1799. Anything past the end of the
    // recording passes as silent, so a false result also proves that the recording reached that
    // far.
    static bool silent(const eng::PcmSound& s, uint64_t from, uint64_t to) {
        for (uint64_t i = from * 2; i < to * 2 && i < s.samples.size(); ++i)
            if (s.samples[i] != 0) return false;
        return true;
    }

    testing_support::TempDir out;
    eng::Audio& audio;
    std::vector<eng::SoundStarted> started;
};

// Audio frames mixed in one game frame of 1/60 s; a rate of 48000 would give 800.
constexpr uint64_t kFrameLength = eng::Audio::kRate / 60;

TEST_F(FightSounds, ABladeHitSoundsFromTheFrameOfTheBlowWithTheEnemysOwnHit) {
    bw::Player& player = spawnHero();
    bw::Enemy& enemy = spawnEnemy(kSwordEnemy, {0.f, 0.f, 2.5f}, 180.f, nullptr);
    std::optional<uint64_t> blowAt;
    // Notes how much was mixed when the blade lands. This frame's own audio is not mixed yet, so
    // the number is also the position of its first sample, where the hit must start. Only the
    // first blow is kept.
    player.object().getComponentInChildren<bw::PlayerSwordHitter>(true)->TargetHited.add([&] {
        if (!blowAt) blowAt = audio.mixer().framesMixed();
    });
    ASSERT_TRUE(strikeAt(enemy, 5.f));
    ASSERT_TRUE(blowAt) << "the blade reached the enemy";

    const auto hit = first(bw::sounds::SwordHit);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->atFrame, *blowAt);
    EXPECT_EQ(hit->atFrame % kFrameLength, 0u) << "sounds start on a frame's first sample";
    const auto thud = first(bw::sounds::EnemyHit);
    ASSERT_TRUE(thud);
    EXPECT_EQ(thud->atFrame, *blowAt);
    EXPECT_FALSE(first(bw::sounds::SwordHitHeavy));

    const eng::PcmSound mix = dump();
    EXPECT_TRUE(silent(mix, 0, *blowAt)) << "nothing before the blow makes a sound here";
    // A window of 100 audio frames, well under a game frame, so a late start would be caught.
    EXPECT_FALSE(silent(mix, *blowAt, *blowAt + 100)) << "heard at once";
}

TEST_F(FightSounds, ARageStrikeSwingsAndLandsTheHeavierHit) {
    bw::Player& player = spawnHero();
    spawnEnemy(kSwordEnemy, {0.f, 0.f, 4.5f}, 180.f, nullptr);  // beyond a run-in, within a leap
    runFor(0.3f);  // the enemy search has found it
    auto& attacker = *player.object().getComponent<bw::PlayerAttacker>();
    attacker.TryAttack();
    // The distance picks the kind of attack; without this check a wrong pick would show up only as
    // a puzzling missing sound.
    ASSERT_EQ(attacker.CurrentAttackState(), bw::PlayerAttacker::AttackState::RageAttack);
    ASSERT_TRUE(runUntil([&] { return first(bw::sounds::SwordHitHeavy).has_value(); }, 3.f));
    const auto swing = first(bw::sounds::SwordSwing);
    ASSERT_TRUE(swing);
    // Sounds start on frame boundaries, so strictly less means the swing began at least one game
    // frame before the hit.
    EXPECT_LT(swing->atFrame, first(bw::sounds::SwordHitHeavy)->atFrame);
    EXPECT_FALSE(first(bw::sounds::SwordHit)) << "the rage strike's hit is the heavy one only";
}

// This archer is given the hero as its target at spawn and so fights by itself. It is the only
// enemy, so the hero's hurt can come from nothing but its arrow.
TEST_F(FightSounds, AnArchersShotAndItsHitOnTheHeroAreHeard) {
    bw::Player& player = spawnHero();
    spawnEnemy(sandbox_test::kBowEnemy, {0.f, 0.f, 9.f}, 180.f, &player);
    ASSERT_TRUE(runUntil([&] { return first(bw::sounds::HeroHurt).has_value(); }, 15.f)) << "an arrow found him";
    const auto shot = first(bw::sounds::ArrowShot);
    ASSERT_TRUE(shot);
    EXPECT_LT(shot->atFrame, first(bw::sounds::HeroHurt)->atFrame);
}

// orb is the start of the template's file name and also names the test, so it may hold only
// letters, digits and underscores; cue is the sound expected.
struct OrbCase {
    const char* orb;
    const char* cue;
};

class DetonationSounds : public FightSounds, public ::testing::WithParamInterface<OrbCase> {};

TEST_P(DetonationSounds, EachKindSoundsItsOwnFromTheFrameItGoesOff) {
    // A checked reference, because the orb may be destroyed when it goes off; it then tests false
    // instead of dangling.
    eng::ObjectRef orbObject = &spawn(std::string("templates/spells/") + GetParam().orb + "_orb.json", {0.f, 1.2f, 0.f});
    auto* caster = orbObject->getComponent<bw::SpellCaster>();
    // Throw wants a transform to aim at, so a bare object serves; with no hero or enemy spawned,
    // nothing else is there to make a sound.
    eng::Object* mark = scene->createObject("Mark");
    mark->transform().setPosition({3.f, 0.f, 0.f});
    tw->frames(1);
    caster->Throw(&mark->transform());
    std::optional<uint64_t> wentOff;
    // At most 240 frames, 4 seconds, so an orb that never goes off fails the assertion below
    // instead of hanging the test.
    for (int i = 0; i < 240 && !wentOff; ++i) {
        // Taken before the step, since a sound begun during it starts at the first sample mixed
        // for it: with 8000 frames mixed so far, the detonation must start at 8000.
        const uint64_t before = audio.mixer().framesMixed();
        tw->frames(1);
        // The order matters: caster belongs to the orb and may be asked only while the orb still
        // exists.
        if (!orbObject || caster->IsExploded()) wentOff = before;
    }
    ASSERT_TRUE(wentOff) << "the orb came down";

    ASSERT_FALSE(started.empty());
    // The very first sound of the test must be the detonation, so the throw and the flight have to
    // be silent.
    EXPECT_EQ(started.front().cue, GetParam().cue);
    EXPECT_EQ(started.front().atFrame, *wentOff);
    const eng::PcmSound mix = dump();
    EXPECT_TRUE(silent(mix, 0, *wentOff));
    EXPECT_FALSE(silent(mix, *wentOff, *wentOff + kFrameLength));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DetonationSounds,
                         ::testing::Values(OrbCase{"explosion", bw::sounds::DetonateExplosion},
                                           OrbCase{"black_hole", bw::sounds::DetonateBlackHole},
                                           OrbCase{"tornado", bw::sounds::DetonateTornado},
                                           OrbCase{"electric", bw::sounds::DetonateLightning},
                                           OrbCase{"ice_blast", bw::sounds::DetonateIce},
                                           OrbCase{"nova_bomb", bw::sounds::DetonateNova}),
                         [](const auto& info) { return std::string(info.param.orb); });

}  // namespace
