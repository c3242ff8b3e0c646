/*
 * Turns the renderer's lists of enabled components into the data of one frame: view, lights, mesh
 * batches, silhouettes, sprites and ribbons. The view has to come first, since the later steps
 * cull, sort and turn their geometry by it, and the lights come before the meshes, which are
 * tested against the shadow volume. Without a main camera there are no shadows, and silhouettes,
 * sprites and ribbons stay empty. Mesh batches live in the builder from frame to frame and the
 * frame only points at them, so the next build changes what an earlier frame refers to.
 */
#include "engine/render/frame_builder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"
#include "engine/render/billboard.h"
#include "engine/render/camera.h"
#include "engine/render/lights.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/silhouette.h"

namespace eng {

namespace {

// Planes (xyz normal pointing inside, w offset) of a view-projection's clip volume.
struct Frustum {
    std::array<glm::vec4, 6> planes;
    // A point is inside when -w <= x <= w in clip space, and likewise for y and z, so each plane
    // is the matrix's fourth row plus or minus another row. The transpose makes rows reachable by
    // index. Dividing by the normal's length turns the plane values into world distances, which
    // sees() compares with a radius.
    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    // Rejects a sphere only when it lies wholly behind one plane: with radius 2, a centre 1.5
    // outside is kept and one 2.5 outside is dropped. A sphere near a corner may pass although it
    // is out of view, which costs a draw but loses nothing.
    bool sees(glm::vec3 centre, float radius) const {
        for (auto& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

// The columns are the object's axes in world space, so the longest one gives the largest stretch:
// a scale of (1, 3, 2) gives 3. Bounding radii are multiplied by it.
float maxScale(const glm::mat4& m) {
    return std::sqrt(std::max({glm::dot(glm::vec3(m[0]), glm::vec3(m[0])), glm::dot(glm::vec3(m[1]), glm::vec3(m[1])),
                               glm::dot(glm::vec3(m[2]), glm::vec3(m[2]))}));
}

// A camera-facing strip through points, as a triangle list.
void ribbon(const std::vector<glm::vec3>& points, const std::vector<float>& widths, const std::vector<glm::vec4>& colours,
            glm::vec3 eye, std::vector<RibbonVertex>& out) {
    // widths and colours must hold one entry for each point. Every segment adds two triangles, so
    // 5 points give 4 * 6 = 24 vertices.
    const size_t n = points.size();
    if (n < 2) return;
    glm::vec3 lastSide(0.f);
    std::vector<glm::vec3> sides(n);
    for (size_t i = 0; i < n; ++i) {
        // The tangent runs from the previous point to the next; at either end the missing
        // neighbour is replaced by the point itself.
        const glm::vec3 tangent = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        // A vector across both the tangent and the line to the eye turns the strip's flat side to
        // the viewer. It vanishes where points coincide or the line runs straight at the eye; the
        // previous side is used there, or zero width at the first point.
        glm::vec3 side = glm::cross(tangent, eye - points[i]);
        const float len = glm::length(side);
        side = len > 1e-6f ? side / len : lastSide;
        lastSide = side;
        sides[i] = side;
    }
    const float last = float(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        // `across` runs from 0 to 1 over the width, so the two edges lie half a width to either
        // side of the point. The texture's other coordinate runs from 0 at the first point to 1 at
        // the last.
        auto v = [&](size_t k, float across) {
            return RibbonVertex{points[k] + sides[k] * (widths[k] * (across - 0.5f)), {float(k) / last, across}, colours[k]};
        };
        const RibbonVertex a = v(i, 0.f), b = v(i, 1.f), c = v(i + 1, 0.f), d = v(i + 1, 1.f);
        out.insert(out.end(), {a, c, b, b, c, d});
    }
}

}  // namespace

void FrameBuilder::build(Renderer& r, glm::ivec2 size, int shadowMapSize, FrameData& out) {
    gatherView(r, size, out);
    gatherLights(r, shadowMapSize, out);
    gatherMeshes(r, out);
    gatherSilhouettes(r, out);
    gatherSprites(r, out);
    gatherRibbons(r, out);
}

void FrameBuilder::gatherView(Renderer& r, glm::ivec2 size, FrameData& out) {
    FrameView& v = out.view;
    v = FrameView{};
    v.size = size;
    v.clearColour = r.settings().clearColour;
    // With no camera, hasCamera stays false from the reset above and the clear colour stays the
    // one from the settings.
    Camera* cam = r.mainCamera();
    if (!cam) return;
    v.hasCamera = true;
    v.view = cam->viewMatrix();
    // A framebuffer of zero height would divide by zero, so the aspect falls back to 1.
    v.projection = cam->projectionMatrix(size.y > 0 ? float(size.x) / float(size.y) : 1.f);
    v.viewProjection = v.projection * v.view;
    v.eye = cam->transform().position();
    const glm::quat q = cam->transform().rotation();
    v.forward = q * glm::vec3(0, 0, 1);
    v.right = q * glm::vec3(1, 0, 0);
    v.up = q * glm::vec3(0, 1, 0);
    v.clearColour = cam->clearColour;
}

void FrameBuilder::gatherLights(Renderer& r, int shadowMapSize, FrameData& out) {
    FrameLights& l = out.lights;
    l = FrameLights{};
    const RenderSettings& s = r.settings();
    l.skyColour = s.skyColour;
    l.groundColour = s.groundColour;
    // The most recently enabled ambient light replaces the colours from the settings; ambient
    // lights are not added together.
    if (AmbientLight* a = r.ambientLights().last()) {
        l.skyColour = a->skyColour * a->intensity;
        l.groundColour = a->groundColour * a->intensity;
    }
    DirectionalLight* sun = nullptr;
    r.directionalLights().forEach([&](DirectionalLight& d) {
        // Only a strictly stronger light takes over, so of two equally strong ones the one enabled
        // first stays the sun.
        if (!sun || d.intensity > sun->intensity) sun = &d;
    });
    const FrameView& v = out.view;
    if (sun) {
        l.hasSun = true;
        l.sunDirection = glm::normalize(sun->direction());
        l.sunColour = sun->colour * sun->intensity;
        // hasCamera is needed here because the block below inverts the camera's matrix and uses
        // the camera pointer without another test.
        l.shadows = sun->shadows && r.settings().shadows && v.hasCamera && shadowMapSize > 0;
        l.shadowStrength = std::clamp(sun->shadowStrength, 0.f, 1.f);
        if (l.shadows) {
            // A sphere around the part of the view that gets shadows; its size does not change as
            // the camera turns, and its centre moves in whole texels, so shadow edges hold still.
            const glm::mat4 inverse = glm::inverse(v.viewProjection);
            Camera* cam = r.mainCamera();
            const float nearZ = cam->nearClip, farZ = std::max(cam->farClip, nearZ + 0.01f);
            const float reach = std::min(farZ, std::max(sun->shadowDistance, 1.f));
            std::array<glm::vec3, 8> corners;
            int k = 0;
            // z is the outer loop, so corners 0 to 3 are the near ones and each far corner finds
            // its near partner four places back.
            for (float z : {-1.f, 1.f})
                for (float y : {-1.f, 1.f})
                    for (float x : {-1.f, 1.f}) {
                        glm::vec4 p = inverse * glm::vec4(x, y, z, 1.f);
                        glm::vec3 w = glm::vec3(p) / p.w;
                        if (z > 0.f) {
                            // Pull the far corners in to the shadow distance along their ray.
                            const glm::vec3 nearCorner = corners[k - 4];
                            const float along = glm::dot(w - v.eye, v.forward);
                            const float nearAlong = glm::dot(nearCorner - v.eye, v.forward);
                            // The share of the near-to-far edge to keep. With near 0.1, far 500
                            // and reach 40 it is 39.9 / 499.9, about 0.08.
                            const float t = along > nearAlong ? (reach - nearAlong) / (along - nearAlong) : 1.f;
                            w = nearCorner + (w - nearCorner) * std::clamp(t, 0.f, 1.f);
                        }
                        corners[k++] = w;
                    }
            glm::vec3 centre(0.f);
            for (auto& c : corners) centre += c / 8.f;
            float radius = 0.f;
            for (auto& c : corners) radius = std::max(radius, glm::distance(c, centre));
            // Rounding up absorbs small float differences between frames, which would otherwise
            // change the texel size and make the shadow edges crawl.
            radius = std::ceil(radius);
            const float behind = 60.f;  // room for casters between the light and the view
            // lookAt needs an up vector that is not parallel to the direction, so a sun shining
            // almost straight up or down takes Z instead.
            const glm::vec3 up = std::abs(l.sunDirection.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
            // The eye is at the origin, so this only rotates. The centre can then be snapped along
            // the shadow map's own axes.
            const glm::mat4 turn = glm::lookAtLH(glm::vec3(0.f), l.sunDirection, up);
            glm::vec3 c = glm::vec3(turn * glm::vec4(centre, 1.f));
            // With radius 24 and a map of 2048 a texel is 48 / 2048 = 0.0234 units, and a centre
            // at x = 1 snaps down to 42 texels, 0.984.
            const float texel = 2.f * radius / float(shadowMapSize);
            c.x = std::floor(c.x / texel) * texel;
            c.y = std::floor(c.y / texel) * texel;
            // Puts the light's near plane `behind` units in front of the sphere. With radius 24
            // the sphere fills depths 60 to 108, and 108 is also the projection's far limit.
            const glm::mat4 view = glm::translate(glm::mat4(1.f), -glm::vec3(c.x, c.y, c.z - radius - behind)) * turn;
            const glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.f, 2.f * radius + behind);
            l.shadowViewProjection = projection * view;
            l.shadowTexelWorld = texel;
        }
    }

    // Point lights near what the camera looks at win.
    struct Candidate {
        float score;
        PointLightData data;
    };
    std::vector<Candidate> candidates;
    const Frustum frustum(v.viewProjection);
    const glm::vec3 focus = v.eye + v.forward * 12.f;
    r.pointLights().forEach([&](PointLight& p) {
        if (p.intensity() <= 0.f || p.range() <= 0.f) return;
        const glm::vec3 at = p.transform().position();
        if (v.hasCamera && !frustum.sees(at, p.range())) return;
        // A lower score wins. Subtracting the range favours large lights: one 10 away with range 8
        // scores 2 and beats one 5 away with range 1, which scores 4.
        candidates.push_back({glm::distance(at, focus) - p.range(), {at, p.range(), p.colour() * p.intensity()}});
    });
    // The upper bound of 16 holds whatever the settings say, and a negative setting counts as 0.
    // Only the kept part is put in order.
    const size_t keep = std::min<size_t>(candidates.size(), static_cast<size_t>(std::clamp(s.maxPointLights, 0, 16)));
    std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(keep), candidates.end(),
                      [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
    for (size_t i = 0; i < keep; ++i) l.points.push_back(candidates[i].data);
}

void FrameBuilder::gatherMeshes(Renderer& r, FrameData& out) {
    // Batches of meshes that are gone are dropped now and then so the map does not grow forever.
    if (batches_.size() > 64 && out.batches.size() * 2 < batches_.size()) {
        batches_.clear();
        batchIndex_.clear();
    }
    // Only the instance lists are emptied; the batches stay in place because batchIndex_ holds
    // their positions.
    for (auto& b : batches_) {
        b.visible.clear();
        b.casters.clear();
    }
    const FrameView& v = out.view;
    const Frustum camera(v.viewProjection);
    // Without shadows this volume has no meaning; the test of `shadows` below keeps it from being
    // consulted.
    const Frustum shadow(out.lights.shadowViewProjection);
    const bool shadows = out.lights.shadows;
    r.meshRenderers().forEach([&](MeshRenderer& m) {
        const std::shared_ptr<const Mesh> mesh = m.mesh();
        if (!mesh || mesh->indices.empty()) return;
        const glm::vec4 colour = m.colour();
        const glm::mat4& model = m.transform().localToWorld();
        const glm::vec3 centre = glm::vec3(model * glm::vec4(mesh->boundsCentre, 1.f));
        const float radius = mesh->boundsRadius * maxScale(model);
        if (radius <= 0.f) return;  // scaled to nothing (equipment waiting to grow in)
        const bool seen = v.hasCamera && camera.sees(centre, radius);
        // Casting is tested apart from being seen, since a mesh outside the view can still throw
        // its shadow into it. Such a mesh goes into `casters` alone.
        const bool casts = shadows && m.castShadows() && colour.a > 0.5f && shadow.sees(centre, radius);
        if (!seen && !casts) return;
        // Transparency is part of the key, so one mesh drawn both solid and faded fills two
        // batches that can be ordered separately.
        const BatchKey key{mesh.get(), m.texture(), colour.a < 0.999f};
        // The index stored is the place the new batch is about to take, so the push_back has to
        // follow at once.
        auto [it, added] = batchIndex_.try_emplace(key, batches_.size());
        if (added) batches_.push_back(MeshBatch{mesh, key.texture, key.transparent, {}, {}});
        MeshBatch& b = batches_[it->second];
        const glm::vec4 e = m.emissive();
        // The emissive colour is scaled by its fourth component, (0.5, 0, 0, 2) giving (1, 0, 0),
        // which frees the instance's w to carry the receive-shadows flag.
        const MeshInstance instance{model, colour, glm::vec4(glm::vec3(e) * e.w, m.receiveShadows() ? 1.f : 0.f)};
        if (seen) b.visible.push_back(instance);
        if (casts) b.casters.push_back(instance);
    });
    out.batches.clear();
    // Addresses are taken only now, when no more batches will be added this frame, so growth of
    // the store cannot leave them dangling.
    for (auto& b : batches_)
        if (!b.visible.empty() || !b.casters.empty()) out.batches.push_back(&b);
    // See-through meshes draw after the solid ones, far first.
    std::stable_sort(out.batches.begin(), out.batches.end(),
                     [](const MeshBatch* a, const MeshBatch* b) { return !a->transparent && b->transparent; });
    for (MeshBatch* b : out.batches)
        if (b->transparent)
            std::sort(b->visible.begin(), b->visible.end(), [&](const MeshInstance& x, const MeshInstance& y) {
                return glm::dot(glm::vec3(x.model[3]) - v.eye, v.forward) > glm::dot(glm::vec3(y.model[3]) - v.eye, v.forward);
            });
}

void FrameBuilder::gatherSilhouettes(Renderer& r, FrameData& out) {
    out.silhouettes.clear();
    const FrameView& v = out.view;
    if (!v.hasCamera) return;
    const Frustum camera(v.viewProjection);
    // One batch per mesh and order, whatever the number of characters: the tint goes per instance.
    std::unordered_map<const Mesh*, size_t> index[2];  // order <= 0, order > 0
    r.silhouettes().forEach([&](Silhouette& s) {
        for (MeshRenderer* m : s.object().getComponentsInChildren<MeshRenderer>()) {
            if (!r.meshRenderers().contains(m)) continue;  // switched off
            const std::shared_ptr<const Mesh> mesh = m->mesh();
            if (!mesh || mesh->indices.empty() || m->colour().a < 0.5f) continue;
            const glm::mat4& model = m->transform().localToWorld();
            const float radius = mesh->boundsRadius * maxScale(model);
            if (radius <= 0.f || !camera.sees(glm::vec3(model * glm::vec4(mesh->boundsCentre, 1.f)), radius)) continue;
            // Order counts only by its sign: 0 and below share one group, and everything above 0
            // is drawn later.
            const int order = s.order > 0 ? 1 : 0;
            auto [it, added] = index[order].try_emplace(mesh.get(), out.silhouettes.size());
            if (added) out.silhouettes.push_back(SilhouetteBatch{mesh, order, {}});
            out.silhouettes[it->second].instances.push_back(MeshInstance{model, s.colour, glm::vec4(0.f)});
        }
    });
    // Sorting has to wait until all instances are in, because `index` holds positions in this
    // list.
    std::stable_sort(out.silhouettes.begin(), out.silhouettes.end(),
                     [](const SilhouetteBatch& a, const SilhouetteBatch& b) { return a.order < b.order; });
}

void FrameBuilder::gatherSprites(Renderer& r, FrameData& out) {
    out.sprites.clear();
    const FrameView& v = out.view;
    if (!v.hasCamera) return;
    auto depthOf = [&](glm::vec3 p) { return glm::dot(p - v.eye, v.forward); };

    r.particleSystems().forEach([&](ParticleSystem& ps) {
        if (ps.particles().empty()) return;
        SpriteBatch batch;
        batch.blending = ps.blending;
        batch.texture = ps.texture;
        // The whole system is placed among the other batches by its object's position, which also
        // works when the share below leaves no sprite.
        batch.depth = depthOf(ps.transform().position());
        batch.sprites.reserve(ps.particles().size());
        const bool flat = ps.renderMode == ParticleSystem::RenderMode::Horizontal;
        const double share = std::clamp(static_cast<double>(r.settings().particleShare), 0.0, 1.0);
        for (size_t i = 0; i < ps.particles().size(); ++i) {
            // Every particle whose index steps the running share over a whole number is drawn.
            if (std::floor(static_cast<double>(i + 1) * share) == std::floor(static_cast<double>(i) * share)) continue;
            const auto& p = ps.particles()[i];
            const float half = ps.sizeOf(p) * 0.5f;
            const float a = glm::radians(p.rotation);
            const float c = std::cos(a), s = std::sin(a);
            glm::vec3 x, y;
            // Flat sprites lie in the world's XZ plane and turn about Y; the others turn within
            // the camera's plane, where 90 degrees makes x point up and y point left.
            if (flat) {
                x = glm::vec3(c, 0.f, -s);
                y = glm::vec3(s, 0.f, c);
            } else {
                x = v.right * c + v.up * s;
                y = v.up * c - v.right * s;
            }
            batch.sprites.push_back({ps.worldPosition(p), x * half, y * half, ps.colourOf(p), float(ps.particleShape)});
        }
        if (batch.blending == BlendMode::Alpha)
            std::sort(batch.sprites.begin(), batch.sprites.end(),
                      [&](const SpriteInstance& a, const SpriteInstance& b) { return depthOf(a.centre) > depthOf(b.centre); });
        out.sprites.push_back(std::move(batch));
    });

    // Billboards share one batch per look (blending and texture).
    const size_t firstBillboardBatch = out.sprites.size();
    r.billboards().forEach([&](Billboard& b) {
        const glm::vec3 scale = b.transform().lossyScale();
        const glm::vec2 half = b.size * 0.5f * glm::vec2(scale.x, scale.y);
        glm::vec3 x = v.right, y = v.up;
        if (!b.faceCamera) {
            x = b.transform().right();
            y = b.transform().up();
        }
        const glm::vec3 centre = b.transform().position();
        // The batch is looked up anew for each billboard, as adding one may move the others in
        // memory.
        SpriteBatch* batch = nullptr;
        for (size_t i = firstBillboardBatch; i < out.sprites.size(); ++i)
            if (out.sprites[i].blending == b.blending && out.sprites[i].texture == b.texture) batch = &out.sprites[i];
        if (!batch) {
            out.sprites.push_back({b.blending, b.texture, 0.f, {}});
            batch = &out.sprites.back();
        }
        batch->sprites.push_back({centre, x * half.x, y * half.y, b.colour(), float(b.shape)});
    });
    for (size_t i = firstBillboardBatch; i < out.sprites.size(); ++i) {
        auto& batch = out.sprites[i];
        std::sort(batch.sprites.begin(), batch.sprites.end(),
                  [&](const SpriteInstance& a, const SpriteInstance& b) { return depthOf(a.centre) > depthOf(b.centre); });
        float sum = 0.f;
        for (auto& s : batch.sprites) sum += depthOf(s.centre);
        // The mean depth places the batch. The division is sound because a batch is created only
        // together with its first sprite.
        batch.depth = sum / float(batch.sprites.size());
    }
    // Farther batches come first; at equal depth the particle batches stay ahead of the
    // billboards.
    std::stable_sort(out.sprites.begin(), out.sprites.end(), [](const SpriteBatch& a, const SpriteBatch& b) { return a.depth > b.depth; });
}

void FrameBuilder::gatherRibbons(Renderer& r, FrameData& out) {
    out.alphaRibbons.clear();
    out.additiveRibbons.clear();
    const FrameView& v = out.view;
    if (!v.hasCamera) return;
    std::vector<glm::vec3> points;
    std::vector<float> widths;
    std::vector<glm::vec4> colours;
    // Any blending other than Additive goes to the alpha list.
    auto target = [&](BlendMode b) -> std::vector<RibbonVertex>& { return b == BlendMode::Additive ? out.additiveRibbons : out.alphaRibbons; };

    r.lineRenderers().forEach([&](LineRenderer& line) {
        points = line.worldPoints();
        const size_t n = points.size();
        widths.resize(n);
        colours.resize(n);
        for (size_t i = 0; i < n; ++i) {
            // Runs evenly from 0 to 1 by point number, not by length: 5 points give 0, 0.25, 0.5,
            // 0.75 and 1. A single point takes 0 instead of dividing by zero.
            const float t = n > 1 ? float(i) / float(n - 1) : 0.f;
            widths[i] = glm::mix(line.startWidth, line.endWidth, t);
            colours[i] = glm::mix(line.startColour, line.endColour, t);
        }
        ribbon(points, widths, colours, v.eye, target(line.blending));
    });

    r.trailRenderers().forEach([&](TrailRenderer& trail) {
        const auto& recorded = trail.points();
        points.clear();
        widths.clear();
        colours.clear();
        // Keeps the division by the lifetime valid when the trail's time is zero.
        const float life = std::max(trail.time, 1e-4f);
        auto add = [&](glm::vec3 p, float age) {
            // A trail fades by age, not by place: with a time of 2, a point aged 0.5 is a quarter
            // of the way from the start look to the end look.
            const float t = std::clamp(age / life, 0.f, 1.f);
            points.push_back(p);
            widths.push_back(glm::mix(trail.startWidth, trail.endWidth, t));
            colours.push_back(glm::mix(trail.startColour, trail.endColour, t));
        };
        for (auto& p : recorded) add(p.position, p.age);
        // While emitting, the ribbon reaches all the way to the object.
        if (trail.emitting() && !recorded.empty() && glm::distance(recorded.back().position, trail.transform().position()) > 1e-4f)
            add(trail.transform().position(), 0.f);
        // The buffers hold copies and are refilled for each line and trail, so the recorded points
        // stay as they were.
        ribbon(points, widths, colours, v.eye, target(trail.blending));
    });
}

}  // namespace eng
