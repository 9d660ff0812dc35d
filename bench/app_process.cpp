// The quillmoor program measured as a user meets it, beside aisleriot (/usr/games/sol, when
// installed) in the same X display: time from start to the first home frame and to a mapped
// window, CPU while the home screen animates and while the table waits for the player with
// nothing moving, resident memory after a deal. The program is drawn with its software
// renderer (an X server without a graphics card, as Xvfb). Each run uses a fresh data folder.
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kSettleSeconds = 2.0;
constexpr double kSampleSeconds = 10.0;
constexpr const char* kAisleriot = "/usr/games/sol";

// A fresh folder for one run's save file, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmoor-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

// A started program with its standard output readable line by line.
class Child {
public:
    explicit Child(const std::vector<std::string>& args) {
        int ends[2];
        if (pipe(ends) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ends[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
        std::vector<char*> argv;
        for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        out = ends[0];
    }
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
        }
        if (out >= 0) close(out);
    }
    bool started() const { return pid > 0; }
    pid_t getPid() const { return pid; }

    // Reads until a line containing text arrives; false after timeoutSeconds or at the end.
    bool waitForLine(const std::string& text, double timeoutSeconds) {
        const auto limit = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
        while (seen.find(text) == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now()).count();
            if (left <= 0) return false;
            pollfd ready{out, POLLIN, 0};
            if (poll(&ready, 1, static_cast<int>(left)) <= 0) return false;
            char buffer[4096];
            const ssize_t got = read(out, buffer, sizeof buffer);
            if (got <= 0) return false;
            seen.append(buffer, static_cast<std::size_t>(got));
        }
        seen.erase(0, seen.find(text) + text.size());
        return true;
    }

private:
    pid_t pid = -1;
    int out = -1;
    std::string seen;
};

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

double residentMiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void sleepSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Share of one core the process used over the sample, in percent.
double cpuPercentOver(pid_t pid, double seconds) {
    const double before = cpuSecondsOf(pid);
    const auto start = Clock::now();
    sleepSeconds(seconds);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return 100.0 * (cpuSecondsOf(pid) - before) / wall;
}

bool needsDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") != nullptr) return true;
    state.SkipWithError("needs a display: run under xvfb-run -a -s \"-screen 0 1280x720x24\"");
    return false;
}

bool needsAisleriot(benchmark::State& state) {
    if (access(kAisleriot, X_OK) == 0) return true;
    state.SkipWithError("aisleriot is not installed");
    return false;
}

std::vector<std::string> game(const ScratchFolder& data, std::vector<std::string> more) {
    std::vector<std::string> args{QUILLMOOR_PROGRAM_PATH, "--renderer", "software", "--data-dir", data.path};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Seconds from just before the start until a new top-level window is mapped (no window manager
// runs under Xvfb, so the program's own window is mapped on the root); < 0 when none comes.
double secondsToMappedWindow(const std::vector<std::string>& args, double timeoutSeconds) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return -1.0;
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);
    const auto start = Clock::now();
    Child child(args);
    double seconds = -1.0;
    const int fd = ConnectionNumber(display);
    while (child.started() && seconds < 0.0) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (elapsed > timeoutSeconds) break;
        while (XPending(display) > 0 && seconds < 0.0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect)
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
        pollfd ready{fd, POLLIN, 0};
        if (seconds < 0.0) poll(&ready, 1, 5);
    }
    XCloseDisplay(display);
    return seconds;
}

void reportMedian(benchmark::State& state, std::vector<double>& times, const char* name) {
    std::sort(times.begin(), times.end());
    if (!times.empty()) state.counters[name] = times[times.size() / 2] * 1000.0;
}

// ---- Start-up

void BM_QuillmoorStartToFirstHomeFrame(benchmark::State& state) {
    if (!needsDisplay(state)) return;
    std::vector<double> times;
    for (auto _ : state) {
        ScratchFolder data;
        const auto start = Clock::now();
        Child child(game(data, {"--report-first-frame"}));
        if (!child.waitForLine("first-frame", 20.0)) {
            state.SkipWithError("the program showed no frame");
            return;
        }
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        times.push_back(elapsed);
        state.SetIterationTime(elapsed);
    }
    reportMedian(state, times, "median_ms");
}
BENCHMARK(BM_QuillmoorStartToFirstHomeFrame)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

