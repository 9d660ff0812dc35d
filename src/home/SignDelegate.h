#pragma once

// Receives the gold of a daily sign-in claim (the home screen adds it to the balance).
class SignDelegate {
public:
    virtual ~SignDelegate() = default;
    // Main thread. Called once per claim with the day's reward.
    virtual void signWithGold(int gold) = 0;
};
