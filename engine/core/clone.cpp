/*
 * Copies an object tree in two passes. The first builds the new objects and components, noting in
 * the CloneContext which copy stands for which source; the second copies the declared fields.
 * Fields wait until the whole tree exists because a reference may point at a part that is built
 * later. The result has no scene, so no hook runs here.
 */
#include "engine/core/clone.h"

#include <stdexcept>

#include "engine/core/component.h"
#include "engine/reflect/contexts.h"
#include "engine/reflect/type_info.h"

namespace eng {

class Cloner {
public:
    static std::unique_ptr<Object> build(const Object& src, CloneContext& ctx,
                                         std::vector<std::pair<const Component*, Component*>>& pairs) {
        auto o = std::make_unique<Object>(src.name_);
        o->activeSelf_ = src.activeSelf_;
        o->activeInHierarchy_ = src.activeSelf_;
        o->layer_ = src.layer_;
        o->source_ = src.source_;
        o->transform_.localPosition_ = src.transform_.localPosition_;
        o->transform_.localRotation_ = src.transform_.localRotation_;
        o->transform_.localScale_ = src.transform_.localScale_;
        ctx.objects[&src] = o.get();
        for (auto& c : src.components_) {
            // A component whose hooks have finished gets no copy and no entry in the context.
            if (c->destroyed_) continue;
            const TypeInfo* t = c->typeInfo_;
            if (!t || !t->createComponent)
                throw std::logic_error("cannot clone " + src.path() + ": component " + c->typeName() + " is not a registered type");
            auto copy = t->createComponent();
            copy->enabled_ = c->enabled_;
            copy->typeInfo_ = t;
            copy->hooks_ = t->hooks;
            copy->source_ = c->source_;
            ctx.components[c.get()] = copy.get();
            pairs.emplace_back(c.get(), copy.get());
            // Linked directly instead of through Object::adopt: the copy already has its type and
            // hook mask, and there is no scene to enlist it in.
            copy->object_ = o.get();
            o->components_.push_back(std::move(copy));
        }
        for (auto& ch : src.children_) {
            auto child = build(*ch, ctx, pairs);
            child->parent_ = o.get();
            o->children_.push_back(std::move(child));
        }
        return o;
    }
};

std::unique_ptr<Object> cloneTree(const Object& source) {
    CloneContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto root = Cloner::build(source, ctx, pairs);
    for (auto& [src, dst] : pairs) {
        const TypeInfo* t = src->typeInfo();
        void* s = t->fromComponent(const_cast<Component*>(src));
        void* d = t->fromComponent(dst);
        for (auto& f : t->fields) f.copy(s, d, ctx);
    }
    return root;
}

}  // namespace eng
