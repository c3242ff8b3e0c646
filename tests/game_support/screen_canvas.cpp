/*
 * Makes an object with a Canvas at the given reference resolution and a RectTransform, ready for a
 * test to use as its UI root.
 */
#include "tests/game_support/screen_canvas.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game_testing {

eng::Object& makeScreenCanvas(eng::Scene& scene, const std::string& name, glm::vec2 referenceResolution) {
    eng::Object* canvas = scene.createObject(name);
    canvas->addComponent<eng::Canvas>()->referenceResolution = referenceResolution;
    canvas->addComponent<eng::RectTransform>();
    return *canvas;
}

}  // namespace game_testing
