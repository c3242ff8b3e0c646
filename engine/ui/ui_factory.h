#pragma once
// Building UI in code (tools, tests, generated screens): objects that carry a RectTransform.
#include <string>

#include <glm/glm.hpp>

namespace eng {

class Object;
class Scene;
class RectTransform;

struct RectSetup {
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.f, 100.f};
    glm::vec2 anchoredPosition{0.f};
};

RectTransform& addRect(Object& object, const RectSetup& setup = {});
// A new object under `parent` with a RectTransform set from `setup`.
Object& createUiObject(Scene& scene, std::string name, Object* parent, const RectSetup& setup = {});

}  // namespace eng
