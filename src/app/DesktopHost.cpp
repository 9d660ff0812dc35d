/*
 * Carries out the game's platform requests on a desktop: most are only logged, while web addresses
 * start a separate opener process and configuration comes from the environment. startOpener()
 * records each child's process id, and the list is cleared of ended children at the next start and
 * in the destructor, so they do not pile up as zombies. childrenMutex guards that list.
 */
#include "app/DesktopHost.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/platform/WebAddress.h"

extern char** environ;

namespace {

// Environment variable names allow letters, digits and '_' only; anything else has no value.
bool isConfigKey(const std::string& key) {
    if (key.empty() || key.size() > 100) return false;
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

}  // namespace

DesktopHost::DesktopHost(ExitHandler onExit, std::string openerCommand)
    : exitHandler(std::move(onExit)), opener(std::move(openerCommand)) {}

DesktopHost::~DesktopHost() {
    // An opener may outlive the game (a browser started in the foreground); do not wait for it.
    reapFinishedOpeners();
}

void DesktopHost::login() {
    std::fprintf(stderr, "platform: login\n");
}

void DesktopHost::initAdSdk(int mode) {
    std::fprintf(stderr, "platform: initAdSdk(%d): no advertising on the desktop\n", mode);
}

void DesktopHost::onUserAgreed() {
    std::fprintf(stderr, "platform: user agreement accepted\n");
}

void DesktopHost::exitGame(int code) {
    std::fprintf(stderr, "platform: exitGame(%d)\n", code);
    if (exitHandler) exitHandler(code);
}

void DesktopHost::loadInterAd(int provider) {
    std::fprintf(stderr, "platform: loadInterAd(%d): no advertising on the desktop\n", provider);
}

void DesktopHost::showInterAd(int provider) {
    std::fprintf(stderr, "platform: showInterAd(%d): no advertising on the desktop\n", provider);
}

void DesktopHost::openBrowser(const std::string& url) {
    startOpener(url);
}

bool DesktopHost::startOpener(const std::string& url) {
    reapFinishedOpeners();
    if (!WebAddress::isHttpOrHttps(url)) {
        std::fprintf(stderr, "platform: refusing to open %.200s: not an http or https address\n",
                     url.c_str());
        return false;
    }
    // Started directly with the address as its one argument: nothing in it is interpreted.
    std::vector<char*> argv{opener.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the message uses that and not errno.
    int error = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        std::fprintf(stderr, "platform: cannot start %s: %s\n", opener.c_str(), std::strerror(error));
        return false;
    }
    // Locked only now: reapFinishedOpeners() above takes the same non-recursive mutex, and holding
    // it across that call would deadlock.
    std::lock_guard lock(childrenMutex);
    children.push_back(pid);
    return true;
}

void DesktopHost::reapFinishedOpeners() {
    std::lock_guard lock(childrenMutex);
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        pid_t result = waitpid(pid, &status, WNOHANG);
        // WNOHANG gives 0 for a child still running, which stays listed. ECHILD means there is no
        // such child left to wait for, so its id is dropped too.
        return result == pid || (result < 0 && errno == ECHILD);
    });
}

void DesktopHost::waitForOpeners() {
    std::lock_guard lock(childrenMutex);
    for (pid_t pid : children) {
        int status = 0;
        // A signal can interrupt the wait, which is then repeated; any other failure moves on to
        // the next child.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    children.clear();
}

std::optional<std::string> DesktopHost::getConfigUMParams(const std::string& key) {
    if (!isConfigKey(key)) return std::nullopt;
    const char* value = std::getenv(("QUILLMOOR_CONFIG_" + key).c_str());
    // An unset variable gives no value, while one set to nothing gives an empty string.
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}
