/*
 * Turns moments of play into records of a status, a name and a set of fields. The handlers choose
 * the status and pass everything to Send, which writes one record to the caller's sink. Start,
 * Complete and Fail mark the course of a level or session; events that are only measurements go
 * out as Undefined. No state is held here, so nothing remembers whether the service was already
 * initialised.
 */
#include "game/analytics/progression_event_reporter.h"

#include "engine/reflect/fields.h"

namespace bw {

BW_REGISTER_ASSET(ProgressionEventReporter);

namespace {

// The status is written as text, not as its number. There is no default label, so a compiler can
// warn when a new enumerator has no case.
const char* statusName(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
        case ProgressionStatus::Undefined: break;
    }
    // Reached by Undefined and by any value outside the enum, so the result is never null.
    return "Undefined";
}

}  // namespace

// This record has only a "call" key, unlike those from Send, which carry status, name and fields.
void ProgressionEventReporter::Initialize(AnalyticsSink& service) {
    AnalyticsJson call = AnalyticsJson::object();
    call["call"] = "initialize";
    service.Write(call);
}

void ProgressionEventReporter::Send(AnalyticsSink& service, ProgressionStatus status, const std::string& name,
                                    AnalyticsJson fields) {
    AnalyticsJson call = AnalyticsJson::object();
    call["status"] = statusName(status);
    call["name"] = name;
    call["fields"] = std::move(fields);
    service.Write(call);
}

void ProgressionEventReporter::OnGameInitialize(AnalyticsSink& service, int sessionCount) const {
    // Must stay ahead of the Send below, since records are written in call order.
    Initialize(service);
    Send(service, ProgressionStatus::Start, "game_start", {{"count", sessionCount}});
}

void ProgressionEventReporter::OnLevelStart(AnalyticsSink& service, int levelNumber) const {
    Send(service, ProgressionStatus::Start, "level_start", {{"level", levelNumber}});
}

void ProgressionEventReporter::OnLevelComplete(AnalyticsSink& service, int levelNumber, int timeSpent) const {
    Send(service, ProgressionStatus::Complete, "level_complete", {{"level", levelNumber}, {"time_spent", timeSpent}});
}

void ProgressionEventReporter::OnFail(AnalyticsSink& service, int levelNumber, int timeSpent) const {
    Send(service, ProgressionStatus::Fail, "fail", {{"level", levelNumber}, {"time_spent", timeSpent}});
}

void ProgressionEventReporter::OnLevelRestart(AnalyticsSink& service, int levelNumber) const {
    // A restart shares the Start status with level_start; only the name tells them apart.
    Send(service, ProgressionStatus::Start, "restart", {{"level", levelNumber}});
}

void ProgressionEventReporter::OnSoftSpend(AnalyticsSink& service, const std::string& type, const std::string& name,
                                           int amount, int count) const {
    Send(service, ProgressionStatus::Undefined, "soft_spent",
         {{"type", type}, {"name", name}, {"amount", amount}, {"count", count}});
}

void ProgressionEventReporter::OnGameExit(AnalyticsSink& service, const std::string& registrationDate, int sessionCount,
                                          int daysInGame) const {
    Send(service, ProgressionStatus::Undefined, "reg_day", {{"date", registrationDate}});
    Send(service, ProgressionStatus::Undefined, "session_count", {{"count", sessionCount}});
    Send(service, ProgressionStatus::Undefined, "days_in_game", {{"day", daysInGame}});
}

void ProgressionEventReporter::OnGameExit(AnalyticsSink& service, const std::string& registrationDate, int sessionCount,
                                          int daysInGame, int currentSoft) const {
    // Writes the three common records before the balance.
    OnGameExit(service, registrationDate, sessionCount, daysInGame);
    // This service knows the event as "currentSoft"; the field keeps the first service's name.
    Send(service, ProgressionStatus::Undefined, "currentSoft", {{"current_soft", currentSoft}});
}

void ProgressionEventReporter::OnWaveComplete(AnalyticsSink& service, int waveNumber, float waveTime) const {
    // Undefined, not Complete: that status is used here for whole levels only.
    Send(service, ProgressionStatus::Undefined, "wave_complete", {{"number", waveNumber}, {"time", waveTime}});
}

}  // namespace bw
