/*
 * Splits text with colour tags into runs of plain text, and writes such tags. The parser scans
 * once from left to right, keeping a stack of open colours and the start of the text not yet
 * emitted. Each recognised tag first flushes that text under the colour in force, then changes the
 * stack. Anything unrecognised stays in the pending text, so bad markup never raises an error.
 */
#include "engine/ui/markup.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

namespace eng {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char can hold in
               // non-ASCII text.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool startsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

constexpr std::pair<std::string_view, glm::vec4> kNamedColours[] = {
    {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},        {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},   {"lime", {0, 1, 0, 1}},         {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}}, {"cyan", {0, 1, 1, 1}},    {"magenta", {1, 0, 1, 1}},
    {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
    {"purple", {0.5f, 0, 0.5f, 1}},
};

// Parses "<color=VALUE>" at the start of `text`; returns its length or 0.
size_t openingTag(std::string_view text, glm::vec4& colour) {
    constexpr std::string_view head = "<color=";
    if (!startsWithIgnoreCase(text, head)) return 0;
    // The tag ends at the first '>'. For "<color=red>" that is index 10, so the returned length is
    // 11.
    const size_t close = text.find('>', head.size());
    if (close == std::string_view::npos) return 0;
    std::string_view value = text.substr(head.size(), close - head.size());
    // The size check stops a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return parseMarkupColour(value, colour) ? close + 1 : 0;
}

}  // namespace

// Writes `out` only on success, so a caller's colour survives a failed parse.
bool parseMarkupColour(std::string_view value, glm::vec4& out) {
    if (value.empty()) return false;
    if (value.front() != '#') {
        for (auto& [name, c] : kNamedColours)
            if (equalsIgnoreCase(value, name)) {
                out = c;
                return true;
            }
        return false;
    }
    std::string_view hex = value.substr(1);
    for (char c : hex)
        if (hexDigit(c) < 0) return false;
    // Alpha starts at 1, so forms without alpha digits come out opaque.
    glm::vec4 c{1.f};
    if (hex.size() == 3 || hex.size() == 4) {
        // Multiplying by 17 repeats the digit: 8 becomes 136, the same as 88 in the long form, and
        // F becomes 255.
        for (size_t i = 0; i < hex.size(); ++i) c[static_cast<int>(i)] = static_cast<float>(hexDigit(hex[i]) * 17) / 255.f;
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (size_t i = 0; i < hex.size() / 2; ++i)
            c[static_cast<int>(i)] = static_cast<float>(hexDigit(hex[2 * i]) * 16 + hexDigit(hex[2 * i + 1])) / 255.f;
    } else {
        return false;
    }
    out = c;
    return true;
}

std::vector<ColourRun> parseColourMarkup(std::string_view text, glm::vec4 baseColour) {
    std::vector<ColourRun> runs;
    // Innermost colour last. It replaces the outer ones rather than mixing with them.
    std::vector<glm::vec4> open;
    auto current = [&] {
        if (open.empty()) return baseColour;
        glm::vec4 c = open.back();
        // A tag alpha of 0.5 under a base alpha of 0.5 gives 0.25. Outer tags' alphas take no
        // part.
        c.a *= baseColour.a;
        return c;
    };
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        const glm::vec4 c = current();
        // Merging also hides tags with nothing inside: "a<color=red></color>b" gives the single
        // run "ab".
        if (!runs.empty() && runs.back().colour == c) runs.back().text += piece;
        else runs.push_back({std::string(piece), c});
    };
    constexpr std::string_view closing = "</color>";
    size_t plainStart = 0, i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        glm::vec4 colour;
        if (size_t n = openingTag(text.substr(i), colour)) {
            // Must come before the push, because append() takes its colour from the top of the
            // stack; the closing branch likewise appends before it pops.
            append(text.substr(plainStart, i - plainStart));
            open.push_back(colour);
            i += n;
            plainStart = i;
        } else if (!open.empty() && startsWithIgnoreCase(text.substr(i), closing)) {
            append(text.substr(plainStart, i - plainStart));
            open.pop_back();
            i += closing.size();
            plainStart = i;
        } else {
            // plainStart stays put, so this character goes out with the text around it.
            ++i;  // not a tag: the '<' is text
        }
    }
    append(text.substr(plainStart));
    return runs;
}

std::string colourHex(glm::vec4 colour) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (int i = 0; i < 4; ++i) {
        // Values outside 0..1 are clamped so that two digits suffice. 0.5 gives 127.5, which
        // rounds to 128 and prints as 80.
        const int v = static_cast<int>(std::lround(std::clamp(colour[i], 0.f, 1.f) * 255.f));
        out += digits[v >> 4];
        out += digits[v & 15];
    }
    return out;
}

std::string colourMarkup(std::string_view text, glm::vec4 colour) {
    return "<color=" + colourHex(colour) + ">" + std::string(text) + "</color>";
}

}  // namespace eng
