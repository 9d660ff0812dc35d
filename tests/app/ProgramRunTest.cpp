// The quillmoor program run from outside, as a user runs it: its exit status and what it prints.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ProgramOutcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// How the program is started: its environment (this process's, less the names in unset,
// plus the NAME=VALUE entries of set) and whether it starts with SIGINT and SIGTERM blocked,
// as a launcher may hand it over.
struct Launch {
    std::vector<std::string> unset;
    std::vector<std::string> set;
    bool quitSignalsBlocked = false;
};

// SDL's video drivers and fontconfig keep allocations for the life of the process; in a sanitized
// build the leak checker would turn the exit status of a run that opened them into its own.
const std::string kSdlLeaksAside = "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1";

class ProgramRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quillmoor-run-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    static std::vector<std::string> environmentFor(const Launch& launch) {
        std::vector<std::string> entries;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            const std::string name = text.substr(0, text.find('='));
            bool dropped = false;
            for (const std::string& removed : launch.unset) dropped = dropped || name == removed;
            for (const std::string& added : launch.set) dropped = dropped || added.rfind(name + "=", 0) == 0;
            if (!dropped) entries.push_back(text);
        }
        entries.insert(entries.end(), launch.set.begin(), launch.set.end());
        return entries;
    }

    // Starts the program with args; its output goes to files in the test's folder. 0 on failure.
    pid_t start(const std::vector<std::string>& args, const Launch& launch = {}) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (folder / "out.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder / "err.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        if (launch.quitSignalsBlocked) {
            sigset_t blocked;
            sigemptyset(&blocked);
            sigaddset(&blocked, SIGINT);
            sigaddset(&blocked, SIGTERM);
            posix_spawnattr_setsigmask(&attributes, &blocked);
            posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
        }
        std::vector<std::string> all{QUILLMOOR_PROGRAM_PATH};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : all) argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment = environmentFor(launch);
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data()) != 0) pid = 0;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // Waits for a started program to end; its exit status (128 + the signal when killed).
    ProgramOutcome finish(pid_t pid) {
        ProgramOutcome result;
        if (pid > 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        result.out = readFile(folder / "out.txt");
        result.err = readFile(folder / "err.txt");
        return result;
    }

    ProgramOutcome run(const std::vector<std::string>& args, const Launch& launch = {}) {
        return finish(start(args, launch));
    }

    fs::path folder;
};

TEST_F(ProgramRunTest, HelpAndVersionPrintOnStandardOutputAndSucceed) {
    ProgramOutcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: quillmoor", 0), 0u) << help.out;
    EXPECT_TRUE(help.err.empty());
    ProgramOutcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("quillmoor ", 0), 0u) << version.out;
}

TEST_F(ProgramRunTest, ABadCommandLineExitsWithStatusTwoAndSaysWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "quillmoor: unknown option '--frobnicate'\n"},
        {{"--seed", "many"}, "quillmoor: --seed wants a whole number"},
        {{"--window", "big"}, "quillmoor: --window wants WIDTHxHEIGHT"},
        {{"--autoplay", "--room", "vip"}, "quillmoor: --room is normal, huopin, qianbian or jingbao"},
        {{"--autoplay", "--autoplay-level", "grandmaster"},
         "quillmoor: --autoplay-level is classic or expert"},
        {{"--quit-after"}, "quillmoor: --quit-after needs a value"},
        {{"--headless", "--screenshot", "x.png"}, "quillmoor: --screenshot needs a window"},
    };
    for (const Case& c : cases) {
        ProgramOutcome result = run(c.args);
        EXPECT_EQ(result.status, 2) << c.args.front();
        EXPECT_EQ(result.err.rfind(c.message, 0), 0u) << result.err;
        EXPECT_NE(result.err.find("Try 'quillmoor --help'"), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
}

TEST_F(ProgramRunTest, AnAssetFolderThatIsNotOneIsRefused) {
    fs::create_directories(folder / "empty");
    ProgramOutcome result = run(
        {"--headless", "--assets", (folder / "empty").string(), "--data-dir", (folder / "data").string()});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("not an asset folder"), std::string::npos) << result.err;
}