void measureStartToWindow(benchmark::State& state, const std::vector<std::string>& args) {
    std::vector<double> times;
    for (auto _ : state) {
        const double seconds = secondsToMappedWindow(args, 20.0);
        if (seconds < 0.0) {
            state.SkipWithError("no window was mapped");
            return;
        }
        times.push_back(seconds);
        state.SetIterationTime(seconds);
        sleepSeconds(0.3);
    }
    reportMedian(state, times, "median_ms");
}

void BM_QuillmoorStartToWindow(benchmark::State& state) {
    if (!needsDisplay(state)) return;
    ScratchFolder data;
    measureStartToWindow(state, game(data, {}));
}
BENCHMARK(BM_QuillmoorStartToWindow)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_AisleriotStartToWindow(benchmark::State& state) {
    if (!needsDisplay(state) || !needsAisleriot(state)) return;
    measureStartToWindow(state, {kAisleriot});
}
BENCHMARK(BM_AisleriotStartToWindow)->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- CPU and memory

void BM_QuillmoorHomeAnimatingCpu(benchmark::State& state) {
    if (!needsDisplay(state)) return;
    for (auto _ : state) {
        ScratchFolder data;
        Child child(game(data, {"--report-first-frame"}));
        if (!child.waitForLine("first-frame", 20.0)) {
            state.SkipWithError("the program showed no frame");
            return;
        }
        sleepSeconds(kSettleSeconds);
        state.counters["cpu_percent"] = cpuPercentOver(child.getPid(), kSampleSeconds);
        state.counters["rss_MiB"] = residentMiB(child.getPid());
        state.SetIterationTime(kSampleSeconds);
    }
}
BENCHMARK(BM_QuillmoorHomeAnimatingCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The table at the normal pace: the computer seats play until it is the player's turn, then
// nothing moves until the player acts.
void BM_QuillmoorTableWaitingForPlayerCpu(benchmark::State& state) {
    if (!needsDisplay(state)) return;
    for (auto _ : state) {
        ScratchFolder data;
        Child child(game(data, {"--autoplay", "--my-turns", "--seed", "11"}));
        if (!child.waitForLine("deal 1 started", 30.0)) {
            state.SkipWithError("the deal did not start");
            return;
        }
        // The deal animation, two steps of 0.5 s and at most three computer turns of 1.5 s.
        sleepSeconds(9.0);
        state.counters["cpu_percent"] = cpuPercentOver(child.getPid(), kSampleSeconds);
        state.counters["rss_MiB"] = residentMiB(child.getPid());
        state.SetIterationTime(kSampleSeconds);
    }
}
BENCHMARK(BM_QuillmoorTableWaitingForPlayerCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_QuillmoorMemoryAfterADeal(benchmark::State& state) {
    if (!needsDisplay(state)) return;
    for (auto _ : state) {
        ScratchFolder data;
        const auto start = Clock::now();
        Child child(game(data, {"--autoplay", "--fast", "--seed", "11"}));
        if (!child.waitForLine("deal 1 settled", 90.0)) {
            state.SkipWithError("no deal was settled");
            return;
        }
        sleepSeconds(1.0);
        state.counters["rss_MiB"] = residentMiB(child.getPid());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_QuillmoorMemoryAfterADeal)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// Aisleriot deals a game as it starts; measured once its window is up and settled.
void BM_AisleriotIdleCpuAndMemory(benchmark::State& state) {
    if (!needsDisplay(state) || !needsAisleriot(state)) return;
    for (auto _ : state) {
        Child child({kAisleriot});
        sleepSeconds(kSettleSeconds + 1.0);
        state.counters["cpu_percent"] = cpuPercentOver(child.getPid(), kSampleSeconds);
        state.counters["rss_MiB"] = residentMiB(child.getPid());
        state.SetIterationTime(kSampleSeconds);
    }
}
BENCHMARK(BM_AisleriotIdleCpuAndMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
