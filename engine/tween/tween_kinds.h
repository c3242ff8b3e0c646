#pragma once
// The kinds of tween. Transform kinds are bound to their object (they end quietly when it is
// destroyed); the getter/setter kinds drive anything else (a material or image colour, a light's
// intensity, a UI rect's anchored x, the time scale) and should be bound to their owner with
// setTarget so they end with it.
//
// Every kind reads its start value when it first plays, after its delay, and uses kDefaultEase
// (OutQuad) unless setEase says otherwise.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/tween/tween.h"

namespace eng {

class World;
class Object;
class Component;
class Tweens;

namespace tween {

Tweens& module(World& world);

// Moves ----------------------------------------------------------------------------------------
Tween moveTo(Object& object, glm::vec3 position, float duration);
Tween localMoveTo(Object& object, glm::vec3 localPosition, float duration);
// One axis only, so tweens of different axes of one object combine.
Tween moveX(Object& object, float x, float duration);
Tween moveY(Object& object, float y, float duration);
Tween moveZ(Object& object, float z, float duration);
Tween localMoveX(Object& object, float x, float duration);
Tween localMoveY(Object& object, float y, float duration);
Tween localMoveZ(Object& object, float z, float duration);
// Straight segments from where the object is through each point in turn, at an even speed.
Tween movePath(Object& object, std::vector<glm::vec3> points, float duration);
Tween localMovePath(Object& object, std::vector<glm::vec3> localPoints, float duration);

// Rotations ------------------------------------------------------------------------------------
// To Euler angles (degrees), the shortest way round.
Tween rotateTo(Object& object, glm::vec3 eulerDegrees, float duration);
Tween localRotateTo(Object& object, glm::vec3 localEulerDegrees, float duration);
// By Euler angles about the object's own axes, the whole way (360 about y is one full turn).
Tween localRotateBy(Object& object, glm::vec3 eulerDegrees, float duration);

// Scales (local) ---------------------------------------------------------------------------------
Tween scaleTo(Object& object, float uniformScale, float duration);
Tween scaleTo(Object& object, glm::vec3 scale, float duration);
Tween scaleX(Object& object, float x, float duration);
Tween scaleY(Object& object, float y, float duration);
Tween scaleZ(Object& object, float z, float duration);

// Through a getter and a setter ------------------------------------------------------------------
Tween value(World& world, std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween vector(World& world, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to,
             float duration);
Tween colour(World& world, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 to,
             float duration);
// Only the alpha of a colour; its red, green and blue are read fresh each frame and kept.
Tween fadeColour(World& world, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, float alpha,
                 float duration);
// Names for the UI and render modules' properties; each is a value tween.
Tween alpha(World& world, std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween anchoredX(World& world, std::function<float()> get, std::function<void(float)> set, float x, float duration);
Tween intensity(World& world, std::function<float()> get, std::function<void(float)> set, float to, float duration);

// Sequences --------------------------------------------------------------------------------------
TweenSequence sequence(World& world);

// Ending many at once (see Tweens::killAll) ----------------------------------------------------
int killAll(World& world, bool complete = false);
int killAll(const Object& target, bool complete = false);
int killAll(const Component& target, bool complete = false);
int completeAll(World& world);
int completeAll(const Object& target);
int completeAll(const Component& target);

}  // namespace tween
}  // namespace eng
