#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"

class Engine;
class ProfileService;

// Tells the player on screen when the game's saves start failing, with the folder it cannot
// write, and again when a save works once more: a SaveNoticeLayer over the running scene at each
// change (the store says nothing on the writes between). Listens to the profile service in use
// when made, until it is destroyed. Made and destroyed on the main thread; the engine must
// outlive it; the notice is posted to the main thread whichever thread wrote.
class SaveNotices {
public:
    explicit SaveNotices(Engine& engine);
    ~SaveNotices();
    SaveNotices(const SaveNotices&) = delete;
    SaveNotices& operator=(const SaveNotices&) = delete;

    // The notice's text for a state and the save folder.
    static std::string textFor(StoreWriteState state, const std::filesystem::path& folder);

private:
    void post(std::string text, int attemptsLeft);
    void show(const std::string& text, int attemptsLeft);

    Engine& engine;
    ProfileService& service;
    // Posts show() to the main thread (the scheduler's queue takes tasks from any thread).
    // Read by posted tasks on the main thread: false once this object is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
