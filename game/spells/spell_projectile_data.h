#pragma once
// Configures one launcher (a spell orb's or an ability's): the projectile it copies, what each
// projectile is given and how often and how many are fired. Shared and read-only at run time.
#include <string>

#include "engine/reflect/asset.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/template_ref.h"

namespace bw {

class SpellProjectileData : public eng::Asset {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_icon", &SpellProjectileData::_icon);
        f.field("_label", &SpellProjectileData::_label);
        f.field("_projectaileTemplate", &SpellProjectileData::_projectaileTemplate);
        f.field("_projectileDamage", &SpellProjectileData::_projectileDamage);
        f.field("_projectileSpeed", &SpellProjectileData::_projectileSpeed);
        f.field("_cooldown", &SpellProjectileData::_cooldown);
        f.field("_countProjectilies", &SpellProjectileData::_countProjectilies);
        f.field("_isNonTarget", &SpellProjectileData::_isNonTarget);
    }

    // A template whose root carries a Projectile; missing when the file leaves it null.
    const eng::TemplateRef& ProjectailTemplate() const { return _projectaileTemplate; }
    const std::string& Icon() const { return _icon; }
    const std::string& Label() const { return _label; }
    int ProjectileDamage() const { return _projectileDamage; }
    float Cooldown() const { return _cooldown; }
    float ProjectileSpeed() const { return _projectileSpeed; }
    int CountProjectilies() const { return _countProjectilies; }
    bool IsNonTarget() const { return _isNonTarget; }

private:
    std::string _icon;  // content path of a picture
    std::string _label;
    eng::TemplateRef _projectaileTemplate;
    int _projectileDamage = 0;
    float _projectileSpeed = 0.f;  // units per second
    float _cooldown = 0.f;         // seconds of scaled game time between two uses
    int _countProjectilies = 1;    // per use
    bool _isNonTarget = false;     // projectiles get neither a target nor a target position
};

}  // namespace bw
