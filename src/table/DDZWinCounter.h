#pragma once

class ProfileService;

// The count of the human team's wins toward the host's remote limit "ratetimes": each won deal
// moves the profile's win count one up, and back to 0 once it stood at the limit.
class DDZWinCounter {
public:
    static constexpr int kDefaultLimit = 10;
    static constexpr const char* kLimitKey = "ratetimes";

    // The limit: the host's "ratetimes" read as a decimal number, or kDefaultLimit without one.
    static int getLimit();
    // The count after a win, from count and limit: count + 1 below the limit, 0 at it, and
    // unchanged outside 0 ... limit.
    static int getCountAfterWin(int count, int limit);
    // Counts one won deal in profile.
    static void countWin(ProfileService& profile);
};
