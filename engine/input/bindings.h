#pragma once
// What the keyboard and the gamepad do, in one table: the fight (attack, pause) and the menus
// (move the focus, confirm, go back). Steering is the "Horizontal" and "Vertical" axes of Input.
// Space and S are no binding's: they open the ability cards and the stat screen by themselves.
#include <span>
#include <string_view>

#include "engine/input/gamepad.h"
#include "engine/input/key.h"

namespace eng {

class Input;

enum class Action { Attack, Pause, Confirm, Back, NavigateUp, NavigateDown, NavigateLeft, NavigateRight };

struct Binding {
    Action action;
    Key key;
    GamepadButton button;
};

std::span<const Binding> bindings();
std::string_view actionName(Action action);

// A key or a button of the action went down this frame. The navigation actions also go down
// when the left stick is pushed past half way in their direction.
bool actionDown(const Input& input, Action action);
bool actionHeld(const Input& input, Action action);

}  // namespace eng
