#pragma once
// Marks an enemy as a boss: the HUD shows its health bar and name while it is out and alive.
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/fields.h"

namespace bw {

class Boss : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_title", &Boss::_title);
    }

    const std::string& Title() const { return _title; }

private:
    std::string _title = "Boss";  // what the HUD calls it
};

}  // namespace bw
