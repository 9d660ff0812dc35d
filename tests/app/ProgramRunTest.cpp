// The quillmoor program run from outside, as a user runs it: its exit status and what it prints.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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

    // Runs the program with args; its output goes to files in the test's folder.
    ProgramOutcome run(const std::vector<std::string>& args) {
        const fs::path outFile = folder / "out.txt";
        const fs::path errFile = folder / "err.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> all{QUILLMOOR_PROGRAM_PATH};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : all) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ProgramOutcome result;
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        posix_spawn_file_actions_destroy(&actions);
        result.out = readFile(outFile);
        result.err = readFile(errFile);
        return result;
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

}  // namespace
