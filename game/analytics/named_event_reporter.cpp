/*
 * Turns moments of play into records of an event name and its parameters. Each handler builds the
 * parameter object and passes it to Report, which wraps it and writes it to the sink the caller
 * supplied. Nothing is kept between calls, so the records reach the sink in the order the handlers
 * run.
 */
#include "game/analytics/named_event_reporter.h"

#include "engine/reflect/fields.h"

namespace bw {

BW_REGISTER_ASSET(NamedEventReporter);

// The JSON type keeps insertion order, so the name is written before the parameters. Level 3
// starting gives an object with event "level_start" and params holding level 3.
void NamedEventReporter::Report(AnalyticsSink& service, const std::string& eventName, AnalyticsJson parameters) {
    AnalyticsJson call = AnalyticsJson::object();
    call["event"] = eventName;
    call["params"] = std::move(parameters);
    service.Write(call);
}

void NamedEventReporter::OnGameInitialize(AnalyticsSink& service, int sessionCount) const {
    // Double braces matter: nlohmann builds an object when every element of the list is a pair
    // that starts with a string.
    Report(service, "game_start", {{"count", sessionCount}});
}

void NamedEventReporter::OnLevelStart(AnalyticsSink& service, int levelNumber) const {
    Report(service, "level_start", {{"level", levelNumber}});
}

void NamedEventReporter::OnLevelComplete(AnalyticsSink& service, int levelNumber, int timeSpent) const {
    Report(service, "level_complete", {{"level", levelNumber}, {"time_spent", timeSpent}});
}

void NamedEventReporter::OnFail(AnalyticsSink& service, int levelNumber, int timeSpent) const {
    Report(service, "fail", {{"level", levelNumber}, {"time_spent", timeSpent}});
}

void NamedEventReporter::OnLevelRestart(AnalyticsSink& service, int levelNumber) const {
    Report(service, "restart", {{"level", levelNumber}});
}

void NamedEventReporter::OnSoftSpend(AnalyticsSink& service, const std::string& type, const std::string& name, int amount,
                                     int count) const {
    Report(service, "soft_spent", {{"type", type}, {"name", name}, {"amount", amount}, {"count", count}});
}

void NamedEventReporter::OnGameExit(AnalyticsSink& service, const std::string& registrationDate, int sessionCount,
                                    int daysInGame) const {
    // Three separate records, each with a single parameter.
    Report(service, "reg_day", {{"date", registrationDate}});
    Report(service, "session_count", {{"count", sessionCount}});
    Report(service, "days_in_game", {{"day", daysInGame}});
}

void NamedEventReporter::OnGameExit(AnalyticsSink& service, const std::string& registrationDate, int sessionCount,
                                    int daysInGame, int currentSoft) const {
    // Calls the shorter overload first, so the balance follows as a fourth record.
    OnGameExit(service, registrationDate, sessionCount, daysInGame);
    Report(service, "current_soft", {{"current_soft", currentSoft}});
}

void NamedEventReporter::OnWaveComplete(AnalyticsSink& service, int waveNumber, float waveTime) const {
    Report(service, "wave_complete", {{"number", waveNumber}, {"time", waveTime}});
}

}  // namespace bw
