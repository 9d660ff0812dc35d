// The quillmoor program measured as a user meets it, side by side with the desktop's solitaire
// games (aisleriot, and KPat when installed), like with like:
//   - every program starts with a fresh HOME (nothing saved, no caches of its own); a second
//     start then reuses that HOME, and both starts are reported apart;
//   - two X setups, each an Xvfb of this program's own: one reset between runs (no client stays
//     connected, so the server starts over after each program, as for the first program of a
//     session) and one kept up by a connected client (as on a desktop);
//   - the runs interleave the programs (their order turns from run to run) and every program is
//     pinned to the same cores (as with taskset -c), the X server and this program to others;
//   - the figures are medians with their least and greatest values, and the ratios are taken
//     between medians of this same run.
// Figures per start: time to a mapped window, time to the first whole frame (the first picture
// on screen holding what the window settles to, seen from outside for every program alike),
// processor time up to that frame and up to 5 s after the map, resident memory (RSS and Pss)
// 5 s after the map. Per first start also the processor share while moving: quillmoor's home
// screen animating against a card dragged around aisleriot's window (xdotool), and while still:
// quillmoor's table waiting for the player against aisleriot's dealt game; and quillmoor's
// memory after a deal.
//
// Not run by CI. Needs Xvfb; aisleriot (/usr/games/sol), KPat (/usr/games/kpat) and xdotool are
// used when installed and skipped otherwise. See --help.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kAisleriot = "/usr/games/sol";
constexpr const char* kKpat = "/usr/games/kpat";
constexpr const char* kXdotool = "/usr/bin/xdotool";
constexpr const char* kXvfb = "/usr/bin/Xvfb";
constexpr const char* kDbusDaemon = "/usr/bin/dbus-daemon";

// When the figures of a start are taken, after its window is mapped.
constexpr double kSettledAfterMapSeconds = 5.0;
// Frames are looked at this often until the window has settled.
constexpr double kCaptureIntervalSeconds = 0.004;
// Only this long after the map is a frame a candidate for the first whole one.
constexpr double kCaptureWindowSeconds = 2.0;
// Every kSampleStep-th pixel in each direction is compared.
constexpr int kSampleStep = 4;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void sleepSeconds(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// ---- Options

struct Options {
    int runs = 7;
    double sampleSeconds = 5.0;
    std::string quillmoor = QUILLMOOR_PROGRAM_PATH;
    std::string label = "this build";
    std::string before;  // another quillmoor build measured in the same runs
    std::vector<int> programCpus;
    int serverCpu = -1;
    int benchCpu = -1;
    bool resetSetup = true;
    bool keptSetup = true;
    bool activity = true;
    bool withAisleriot = true;
    bool withKpat = true;
    int screenWidth = 1280;
    int screenHeight = 720;
    double wholeShare = 0.97;
    int deals = 1;  // deals played before the last memory figure
};

const char* kUsage =
    "Usage: quillmoor_bench_app_process [OPTION]...\n"
    "  --runs N            runs per program and setup (default 7; medians want at least 7)\n"
    "  --sample SECS       length of each processor-share sample (default 5)\n"
    "  --quillmoor PATH    the quillmoor program to measure (default: this build's)\n"
    "  --label TEXT        names the quillmoor build in the output\n"
    "  --before PATH       another quillmoor build, measured in the same runs as \"before\"\n"
    "  --cpus LIST         cores the programs run on, as 2,3 (default: the last two)\n"
    "  --server-cpu N      core of the X servers (default: the one before them)\n"
    "  --setup WHICH       reset, kept or both (default both)\n"
    "  --screen WxH        size of the X screen and of quillmoor's window (default 1280x720)\n"
    "  --no-activity       starts only: no processor shares, no memory after a deal\n"
    "  --deals N           also quillmoor's memory after N fast deals (growth; default 1)\n"
    "  --no-aisleriot, --no-kpat   leave that program out\n"
    "  --whole-share F     share of sampled pixels a frame must share with the settled\n"
    "                      screen to count as whole (default 0.97)\n";

std::vector<int> parseCpuList(const std::string& text) {
    std::vector<int> cpus;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        if (!item.empty()) cpus.push_back(std::atoi(item.c_str()));
    }
    return cpus;
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (name == "--runs") {
            options.runs = std::max(1, std::atoi(value().c_str()));
        } else if (name == "--sample") {
            options.sampleSeconds = std::max(0.5, std::atof(value().c_str()));
        } else if (name == "--quillmoor") {
            options.quillmoor = value();
        } else if (name == "--before") {
            options.before = value();
        } else if (name == "--label") {
            options.label = value();
        } else if (name == "--cpus") {
            options.programCpus = parseCpuList(value());
        } else if (name == "--server-cpu") {
            options.serverCpu = std::atoi(value().c_str());
        } else if (name == "--setup") {
            const std::string which = value();
            options.resetSetup = which == "reset" || which == "both";
            options.keptSetup = which == "kept" || which == "both";
            if (!options.resetSetup && !options.keptSetup) return false;
        } else if (name == "--screen") {
            if (std::sscanf(value().c_str(), "%dx%d", &options.screenWidth, &options.screenHeight) != 2)
                return false;
        } else if (name == "--deals") {
            options.deals = std::max(1, std::atoi(value().c_str()));
        } else if (name == "--no-activity") {
            options.activity = false;
        } else if (name == "--no-aisleriot") {
            options.withAisleriot = false;
        } else if (name == "--no-kpat") {
            options.withKpat = false;
        } else if (name == "--whole-share") {
            options.wholeShare = std::clamp(std::atof(value().c_str()), 0.5, 1.0);
        } else {
            return false;
        }
    }
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    if (options.programCpus.empty()) {
        options.programCpus = cores >= 4 ? std::vector<int>{cores - 2, cores - 1} : std::vector<int>{0};
    }
    const int lowest = *std::min_element(options.programCpus.begin(), options.programCpus.end());
    if (options.serverCpu < 0) options.serverCpu = std::max(0, lowest - 1);
    options.benchCpu = std::max(0, lowest - 2);
    return true;
}

