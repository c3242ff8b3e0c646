#pragma once
// Names one spell kind: the picture the spell chooser shows and the kind's label. Two orbs are of
// the same kind exactly when they refer to the same asset (identity, never equal contents).
#include <string>

#include "engine/reflect/asset.h"
#include "engine/reflect/fields.h"

namespace bw {

class SpellData : public eng::Asset {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_icon", &SpellData::_icon);
        f.field("_label", &SpellData::_label);
    }

    const std::string& Icon() const { return _icon; }
    const std::string& Label() const { return _label; }

private:
    std::string _icon;  // content path of the chooser's picture
    std::string _label;
};

}  // namespace bw
