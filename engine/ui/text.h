#pragma once
// Text label: a string in a font, size, colour and alignment, word-wrapped in its rectangle,
// with colour markup (see markup.h) when richText is on.
#include <memory>
#include <string>

#include "engine/reflect/fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace eng {

class Font;

class Text : public Graphic {
public:
    template <class F>
    static void declareFields(F& f) {
        Graphic::declareFields(f);
        f.field("text", &Text::text);
        f.field("font", &Text::font);
        f.field("fontSize", &Text::fontSize);
        f.field("alignment", &Text::alignment);
        f.field("richText", &Text::richText);
        f.field("wrap", &Text::wrap);
        f.field("lineSpacing", &Text::lineSpacing);
    }

    static constexpr const char* kDefaultFont = "fonts/Play-Regular.ttf";

    std::string text;
    std::string font = kDefaultFont;  // content path of a .ttf or .otf file
    float fontSize = 32.f;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool richText = true;
    bool wrap = true;
    float lineSpacing = 1.f;

    void setText(std::string t) { text = std::move(t); }
    // The font face, loaded on first use; throws ContentError when the font cannot be read.
    Font& fontFace();
    // The text laid out in the current rectangle.
    const TextLayout& layout();
    // Width and height the text takes on one line per paragraph (no wrapping).
    glm::vec2 preferredSize();

    void onCreate() override;
    void buildMesh(UiMesh& mesh) override;

private:
    struct Key {
        std::string text, font;
        float size = 0.f, spacing = 0.f;
        TextAlignment alignment{};
        bool rich = false, wrap = false;
        glm::vec4 colour{0.f};
        UiRect box;
        friend bool operator==(const Key&, const Key&) = default;
    };
    Key currentKey();

    std::shared_ptr<Font> face_;
    std::string facePath_;
    TextLayout layout_;
    Key layoutKey_;
    bool laidOut_ = false;
};

}  // namespace eng
