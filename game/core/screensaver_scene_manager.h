#pragma once
// The boot scene's manager: at creation it loads or makes the save record, counts the session,
// reports the game start and loads the level the record names.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace bw {

class AnalyticManager;
class Data;

class ScreensaverSceneManager : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_isRemoveDataOnStart", &ScreensaverSceneManager::_isRemoveDataOnStart);
        f.field("_analytic", &ScreensaverSceneManager::_analytic);
        f.field("_data", &ScreensaverSceneManager::_data);
    }

    void onCreate() override;

private:
    bool _isRemoveDataOnStart = false;  // every boot is a first start
    eng::Ref<AnalyticManager> _analytic;
    eng::Ref<Data> _data;
};

}  // namespace bw
