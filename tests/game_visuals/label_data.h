#pragma once
// An ability data asset that carries only its label: what the ability visuals read of a pick.
#include "game/abilities/ability_data.h"

namespace visuals_test {

class LabelData : public bw::AbilityData {
public:
    explicit LabelData(bw::AbilityLabel label) : AbilityData(label) {}
    void Update() override {}
    void Activate(bw::Player&) override {}
    void Dispose() override {}
};

}  // namespace visuals_test
