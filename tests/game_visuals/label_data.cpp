#include "tests/game_visuals/label_data.h"

// The base asset's destructor belongs to the abilities' own source; this weak one only stands in
// where that is not linked, and the game's own wins wherever it is.
[[gnu::weak]] bw::AbilityData::~AbilityData() = default;
