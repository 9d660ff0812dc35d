/*
 * Runs a test program as a child process, in one of two ways. The first feeds it a prepared file
 * and collects its output and error files once it has ended. The second talks to it through two
 * pipes and takes one answer line before its input is closed. Both wait for the child before they
 * return, so a finished call leaves no zombie.
 */
#include "ToolRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

// mkstemp fills in the six X's and creates the file. The file has to stay on disk because the
// child later opens it by path, without O_CREAT.
std::string makeTempPath(const char* stem) {
    std::string pattern = std::string("/tmp/quillmoor-") + stem + "-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd >= 0) close(fd);
    return pattern;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// getline drops the newline, keeps blank lines and accepts a last line without one: "a\n\nb" gives
// three lines, and empty output gives none.
std::vector<std::string> ToolRun::outLines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

ToolRun ToolRun::run(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& input) {
    const std::string inPath = makeTempPath("in");
    const std::string outPath = makeTempPath("out");
    const std::string errPath = makeTempPath("err");
    {
        // The inner scope closes the stream, which flushes the input to disk before the child
        // opens the file.
        std::ofstream file(inPath, std::ios::binary);
        file << input;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_TRUNC, 0600);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // exitStatus keeps its -1 when the spawn fails or a signal ends the program.
    ToolRun result;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    // Read only after waitpid, when the child has written all it will write.
    result.out = readFile(outPath);
    result.err = readFile(errPath);
    std::remove(inPath.c_str());
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return result;
}

bool ToolRun::answerWhileInputOpen(const std::string& program, const std::string& line, std::string& answer,
                                   int timeoutMs) {
    int toChild[2];
    int fromChild[2];
    if (pipe(toChild) != 0) return false;
    if (pipe(fromChild) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    // Without this close the child would hold a write end of its own input and never see it end.
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends too, so that read returns 0 if the child exits without
    // answering.
    close(toChild[0]);
    close(fromChild[1]);

    bool gotLine = false;
    if (started) {
        const std::string text = line + "\n";
        // Writing to a child that has already exited then returns -1 instead of killing the test
        // process.
        signal(SIGPIPE, SIG_IGN);
        if (write(toChild[1], text.data(), text.size()) == static_cast<ssize_t>(text.size())) {
            pollfd readable{fromChild[0], POLLIN, 0};
            char c = 0;
            // The timeout applies to each wait for a byte. Bytes are appended to answer, so
            // callers pass an empty string.
            while (poll(&readable, 1, timeoutMs) > 0 && read(fromChild[0], &c, 1) == 1) {
                if (c == '\n') {
                    gotLine = true;
                    break;
                }
                answer += c;
            }
        }
    }
    // Closing the input comes before waitpid, because a tool that reads until end of input would
    // otherwise never finish.
    close(toChild[1]);
    close(fromChild[0]);
    if (started) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    return gotLine;
}