void pinThisProcess(const std::vector<int>& cpus) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu : cpus) CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

// ---- Processes

// Process groups started and not yet ended, for the clean-up on Ctrl+C or SIGTERM.
constexpr int kMostChildren = 64;
volatile sig_atomic_t runningGroups[kMostChildren] = {};

void rememberGroup(pid_t group) {
    for (auto& slot : runningGroups) {
        if (slot == 0) {
            slot = group;
            return;
        }
    }
}

void forgetGroup(pid_t group) {
    for (auto& slot : runningGroups) {
        if (slot == group) slot = 0;
    }
}

// Ends every program and X server this benchmark started, then the benchmark.
void endEverythingStarted(int) {
    for (auto& slot : runningGroups) {
        if (slot > 0) kill(-static_cast<pid_t>(slot), SIGKILL);
    }
    _exit(130);
}

// A started program: its own environment, pinned to its cores, its output readable by line.
class Process {
public:
    struct Setup {
        std::vector<std::string> args;
        std::map<std::string, std::string> environment;  // set (an empty value unsets)
        std::vector<int> cpus;
        bool readOutput = false;
        int keepDescriptor = -1;  // left open in the child
    };

    explicit Process(const Setup& setup) {
        std::vector<std::string> variables = environmentOf(setup.environment);
        std::vector<char*> envp;
        for (auto& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::vector<char*> argv;
        for (const auto& arg : setup.args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        cpu_set_t set;
        CPU_ZERO(&set);
        for (int cpu : setup.cpus) CPU_SET(cpu, &set);
        int ends[2] = {-1, -1};
        if (setup.readOutput && pipe2(ends, O_CLOEXEC) != 0) return;
        const int quiet = open("/dev/null", O_RDWR | O_CLOEXEC);
        started = Clock::now();
        pid = fork();
        if (pid == 0) {
            if (!setup.cpus.empty()) sched_setaffinity(0, sizeof set, &set);
            dup2(quiet, STDIN_FILENO);
            dup2(setup.readOutput ? ends[1] : quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            if (setup.keepDescriptor >= 0) fcntl(setup.keepDescriptor, F_SETFD, 0);
            setpgid(0, 0);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        close(quiet);
        if (pid > 0) rememberGroup(pid);
        if (setup.readOutput) {
            close(ends[1]);
            out = ends[0];
        }
    }
    ~Process() { stop(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool isRunning() const { return pid > 0; }
    pid_t getPid() const { return pid; }
    Clock::time_point getStartTime() const { return started; }

    // Ends it (SIGTERM, after 3 s SIGKILL) with whatever it started in its process group.
    void stop() {
        if (pid <= 0) return;
        kill(-pid, SIGTERM);
        const auto limit = Clock::now() + std::chrono::seconds(3);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (Clock::now() > limit) {
                kill(-pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            sleepSeconds(0.005);
        }
        kill(-pid, SIGKILL);  // helpers it left behind
        forgetGroup(pid);
        pid = -1;
        if (out >= 0) close(out);
        out = -1;
    }

    // Reads until a line containing text arrives; false after timeoutSeconds or at the end.
    bool waitForLine(const std::string& text, double timeoutSeconds) {
        const auto limit = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
        while (seen.find(text) == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now()).count();
            if (out < 0 || left <= 0) return false;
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
    // A line containing text has arrived already (reads what is there without waiting).
    bool hasSeenLine(const std::string& text) {
        pollfd ready{out, POLLIN, 0};
        while (out >= 0 && seen.find(text) == std::string::npos && poll(&ready, 1, 0) > 0) {
            char buffer[4096];
            const ssize_t got = read(out, buffer, sizeof buffer);
            if (got <= 0) break;
            seen.append(buffer, static_cast<std::size_t>(got));
        }
        return seen.find(text) != std::string::npos;
    }

    // Exits by itself within timeoutSeconds (for the X server's helpers).
    bool waitForExit(double timeoutSeconds) {
        const auto limit = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (Clock::now() > limit) return false;
            sleepSeconds(0.005);
        }
        forgetGroup(pid);
        pid = -1;
        return true;
    }

private:
    static std::vector<std::string> environmentOf(const std::map<std::string, std::string>& changes) {
        std::vector<std::string> variables;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string variable = *entry;
            const std::string name = variable.substr(0, variable.find('='));
            if (changes.count(name) == 0) variables.push_back(variable);
        }
        for (const auto& [name, value] : changes) {
            if (!value.empty()) variables.push_back(name + "=" + value);
        }
        return variables;
    }

    pid_t pid = -1;
    int out = -1;
    std::string seen;
    Clock::time_point started;
};

// Processor time of a process and all its threads so far, in seconds (0 once it is gone).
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

// A "Name:   value kB" line of a /proc file, in MiB; 0 when missing.
double procKilobytesMiB(const std::string& file, const std::string& name) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(name, 0) == 0) return std::stod(line.substr(name.size())) / 1024.0;
    }
    return 0;
}

double residentMiB(pid_t pid) {
    return procKilobytesMiB("/proc/" + std::to_string(pid) + "/status", "VmRSS:");
}

double proportionalMiB(pid_t pid) {
    return procKilobytesMiB("/proc/" + std::to_string(pid) + "/smaps_rollup", "Pss:");
}

// Share of one core the process used over the next seconds, in percent.
double cpuPercentOver(pid_t pid, double seconds) {
    const double before = cpuSecondsOf(pid);
    const auto start = Clock::now();
    sleepSeconds(seconds);
    return 100.0 * (cpuSecondsOf(pid) - before) / secondsSince(start);
}

// A fresh folder, removed afterwards.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* kind) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string("quillmoor-bench-") + kind + "-XXXXXX"))
                .string();
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::string path;
};

// ---- X servers

// An Xvfb of its own, pinned to its core; in the kept setup a client stays connected so the
// server never starts over between programs.
class XServer {
public:
    XServer(const Options& options, bool keepUp) : keptUp(keepUp) {
        int ends[2];
        if (pipe(ends) != 0) return;
        Process::Setup setup;
        setup.args = {
            kXvfb,
            "-displayfd",
            std::to_string(ends[1]),
            "-screen",
            "0",
            std::to_string(options.screenWidth) + "x" + std::to_string(options.screenHeight) + "x24",
            "-nolisten",
            "tcp",
            "-br"};
        setup.cpus = {options.serverCpu};
        setup.keepDescriptor = ends[1];
        server = std::make_unique<Process>(setup);
        close(ends[1]);
        std::string number;
        pollfd ready{ends[0], POLLIN, 0};
        char buffer[32];
        while (number.find('\n') == std::string::npos && poll(&ready, 1, 10000) > 0) {
            const ssize_t got = read(ends[0], buffer, sizeof buffer);
            if (got <= 0) break;
            number.append(buffer, static_cast<std::size_t>(got));
        }
        close(ends[0]);
        if (number.empty()) return;
        name = ":" + number.substr(0, number.find('\n'));
        if (keepUp) keeper = XOpenDisplay(name.c_str());
    }
    ~XServer() {
        if (keeper != nullptr) XCloseDisplay(keeper);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool isUp() const { return !name.empty() && (!keptUp || keeper != nullptr); }
    const std::string& getName() const { return name; }
    const char* describe() const {
        return keptUp ? "X server kept up by a connected client" : "X server reset between runs";
    }

private:
    bool keptUp;
    std::unique_ptr<Process> server;
    Display* keeper = nullptr;
    std::string name;
};

// ---- Watching the screen

// The whole screen, sampled: what a frame shows, taken through shared memory.
class ScreenGrabber {
public:
    explicit ScreenGrabber(Display* connection) : display(connection) {
        const int screen = DefaultScreen(display);
        width = DisplayWidth(display, screen);
        height = DisplayHeight(display, screen);
        if (!XShmQueryExtension(display)) return;
        image = XShmCreateImage(display, DefaultVisual(display, screen),
                                static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, nullptr,
                                &segment, static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (image == nullptr) return;
        segment.shmid =
            shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
        segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
        segment.readOnly = False;
        attached = XShmAttach(display, &segment) != 0;
        XSync(display, False);
        shmctl(segment.shmid, IPC_RMID, nullptr);
    }
    ~ScreenGrabber() {
        if (attached) XShmDetach(display, &segment);
        if (image != nullptr) {
            shmdt(segment.shmaddr);
            image->data = nullptr;
            XDestroyImage(image);
        }
    }
    ScreenGrabber(const ScreenGrabber&) = delete;
    ScreenGrabber& operator=(const ScreenGrabber&) = delete;

    bool isReady() const { return attached; }

    // Every kSampleStep-th pixel of the screen in each direction.
    bool grab(std::vector<std::uint32_t>& samples) {
        if (!attached || !XShmGetImage(display, DefaultRootWindow(display), image, 0, 0, AllPlanes))
            return false;
        samples.clear();
        for (int y = kSampleStep / 2; y < height; y += kSampleStep) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
            for (int x = kSampleStep / 2; x < width; x += kSampleStep) samples.push_back(row[x] & 0xffffffu);
        }
        return true;
    }

private:
    Display* display;
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    bool attached = false;
    int width = 0;
    int height = 0;
};

double sharedShare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size() || a.empty()) return 0.0;
    std::size_t same = 0;
    for (std::size_t i = 0; i < a.size(); ++i) same += a[i] == b[i] ? 1 : 0;
    return static_cast<double>(same) / static_cast<double>(a.size());
}

// ---- One start

// The figures of one start of one program; < 0 where a figure could not be taken.
struct StartFigures {
    double mapMs = -1;
    double wholeFrameMs = -1;
    double cpuToWholeFrameMs = -1;
    double cpuTo5sAfterMapMs = -1;
    double rss5sMiB = -1;
    double pss5sMiB = -1;
    double selfReportedFrameMs = -1;  // quillmoor's own "first-frame" line
    double movingCpuPercent = -1;
    double stillCpuPercent = -1;
};

struct ProgramKind {
    std::string name;
    std::string path;
    bool reportsFirstFrame = false;  // quillmoor
    bool dragsACard = false;         // aisleriot
};

std::map<std::string, std::string> freshHomeEnvironment(const std::string& home, const std::string& display,
                                                        const std::string& bus) {
    return {{"HOME", home},
            {"DISPLAY", display},
            {"XDG_CONFIG_HOME", ""},
            {"XDG_DATA_HOME", ""},
            {"XDG_CACHE_HOME", ""},
            {"XDG_STATE_HOME", ""},
            {"QUILLMOOR_DATA_DIR", ""},
            {"DBUS_SESSION_BUS_ADDRESS", bus}};
}

// Aisleriot opens an 800x600 window at the screen's corner (no window manager) on a Klondike
// deal, whose first column always holds one face-up card: that card is held and led round the
// table at 60 moves a second, then put back.
void dragACard(const Options& options, const std::string& display, double seconds) {
    if (access(kXdotool, X_OK) != 0) return;
    // No --sync: with the pointer already there (a server kept up from the last run) it would
    // wait for a movement that never comes.
    std::vector<std::string> args{kXdotool, "mousemove", "56", "320", "sleep", "0.1", "mousedown", "1"};
    const int steps = static_cast<int>(seconds * 60.0);
    for (int step = 0; step < steps; ++step) {
        const double phase = 2.0 * M_PI * step / 120.0;
        args.push_back("mousemove");
        args.push_back(std::to_string(static_cast<int>(400 + 250 * std::cos(phase))));
        args.push_back(std::to_string(static_cast<int>(420 + 100 * std::sin(phase))));
        args.push_back("sleep");
        args.push_back("0.0166");
    }
    args.insert(args.end(), {"mousemove", "56", "320", "mouseup", "1"});
    Process::Setup setup;
    setup.args = args;
    setup.environment = {{"DISPLAY", display}};
    setup.cpus = {options.benchCpu};
    Process drag(setup);
    drag.waitForExit(seconds + 5.0);
}

// A connection to the server; a server starting over after its last client left refuses
// connections for a moment, so it is asked again for up to 10 s.
Display* connectTo(const XServer& server) {
    const auto start = Clock::now();
    Display* display = XOpenDisplay(server.getName().c_str());
    while (display == nullptr && secondsSince(start) < 10.0) {
        sleepSeconds(0.02);
        display = XOpenDisplay(server.getName().c_str());
    }
    return display;
}

class StartMeasurer {
public:
    StartMeasurer(const Options& chosen, const XServer& on, std::string sessionBus)
        : options(chosen), server(on), bus(std::move(sessionBus)) {}

