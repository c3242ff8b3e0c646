#pragma once
// The one entry point of the game's analytics: every report goes to both services' adapters,
// first the named-event one, then the progression one.
#include <string>

#include "engine/core/component.h"
#include "engine/reflect/asset.h"
#include "game/analytics/named_event_reporter.h"
#include "game/analytics/progression_event_reporter.h"

namespace bw {

class AnalyticManager : public eng::Component {
public:
    template <class F>
    static void declareFields(F& f) {
        f.field("_namedEventReporter", &AnalyticManager::_namedEventReporter);
        f.field("_progressionEventReporter", &AnalyticManager::_progressionEventReporter);
    }

    // A missing adapter is a configuration error (eng::NullReferenceError) raised after the
    // adapters before it have been sent to. Level complete and restart skip a missing adapter;
    // fail skips a missing second adapter.
    void SendEventOnGameInitialize(int sessionCount);
    void SendEventOnLevelStart(int levelNumber);
    void SendEventOnLevelComplete(int levelNumber);
    void SendEventOnFail(int levelNumber);
    void SendEventOnLevelRestart(int levelNumber);
    void SendEventOnSoftSpend(const std::string& purchaseType, const std::string& storeName, int purchaseAmount,
                              int purchasesCount);
    void SendEventOnGameExit(const std::string& registrationDate, int sessionCount, int daysInGame);
    void SendEventOnGameExit(const std::string& registrationDate, int sessionCount, int daysInGame, int currentSoft);
    void SendEventOnWaveComplete(int waveNumber, float waveTime);

private:
    enum class IfMissing { Skip, Stop };
    template <class ToNamed, class ToProgression>
    void Forward(const char* operation, IfMissing namedRule, IfMissing progressionRule, ToNamed toNamed,
                 ToProgression toProgression);
    // Scaled seconds since the scene loaded, truncated.
    int TimeSpent() const;

    eng::AssetRef<NamedEventReporter> _namedEventReporter;
    eng::AssetRef<ProgressionEventReporter> _progressionEventReporter;
};

}  // namespace bw
