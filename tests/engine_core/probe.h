#pragma once
// A component that records every hook it receives, for order tests.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/fields.h"

namespace core_test {

std::vector<std::string>& journal();

class Probe : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("label", &Probe::label);
        f.field("peer", &Probe::peer);
        f.field("other", &Probe::other);
        f.field("self", &Probe::self);
        f.operation("Poke", &Probe::Poke);
        f.operation("PokeWith", &Probe::PokeWith);
    }
    Probe() : label(nextLabel) {}
    inline static std::string nextLabel = "probe";  // lets a test name a probe before its first hook runs
    std::string label;
    eng::Ref<Probe> peer;       // enabled by this probe's onCreate when set and `enablePeerOnCreate`
    eng::ObjectRef other;
    eng::ObjectRef self;
    bool enablePeerOnCreate = false;
    int pokes = 0;
    int lastPokeArg = 0;

    void Poke() { ++pokes; }
    void PokeWith(int v) { lastPokeArg = v; }
    void onCreate() override {
        log("create");
        if (enablePeerOnCreate && peer) peer->setEnabled(true);
    }
    void onEnable() override { log("enable"); }
    void onStart() override { log("start"); }
    void onUpdate() override {
        if (logFrames) log("update");
    }
    void onLateUpdate() override {
        if (logFrames) log("late");
    }
    void onFixedUpdate() override {
        if (logFrames) log("fixed");
    }
    void onDisable() override { log("disable"); }
    void onDestroy() override { log("destroy"); }
    void onApplicationQuit() override { log("quit"); }
    bool logFrames = false;

private:
    void log(const char* what) { journal().push_back(label + ":" + what); }
};

}  // namespace core_test
