/*
 * Draws the balance rows as a chart in an in-memory RGB image and saves it as a PNG through stb.
 * writeBalancePlot sets the scales, then paints grid, axes, level numbers, the three series and
 * the captions in that order; nothing is blended, so later paint covers earlier. Lines, markers
 * and text all end in Canvas::dot, which does the clipping.
 */
#include "app/balance_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <stb/stb_image_write.h>

namespace app {

namespace {

struct Colour {
    uint8_t r, g, b;
};

// A 3x5 pixel font of digits, capitals, '%', '.' and space: one row per 3 bits, top row first.
constexpr std::array<uint8_t, 5> glyph(char ch) {
    constexpr uint8_t digits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
                                       {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};
    constexpr uint8_t letters[26][5] = {
        {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},
        {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2}, {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7},
        {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2}, {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5},
        {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5},
        {5, 5, 2, 2, 2}, {7, 1, 2, 4, 7}};
    // Starts as all zeros, so a space or a character outside the font, such as a lowercase letter,
    // is drawn as a blank of normal width.
    std::array<uint8_t, 5> rows{};
    const uint8_t* from = nullptr;
    if (ch >= '0' && ch <= '9') from = digits[ch - '0'];
    else if (ch >= 'A' && ch <= 'Z') from = letters[ch - 'A'];
    else if (ch == '%') rows = {5, 1, 2, 4, 5};
    else if (ch == '.') rows = {0, 0, 0, 0, 2};
    if (from)
        for (size_t i = 0; i < 5; ++i) rows[i] = from[i];
    return rows;
}

// A white image of three bytes per pixel, stored row by row from the top left, the layout save
// hands to the PNG writer.
class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), pixels_(static_cast<size_t>(w * h * 3), 255) {}
    void dot(int x, int y, Colour c) {
        // The other drawing methods do no bounds checks of their own and rely on this one.
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        uint8_t* p = &pixels_[static_cast<size_t>((y * w_ + x) * 3)];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
    }
    // The corners may come in either order and both are included, so equal corners paint one
    // pixel.
    void rect(int x0, int y0, int x1, int y1, Colour c) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) dot(x, y, c);
    }
    void line(int x0, int y0, int x1, int y1, Colour c, int thickness) {
        // One step per pixel of the longer axis leaves no gaps: (0,0) to (10,4) takes 10 steps and
        // passes (5,2). The 1 prevents a division by zero when both ends coincide.
        const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
        for (int i = 0; i <= steps; ++i) {
            const int x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
            // Half the thickness, rounded down, goes to each side: 1 gives a single pixel, 2 and 3
            // both give three.
            rect(x - thickness / 2, y - thickness / 2, x + thickness / 2, y + thickness / 2, c);
        }
    }
    // Text in the font above, each font pixel drawn `scale` wide, centred on x.
    void text(const std::string& s, int cx, int y, int scale, Colour c) {
        // A character takes three columns and a gap, and the last gap is dropped: LEVEL at scale 2
        // is 5 * 8 - 2 = 38 pixels wide.
        const int width = static_cast<int>(s.size()) * 4 * scale - scale;
        int x = cx - width / 2;
        for (char ch : s) {
            const std::array<uint8_t, 5> rows = glyph(ch);
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (rows[static_cast<size_t>(row)] & (4 >> col))
                        rect(x + col * scale, y + row * scale, x + col * scale + scale - 1, y + row * scale + scale - 1, c);
            x += 4 * scale;
        }
    }
    bool save(const std::string& path) const { return stbi_write_png(path.c_str(), w_, h_, 3, pixels_.data(), w_ * 3) != 0; }

private:
    int w_, h_;
    std::vector<uint8_t> pixels_;
};

}  // namespace

bool writeBalancePlot(const std::vector<BalanceRow>& rows, const std::string& path, std::string* error) {
    constexpr int kW = 900, kH = 500, kLeft = 70, kRight = 70, kTop = 30, kBottom = 60;
    const Colour axis{60, 60, 60}, grid{225, 225, 225}, rate{30, 150, 60}, time{40, 90, 200}, p90{150, 175, 230};
    Canvas canvas(kW, kH);
    const int plotW = kW - kLeft - kRight, plotH = kH - kTop - kBottom;
    double maxTime = 1.0;
    for (const BalanceRow& r : rows) maxTime = std::max({maxTime, r.p90Time, r.medianTime});
    // 130 seconds becomes 180. As maxTime starts at 1, the scale is at least 60, which keeps the
    // divisions below from meeting zero and the quarter labels whole.
    maxTime = std::ceil(maxTime / 60.0) * 60.0;  // whole minutes on the right scale

    for (int i = 0; i <= 4; ++i) {  // quarters of both scales
        const int y = kTop + plotH - plotH * i / 4;
        canvas.line(kLeft, y, kLeft + plotW, y, grid, 1);
        canvas.text(std::to_string(25 * i) + "%", kLeft - 28, y - 5, 2, rate);
        canvas.text(std::to_string(static_cast<int>(maxTime * i / 4)), kLeft + plotW + 30, y - 5, 2, time);
    }
    canvas.line(kLeft, kTop, kLeft, kTop + plotH, axis, 2);
    canvas.line(kLeft, kTop + plotH, kLeft + plotW, kTop + plotH, axis, 2);
    canvas.line(kLeft + plotW, kTop, kLeft + plotW, kTop + plotH, axis, 2);

    const size_t n = rows.size();
    // Centres each level in an equal share of the width: two levels over 760 pixels land at x =
    // 260 and 640.
    auto xOf = [&](size_t i) { return kLeft + static_cast<int>((static_cast<double>(i) + 0.5) * plotW / std::max<size_t>(n, 1)); };
    // Image y grows downwards, so fraction 0 is the bottom axis at 440, 0.5 is 235 and 1 is the
    // top at 30.
    auto yOf = [&](double fraction) { return kTop + plotH - static_cast<int>(std::clamp(fraction, 0.0, 1.0) * plotH); };
    for (size_t i = 0; i < n; ++i) canvas.text(std::to_string(rows[i].buildIndex), xOf(i), kTop + plotH + 14, 3, axis);
    // value must return a fraction of the full height. Each marker after the first is joined to
    // the one before it, so a single level shows as a marker alone.
    auto series = [&](auto value, Colour c, int thickness) {
        for (size_t i = 0; i < n; ++i) {
            const int x = xOf(i), y = yOf(value(rows[i]));
            canvas.rect(x - 4, y - 4, x + 4, y + 4, c);
            if (i > 0) canvas.line(xOf(i - 1), yOf(value(rows[i - 1])), x, y, c, thickness);
        }
    };
    // Painted from back to front: where the series meet, the median covers the p90 and the clear
    // rate covers both.
    series([&](const BalanceRow& r) { return r.p90Time / maxTime; }, p90, 2);
    series([&](const BalanceRow& r) { return r.medianTime / maxTime; }, time, 3);
    series([](const BalanceRow& r) { return r.clearRate; }, rate, 3);
    canvas.text("LEVEL", kLeft + plotW / 2, kH - 18, 2, axis);
    canvas.text("CLEAR RATE", kLeft + 130, 8, 2, rate);
    canvas.text("MEDIAN TIME S", kLeft + plotW / 2, 8, 2, time);
    canvas.text("P90 TIME S", kLeft + plotW - 110, 8, 2, p90);

    if (!canvas.save(path)) {
        if (error) *error = "cannot write the plot " + path;
        return false;
    }
    return true;
}

}  // namespace app
