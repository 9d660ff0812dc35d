/*
 * Turns typed profile calls into reads and writes of single keys in the store, keeping no copy of
 * the values, so two services over one store agree. Limits for volumes, speed and level are
 * applied on reading, while gold is bounded in both directions. shared() picks the installed
 * override or the process-wide service, and settling a deal reads the balance, computes the result
 * and stores it in one call.
 */
#include "profile/ProfileService.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/store/KeyValueStore.h"
#include "match/DealOutcome.h"
#include "profile/StoredKeys.h"

namespace {

// Returns a reference to the one slot, so shared() reads the same pointer that ScopedOverride
// replaces; null means no override is installed.
ProfileService*& overrideService() {
    static ProfileService* service = nullptr;
    return service;
}

// A setting in 0..1 as the settings dialog allows it; a value that is not a number is the default.
float unitSetting(float value, float defaultValue) {
    // Tested before the clamp because comparisons with NaN are false, so std::clamp would hand it
    // back unchanged. A stored 1.7 becomes 1, and -0.2 becomes 0.
    if (std::isnan(value)) return defaultValue;
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

ProfileService::ProfileService(KeyValueStore& kvStore) : store(kvStore) {}

ProfileService::~ProfileService() {
    // Only a service with a listener clears the observer, so one that never set any leaves the
    // store's observer alone. The store must still be alive here.
    if (listening) store.setWriteStateObserver({});
}

void ProfileService::setSaveStatusListener(SaveStatusListener listener) {
    // Recorded before the listener is moved into the observer below, after which it can no longer
    // be tested.
    listening = static_cast<bool>(listener);
    if (!listener) {
        store.setWriteStateObserver({});
        return;
    }
    std::filesystem::path folder = store.getFilePath().parent_path();
    // A store path that is a bare file name has no parent, so the listener is given the current
    // directory instead of an empty path.
    if (folder.empty()) folder = ".";
    store.setWriteStateObserver([listener = std::move(listener), folder = std::move(folder)](
                                    StoreWriteState state) { listener(state, folder); });
}

ProfileService& ProfileService::shared() {
    if (ProfileService* service = overrideService()) return *service;
    // Never destroyed, like the store under it: a static object destroyed at exit before this one
    // was made (or an exit handler) may still settle or save through it.
    static ProfileService* const processWide = new ProfileService(KeyValueStore::getInstance());
    return *processWide;
}

// The former pointer is kept before the slot is replaced, so overrides can nest; they must end in
// reverse order to restore the right service.
ProfileService::ScopedOverride::ScopedOverride(ProfileService& service) : previous(overrideService()) {
    overrideService() = &service;
}

ProfileService::ScopedOverride::~ScopedOverride() {
    overrideService() = previous;
}

int ProfileService::getGold(int defaultValue) const {
    // Only a stored balance is held to the floor; the reader's default is its own choice.
    if (!store.hasKey(StoredKeys::kTotalScore)) return defaultValue;
    // A stored -50 reads as 0, whereas a missing key has already returned the caller's default
    // above, even a negative one.
    return std::max(store.getInt(StoredKeys::kTotalScore, 0), 0);
}

void ProfileService::setGold(int balance) {
    store.setInt(StoredKeys::kTotalScore, std::max(balance, 0));
}

int ProfileService::addGold(std::int64_t amount, int defaultValue) {
    // Summed in 64 bits because an int could overflow: 2147483000 plus 1000 is clamped to
    // 2147483647. Taking 500 from 300 gives 0.
    const std::int64_t sum = static_cast<std::int64_t>(getGold(defaultValue)) + amount;
    const int balance = static_cast<int>(std::clamp<std::int64_t>(sum, 0, INT_MAX));
    store.setInt(StoredKeys::kTotalScore, balance);
    return balance;
}

DealSettlement ProfileService::settleDeal(const DealOutcome& outcome) {
    const int balance = getGold(StoredKeys::kTotalScoreDefaultSettlement);
    // A deal stopped before it was decided is worth nothing: the balance stays as it is.
    if (!outcome.decided) return DealSettlement{0, 0, balance, false};
    // The leading :: reaches the free function, which the member of the same name would otherwise
    // hide.
    const DealSettlement settled =
        ::settleDeal(balance, outcome.humanWon(), outcome.cbuteOf(PlayerPosition::Bottom), outcome.basisScore,
                     outcome.multiple(), outcome.result);
    store.setInt(StoredKeys::kTotalScore, settled.balance);
    return settled;
}

float ProfileService::getMusicVolume() const {
    return unitSetting(store.getFloat(StoredKeys::kMusicVolume, StoredKeys::kMusicVolumeDefault),
                       StoredKeys::kMusicVolumeDefault);
}

// Stored as given; the range is applied when getMusicVolume() reads it back. The other two unit
// settings work the same way.
void ProfileService::setMusicVolume(float volume) {
    store.setFloat(StoredKeys::kMusicVolume, volume);
}

float ProfileService::getEffectVolume() const {
    return unitSetting(store.getFloat(StoredKeys::kEffectVolume, StoredKeys::kEffectVolumeDefault),
                       StoredKeys::kEffectVolumeDefault);
}

void ProfileService::setEffectVolume(float volume) {
    store.setFloat(StoredKeys::kEffectVolume, volume);
}

float ProfileService::getShotCardSpeed() const {
    return unitSetting(store.getFloat(StoredKeys::kShotCardSpeed, StoredKeys::kShotCardSpeedDefault),
                       StoredKeys::kShotCardSpeedDefault);
}

void ProfileService::setShotCardSpeed(float speed) {
    store.setFloat(StoredKeys::kShotCardSpeed, speed);
}

bool ProfileService::isVibrateEnabled() const {
    return store.getBool(StoredKeys::kVibrate, StoredKeys::kVibrateDefault);
}

void ProfileService::setVibrateEnabled(bool enabled) {
    store.setBool(StoredKeys::kVibrate, enabled);
}

PlayerLevel ProfileService::getComputerLevel() const {
    // A hand-edited or future value the game does not know plays as the default.
    const int stored = store.getInt(StoredKeys::kComputerLevel, StoredKeys::kComputerLevelDefault);
    // Only the exact expert value selects Expert, so a stored 7 or -1 plays as Classic.
    return stored == StoredKeys::kComputerLevelExpert ? PlayerLevel::Expert : PlayerLevel::Classic;
}

void ProfileService::setComputerLevel(PlayerLevel level) {
    store.setInt(StoredKeys::kComputerLevel, level == PlayerLevel::Expert
                                                 ? StoredKeys::kComputerLevelExpert
                                                 : StoredKeys::kComputerLevelClassic);
}

int ProfileService::getWindowWidth() const {
    return store.getInt(StoredKeys::kWindowWidth, StoredKeys::kWindowSizeDefault);
}

int ProfileService::getWindowHeight() const {
    return store.getInt(StoredKeys::kWindowHeight, StoredKeys::kWindowSizeDefault);
}

void ProfileService::setWindowSize(int width, int height) {
    // Each side is compared on its own: going from 1280x720 to 1280x800 writes only the height. A
    // never-stored size reads as 0, so passing 0 then writes nothing.
    if (width != getWindowWidth()) store.setInt(StoredKeys::kWindowWidth, width);
    if (height != getWindowHeight()) store.setInt(StoredKeys::kWindowHeight, height);
}

bool ProfileService::isFullscreen() const {
    return store.getBool(StoredKeys::kFullscreen, StoredKeys::kFullscreenDefault);
}

void ProfileService::setFullscreen(bool fullscreen) {
    // On a fresh store, false equals the default and the key stays absent.
    if (fullscreen != isFullscreen()) store.setBool(StoredKeys::kFullscreen, fullscreen);
}

double ProfileService::getSignTime() const {
    return store.getDouble(StoredKeys::kSignTime, StoredKeys::kSignTimeDefault);
}

// No clock is read here: the caller supplies the moment, and getSignTime() gives 0 until one is
// stored.
void ProfileService::setSignTime(double seconds) {
    store.setDouble(StoredKeys::kSignTime, seconds);
}

int ProfileService::getSignCount() const {
    return store.getInt(StoredKeys::kSignCount, StoredKeys::kSignCountDefault);
}

void ProfileService::setSignCount(int count) {
    store.setInt(StoredKeys::kSignCount, count);
}

bool ProfileService::isUserAgreed() const {
    return store.getBool(StoredKeys::kIsUserAgreed, StoredKeys::kIsUserAgreedDefault);
}

void ProfileService::setUserAgreed() {
    store.setBool(StoredKeys::kIsUserAgreed, true);
}

int ProfileService::getWinGameNum() const {
    return store.getInt(StoredKeys::kWinGameNum, StoredKeys::kWinGameNumDefault);
}

// Replaces the stored count with no range check, so the caller passes the new total, not an
// increment.
void ProfileService::setWinGameNum(int count) {
    store.setInt(StoredKeys::kWinGameNum, count);
}

bool ProfileService::flush() {
    return store.flush();
}