    // Starts program with HOME home, watches it up to 5 s after its map, takes the figures;
    // with activity, also the processor shares that follow.
    StartFigures measure(const ProgramKind& program, const std::string& home, bool activity) {
        StartFigures figures;
        Display* display = connectTo(server);
        if (display == nullptr) return figures;
        XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
        XSync(display, True);
        {
            ScreenGrabber grabber(display);
            Process::Setup setup;
            setup.args = {program.path};
            if (program.reportsFirstFrame) {
                setup.args.insert(
                    setup.args.end(),
                    {"--renderer", "software", "--report-first-frame", "--window",
                     std::to_string(options.screenWidth) + "x" + std::to_string(options.screenHeight)});
                setup.readOutput = true;
            }
            setup.environment = freshHomeEnvironment(home, server.getName(), bus);
            setup.cpus = options.programCpus;
            Process child(setup);
            if (child.isRunning()) watch(display, grabber, child, program, figures);
            if (activity && figures.mapMs >= 0) measureActivity(program, child, figures);
            child.stop();
        }
        XCloseDisplay(display);
        return figures;
    }

private:
    struct Frame {
        double atMs;
        double cpuMs;
        std::vector<std::uint32_t> samples;
    };

    void watch(Display* display, ScreenGrabber& grabber, Process& child, const ProgramKind& program,
               StartFigures& figures) {
        const auto start = child.getStartTime();
        std::vector<Frame> frames;
        std::vector<std::uint32_t> samples;
        const int fd = ConnectionNumber(display);
        double mapSeconds = -1;
        while (secondsSince(start) < 30.0) {
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type == MapNotify && !event.xmap.override_redirect && mapSeconds < 0)
                    mapSeconds = secondsSince(start);
            }
            if (program.reportsFirstFrame && figures.selfReportedFrameMs < 0 &&
                child.hasSeenLine("first-frame"))
                figures.selfReportedFrameMs = secondsSince(start) * 1000.0;
            if (mapSeconds >= 0) {
                const double now = secondsSince(start);
                if (now > mapSeconds + kSettledAfterMapSeconds) break;
                if (now < mapSeconds + kCaptureWindowSeconds && grabber.grab(samples)) {
                    const double cpu = cpuSecondsOf(child.getPid()) * 1000.0;
                    if (frames.empty() || frames.back().samples != samples)
                        frames.push_back(Frame{now * 1000.0, cpu, samples});
                }
            }
            pollfd ready{fd, POLLIN, 0};
            poll(&ready, 1, static_cast<int>(kCaptureIntervalSeconds * 1000.0));
        }
        if (mapSeconds < 0) return;
        figures.mapMs = mapSeconds * 1000.0;
        figures.cpuTo5sAfterMapMs = cpuSecondsOf(child.getPid()) * 1000.0;
        figures.rss5sMiB = residentMiB(child.getPid());
        figures.pss5sMiB = proportionalMiB(child.getPid());
        if (!grabber.grab(samples)) return;
        for (const Frame& frame : frames) {
            if (sharedShare(frame.samples, samples) >= options.wholeShare) {
                figures.wholeFrameMs = frame.atMs;
                figures.cpuToWholeFrameMs = frame.cpuMs;
                break;
            }
        }
    }

    void measureActivity(const ProgramKind& program, Process& child, StartFigures& figures) {
        if (program.reportsFirstFrame) {
            // The home screen animates from the start.
            figures.movingCpuPercent = cpuPercentOver(child.getPid(), options.sampleSeconds);
            return;
        }
        if (program.dragsACard && access(kXdotool, X_OK) == 0) {
            const double before = cpuSecondsOf(child.getPid());
            const auto start = Clock::now();
            dragACard(options, server.getName(), options.sampleSeconds);
            figures.movingCpuPercent = 100.0 * (cpuSecondsOf(child.getPid()) - before) / secondsSince(start);
            sleepSeconds(1.0);
        }
        figures.stillCpuPercent = cpuPercentOver(child.getPid(), options.sampleSeconds);
    }

    const Options& options;
    const XServer& server;
    std::string bus;
};

