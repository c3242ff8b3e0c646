#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/ui/spell_view.h"
#include "tests/game_spell_chooser/chooser_fixture.h"

namespace chooser_test {
namespace {

bool LogMentions(const std::vector<std::string>& lines, const std::string& what) {
    for (const std::string& line : lines)
        if (line.find(what) != std::string::npos) return true;
    return false;
}

// Cards are made under the hidden panel, so their images load only when it shows: a picture
// that cannot be read must be caught while the card is made, not fail the panel's opening.
TEST_F(ChooserTest, CardsShowNameAndKindColourWithOrWithoutAPicture) {
    openWith({"black_hole", "test_mystery", "test_lit"});
    playFrames();
    ASSERT_EQ(cards().panelCount(), 3);

    const struct {
        const char* kind;
        const char* label;
        const char* picture;  // empty: the icon is a plain swatch
        glm::vec3 iconColour;
        glm::vec3 accentColour;
    } cases[] = {
        {"black_hole", "Black Hole", "", {0x9B / 255.f, 0x4D / 255.f, 1.f}, {0x9B / 255.f, 0x4D / 255.f, 1.f}},
        // Not in the card's colour list: the default colour; its file is missing.
        {"test_mystery", "Mystery", "", {0x9E / 255.f, 0xA8 / 255.f, 0xBD / 255.f}, {0x9E / 255.f, 0xA8 / 255.f, 0xBD / 255.f}},
        {"test_lit", "Lit", "icons/circle.png", {1.f, 1.f, 1.f}, {0x9E / 255.f, 0xA8 / 255.f, 0xBD / 255.f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        bw::SpellView* card = cardOf(kind(c.kind));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->object().find("Label")->getComponent<eng::Text>()->text, c.label);
        const eng::UiImage& icon = *card->object().find("Icon")->getComponent<eng::UiImage>();
        EXPECT_EQ(icon.sprite().texture, c.picture);
        EXPECT_EQ(icon.texture().size != glm::ivec2(0), *c.picture != '\0') << "the picture is loaded";
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(icon.colour[i], c.iconColour[i], 1e-3f);
            EXPECT_NEAR(card->object().find("Accent")->getComponent<eng::UiImage>()->colour[i], c.accentColour[i], 1e-3f);
        }
    }
    EXPECT_TRUE(LogMentions(tw->logLines(), "icons/missing.png"));
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace chooser_test
