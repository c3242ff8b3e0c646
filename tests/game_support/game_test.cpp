/*
 * Opens a TestWorld for a scene test, steps it by frames or by game time, feeds it input and reads
 * back what it holds. Everything works on the one world in tw, so an opening call has to come
 * before any other helper. Only startWorld sets scene; the helpers that need a scene ask the world
 * for its active one, so they also work after a level has been loaded.
 */
#include "tests/game_support/game_test.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/content/content.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace game_testing {

void GameTest::openWorld(uint64_t seed, const std::filesystem::path& contentDir) {
    tw = std::make_unique<testing_support::TestWorld>(seed, contentDir.empty() ? content.path() : contentDir);
}

void GameTest::startWorld(uint64_t seed, const std::filesystem::path& contentDir) {
    openWorld(seed, contentDir);
    scene = &tw->scene();
}

void GameTest::openShippedWorld(uint64_t seed) { tw = std::make_unique<testing_support::TestWorld>(seed); }

void GameTest::playFrames(int n, float dt) {
    for (int i = 0; i < n; ++i) {
        // Delivered before the step, so the frame sees its own input. The queue is empty after the
        // first round; later rounds only begin the input's frame.
        input.deliver((*tw)->input());
        tw->frames(1, dt);
    }
}

glm::vec2 GameTest::centreOnScreen(eng::Object& element) {
    const auto corners = element.getComponent<eng::RectTransform>()->worldCorners();
    const glm::vec2 ui = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    const glm::vec2 screen = (*tw)->module<eng::UiModule>()->screenSize();
    // UI y grows upwards and window y downwards: on a screen 720 high, a centre at 700 is pixel
    // row 20.
    return {ui.x, screen.y - ui.y};
}

void GameTest::tap(glm::vec2 windowPixel) {
    input.press(windowPixel);
    playFrames(1);
    input.release(windowPixel);
    playFrames(1);
}

void GameTest::runFor(float seconds) {
    // The margin of 1e-6 below keeps a sum of frame times that lands a hair short of the end from
    // costing an extra frame.
    const double end = now() + seconds;
    while (now() < end - 1e-6) tw->frames(1);
}

bool GameTest::runUntil(const std::function<bool()>& done, float maxSeconds) {
    const double end = now() + maxSeconds;
    while (now() < end - 1e-6) {
        tw->frames(1);
        // Asked only after a frame, so a condition that already holds still costs one.
        if (done()) return true;
    }
    return false;
}

double GameTest::now() const { return (*tw)->time().time(); }

int GameTest::errors() const { return (*tw)->errorCount(); }

std::string GameTest::logText() const {
    std::string text;
    for (const auto& line : tw->logLines()) text += line + "\n";
    return text;
}

std::vector<eng::Object*> GameTest::roots(const std::string& name) const {
    std::vector<eng::Object*> out;
    for (auto& root : (*tw)->activeScene()->roots())
        if (root->name() == name && !root->isDestroying()) out.push_back(root.get());
    return out;
}

eng::Object& GameTest::spawn(const std::string& templatePath, glm::vec3 position) {
    auto source = (*tw)->content().loadTemplate(templatePath);
    return *(*tw)->activeScene()->instantiate(*source->root, position, glm::quat(1.f, 0.f, 0.f, 0.f));
}

eng::Object& GameTest::makeBox(const std::string& name, glm::vec3 position, glm::vec3 size, int layer, bool trigger) {
    eng::Object* box = (*tw)->activeScene()->createObject(name);
    box->setLayer(layer);
    box->transform().setPosition(position);
    auto* collider = box->addComponent<eng::BoxCollider>();
    collider->size = size;
    collider->isTrigger = trigger;
    return *box;
}

}  // namespace game_testing
