/*
 * Builds the mesh of a rectangle that is plain, cut into nine pieces or partly filled. The sprite
 * names a picture and a pixel area in it; loadTexture fetches the picture when its path changes,
 * and uvRect turns the area into texture coordinates. buildMesh combines these with the current
 * rectangle and picks the builder for the image type. Texture v grows downwards while y grows
 * upwards, so the builders pair the lowest y with the largest v.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Where a ray from the centre at `angle` leaves the rectangle.
glm::vec2 boundaryPoint(glm::vec2 centre, glm::vec2 half, float angle) {
    // Each axis gives the distance at which the ray meets its pair of sides, and the nearer one is
    // the exit. With half (50, 25) at 45 degrees these are about 70.7 and 35.4, so the point lies
    // (25, 25) from the centre.
    const glm::vec2 d{std::cos(angle), std::sin(angle)};
    const float inf = std::numeric_limits<float>::infinity();
    const float tx = std::fabs(d.x) > 1e-7f ? half.x / std::fabs(d.x) : inf;
    const float ty = std::fabs(d.y) > 1e-7f ? half.y / std::fabs(d.y) : inf;
    return centre + d * std::min(tx, ty);
}

}  // namespace

void UiImage::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.f, 1.f); }

void UiImage::setSprite(const UiSprite& sprite) {
    sprite_ = sprite;
    // Before creation the sprite is only stored; onCreate loads its picture.
    if (isCreated()) loadTexture();
}

void UiImage::onCreate() {
    // A field loaded from data does not pass through setFillAmount, so its range is enforced here.
    fillAmount_ = std::clamp(fillAmount_, 0.f, 1.f);
    loadTexture();
}

void UiImage::loadTexture() {
    // Only the path is compared, so a new area or border in the same picture loads nothing.
    if (sprite_.texture == loadedTexture_) return;
    texture_ = {};
    loadedTexture_ = sprite_.texture;
    if (!sprite_.texture.empty()) texture_ = loadUiTexture(world().content(), sprite_.texture);
}

glm::vec2 UiImage::spritePixelSize() const {
    if (sprite_.rect.z > 0.f && sprite_.rect.w > 0.f) return {sprite_.rect.z, sprite_.rect.w};
    return glm::vec2(texture_.size);
}

void UiImage::setNativeSize() {
    const glm::vec2 size = spritePixelSize();
    if (size.x <= 0.f || size.y <= 0.f) return;
    if (auto* rt = rectTransform()) rt->setSize(size);
}

glm::vec4 UiImage::uvRect() const {
    if (texture_.id == 0 || sprite_.rect.z <= 0.f || sprite_.rect.w <= 0.f) return {0.f, 0.f, 1.f, 1.f};
    // A 64 by 64 area at (64, 0) in a 256 by 128 picture gives (0.25, 0, 0.5, 0.5). The minimum of
    // 1 avoids dividing by zero.
    const glm::vec2 size = glm::max(glm::vec2(texture_.size), glm::vec2(1.f));
    return {sprite_.rect.x / size.x, sprite_.rect.y / size.y, (sprite_.rect.x + sprite_.rect.z) / size.x,
            (sprite_.rect.y + sprite_.rect.w) / size.y};
}

void UiImage::buildMesh(UiMesh& mesh) {
    auto* rt = rectTransform();
    if (!rt) return;
    const UiRect r = rt->rect();
    // Also protects buildFilled, which divides by the size.
    if (r.size.x <= 0.f || r.size.y <= 0.f) return;
    const glm::vec4 uv = uvRect();
    const glm::vec4 c = drawColour();
    switch (type) {
        case Type::Simple: mesh.addRect(r.min, r.max(), {uv.x, uv.y}, {uv.z, uv.w}, c, texture_.id); break;
        case Type::Sliced: buildSliced(mesh, r, uv, c); break;
        case Type::Filled: buildFilled(mesh, r, uv, c); break;
    }
}

void UiImage::buildSliced(UiMesh& mesh, const UiRect& r, glm::vec4 uv, glm::vec4 colour) {
    const glm::vec2 px = glm::max(spritePixelSize(), glm::vec2(1.f));
    glm::vec4 b = glm::max(sprite_.border, glm::vec4(0.f));  // left, bottom, right, top
    // Borders wider than the rectangle shrink in proportion so the pieces never overlap.
    const float sx = b.x + b.z > r.size.x ? r.size.x / (b.x + b.z) : 1.f;
    // Borders of 30 and 30 in a height of 40 scale by 2/3 to 20 each, leaving a middle row of no
    // height that is skipped below.
    const float sy = b.y + b.w > r.size.y ? r.size.y / (b.y + b.w) : 1.f;
    const float xs[4] = {r.min.x, r.min.x + b.x * sx, r.max().x - b.z * sx, r.max().x};
    const float ys[4] = {r.min.y, r.min.y + b.y * sy, r.max().y - b.w * sy, r.max().y};
    const float du = uv.z - uv.x, dv = uv.w - uv.y;
    // Uses the unscaled borders, so a shrunken corner still shows its whole part of the picture.
    const float us[4] = {uv.x, uv.x + du * b.x / px.x, uv.z - du * b.z / px.x, uv.z};
    // Texture rows run top-down while y runs up.
    const float vs[4] = {uv.w, uv.w - dv * b.y / px.y, uv.y + dv * b.w / px.y, uv.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            mesh.addRect({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, colour, texture_.id);
        }
}

void UiImage::buildFilled(UiMesh& mesh, const UiRect& r, glm::vec4 uv, glm::vec4 colour) {
    const float f = fillAmount_;
    if (f <= 0.f) return;
    glm::vec2 lo = r.min, hi = r.max();
    // Rectangle and texture are cut by the same fraction, so a bar uncovers its picture rather
    // than squeezing it: at 0.25 a width of 200 becomes 50 and shows a quarter of the u range.
    glm::vec2 uvTL{uv.x, uv.y}, uvBR{uv.z, uv.w};
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == 1) {
            lo.x = hi.x - r.size.x * f;
            uvTL.x = uv.z - (uv.z - uv.x) * f;
        } else {
            hi.x = lo.x + r.size.x * f;
            uvBR.x = uv.x + (uv.z - uv.x) * f;
        }
        mesh.addRect(lo, hi, uvTL, uvBR, colour, texture_.id);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        if (fillOrigin == 1) {
            lo.y = hi.y - r.size.y * f;
            // Filling from the top keeps the upper part, so the bottom v moves up towards uv.y.
            uvBR.y = uv.y + (uv.w - uv.y) * f;
        } else {
            hi.y = lo.y + r.size.y * f;
            uvTL.y = uv.w - (uv.w - uv.y) * f;
        }
        mesh.addRect(lo, hi, uvTL, uvBR, colour, texture_.id);
        return;
    }
    if (f >= 1.f) {
        mesh.addRect(lo, hi, uvTL, uvBR, colour, texture_.id);
        return;
    }
    // Radial: a fan from the centre along the rectangle's edge, passing the corners it sweeps over.
    const glm::vec2 centre = r.centre(), half = r.size * 0.5f;
    const float starts[4] = {-kTwoPi / 4.f, 0.f, kTwoPi / 4.f, kTwoPi / 2.f};
    // The clamp keeps an out-of-range origin from indexing past the table.
    const float start = starts[std::clamp(fillOrigin, 0, 3)];
    const float dir = fillClockwise ? -1.f : 1.f;
    const float sweep = f * kTwoPi;

    std::vector<float> offsets;
    for (glm::vec2 corner : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(-1, -1), glm::vec2(1, -1)}) {
        // Scaled by the half size, since the corners of a rectangle that is not square are not at
        // 45 degrees.
        const float a = std::atan2(corner.y * half.y, corner.x * half.x);
        // Angle swept from the start to reach this corner. fmod keeps the sign, so negative
        // results gain a full turn. In a square filled clockwise from the bottom, the lower left
        // corner is at 45 degrees and a fill of 0.25 sweeps 90, so it is included.
        float off = std::fmod((a - start) * dir, kTwoPi);
        if (off < 0.f) off += kTwoPi;
        if (off > 0.f && off < sweep) offsets.push_back(off);
    }
    // The corners are listed in a fixed order, but the fan needs them in the order the sweep meets
    // them.
    std::sort(offsets.begin(), offsets.end());

    std::vector<glm::vec2> points{centre, boundaryPoint(centre, half, start)};
    for (float off : offsets) points.push_back(boundaryPoint(centre, half, start + dir * off));
    points.push_back(boundaryPoint(centre, half, start + dir * sweep));

    std::vector<glm::vec2> uvs;
    uvs.reserve(points.size());
    for (glm::vec2 p : points) {
        const glm::vec2 t = (p - r.min) / r.size;
        uvs.push_back({uv.x + (uv.z - uv.x) * t.x, uv.w + (uv.y - uv.w) * t.y});
    }
    // The centre comes first because addFan shares its first point among all triangles.
    mesh.addFan(points, uvs, colour, texture_.id);
}

static const ComponentRegistrar<UiImage> bwComponentRegistrar_UiImage("Image");

}  // namespace eng
