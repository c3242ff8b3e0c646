// The game's own levels, played through the way a player gets through them: each offer of cards
// answered with a tap on a card, every enemy the waves show struck down, the boss's gate walked up
// to, until the finish panel, whose button goes on to the next level of the build (after the last,
// the first). A hero who falls gets the game-over panel instead, and its button plays the level
// again from the start. The tutorial, the build's first level, has tests of its own.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/content/content.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/abilities/ability_card_container.h"
#include "game/abilities/ability_chooser.h"
#include "game/abilities/ability_holder.h"
#include "game/enemies/enemy.h"
#include "game/player/player.h"
#include "game/waves/boss_enemy_group.h"
#include "game/waves/waves_generator.h"
#include "tests/game_support/game_test.h"

namespace shipped_levels_test {
namespace {

// Build indices: 1 is the tutorial, the levels with waves follow it.
constexpr int kFirstWavesLevel = 2;

class ShippedLevelTest : public game_testing::GameTest {
protected:
    void open(int buildIndex) {
        openShippedWorld();
        (*tw)->loadSceneNow(buildIndex);
        frames(1);
    }

    eng::Scene& level() const { return *(*tw)->activeScene(); }
    eng::Object& find(const std::string& path) const {
        eng::Object* o = level().find(path);
        if (!o) throw std::runtime_error("no object " + path + " in " + level().name());
        return *o;
    }
    bool shown(const std::string& path) const { return find(path).activeInHierarchy(); }
    bw::AbilityChooser& chooser() const { return *find("Level/AbilityChooser").getComponent<bw::AbilityChooser>(); }
    bw::WavesGenerator& waves() const { return *find("Level").getComponent<bw::WavesGenerator>(); }
    bw::Player& hero() const { return *find("Level/Hero").getComponent<bw::Player>(); }

    std::vector<bw::Enemy*> enemies() const {
        std::vector<bw::Enemy*> all;
        for (bw::Enemy* e : find("Level").getComponentsInChildren<bw::Enemy>(true)) all.push_back(e);
        return all;
    }
    static bool started(const bw::Enemy& e) {
        for (auto& c : e.object().components())
            if (c->typeName() == "EnemyStateMachine") return c->isActiveAndEnabled();
        return false;
    }
    void click(const std::string& buttonPath) { find(buttonPath).getComponent<eng::Button>()->click(); }

    // One step of a player who never misses: the settled cards get a tap on the first, every
    // enemy in the arena falls (with onlyFighting, only those already after the hero), and an
    // awake boss trigger gets the hero walking into it.
    void play(bool onlyFighting = false) {
        if (chooser().CardsSettled()) {
            chooser().InitedCards().front()->Button()->click();
            ++picks;
        }
        for (bw::Enemy* e : enemies())
            if (e->object().activeInHierarchy() && e->Health() > 0.f && (!onlyFighting || started(*e))) {
                bool isDie = false;
                e->TryTakeDamage(1e5f, e->transform().position() + glm::vec3(1.f, 0.f, 0.f), isDie, false);
            }
        for (bw::BossEnemyGroup* boss : find("Level").getComponentsInChildren<bw::BossEnemyGroup>(true))
            if (eng::Object* trigger = boss->object().find("Trigger"); trigger && trigger->activeInHierarchy())
                hero().transform().setPosition(trigger->transform().position());
        frames(1);
    }

    int picks = 0;
};

class ShippedLevel : public ShippedLevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevel, PlaysThroughEveryWaveWithACardBeforeEachAndGoesOnToTheNextLevel) {
    const int index = GetParam();
    open(index);
    const int waveCount = waves().WaveCount();
    EXPECT_GE(waveCount, 3);
    EXPECT_LE(waveCount, 6);

    // The first cards: wave 1 stands in the arena and waits, so nothing hits the hero meanwhile.
    ASSERT_TRUE(runUntil([&] { return chooser().CardsSettled(); }, 4.f)) << "no cards at the start";
    EXPECT_FALSE(shown("Level/HUD"));
    int standing = 0;
    for (bw::Enemy* e : enemies())
        if (e->object().activeInHierarchy()) {
            ++standing;
            EXPECT_FALSE(started(*e)) << e->object().path() << " moves while the first cards are up";
        }
    EXPECT_GT(standing, 0) << "wave 1 is shown during the first choice";
    EXPECT_EQ(hero().CurrentHealth(), hero().MaxHealth());

    ASSERT_TRUE(runUntil(
        [&] {
            play();
            return shown("Level/FinishPanel/Panel");
        },
        900.f))
        << level().name() << ": " << waves().WaveIndex() << " of " << waveCount << " waves came, " << picks << " cards";
    EXPECT_EQ(waves().WaveIndex(), waveCount);
    EXPECT_EQ(picks, waveCount) << "one choice before every wave";
    EXPECT_EQ(hero().getComponent<bw::AbilityHolder>()->AbilitiesData().size(), static_cast<size_t>(waveCount));
    for (bw::Enemy* e : enemies()) EXPECT_LE(e->Health(), 0.f) << e->object().path() << " never came into the fight";
    EXPECT_FALSE(shown("Level/GameOverPanel/Panel"));
    EXPECT_EQ(errors(), 0) << logText();

