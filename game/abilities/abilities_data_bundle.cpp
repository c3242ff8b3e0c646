/*
 * Gives indexed access to a level's abilities, both forms of operator[] passing through one range
 * check that names the bundle's path when it throws.
 */
#include "game/abilities/abilities_data_bundle.h"

#include <stdexcept>
#include <string>

namespace bw {

BW_REGISTER_ASSET(AbilitiesDataBundle);

namespace {

// With 3 abilities, 0 to 2 pass while -1 and 3 throw; an empty bundle refuses every index.
size_t Checked(int index, size_t count, const std::string& path) {
    if (index < 0 || static_cast<size_t>(index) >= count)
        throw std::out_of_range("ability bundle \"" + path + "\": index " + std::to_string(index) + " outside its " +
                                std::to_string(count) + " abilities");
    return static_cast<size_t>(index);
}

}  // namespace

const eng::AssetRef<AbilityData>& AbilitiesDataBundle::operator[](int index) const {
    return _abilitiesData[Checked(index, _abilitiesData.size(), assetPath())];
}

eng::AssetRef<AbilityData>& AbilitiesDataBundle::operator[](int index) {
    return _abilitiesData[Checked(index, _abilitiesData.size(), assetPath())];
}

}  // namespace bw
