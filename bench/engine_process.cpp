// Process figures of the engine demo in a real window (run under Xvfb): time from process
// start to the first presented frame, CPU used by an idle window and by a window with one
// sprite moving, and resident memory. Aisleriot, when installed, is measured the same way for
// comparison. CPU is sampled from /proc after start-up has settled, over a fixed window.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kSettleSeconds = 2.0;
constexpr double kSampleSeconds = 10.0;

struct Child {
    pid_t pid = -1;
    int stdoutFd = -1;
};

Child spawn(const std::vector<std::string>& args) {
    int pipeEnds[2];
    Child child;
    if (pipe(pipeEnds) != 0) return child;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    if (posix_spawnp(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    child.stdoutFd = pipeEnds[0];
    return child;
}

void finish(Child& child) {
    if (child.pid > 0) {
        kill(child.pid, SIGTERM);
        int status = 0;
        waitpid(child.pid, &status, 0);
    }
    if (child.stdoutFd >= 0) close(child.stdoutFd);
    child = Child();
}

// CPU time of every thread of the process, in seconds (nanosecond counters of the scheduler).
double cpuSecondsOf(pid_t pid) {
    double total = 0;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        unsigned long long runNs = 0;
        if (in >> runNs) total += static_cast<double>(runNs) / 1e9;
    }
    return total;
}

// Resident memory in MiB (VmRSS).
double residentMiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return 0;
}

bool hasDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") != nullptr) return true;
    state.SkipWithError("needs a display: run under xvfb-run -s \"-screen 0 1280x720x24\"");
    return false;
}

// Starts the program, lets it settle, then measures its CPU share and memory.
void measureSteadyProcess(benchmark::State& state, const std::vector<std::string>& args) {
    if (!hasDisplay(state)) return;
    for (auto _ : state) {
        Child child = spawn(args);
        if (child.pid <= 0) {
            state.SkipWithError(("cannot start " + args[0]).c_str());
            return;
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
        double cpuBefore = cpuSecondsOf(child.pid);
        auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(kSampleSeconds));
        double cpuAfter = cpuSecondsOf(child.pid);
        double wall = std::chrono::duration<double>(Clock::now() - start).count();
        state.counters["cpu_percent"] = 100.0 * (cpuAfter - cpuBefore) / wall;
        state.counters["rss_MiB"] = residentMiB(child.pid);
        state.SetIterationTime(wall);
        finish(child);
    }
}

void BM_DemoIdleWindowCpu(benchmark::State& state) {
    measureSteadyProcess(state, {QUILLMOOR_DEMO_PATH, "--still", "--renderer", "software"});
}
BENCHMARK(BM_DemoIdleWindowCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_DemoOneMovingSpriteCpu(benchmark::State& state) {
    measureSteadyProcess(state, {QUILLMOOR_DEMO_PATH, "--renderer", "software"});
}
BENCHMARK(BM_DemoOneMovingSpriteCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_AisleriotIdleWindowCpu(benchmark::State& state) {
    if (access("/usr/games/sol", X_OK) != 0) {
        state.SkipWithError("aisleriot is not installed");
        return;
    }
    measureSteadyProcess(state, {"/usr/games/sol"});
}
BENCHMARK(BM_AisleriotIdleWindowCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// From just before the process is started until it reports its first presented frame.
void BM_DemoStartToFirstFrame(benchmark::State& state) {
    if (!hasDisplay(state)) return;
    std::vector<double> times;
    for (auto _ : state) {
        auto start = Clock::now();
        Child child =
            spawn({QUILLMOOR_DEMO_PATH, "--still", "--renderer", "software", "--report-first-frame"});
        if (child.pid <= 0) {
            state.SkipWithError("cannot start the demo");
            return;
        }
        char buffer[64];
        std::string seen;
        while (seen.find("first-frame") == std::string::npos) {
            ssize_t got = read(child.stdoutFd, buffer, sizeof buffer);
            if (got <= 0) break;
            seen.append(buffer, static_cast<std::size_t>(got));
        }
        double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        finish(child);
        if (seen.find("first-frame") == std::string::npos) {
            state.SkipWithError("the demo never showed a frame");
            return;
        }
        times.push_back(elapsed);
        state.SetIterationTime(elapsed);
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) state.counters["median_ms"] = times[times.size() / 2] * 1000.0;
}
BENCHMARK(BM_DemoStartToFirstFrame)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
