// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "boxwatcher.h"

#include <memory>
#include <vector>

namespace TestSupport {

// A test's windows, watched for modal boxes from before they exist, so that an unexpected box
// is closed (and reported) instead of hanging the test.
class PointEntryFixture {
public:
    enum class Start { Pressed, NotPressed };

    // Call from init(): the box watch, the three windows, and Start pressed unless told not to.
    void Init(Start start = Start::Pressed);
    // Call from cleanup(): destroys the windows and fails the test for every box not taken.
    void Cleanup();
    // The boxes seen since the last call.
    std::vector<BoxSeen> TakeBoxes();
    BoxWatcher &Boxes() { return *boxes_; }

private:
    std::unique_ptr<BoxWatcher> boxes_;
};

} // namespace TestSupport
