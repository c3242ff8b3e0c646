/*
 * Carries the figures from one run's JSON report to the finished table without touching files.
 * balanceRunFromReport checks and reads a report, summariseBalance groups the runs into one row
 * per level, and formatBalanceTable and balanceTableJson render the same rows as text and JSON. A
 * failed run counts towards a level's runs but adds nothing to its times, health, falls or picks.
 */
#include "app/balance_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace app {

namespace {

// Reads a required field and puts its path in the error, as in "report.json: /levels/0/time: not
// the kind of value expected". If object is not a JSON object, find yields end() and the key is
// reported as absent.
template <class T>
T fieldOf(const nlohmann::json& object, const char* key, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) throw std::runtime_error(where + ": no \"" + key + "\"");
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error(where + "/" + key + ": not the kind of value expected, found " + it->dump());
    }
}

}  // namespace

BalanceRun balanceRunFromReport(const nlohmann::json& report, int buildIndex, const std::string& from) {
    if (!report.is_object()) throw std::runtime_error(from + ": the report is not a JSON object");
    const auto levels = report.find("levels");
    if (levels == report.end() || !levels->is_array() || levels->empty())
        throw std::runtime_error(from + ": /levels: the run played no level");
    const nlohmann::json& level = levels->front();
    const std::string where = from + ": /levels/0";
    BalanceRun run;
    run.buildIndex = buildIndex;
    run.scene = fieldOf<std::string>(level, "scene", where);
    run.cleared = fieldOf<std::string>(level, "outcome", where) == "finished";
    run.time = fieldOf<double>(level, "time", where);
    run.abilities = fieldOf<std::vector<std::string>>(level, "abilities", where);
    // Optional, unlike the fields above: when it is absent or not a string, fellTo stays empty,
    // which summariseBalance takes as no fall.
    if (auto f = level.find("fell_to"); f != level.end() && f->is_string()) run.fellTo = f->get<std::string>();
    // A report without a hero object leaves healthLeft at 0, but a hero without a health field
    // throws.
    if (auto hero = report.find("hero"); hero != report.end() && hero->is_object())
        run.healthLeft = fieldOf<float>(*hero, "health", from + ": /hero");
    return run;
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    // The rank counts from 1: p90 of 10 values is rank 9, index 8. The median of 4 values is rank
    // 2, the lower of the middle two, with no averaging.
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(values.size()));
    const size_t i = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
    return values[std::min(i, values.size() - 1)];
}

std::vector<BalanceRow> summariseBalance(const std::vector<BalanceRun>& runs) {
    // Runs arrive in the order they finished; the map's sorted keys put the rows in build order.
    // It holds pointers into runs, which must stay unchanged meanwhile.
    std::map<int, std::vector<const BalanceRun*>> byLevel;
    for (const BalanceRun& r : runs) byLevel[r.buildIndex].push_back(&r);
    std::vector<BalanceRow> rows;
    for (const auto& [index, levelRuns] : byLevel) {
        BalanceRow row;
        row.buildIndex = index;
        row.runs = static_cast<int>(levelRuns.size());
        std::vector<double> times, health;
        std::map<std::string, int> picks;
        int cleared = 0;
        for (const BalanceRun* r : levelRuns) {
            if (row.scene.empty()) row.scene = r->scene;
            if (r->failed) {
                ++row.brokenRuns;
                continue;
            }
            times.push_back(r->time);
            if (r->cleared) {
                ++cleared;
                health.push_back(r->healthLeft);
            }
            if (!r->fellTo.empty()) ++row.falls[r->fellTo];
            for (const std::string& a : r->abilities) ++picks[a];
        }
        // Broken runs stay in the divisor: 4 runs with 1 broken and 2 cleared give 0.5. It cannot
        // be zero, since a level enters the map only with a run.
        row.clearRate = static_cast<double>(cleared) / static_cast<double>(row.runs);
        // Times come from cleared and uncleared runs alike, health from cleared ones only.
        row.medianTime = percentile(times, 50);
        row.p90Time = percentile(times, 90);
        row.medianHealthLeft = percentile(health, 50);
        std::vector<std::pair<std::string, int>> ranked(picks.begin(), picks.end());
        // picks is sorted by name and the sort is stable, so ties stay in name order: a 2, b 5, c
        // 2, d 2 keeps b, a, c.
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        if (ranked.size() > 3) ranked.resize(3);
        row.topAbilities = std::move(ranked);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string formatBalanceTable(const std::vector<BalanceRow>& rows) {
    std::string out;
    char line[512];
    // The widths must match the row format below, where %6.0f and the percent sign together fill
    // the 7 columns of "clear".
    std::snprintf(line, sizeof line, "%-3s %-14s %5s %7s %9s %9s %7s  %-28s %s\n", "#", "level", "runs", "clear",
                  "median s", "p90 s", "health", "falls", "most picked");
    out += line;
    for (const BalanceRow& r : rows) {
        std::string falls, abilities;
        for (const auto& [cause, n] : r.falls) falls += (falls.empty() ? "" : ", ") + cause + " " + std::to_string(n);
        if (falls.empty()) falls = "-";
        for (const auto& [name, n] : r.topAbilities)
            abilities += (abilities.empty() ? "" : ", ") + name + " " + std::to_string(n);
        if (abilities.empty()) abilities = "-";
        // Added after the dash is set, so a level whose runs all broke still shows "-" before the
        // note.
        if (r.brokenRuns > 0) falls += " (" + std::to_string(r.brokenRuns) + " broken runs)";
        std::snprintf(line, sizeof line, "%-3d %-14s %5d %6.0f%% %9.1f %9.1f %7.0f  %-28s %s\n", r.buildIndex,
                      r.scene.c_str(), r.runs, r.clearRate * 100.0, r.medianTime, r.p90Time, r.medianHealthLeft,
                      falls.c_str(), abilities.c_str());
        out += line;
    }
    return out;
}

nlohmann::ordered_json balanceTableJson(const std::vector<BalanceRow>& rows) {
    // Made an array explicitly so that no rows gives [] and not null; falls and top below follow
    // the same rule. ordered_json writes keys in the order they are added here.
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const BalanceRow& r : rows) {
        nlohmann::ordered_json falls = nlohmann::ordered_json::object();
        for (const auto& [cause, n] : r.falls) falls[cause] = n;
        nlohmann::ordered_json top = nlohmann::ordered_json::array();
        // nlohmann turns a braced list of pairs that each start with a string into an object, so
        // each entry becomes {"name": ..., "picks": ...}.
        for (const auto& [name, n] : r.topAbilities) top.push_back({{"name", name}, {"picks", n}});
        levels.push_back({{"scene", r.scene},
                          {"build_index", r.buildIndex},
                          {"runs", r.runs},
                          {"clear_rate", r.clearRate},
                          {"median_time", r.medianTime},
                          {"p90_time", r.p90Time},
                          {"median_health_left", r.medianHealthLeft},
                          {"falls", falls},
                          {"top_abilities", top},
                          {"broken_runs", r.brokenRuns}});
    }
    return {{"levels", levels}};
}

}  // namespace app
