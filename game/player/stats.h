#pragma once
// The hero's stat model: the four labels, their records in a data asset, and the live stat
// objects the hero owns.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/event/event.h"
#include "engine/reflect/asset.h"
#include "engine/reflect/fields.h"

namespace bw {

// Declaration order is also the order stats are created in and upgrade cards are filled in.
enum class Stats : std::int32_t {
    Health,  // maximum health points
    Damage,  // base damage of one sword hit
    Speed,   // run speed, units per second
    Resist,  // percentage of incoming damage absorbed
};
BW_ENUM_NAMES(Stats, "Health", "Damage", "Speed", "Resist")

inline constexpr Stats kAllStats[] = {Stats::Health, Stats::Damage, Stats::Speed, Stats::Resist};

// The label's name as the data files spell it.
std::string StatName(Stats label);

// One stat's record in a StatsBundleData.
struct StatData {
    template <class F>
    static void declareFields(F& f) {
        f.field("Label", &StatData::Label);
        f.field("Icon", &StatData::Icon);
        f.field("Value", &StatData::Value, eng::atLeast(0));
        f.field("ValuePerLevel", &StatData::ValuePerLevel, eng::atLeast(0));
    }

    Stats Label = Stats::Health;
    std::string Icon;           // content path of the upgrade card's picture
    float Value = 0.f;          // starting value
    float ValuePerLevel = 0.f;  // what one stat upgrade adds
};

// The stat definitions: one record per label.
class StatsBundleData : public eng::Asset {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_statsData", &StatsBundleData::_statsData);
    }

    // The first record in list order with that label; nullptr when there is none.
    const StatData* operator[](Stats label) const;

private:
    std::vector<StatData> _statsData;
};

// A live stat of the hero. Everybody reads it; only Increase changes it.
class Stat {
public:
    // Takes the bundle's record for the label. A missing bundle is eng::NullReferenceError; a
    // bundle without that record is eng::ContentError naming the asset file and the label.
    Stat(Stats label, const eng::AssetRef<StatsBundleData>& bundle);
    Stat(const Stat&) = delete;
    Stat& operator=(const Stat&) = delete;

    Stats Label() const { return _label; }
    float Value() const { return _value; }
    // How many times the stat has been increased, whatever the source.
    int Level() const { return _level; }
    // The record the stat was made from, shared with the asset.
    const StatData& Data() const { return *_data; }

    // Value += amount, one more level, then StatIncreased(Label).
    void Increase(float amount);

    eng::Event<Stats> StatIncreased;

private:
    Stats _label;
    float _value = 0.f;
    int _level = 0;
    eng::AssetRef<StatsBundleData> _bundle;  // keeps _data alive
    const StatData* _data = nullptr;
};

}  // namespace bw
