#pragma once
// A World with a screen canvas, and pointer input fed frame by frame as a platform would.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_module.h"
#include "tests/support/test_world.h"

namespace ui_test {

struct Bounds {
    glm::vec2 min{1e30f}, max{-1e30f};
};

// The bounds of vertices [first, first + count) of a list.
inline Bounds vertexBounds(const eng::DrawList2D& list, size_t first, size_t count = 4) {
    Bounds b;
    for (size_t i = first; i < first + count && i < list.vertices.size(); ++i) {
        b.min = glm::min(b.min, list.vertices[i].position);
        b.max = glm::max(b.max, list.vertices[i].position);
    }
    return b;
}

class UiFixture : public ::testing::Test {
protected:
    UiFixture() : scene(tw.scene()), ui(*tw->module<eng::UiModule>()) {}

    // A screen canvas whose units are pixels at the default 1280x720 screen.
    eng::Canvas& screenCanvas(glm::vec2 reference = {1280.f, 720.f}, float match = 0.5f) {
        eng::Object* o = scene.createObject("Canvas");
        auto* c = o->addComponent<eng::Canvas>();
        c->referenceResolution = reference;
        c->match = match;
        o->addComponent<eng::RectTransform>();
        return *c;
    }
    eng::Object& element(const char* name, eng::Object* parent, const eng::RectSetup& setup) {
        return eng::createUiObject(scene, name, parent, setup);
    }
    eng::UiImage& image(const char* name, eng::Object* parent, const eng::RectSetup& setup, glm::vec4 colour = glm::vec4(1.f)) {
        auto* img = element(name, parent, setup).addComponent<eng::UiImage>();
        img->colour = colour;
        return *img;
    }

    void down(glm::vec2 p, int id = 0) { queue(eng::InputEvent::Type::PointerDown, p, id); }
    void moveTo(glm::vec2 p, int id = 0) { queue(eng::InputEvent::Type::PointerMove, p, id); }
    void up(glm::vec2 p, int id = 0) { queue(eng::InputEvent::Type::PointerUp, p, id); }
    // One frame: the input of the frame, then the World's step.
    void frame(float dt = 1.f / 60.f) {
        eng::Input& in = tw->input();
        in.beginFrame();
        for (auto& e : pending) in.handle(e);
        pending.clear();
        tw->step(dt);
    }
    void tap(glm::vec2 p, int id = 0) {
        down(p, id);
        frame();
        up(p, id);
        frame();
    }
    // Press at `from`, move to `to` over `steps` frames, release there.
    void dragAcross(glm::vec2 from, glm::vec2 to, int steps, int id = 0) {
        down(from, id);
        frame();
        for (int i = 1; i <= steps; ++i) {
            moveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), id);
            frame();
        }
        up(to, id);
        frame();
    }

    testing_support::TestWorld tw;
    eng::Scene& scene;
    eng::UiModule& ui;
    std::vector<eng::InputEvent> pending;

private:
    void queue(eng::InputEvent::Type type, glm::vec2 p, int id) {
        eng::InputEvent e;
        e.type = type;
        e.pointerId = id;
        e.position = p;
        pending.push_back(e);
    }
};

}  // namespace ui_test
