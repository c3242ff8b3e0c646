#pragma once
// The shape most transitions share: enabled, it clears its flag and subscribes to one event of a
// collaborator; the event fires it; disabled, it unsubscribes. A concrete transition names the
// event, the field that holds the collaborator, and where the collaborator comes from:
//
//     class DieTransition : public EventTransition<&Enemy::Died, "_enemy", From::Object> {};
//     BW_REGISTER_COMPONENT(DieTransition);   // in the .cpp
//
// One that decides instead of always firing overrides OnEvent; one with work to do just before
// it listens (restart a timer, take a choice already made) overrides Arm.
#include <algorithm>
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/reflect/fields.h"
#include "game/core/required.h"
#include "game/core/state.h"  // the inherited target field needs State whole
#include "game/core/transition.h"

namespace bw {

// Where a transition's collaborator comes from.
enum class From {
    Field,     // a declared field, set per scene or template
    Object,    // looked up on the transition's own object at creation
    Children,  // looked up at creation in the object and its children, inactive ones too
};

// A field name as a template argument.
template <std::size_t N>
struct FieldName {
    constexpr FieldName(const char (&text)[N]) { std::copy_n(text, N, name); }
    char name[N];
};

template <auto Event, FieldName Field, From Source = From::Field>
class EventTransition;

template <class S, class... Args, eng::Event<Args...> S::*Event, FieldName Field, From Source>
class EventTransition<Event, Field, Source> : public Transition {
public:
    template <class F>
    static void declareFields(F& f) {
        Transition::declareFields(f);
        if constexpr (Source == From::Field) f.field(Field.name, &EventTransition::_source);
    }

    void onCreate() override {
        if constexpr (Source == From::Object) {
            _source = getComponent<S>();
        } else if constexpr (Source == From::Children) {
            // While the enemy is being made active its children are not active yet: search them anyway.
            _source = getComponentInChildren<S>(true);
        }
    }

    // A missing collaborator stops the enabling with a null-reference error naming the field.
    void onEnable() override {
        Transition::onEnable();
        S& source = Required(*this, _source, Field.name);
        Arm(source);
        (source.*Event).add(this, &EventTransition::OnEvent);
    }

    void onDisable() override {
        // The collaborator may be gone already; its subscriptions went with it.
        if (S* source = _source.get()) (source->*Event).remove(this, &EventTransition::OnEvent);
    }

protected:
    // Between clearing the flag and subscribing, each time the transition is enabled.
    virtual void Arm(S&) {}
    // The event came; by default it fires the transition.
    virtual void OnEvent(Args...) { NeedTransite = true; }

    // The collaborator; raises a null-reference error naming the field when it is missing.
    S& Watched() const { return Required(*this, _source, Field.name); }

private:
    eng::Ref<S> _source;
};

}  // namespace bw
