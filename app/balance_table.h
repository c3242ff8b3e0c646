#pragma once
// The balance table: how the bot fared in each level over many runs. Pure data in, text and JSON
// out, so the numbers can be checked without playing.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace app {

// One bot run of one level, as its run report tells it.
struct BalanceRun {
    std::string scene;
    int buildIndex = 0;
    bool cleared = false;        // the level's finish came before any fall
    double time = 0.0;           // game seconds from the level's start to its end (or the cap)
    float healthLeft = 0.f;      // the hero's health when the run ended
    std::string fellTo;          // what dealt the hero's fatal blow; empty when he did not fall
    std::vector<std::string> abilities;  // picked, in order
    bool failed = false;         // the run itself broke (no report, a crash): counts as not cleared
};

// Reads the run of the first level in a run report (the level the run started in). Throws
// std::runtime_error naming `from` when the report has no level or a field of the wrong kind.
BalanceRun balanceRunFromReport(const nlohmann::json& report, int buildIndex, const std::string& from);

struct BalanceRow {
    std::string scene;
    int buildIndex = 0;
    int runs = 0;
    double clearRate = 0.0;          // 0..1
    double medianTime = 0.0;         // over all runs, game seconds
    double p90Time = 0.0;
    double medianHealthLeft = 0.0;   // over the cleared runs; 0 when none cleared
    std::map<std::string, int> falls;                  // by cause
    std::vector<std::pair<std::string, int>> topAbilities;  // most picked first, at most three
    int brokenRuns = 0;
};

// Rows in build order, one per level that has runs.
std::vector<BalanceRow> summariseBalance(const std::vector<BalanceRun>& runs);

// The nearest-rank percentile (p in 0..100) of unsorted values; 0 for none.
double percentile(std::vector<double> values, double p);

std::string formatBalanceTable(const std::vector<BalanceRow>& rows);
// {"levels": [{scene, build_index, runs, clear_rate, median_time, p90_time, median_health_left,
//  falls {cause: n}, top_abilities [{name, picks}], broken_runs}]}
nlohmann::ordered_json balanceTableJson(const std::vector<BalanceRow>& rows);

}  // namespace app
