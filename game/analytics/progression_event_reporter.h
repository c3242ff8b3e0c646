#pragma once
// Adapter of the second analytics service: progression events with a status, a name and custom
// fields. The service is initialised before the game-start event.
#include <string>

#include "engine/reflect/asset.h"
#include "game/analytics/analytics_sink.h"

namespace bw {

// The service's own values.
enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

class ProgressionEventReporter : public eng::Asset {
public:
    void OnGameInitialize(AnalyticsSink& service, int sessionCount) const;
    void OnLevelStart(AnalyticsSink& service, int levelNumber) const;
    void OnLevelComplete(AnalyticsSink& service, int levelNumber, int timeSpent) const;
    void OnFail(AnalyticsSink& service, int levelNumber, int timeSpent) const;
    void OnLevelRestart(AnalyticsSink& service, int levelNumber) const;
    void OnSoftSpend(AnalyticsSink& service, const std::string& type, const std::string& name, int amount, int count) const;
    void OnGameExit(AnalyticsSink& service, const std::string& registrationDate, int sessionCount, int daysInGame) const;
    void OnGameExit(AnalyticsSink& service, const std::string& registrationDate, int sessionCount, int daysInGame,
                    int currentSoft) const;
    void OnWaveComplete(AnalyticsSink& service, int waveNumber, float waveTime) const;

private:
    static void Initialize(AnalyticsSink& service);
    static void Send(AnalyticsSink& service, ProgressionStatus status, const std::string& name, AnalyticsJson fields);
};

}  // namespace bw
