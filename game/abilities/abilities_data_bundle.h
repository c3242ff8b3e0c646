#pragma once
// The abilities a level offers on its cards. Order carries no meaning: offers are drawn at random.
#include <vector>

#include "engine/reflect/asset.h"
#include "engine/reflect/fields.h"
#include "game/abilities/ability_data.h"

namespace bw {

class AbilitiesDataBundle : public eng::Asset {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_abilitiesData", &AbilitiesDataBundle::_abilitiesData);
    }

    int AbilityCount() const { return static_cast<int>(_abilitiesData.size()); }
    // 0-based; an index outside the list throws std::out_of_range.
    const eng::AssetRef<AbilityData>& operator[](int index) const;
    eng::AssetRef<AbilityData>& operator[](int index);

private:
    std::vector<eng::AssetRef<AbilityData>> _abilitiesData;
};

}  // namespace bw
