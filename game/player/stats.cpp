/*
 * Builds a live stat from its asset record and raises it afterwards. The constructor finds the
 * record by label through RecordFor and copies its starting value, so Increase changes the live
 * copy and leaves the asset alone.
 */
#include "game/player/stats.h"

#include <string>

#include "engine/core/error.h"

namespace bw {

BW_REGISTER_ASSET(StatsBundleData);

std::string StatName(Stats label) {
    const auto names = bwEnumNames(static_cast<Stats*>(nullptr));
    const auto i = static_cast<size_t>(label);
    // A label outside the list is written as its number; a negative one turns into a huge index
    // and ends up there too.
    return i < names.size() ? std::string(names[i]) : std::to_string(static_cast<int>(label));
}

const StatData* StatsBundleData::operator[](Stats label) const {
    for (const StatData& data : _statsData)
        if (data.Label == label) return &data;
    return nullptr;
}

namespace {

const StatData& RecordFor(Stats label, const eng::AssetRef<StatsBundleData>& bundle) {
    if (const StatData* data = (*bundle)[label]) return *data;
    std::string all;
    for (Stats s : kAllStats) all += (all.empty() ? "\"" : ", \"") + StatName(s) + "\"";
    throw eng::ContentError(bundle->assetPath(), "/_statsData",
                            "no record with \"Label\": \"" + StatName(label) + "\"; the hero needs one record for each of " + all);
}

}  // namespace

Stat::Stat(Stats label, const eng::AssetRef<StatsBundleData>& bundle)
    : _label(label), _bundle(bundle), _data(&RecordFor(label, bundle)) {
    _value = _data->Value;
}

void Stat::Increase(float amount) {
    // Value and level both change before the event, so listeners read the new ones.
    _value += amount;
    _level += 1;
    StatIncreased.raise(_label);
}

}  // namespace bw
