/*
 * Fans each game event out to two reporter assets, each paired with the sink of its service. The
 * SendEvent methods differ in the reporter method they call and in what happens when a reporter is
 * not set; both are handed to Forward, which does the lookup, the sending and the error. Elapsed
 * time is read once, before Forward, so both services get the same number.
 */
#include "game/analytics/analytic_manager.h"

#include "engine/core/error.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/fields.h"

namespace bw {

BW_REGISTER_COMPONENT(AnalyticManager);

// The named reporter is dealt with first. With Stop, its absence throws before the progression
// reporter is tried, even if that one is set; with Skip, the other is still served.
template <class ToNamed, class ToProgression>
void AnalyticManager::Forward(const char* operation, IfMissing namedRule, IfMissing progressionRule, ToNamed toNamed,
                              ToProgression toProgression) {
    eng::World& w = world();
    auto report = [&w](const std::string& line) { w.log().write(line); };
    auto missing = [&](const char* field) {
        return eng::NullReferenceError("null reference: AnalyticManager on \"" + object().path() + "\": " + field + " is not set (" +
                                       operation + ")");
    };
    // The sink is fetched for each event, so a newly installed one is used from the next event on.
    // The returned pointer lives until the end of this statement, which covers the whole call.
    if (auto* named = _namedEventReporter.get())
        toNamed(*named, *AnalyticsSinks::For(AnalyticsService::NamedEvents, w.config().dataDir, report));
    else if (namedRule == IfMissing::Stop)
        throw missing("_namedEventReporter");
    if (auto* progression = _progressionEventReporter.get())
        toProgression(*progression, *AnalyticsSinks::For(AnalyticsService::ProgressionEvents, w.config().dataDir, report));
    else if (progressionRule == IfMissing::Stop)
        throw missing("_progressionEventReporter");
}

// The cast drops the fraction: 12.9 seconds is sent as 12.
int AnalyticManager::TimeSpent() const { return static_cast<int>(time().timeSinceSceneLoad()); }

void AnalyticManager::SendEventOnGameInitialize(int sessionCount) {
    // A generic lambda lets one body serve both reporter types, so each must offer a matching
    // OnGameInitialize.
    auto send = [&](auto& a, auto& s) { a.OnGameInitialize(s, sessionCount); };
    Forward("SendEventOnGameInitialize", IfMissing::Stop, IfMissing::Stop, send, send);
}

void AnalyticManager::SendEventOnLevelStart(int levelNumber) {
    auto send = [&](auto& a, auto& s) { a.OnLevelStart(s, levelNumber); };
    Forward("SendEventOnLevelStart", IfMissing::Stop, IfMissing::Stop, send, send);
}

void AnalyticManager::SendEventOnLevelComplete(int levelNumber) {
    const int timeSpent = TimeSpent();
    auto send = [&](auto& a, auto& s) { a.OnLevelComplete(s, levelNumber, timeSpent); };
    Forward("SendEventOnLevelComplete", IfMissing::Skip, IfMissing::Skip, send, send);
}

void AnalyticManager::SendEventOnFail(int levelNumber) {
    const int timeSpent = TimeSpent();
    auto send = [&](auto& a, auto& s) { a.OnFail(s, levelNumber, timeSpent); };
    // Without the named reporter nothing is sent and this throws; without the progression one the
    // named event still goes out.
    Forward("SendEventOnFail", IfMissing::Stop, IfMissing::Skip, send, send);
}

void AnalyticManager::SendEventOnLevelRestart(int levelNumber) {
    auto send = [&](auto& a, auto& s) { a.OnLevelRestart(s, levelNumber); };
    Forward("SendEventOnLevelRestart", IfMissing::Skip, IfMissing::Skip, send, send);
}

void AnalyticManager::SendEventOnSoftSpend(const std::string& purchaseType, const std::string& storeName, int purchaseAmount,
                                           int purchasesCount) {
    auto send = [&](auto& a, auto& s) { a.OnSoftSpend(s, purchaseType, storeName, purchaseAmount, purchasesCount); };
    Forward("SendEventOnSoftSpend", IfMissing::Stop, IfMissing::Stop, send, send);
}

void AnalyticManager::SendEventOnGameExit(const std::string& registrationDate, int sessionCount, int daysInGame) {
    auto send = [&](auto& a, auto& s) { a.OnGameExit(s, registrationDate, sessionCount, daysInGame); };
    Forward("SendEventOnGameExit", IfMissing::Stop, IfMissing::Stop, send, send);
}

void AnalyticManager::SendEventOnGameExit(const std::string& registrationDate, int sessionCount, int daysInGame,
                                          int currentSoft) {
    // The extra argument picks the reporters' overload that takes currentSoft; an error carries
    // the same operation name as in the shorter version.
    auto send = [&](auto& a, auto& s) { a.OnGameExit(s, registrationDate, sessionCount, daysInGame, currentSoft); };
    Forward("SendEventOnGameExit", IfMissing::Stop, IfMissing::Stop, send, send);
}

void AnalyticManager::SendEventOnWaveComplete(int waveNumber, float waveTime) {
    auto send = [&](auto& a, auto& s) { a.OnWaveComplete(s, waveNumber, waveTime); };
    Forward("SendEventOnWaveComplete", IfMissing::Stop, IfMissing::Stop, send, send);
}

}  // namespace bw