    click("Level/FinishPanel/Panel/Card/NextLevel");
    frames(2);
    int last = 0;
    for (const auto& entry : (*tw)->content().scenes()) last = std::max(last, entry.buildIndex);
    EXPECT_EQ((*tw)->activeSceneIndex(), index < last ? index + 1 : 1);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ShippedLevel, ::testing::Range(kFirstWavesLevel, kFirstWavesLevel + 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param - kFirstWavesLevel + 1);
                         });

TEST_F(ShippedLevelTest, AFallenHeroGetsTheGameOverPanelWhoseButtonPlaysTheLevelAgain) {
    open(kFirstWavesLevel);
    ASSERT_TRUE(runUntil([&] { return chooser().CardsSettled(); }, 4.f));
    chooser().InitedCards().front()->Button()->click();
    ASSERT_TRUE(runUntil([&] { return shown("Level/HUD"); }, 3.f));

    bool isDie = false;
    hero().TryTakeDamage(1e5f, {1.f, 0.f, 0.f}, isDie, false);
    frames(2);
    EXPECT_TRUE(shown("Level/GameOverPanel/Panel"));
    EXPECT_FALSE(shown("Level/HUD"));
    EXPECT_FALSE(shown("Level/FinishPanel/Panel"));

    const eng::Ref<bw::Player> fallen = &hero();
    click("Level/GameOverPanel/Panel/Card/NextLevel");
    frames(2);
    EXPECT_FALSE(fallen) << "the level was loaded again";
    EXPECT_EQ((*tw)->activeSceneIndex(), kFirstWavesLevel);
    EXPECT_EQ(hero().CurrentHealth(), hero().MaxHealth());
    EXPECT_FALSE(shown("Level/GameOverPanel/Panel"));
    EXPECT_EQ(waves().WaveIndex(), 1) << "from its first wave";
    EXPECT_TRUE(runUntil([&] { return chooser().CardsSettled(); }, 4.f)) << "and its first cards";
}

// What the player hears through a level: the cards flying in and the pick (with the button's
// click), each wave's start, the level's music from the first wave on, the boss's music when he
// is released, every wave but the last cleared with its own sound, and the finish ending the music.
TEST_F(ShippedLevelTest, ALevelSoundsItsCardsWavesMusicBossAndFinishInOrder) {
    open(kFirstWavesLevel + 2);  // the Ember Hall ends with the boss
    auto& audio = *(*tw)->module<eng::Audio>();
    std::vector<std::string> heard;
    audio.Started.add([&](const eng::SoundStarted& s) {
        if (heard.empty() || heard.back() != s.cue) heard.push_back(s.cue);  // one entry for a run of copies
    });
    ASSERT_TRUE(runUntil([&] { return chooser().CardsSettled(); }, 4.f));
    EXPECT_EQ(audio.mixer().music(), nullptr) << "the opening is left to the effects";
    ASSERT_TRUE(runUntil(
        [&] {
            play(true);
            return shown("Level/FinishPanel/Panel");
        },
        900.f));
    frames(int(eng::Audio::kMusicFade * 60) + 2);

    auto at = [&](const std::string& cue, size_t from = 0) {
        return static_cast<size_t>(std::find(heard.begin() + static_cast<std::ptrdiff_t>(from), heard.end(), cue) - heard.begin());
    };
    const size_t flyIn = at("card_fly_in"), click = at("button"), pick = at("card_pick"), start = at("wave_start"),
                 music = at("music_level"), boss = at("music_boss"), finish = at("finish");
    ASSERT_LT(finish, heard.size()) << "the finish sounds";
    EXPECT_LT(flyIn, click);
    EXPECT_LT(click, pick);
    EXPECT_LT(pick, start);
    EXPECT_EQ(music, start + 1) << "the music comes in with the first wave";
    EXPECT_LT(boss, finish);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "wave_start"), waves().WaveCount())
        << ::testing::PrintToString(heard);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "wave_cleared"), waves().WaveCount() - 1) << "the last has the finish";
    EXPECT_GT(std::count(heard.begin(), heard.end(), "enemy_death"), 0);
    EXPECT_EQ(audio.mixer().music(), nullptr) << "the finish fades the music out";
}

TEST_F(ShippedLevelTest, AFallenHeroHearsTheGameOverAndTheMusicFadesOut) {
    open(kFirstWavesLevel);
    auto& audio = *(*tw)->module<eng::Audio>();
    bool gameOver = false;
    audio.Started.add([&](const eng::SoundStarted& s) { gameOver = gameOver || s.cue == "game_over"; });
    ASSERT_TRUE(runUntil([&] { return chooser().CardsSettled(); }, 4.f));
    chooser().InitedCards().front()->Button()->click();
    ASSERT_TRUE(runUntil([&] { return audio.mixer().music() != nullptr; }, 3.f)) << "the fight's music";
    bool isDie = false;
    hero().TryTakeDamage(1e5f, {1.f, 0.f, 0.f}, isDie, false);
    frames(int(eng::Audio::kMusicFade * 60) + 2);
    EXPECT_TRUE(gameOver);
    EXPECT_EQ(audio.mixer().music(), nullptr);
    EXPECT_EQ(audio.mixer().voiceCount(), 1u) << "only the game-over tune still sounds";
}

}  // namespace
}  // namespace shipped_levels_test