// Quillmoor's table at the normal pace, waiting for the player with nothing moving; and its
// memory once a fast deal is settled.
struct TableFigures {
    double stillCpuPercent = -1;
    double rssAfterDealMiB = -1;
    double pssAfterDealMiB = -1;
    double rssAfterLastDealMiB = -1;  // after --deals N deals, when N > 1
    double pssAfterLastDealMiB = -1;
};

// The game playing seed 11 by itself in a window the screen's size, with a fresh HOME; `pace` is
// "--my-turns" (it stops at the player's first turn) or "--fast".
Process::Setup autoplaySetup(const Options& options, const std::string& program, const XServer& server,
                             const std::string& bus, const std::string& home, const char* pace) {
    const std::string window =
        std::to_string(options.screenWidth) + "x" + std::to_string(options.screenHeight);
    Process::Setup setup;
    setup.args = {program, "--renderer", "software", "--window", window, "--autoplay", pace, "--seed", "11"};
    setup.readOutput = true;
    setup.environment = freshHomeEnvironment(home, server.getName(), bus);
    setup.cpus = options.programCpus;
    return setup;
}

TableFigures measureQuillmoorTable(const Options& options, const std::string& program, const XServer& server,
                                   const std::string& bus) {
    TableFigures figures;
    {
        ScratchFolder home("home");
        Process child(autoplaySetup(options, program, server, bus, home.path, "--my-turns"));
        if (child.waitForLine("deal 1 started", 30.0)) {
            // The deal animation, two steps of 0.5 s and at most three computer turns of 1.5 s.
            sleepSeconds(9.0);
            figures.stillCpuPercent = cpuPercentOver(child.getPid(), options.sampleSeconds);
        }
    }
    {
        ScratchFolder home("home");
        Process child(autoplaySetup(options, program, server, bus, home.path, "--fast"));
        if (child.waitForLine("deal 1 settled", 90.0)) {
            sleepSeconds(1.0);
            figures.rssAfterDealMiB = residentMiB(child.getPid());
            figures.pssAfterDealMiB = proportionalMiB(child.getPid());
            const std::string last = "deal " + std::to_string(options.deals) + " settled";
            if (options.deals > 1 && child.waitForLine(last, 60.0 * options.deals)) {
                sleepSeconds(1.0);
                figures.rssAfterLastDealMiB = residentMiB(child.getPid());
                figures.pssAfterLastDealMiB = proportionalMiB(child.getPid());
            }
        }
    }
    return figures;
}

