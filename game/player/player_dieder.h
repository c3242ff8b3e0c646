#pragma once
// The hero's death reaction: input off (which stops him) and the animator's "Died" set.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/reflect/fields.h"

namespace eng {
class Animator;
}

namespace bw {

class Player;
class PlayerInput;

class PlayerDieder : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_player", &PlayerDieder::_player);
        f.field("_playerInput", &PlayerDieder::_playerInput);
        f.field("_animator", &PlayerDieder::_animator);
    }

    void onEnable() override;
    void onDisable() override;

private:
    void OnDied(glm::vec3 attackPosition);

    eng::Ref<Player> _player;
    eng::Ref<PlayerInput> _playerInput;
    eng::Ref<eng::Animator> _animator;
};

}  // namespace bw
