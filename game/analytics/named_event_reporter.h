/*
 * Declares one handler for each reported moment, all of them const and given the sink on every
 * call, so one asset can serve any sink. The private Report is the single way out to that sink.
 */
#pragma once
// Adapter of the first analytics service: named events with a map of parameters.
#include <string>

#include "engine/reflect/asset.h"
#include "game/analytics/analytics_sink.h"

namespace bw {

class NamedEventReporter : public eng::Asset {
public:
    void OnGameInitialize(AnalyticsSink& service, int sessionCount) const;
    void OnLevelStart(AnalyticsSink& service, int levelNumber) const;
    void OnLevelComplete(AnalyticsSink& service, int levelNumber, int timeSpent) const;
    void OnFail(AnalyticsSink& service, int levelNumber, int timeSpent) const;
    void OnLevelRestart(AnalyticsSink& service, int levelNumber) const;
    void OnSoftSpend(AnalyticsSink& service, const std::string& type, const std::string& name, int amount, int count) const;
    void OnGameExit(AnalyticsSink& service, const std::string& registrationDate, int sessionCount, int daysInGame) const;
    // Adds the currency balance to what the shorter overload reports; the argument count picks
    // between them.
    void OnGameExit(AnalyticsSink& service, const std::string& registrationDate, int sessionCount, int daysInGame,
                    int currentSoft) const;
    void OnWaveComplete(AnalyticsSink& service, int waveNumber, float waveTime) const;

private:
    // Takes the parameters by value so that a handler's temporary can be moved into the record.
    static void Report(AnalyticsSink& service, const std::string& eventName, AnalyticsJson parameters);
};

}  // namespace bw