// ---- Figures and the table

class Series {
public:
    void add(double value) {
        if (value >= 0) values.push_back(value);
    }
    bool isEmpty() const { return values.empty(); }
    double median() const {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t n = sorted.size();
        return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    }
    double least() const { return *std::min_element(values.begin(), values.end()); }
    double greatest() const { return *std::max_element(values.begin(), values.end()); }
    std::size_t count() const { return values.size(); }

private:
    std::vector<double> values;
};

// Series by setup, program and figure name.
using Results = std::map<std::string, std::map<std::string, std::map<std::string, Series>>>;

std::string describe(const Series& series, int decimals) {
    if (series.isEmpty()) return "-";
    char text[96];
    std::snprintf(text, sizeof text, "%.*f (%.*f-%.*f)", decimals, series.median(), decimals, series.least(),
                  decimals, series.greatest());
    return text;
}

std::string ratio(const Series& top, const Series& bottom) {
    if (top.isEmpty() || bottom.isEmpty() || bottom.median() <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", top.median() / bottom.median());
    return text;
}

struct FigureRow {
    const char* key;
    const char* title;
    int decimals;
};

const std::vector<FigureRow>& figureRows() {
    static const std::vector<FigureRow> rows = {
        {"first.map", "first start: window mapped, ms", 0},
        {"first.whole", "first start: first whole frame, ms", 0},
        {"first.self", "first start: own first-frame line, ms", 0},
        {"first.cpuWhole", "first start: CPU to first whole frame, ms", 0},
        {"first.cpu5s", "first start: CPU exec to 5 s after map, ms", 0},
        {"first.rss", "first start: RSS 5 s after map, MiB", 1},
        {"first.pss", "first start: Pss 5 s after map, MiB", 1},
        {"second.map", "second start: window mapped, ms", 0},
        {"second.whole", "second start: first whole frame, ms", 0},
        {"second.cpuWhole", "second start: CPU to first whole frame, ms", 0},
        {"second.cpu5s", "second start: CPU exec to 5 s after map, ms", 0},
        {"second.rss", "second start: RSS 5 s after map, MiB", 1},
        {"second.pss", "second start: Pss 5 s after map, MiB", 1},
        {"moving", "CPU % moving (quillmoor home / aisleriot drag)", 2},
        {"still", "CPU % still (quillmoor table / aisleriot game)", 2},
        {"deal.rss", "RSS after a deal, MiB", 1},
        {"deal.pss", "Pss after a deal, MiB", 1},
        {"deals.rss", "RSS after --deals N deals, MiB", 1},
        {"deals.pss", "Pss after --deals N deals, MiB", 1},
    };
    return rows;
}

void record(std::map<std::string, Series>& series, const char* start, const StartFigures& figures) {
    const std::string prefix = start;
    series[prefix + ".map"].add(figures.mapMs);
    series[prefix + ".whole"].add(figures.wholeFrameMs);
    series[prefix + ".self"].add(figures.selfReportedFrameMs);
    series[prefix + ".cpuWhole"].add(figures.cpuToWholeFrameMs);
    series[prefix + ".cpu5s"].add(figures.cpuTo5sAfterMapMs);
    series[prefix + ".rss"].add(figures.rss5sMiB);
    series[prefix + ".pss"].add(figures.pss5sMiB);
    if (prefix == "first") {
        series["moving"].add(figures.movingCpuPercent);
        series["still"].add(figures.stillCpuPercent);
    }
}

void printTable(const Options& options, const Results& results, const std::vector<ProgramKind>& programs) {
    for (const auto& [setup, byProgram] : results) {
        std::printf("\n== %s (%d runs, programs on cores", setup.c_str(), options.runs);
        for (int cpu : options.programCpus) std::printf(" %d", cpu);
        std::printf("; medians, least-greatest)\n");
        std::printf("%-48s", "figure");
        for (const ProgramKind& program : programs) std::printf(" | %-26s", program.name.c_str());
        for (std::size_t i = 1; i < programs.size(); ++i)
            std::printf(" | %-8s", ("q/" + programs[i].name.substr(0, 5)).c_str());
        std::printf("\n");
        for (const FigureRow& row : figureRows()) {
            auto seriesOf = [&](const ProgramKind& program) -> const Series& {
                static const Series empty;
                auto found = byProgram.find(program.name);
                if (found == byProgram.end()) return empty;
                auto figure = found->second.find(row.key);
                return figure == found->second.end() ? empty : figure->second;
            };
            bool any = false;
            for (const ProgramKind& program : programs) any = any || !seriesOf(program).isEmpty();
            if (!any) continue;
            std::printf("%-48s", row.title);
            for (const ProgramKind& program : programs)
                std::printf(" | %-26s", describe(seriesOf(program), row.decimals).c_str());
            for (std::size_t i = 1; i < programs.size(); ++i)
                std::printf(" | %-8s", ratio(seriesOf(programs[0]), seriesOf(programs[i])).c_str());
            std::printf("\n");
        }
    }
    std::fflush(stdout);
}

// A session bus of the benchmark's own when none is given, shared by every program as on a
// desktop (without one, GTK and KDE programs would each start or wait for one).
class SessionBus {
public:
    explicit SessionBus(const Options& options) {
        const char* given = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (given != nullptr && *given != 0) {
            address = given;
            return;
        }
        if (access(kDbusDaemon, X_OK) != 0) return;
        int ends[2];
        if (pipe(ends) != 0) return;
        Process::Setup setup;
        setup.args = {kDbusDaemon, "--session", "--nofork", "--print-address=" + std::to_string(ends[1])};
        setup.cpus = {options.serverCpu};
        setup.keepDescriptor = ends[1];
        daemon = std::make_unique<Process>(setup);
        close(ends[1]);
        pollfd ready{ends[0], POLLIN, 0};
        char buffer[512];
        while (address.find('\n') == std::string::npos && poll(&ready, 1, 5000) > 0) {
            const ssize_t got = read(ends[0], buffer, sizeof buffer);
            if (got <= 0) break;
            address.append(buffer, static_cast<std::size_t>(got));
        }
        close(ends[0]);
        address = address.substr(0, address.find('\n'));
    }
    const std::string& getAddress() const { return address; }

private:
    std::unique_ptr<Process> daemon;
    std::string address;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (access(kXvfb, X_OK) != 0) {
        std::fprintf(stderr, "quillmoor_bench_app_process: needs Xvfb (%s)\n", kXvfb);
        return 1;
    }
    pinThisProcess({options.benchCpu});
    signal(SIGINT, endEverythingStarted);
    signal(SIGTERM, endEverythingStarted);
    std::vector<ProgramKind> programs{{"quillmoor", options.quillmoor, true, false}};
    if (!options.before.empty()) programs.push_back({"before", options.before, true, false});
    if (options.withAisleriot && access(kAisleriot, X_OK) == 0)
        programs.push_back({"aisleriot", kAisleriot, false, true});
    if (options.withKpat && access(kKpat, X_OK) == 0) programs.push_back({"kpat", kKpat, false, false});
    for (std::size_t i = 1; i < programs.size(); ++i)
        std::printf("comparing with %s (%s)\n", programs[i].name.c_str(), programs[i].path.c_str());
    if (programs.size() == 1) std::printf("aisleriot and KPat are not installed: quillmoor alone\n");
    std::printf("quillmoor: %s (%s); screen %dx%d; whole frame: %.0f%% of sampled pixels as settled\n",
                options.quillmoor.c_str(), options.label.c_str(), options.screenWidth, options.screenHeight,
                options.wholeShare * 100.0);

    SessionBus bus(options);
    std::vector<std::unique_ptr<XServer>> servers;
    if (options.resetSetup) servers.push_back(std::make_unique<XServer>(options, false));
    if (options.keptSetup) servers.push_back(std::make_unique<XServer>(options, true));
    for (const auto& server : servers) {
        if (!server->isUp()) {
            std::fprintf(stderr, "quillmoor_bench_app_process: Xvfb did not start\n");
            return 1;
        }
    }
    Results results;
    for (int run = 0; run < options.runs; ++run) {
        for (const auto& server : servers) {
            StartMeasurer measurer(options, *server, bus.getAddress());
            for (std::size_t turn = 0; turn < programs.size(); ++turn) {
                const ProgramKind& program =
                    programs[(turn + static_cast<std::size_t>(run)) % programs.size()];
                std::map<std::string, Series>& series = results[server->describe()][program.name];
                ScratchFolder home("home");
                const StartFigures first = measurer.measure(program, home.path, options.activity);
                const StartFigures second = measurer.measure(program, home.path, false);
                record(series, "first", first);
                record(series, "second", second);
                std::fprintf(
                    stderr, "run %d, %s, %s: map %.0f ms, whole %.0f ms, cpu %.0f ms; again %.0f / %.0f ms\n",
                    run + 1, server->describe(), program.name.c_str(), first.mapMs, first.wholeFrameMs,
                    first.cpuToWholeFrameMs, second.mapMs, second.wholeFrameMs);
            }
            for (const ProgramKind& program : programs) {
                if (!options.activity || !program.reportsFirstFrame) continue;
                const TableFigures table =
                    measureQuillmoorTable(options, program.path, *server, bus.getAddress());
                std::map<std::string, Series>& series = results[server->describe()][program.name];
                series["still"].add(table.stillCpuPercent);
                series["deal.rss"].add(table.rssAfterDealMiB);
                series["deal.pss"].add(table.pssAfterDealMiB);
                series["deals.rss"].add(table.rssAfterLastDealMiB);
                series["deals.pss"].add(table.pssAfterLastDealMiB);
            }
        }
    }
    printTable(options, results, programs);
    return 0;
}
