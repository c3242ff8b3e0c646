/*
 * Plays each level after the boot scene a set number of times in child processes of the running
 * executable, then turns their reports into a table and, on request, a JSON file and a plot.
 * runBalance queues one Job per level and seed, keeps at most UsableCores() children alive and
 * collects each as it exits. Parent and child meet in the job's folder: spawnRun names the report
 * and log there, and collect looks for those same names. A broken run becomes a BalanceRun marked
 * failed, while trouble in the setup throws.
 */
#include "app/balance.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/balance_plot.h"
#include "app/balance_table.h"
#include "engine/content/content.h"
#include "engine/core/world.h"

extern char** environ;

namespace app {

namespace {

// The cores this process may run on (taskset, a container's limit), not all the machine has.
size_t UsableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    // hardware_concurrency may return 0 when the count is unknown. The result must be at least 1,
    // or runBalance would have no slot in which to start a run.
    return std::max(1u, std::thread::hardware_concurrency());
}

namespace fs = std::filesystem;

// Game seconds one run may last; a level meant to take at most six minutes that runs past ten
// counts as not cleared.
constexpr double kRunCapSeconds = 600.0;

struct Job {
    int buildIndex = 0;
    std::string scene;
    uint64_t seed = 1;
    fs::path dir;
    pid_t pid = -1;
};

fs::path ownExecutable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) throw std::runtime_error("cannot find the game's own executable: " + ec.message());
    return exe;
}

// The scenes of the build after the boot scene, as build index and name.
std::vector<std::pair<int, std::string>> levelsOfTheBuild(const Options& options) {
    eng::WorldConfig config;
    config.echoLog = false;
    config.contentDir = options.contentDir;  // empty: the game's own
    config.dataDir = options.dataDir;
    eng::World world(config);
    const std::vector<std::string>& build = world.content().buildList();
    std::vector<std::pair<int, std::string>> levels;
    // Index 0, the boot scene, is skipped but the numbering keeps its place: a build of three
    // scenes gives levels 1 and 2, the numbers --scene receives.
    for (size_t i = 1; i < build.size(); ++i)
        levels.emplace_back(static_cast<int>(i), fs::path(build[i]).stem().string());
    return levels;
}

pid_t spawnRun(const fs::path& exe, const Job& job, const Options& options) {
    std::vector<std::string> args{exe.string(), "--headless", "--autoplay", "--one-level",
                                  "--scene", std::to_string(job.buildIndex), "--seed", std::to_string(job.seed),
                                  "--seconds", std::to_string(kRunCapSeconds), "--data-dir", (job.dir / "data").string(),
                                  "--report", (job.dir / "report.json").string()};
    if (!options.contentDir.empty()) {
        args.push_back("--content");
        args.push_back(options.contentDir);
    }
    // The pointers lead into the strings of args, so args must be complete before this loop and
    // outlive the spawn.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string log = (job.dir / "run.log").string();
    // These actions run in the child in the order added. Stdout has to point at the log before
    // stderr is made a copy of it, or stderr would follow the parent's stdout.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}

// Judges a child by its exit status first and its report second. A std::exception from either is
// printed and becomes a failed run, so one bad child does not stop the batch.
BalanceRun collect(const Job& job, int status) {
    const fs::path report = job.dir / "report.json";
    BalanceRun run;
    // Set before anything can throw, so that a failed run is still counted under its own level.
    run.buildIndex = job.buildIndex;
    run.scene = job.scene;
    try {
        // status is the raw value from waitpid: a child killed by a signal fails the first test,
        // and an exit code of 1 shows up in the message as 256.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            throw std::runtime_error("the run ended with status " + std::to_string(status) + " (see " +
                                     (job.dir / "run.log").string() + ")");
        std::ifstream in(report);
        if (!in) throw std::runtime_error("no report at " + report.string());
        run = balanceRunFromReport(nlohmann::json::parse(in), job.buildIndex, report.string());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "\nbalance: %s seed %llu: %s\n", job.scene.c_str(), static_cast<unsigned long long>(job.seed),
                     e.what());
        run.failed = true;
    }
    return run;
}

}  // namespace

int runBalance(const Options& options) {
    if (options.balanceRuns <= 0) throw std::invalid_argument("--balance needs a number of runs above 0");
    const auto levels = levelsOfTheBuild(options);
    if (levels.empty()) throw std::runtime_error("the build has no level after the boot scene");
    const fs::path exe = ownExecutable();

    std::error_code ec;
    const fs::path root = fs::temp_directory_path() / ("bladewave-balance-" + std::to_string(getpid()));
    fs::remove_all(root, ec);
    std::vector<Job> pending;
    for (const auto& [index, scene] : levels)
        for (int seed = 1; seed <= options.balanceRuns; ++seed) {
            Job job;
            job.buildIndex = index;
            job.scene = scene;
            job.seed = static_cast<uint64_t>(seed);
            job.dir = root / (std::to_string(index) + "-" + std::to_string(seed));
            fs::create_directories(job.dir, ec);
            if (ec) throw std::runtime_error("cannot create " + job.dir.string() + ": " + ec.message());
            pending.push_back(std::move(job));
        }
    std::reverse(pending.begin(), pending.end());  // taken from the back: the first level first

    const size_t total = pending.size();
    const size_t parallel = UsableCores();
    std::map<pid_t, Job> running;
    std::vector<BalanceRun> runs;
    auto progress = [&] {
        std::fprintf(stderr, "\rbalance: %zu of %zu runs done, %zu running ", runs.size(), total, running.size());
        std::fflush(stderr);
    };
    // Each pass fills the free slots and then blocks until one child ends: with 8 cores and 20
    // jobs, the ninth starts when the first of the eight is done.
    while (!pending.empty() || !running.empty()) {
        while (!pending.empty() && running.size() < parallel) {
            Job job = std::move(pending.back());
            pending.pop_back();
            job.pid = spawnRun(exe, job, options);
            if (job.pid < 0) {
                // No child exists to wait for. A status of -1 does not read as a normal exit, so
                // collect records the run as failed.
                runs.push_back(collect(job, -1));
                continue;
            }
            running.emplace(job.pid, std::move(job));
        }
        progress();
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        // With no child left waitpid fails, for instance when the last jobs could not be started,
        // and the loop ends here.
        if (done < 0) break;
        auto it = running.find(done);
        if (it == running.end()) continue;
        runs.push_back(collect(it->second, status));
        running.erase(it);
    }
    progress();
    std::fprintf(stderr, "\n");

    const std::vector<BalanceRow> rows = summariseBalance(runs);
    std::printf("%s", formatBalanceTable(rows).c_str());
    int status = std::any_of(runs.begin(), runs.end(), [](const BalanceRun& r) { return r.failed; }) ? 1 : 0;
    if (!options.report.empty()) {
        std::ofstream out(options.report, std::ios::trunc);
        out << balanceTableJson(rows).dump(2) << '\n';
        if (!out) throw std::runtime_error("cannot write the balance report " + options.report);
        std::string error;
        const std::string plot = fs::path(options.report).replace_extension(".png").string();
        // A failed plot sets the exit status to 1 and so keeps the run folders, whereas a JSON
        // stream in error throws; the table has been printed in both cases.
        if (!writeBalancePlot(rows, plot, &error)) {
            std::fprintf(stderr, "bladewave: %s\n", error.c_str());
            status = 1;
        }
    }
    if (status == 0) fs::remove_all(root, ec);  // a broken run's folder stays for its log
    return status;
}

}  // namespace app
