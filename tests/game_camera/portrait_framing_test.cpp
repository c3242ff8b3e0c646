// The tracker camera on screens of every shape: landscape keeps its layout, an upright phone sees
// as much of the arena from side to side, by a wider view and then by the mount backing off.
#include <cmath>

#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include "engine/camera/virtual_camera.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/ui_module.h"
#include "game/camera/portrait_framing.h"
#include "tests/game_support/game_test.h"
#include "tests/game_support/wiring.h"

namespace {

using game_testing::setField;

class PortraitFramingTest : public game_testing::GameTest {
protected:
    PortraitFramingTest() {
        startWorld();
        mount = scene->createObject("Mount");
        mount->setActive(false);
        mount->transform().setLocalPosition({0.f, 12.f, -10.f});
        camera = scene->createObject("Camera", mount)->addComponent<eng::VirtualCamera>();
        camera->fieldOfView = 55.f;
        auto* framing = mount->addComponent<bw::PortraitFraming>();
        setField(*framing, "_camera", "Mount/Camera");
        setField(*framing, "_maxFieldOfView", 75.0);
        mount->setActive(true);
    }
    // Half the view's width at unit distance from where the mount was laid out.
    float halfWidthAcross(float aspect) const {
        const float distance = glm::length(mount->transform().localPosition()) / glm::length(glm::vec3(0.f, 12.f, -10.f));
        return std::tan(glm::radians(camera->fieldOfView) * 0.5f) * aspect * distance;
    }

    eng::Object* mount = nullptr;
    eng::VirtualCamera* camera = nullptr;
};

TEST_F(PortraitFramingTest, EveryScreenSeesAtLeastAsMuchAcrossAsTheLandscapeLayout) {
    const float laidOut = std::tan(glm::radians(55.f) * 0.5f) * (16.f / 9.f);
    const struct {
        glm::vec2 screen;
        bool keepsLayout;
        bool backsOff;
    } cases[] = {
        {{1280, 720}, true, false},
        {{2400, 1080}, true, false},  // wider only adds room at the sides
        {{1024, 768}, false, false},  // a tablet: a little wider view is enough
        {{720, 1280}, false, true},   // upright: the widest view, and the mount further back
        {{1280, 720}, true, false},   // and back to landscape, as laid out again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)));
        tw->world->module<eng::UiModule>()->setScreenSize(c.screen);
        frames(1);
        const float aspect = c.screen.x / c.screen.y;
        if (c.keepsLayout) {
            EXPECT_FLOAT_EQ(camera->fieldOfView, 55.f);
            EXPECT_EQ(mount->transform().localPosition(), glm::vec3(0.f, 12.f, -10.f));
            continue;
        }
        EXPECT_NEAR(halfWidthAcross(aspect), laidOut, 1e-3f);
        EXPECT_LE(camera->fieldOfView, 75.f + 1e-3f);
        EXPECT_EQ(glm::length(mount->transform().localPosition()) > glm::length(glm::vec3(0.f, 12.f, -10.f)) + 1e-3f,
                  c.backsOff);
    }
    EXPECT_EQ(errors(), 0);
}

}  // namespace
