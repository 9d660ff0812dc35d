/*
 * Checks how the rules tool ends when its standard streams are unusable. Each run spawns the real
 * tool with descriptor 0 and 1 set up as a file, closed, or something that fails on use, while
 * errors go to a file that can be read afterwards. The tests then compare exit status, signal and
 * error text: 0 for success, 1 for a stream failure, 2 for a bad argument.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The path comes from a macro that has to be defined when this is compiled.
const std::string kToolPath = QUILLMOOR_RULES_TOOL;
const char* const kQuery = "{\"mode\": \"normal\", \"cards\": [\"3\"]}\n";

// Where the tool's standard input and output come from in one run.
enum class InputKind { File, Closed, Directory };
enum class OutputKind { File, Closed, FullDisk };

struct StreamRun {
    // -1 when the tool did not exit normally (a signal such as the abort of an uncaught throw).
    int exitStatus = -1;
    // Stays 0 unless a signal ended the tool, which lets a test tell a crash from an ordinary
    // failure status.
    int signal = 0;
    std::string out;
    std::string err;
};

// Creates the file even for empty content, since the child opens its output and error files
// without O_CREAT.
std::string makeTempFile(const char* stem, const std::string& content) {
    std::string path = std::string("/tmp/quillmoor-streams-") + stem + "-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd >= 0) {
        const ssize_t written = write(fd, content.data(), content.size());
        (void)written;
        close(fd);
    }
    return path;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Opening "/" read-only succeeds but reading from it fails, so the tool starts normally and meets
// the error at its first read. A closed descriptor fails at the same point for another reason.
void addInput(posix_spawn_file_actions_t& actions, InputKind kind, const std::string& inPath) {
    if (kind == InputKind::Closed) posix_spawn_file_actions_addclose(&actions, 0);
    if (kind == InputKind::Directory) posix_spawn_file_actions_addopen(&actions, 0, "/", O_RDONLY, 0);
    if (kind == InputKind::File) posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
}

// /dev/full can be opened for writing, yet each write fails as if the disk had no space left. A
// tool that buffers output may notice this only when it flushes.
void addOutput(posix_spawn_file_actions_t& actions, OutputKind kind, const std::string& outPath) {
    if (kind == OutputKind::Closed) posix_spawn_file_actions_addclose(&actions, 1);
    if (kind == OutputKind::FullDisk) posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
    if (kind == OutputKind::File) posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY, 0);
}

StreamRun runTool(InputKind input, OutputKind output, const std::vector<std::string>& arguments = {}) {
    const std::string inPath = makeTempFile("in", kQuery);
    const std::string outPath = makeTempFile("out", "");
    const std::string errPath = makeTempFile("err", "");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    addInput(actions, input, inPath);
    // File actions run in the order added. With 0 closed, the open for 1 may first get descriptor
    // 0, but posix_spawn moves it to 1, so 0 remains closed in the tool.
    addOutput(actions, output, outPath);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY, 0);

    std::vector<char*> argv{const_cast<char*>(kToolPath.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    StreamRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, kToolPath.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // If the spawn or the wait fails, the run keeps exitStatus -1 and signal 0.
        if (waitpid(pid, &status, 0) == pid) {
            if (WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
            if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    // Safe to read in full here because the tool has ended. With another kind of output the out
    // file was never opened and reads as empty.
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    // All three files exist on each run, whichever kinds were chosen, so all three are removed.
    for (const std::string& path : {inPath, outPath, errPath}) std::remove(path.c_str());
    return run;
}

TEST(RulesToolStreamsTest, ReadableInputAndWritableOutputEndWithStatusZero) {
    const StreamRun run = runTool(InputKind::File, OutputKind::File);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    // The query plays one 3, which has to be named Single. Nothing may appear on the error stream.
    EXPECT_NE(run.out.find("\"Single\""), std::string::npos) << run.out;
    EXPECT_TRUE(run.err.empty()) << run.err;
}

TEST(RulesToolStreamsTest, UnreadableInputIsReportedWithStatusOne) {
    struct Row {
        InputKind input;
        const char* name;
    };
    // Neither input yields a line, so the output must stay empty: a read failure is not to be
    // taken for an input that simply ended.
    for (const Row& row : {Row{InputKind::Closed, "closed"}, Row{InputKind::Directory, "a directory"}}) {
        const StreamRun run = runTool(row.input, OutputKind::File);
        EXPECT_EQ(run.signal, 0) << "input " << row.name;
        EXPECT_EQ(run.exitStatus, 1) << "input " << row.name;
        EXPECT_NE(run.err.find("cannot read standard input"), std::string::npos)
            << "input " << row.name << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << "input " << row.name << ": " << run.out;
    }
}

TEST(RulesToolStreamsTest, UnwritableOutputIsReportedWithStatusOne) {
    struct Row {
        OutputKind output;
        std::vector<std::string> arguments;
        const char* name;
    };
    // --help prints text without answering a query, so its output needs a row of its own.
    const std::vector<Row> rows = {
        {OutputKind::FullDisk, {}, "a full disk"},
        {OutputKind::Closed, {}, "closed"},
        {OutputKind::FullDisk, {"--help"}, "a full disk, for --help"},
    };
    for (const Row& row : rows) {
        // The input is a good query in each row, which leaves the output as the only cause of
        // failure.
        const StreamRun run = runTool(InputKind::File, row.output, row.arguments);
        EXPECT_EQ(run.signal, 0) << "output " << row.name;
        EXPECT_EQ(run.exitStatus, 1) << "output " << row.name;
        EXPECT_NE(run.err.find("cannot write standard output"), std::string::npos)
            << "output " << row.name << ": " << run.err;
    }
}

TEST(RulesToolStreamsTest, UnknownArgumentIsNamed) {
    // Input and output both work here, so status 2 can only come from the argument.
    const StreamRun run = runTool(InputKind::File, OutputKind::File, {"--colour"});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_NE(run.err.find("unknown argument \"--colour\""), std::string::npos) << run.err;
}

}  // namespace
