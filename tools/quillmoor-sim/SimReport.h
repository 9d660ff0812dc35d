#pragma once

#include <string>

#include "SimSummary.h"

// The two ways quillmoor-sim prints a summary.
class SimReport {
public:
    // One JSON object on one line.
    static std::string toJson(const SimSummary& summary);
    // A few readable lines.
    static std::string toText(const SimSummary& summary);
};