TEST_F(ProgramRunTest, HeadlessRunEndsCleanlyAfterItsTimeAndSavesNothingBeyondTheGame) {
    const fs::path data = folder / "data";
    ProgramOutcome result =
        run({"--headless", "--quit-after", "0.5", "--data-dir", data.string(), "--report-first-frame"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "first-frame\n");
    // The home screen refills an empty balance; nothing else is written until the player acts.
    const std::string store = readFile(data / "store.txt");
    EXPECT_NE(store.find("int TotalScore = 10000"), std::string::npos) << store;
    EXPECT_EQ(store.find("isUserAgreed"), std::string::npos) << store;
}

// Without a display the game does not run unseen on SDL's offscreen driver: it says so and ends.
TEST_F(ProgramRunTest, WithoutADisplayTheWindowIsRefusedAtOnceNamingHeadless) {
    const fs::path runtime = folder / "runtime";
    fs::create_directories(runtime);
    const std::vector<std::string> noDisplayServers{"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    const Launch launches[] = {
        {{"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
         {"XDG_RUNTIME_DIR=" + runtime.string(), kSdlLeaksAside}},
        {noDisplayServers, {"DISPLAY=", "XDG_RUNTIME_DIR=" + runtime.string(), kSdlLeaksAside}},
        {noDisplayServers, {"DISPLAY=:8123", "XDG_RUNTIME_DIR=" + runtime.string(), kSdlLeaksAside}},
    };
    for (const Launch& launch : launches) {
        const std::string display = launch.set.size() > 2 ? launch.set.front() : "DISPLAY unset";
        // Should it run after all, the quit timer ends it instead of hanging the test.
        ProgramOutcome result = run({"--quit-after", "30", "--data-dir", (folder / "data").string()}, launch);
        EXPECT_EQ(result.status, 1) << display;
        EXPECT_NE(result.err.find("no display could be opened"), std::string::npos)
            << display << ": " << result.err;
        EXPECT_NE(result.err.find("--headless"), std::string::npos) << display << ": " << result.err;
    }
}

TEST_F(ProgramRunTest, TheOffscreenDriverRunsWhenTheEnvironmentAsksForIt) {
    ProgramOutcome result =
        run({"--quit-after", "0.3", "--renderer", "software", "--data-dir", (folder / "data").string()},
            {{"DISPLAY", "WAYLAND_DISPLAY"}, {"SDL_VIDEODRIVER=offscreen", kSdlLeaksAside}});
    EXPECT_EQ(result.status, 0) << result.err;
}

// SIGINT and SIGTERM end the game through its own exit from the first moment, also one that
// arrived before the program could handle it (it waits, blocked, as a launcher handed it over).
TEST_F(ProgramRunTest, AQuitSignalRightAfterTheStartEndsTheGameCleanly) {
    for (int signalNumber : {SIGTERM, SIGINT}) {
        const fs::path data = folder / ("data-" + std::to_string(signalNumber));
        pid_t pid =
            start({"--headless", "--autoplay", "--fast", "--data-dir", data.string()}, {{}, {}, true});
        ASSERT_GT(pid, 0);
        kill(pid, signalNumber);
        ProgramOutcome result = finish(pid);
        EXPECT_EQ(result.status, 0) << "signal " << signalNumber << ": " << result.err;
        std::error_code ignoredError;
        for (const auto& entry : fs::directory_iterator(data, ignoredError))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

// The handlers are the first thing main() makes (the thread that waits for the signals): a
// signal sent the moment that thread exists ends the game cleanly, before anything else ran.
TEST_F(ProgramRunTest, AQuitSignalAsSoonAsTheHandlersExistEndsTheGameCleanly) {
    for (int signalNumber : {SIGTERM, SIGINT}) {
        pid_t pid = start({"--headless", "--autoplay", "--fast", "--data-dir", (folder / "data").string()});
        ASSERT_GT(pid, 0);
        const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
        for (int i = 0; i < 20000; ++i) {
            std::error_code error;
            auto count = std::distance(fs::directory_iterator(tasks, error), fs::directory_iterator());
            if (error || count >= 2) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        kill(pid, signalNumber);
        ProgramOutcome result = finish(pid);
        EXPECT_EQ(result.status, 0) << "signal " << signalNumber << ": " << result.err;
    }
}

}  // namespace
