#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "engine/store/KeyValueStore.h"
#include "match/DealSettlement.h"
#include "players/PlayerLevel.h"

class KeyValueStore;
struct DealOutcome;

// The one door to what the player keeps between runs: the gold balance, the settings, the daily
// sign-in, the accepted agreement and the win count, each read and written under its stored key
// (StoredKeys) over one key-value store. Every screen and the program reach the profile through
// shared(); a test installs a service over a store of its own with ScopedOverride, so every layer
// sees the same fresh file. Main thread only.
class ProfileService {
public:
    // A service over store (not owned; it must outlive the service).
    explicit ProfileService(KeyValueStore& store);
    // Removes the save-status listener it installed on the store.
    ~ProfileService();
    ProfileService(const ProfileService&) = delete;
    ProfileService& operator=(const ProfileService&) = delete;

    // The service in use: over the process-wide store unless an override is installed. The
    // process-wide service is never destroyed, so it may be used during exit.
    static ProfileService& shared();

    // Installs a service for its lifetime (tests); the previous one comes back when it ends.
    class ScopedOverride {
    public:
        explicit ScopedOverride(ProfileService& service);
        ~ScopedOverride();
        ScopedOverride(const ScopedOverride&) = delete;
        ScopedOverride& operator=(const ScopedOverride&) = delete;

    private:
        ProfileService* previous;
    };

    KeyValueStore& getStore() const { return store; }

    // ---- Values read back are held to what the game allows, whatever a hand-edited file says:
    // a balance below 0 reads as 0 (so the home screen's refill applies), volumes and the play
    // speed as 0..1 (a value that is not a number as the default).

    // ---- Gold. Readers differ in the default of a balance never written (StoredKeys names each).
    int getGold(int defaultValue) const;
    void setGold(int balance);
    // Adds amount (negative to take), saturating to 0..INT_MAX; returns the new balance. A balance
    // never written reads as defaultValue first.
    int addGold(std::int64_t amount, int defaultValue);
    // Settles a decided deal into the balance: the human seat's amount from outcome, never below
    // 0. Returns what was settled; the caller makes sure a deal is settled once. An outcome not
    // decided settles nothing and writes nothing (amount 0, the balance as it is).
    DealSettlement settleDeal(const DealOutcome& outcome);

    // ---- Settings
    float getMusicVolume() const;
    void setMusicVolume(float volume);
    float getEffectVolume() const;
    void setEffectVolume(float volume);
    float getShotCardSpeed() const;
    void setShotCardSpeed(float speed);
    bool isVibrateEnabled() const;
    void setVibrateEnabled(bool enabled);
    // The level the computer seats play at from the next deal (classic when never written).
    PlayerLevel getComputerLevel() const;
    void setComputerLevel(PlayerLevel level);

    // ---- The window: its size as a window (pixels; 0 when never stored) and full screen. The
    // setters write only what changed.
    int getWindowWidth() const;
    int getWindowHeight() const;
    void setWindowSize(int width, int height);
    bool isFullscreen() const;
    void setFullscreen(bool fullscreen);

    // ---- Daily sign-in: the moment of the last claim (whole seconds since the epoch) and the run.
    double getSignTime() const;
    void setSignTime(double seconds);
    int getSignCount() const;
    void setSignCount(int count);

    // ---- The user agreement (never set back to false).
    bool isUserAgreed() const;
    void setUserAgreed();

    // ---- Wins counted toward the remote limit.
    int getWinGameNum() const;
    void setWinGameNum(int count);

    // Writes the file again when a previous write failed; true when it holds every value.
    bool flush();

    // ---- Saving. Told when the store's writes start failing (the game keeps every value in memory
    // and writes them all at the next change and at exit) and when one succeeds again, with the
    // folder that holds the file. Runs on the thread that wrote. One listener; empty removes it.
    using SaveStatusListener =
        std::function<void(StoreWriteState state, const std::filesystem::path& folder)>;
    void setSaveStatusListener(SaveStatusListener listener);

private:
    KeyValueStore& store;
    bool listening = false;
};
