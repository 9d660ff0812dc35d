#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/RefPtr.h"

// A non-negative integer drawn with one picture per digit, from the sprite-frame cache frames
// "<prefix><digit>.png". The number grows to the left of the node's origin, its last digit at
// x = 0; 1 to 9 get a leading zero ("07"). The digit sprites are its only state. Main thread.
class NumSprite : public Node {
public:
    // A node showing number; null when initialisation fails.
    static RefPtr<NumSprite> createWithNumber(std::string prefix, int number);

    virtual bool initWithNumber(std::string prefix, int number);
    // Replaces the digits with those of number. A negative number shows as 0; a missing digit
    // frame is logged by the frame cache and left out.
    void setNumber(std::string prefix, int number);
    // As setNumber, with leading zeros up to minimumDigits digits (2: 0 shows as "00", as a
    // counter beside others showing "08" must).
    void setNumberWithDigits(std::string prefix, int number, int minimumDigits);
    // The box of the digits drawn, in the node's own space (the node itself has no size); empty
    // at the origin without digits.
    Rect getDigitsBox() const;

protected:
    NumSprite() = default;
};
