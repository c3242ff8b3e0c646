#pragma once
// A camera-facing ribbon through points set at run time (a throw arc, chain lightning).
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/reflect/fields.h"
#include "engine/render/render_types.h"

namespace eng {

class LineRenderer : public Component {
public:
    template <class F> static void declareFields(F& f) {
        f.field("points", &LineRenderer::points_);
        f.field("startWidth", &LineRenderer::startWidth);
        f.field("endWidth", &LineRenderer::endWidth);
        f.field("startColour", &LineRenderer::startColour);
        f.field("endColour", &LineRenderer::endColour);
        f.field("useWorldSpace", &LineRenderer::useWorldSpace);
        f.field("blending", &LineRenderer::blending);
    }

    float startWidth = 0.1f;  // m, at the first point
    float endWidth = 0.1f;    // m, at the last point
    glm::vec4 startColour{1.f};
    glm::vec4 endColour{1.f};
    bool useWorldSpace = true;  // false: points are in the object's space
    BlendMode blending = BlendMode::Alpha;

    void setPoints(std::vector<glm::vec3> points) { points_ = std::move(points); }
    void setPointCount(size_t n) { points_.resize(n, points_.empty() ? glm::vec3(0.f) : points_.back()); }
    void setPoint(size_t i, glm::vec3 p) {
        if (i < points_.size()) points_[i] = p;
    }
    size_t pointCount() const { return points_.size(); }
    const std::vector<glm::vec3>& points() const { return points_; }
    // The points in world space.
    std::vector<glm::vec3> worldPoints() const;

    void onEnable() override;
    void onDisable() override;

private:
    std::vector<glm::vec3> points_;
};

// A ribbon left behind a moving object. Its points live `time` seconds of game time; while not
// emitting it adds none, so the trail shrinks away.
class TrailRenderer : public Component {
public:
    template <class F> static void declareFields(F& f) {
        f.field("time", &TrailRenderer::time);
        f.field("startWidth", &TrailRenderer::startWidth);
        f.field("endWidth", &TrailRenderer::endWidth);
        f.field("startColour", &TrailRenderer::startColour);
        f.field("endColour", &TrailRenderer::endColour);
        f.field("minVertexDistance", &TrailRenderer::minVertexDistance);
        f.field("emitting", &TrailRenderer::emitting_);
        f.field("blending", &TrailRenderer::blending);
    }

    float time = 0.4f;        // seconds a point lives
    float startWidth = 0.25f; // m, at the object
    float endWidth = 0.f;     // m, at the tail
    glm::vec4 startColour{1.f};
    glm::vec4 endColour{1.f, 1.f, 1.f, 0.f};
    float minVertexDistance = 0.1f;
    BlendMode blending = BlendMode::Alpha;

    bool emitting() const { return emitting_; }
    void setEmitting(bool on);
    void clear() { points_.clear(); }

    struct Point {
        glm::vec3 position;
        float age;
    };
    // Oldest first. A point is left each time the object has moved minVertexDistance from the
    // newest one; while emitting, the ribbon also reaches from the newest point to the object.
    const std::vector<Point>& points() const { return points_; }

    // The renderer calls this once a frame, after everything moved.
    void sample(float dt);

    void onEnable() override;
    void onDisable() override;

private:
    bool emitting_ = true;
    std::vector<Point> points_;
};

}  // namespace eng
