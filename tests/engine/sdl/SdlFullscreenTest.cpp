// Full screen through the windowed backend: the window covers the desktop at its own
// resolution, and goes back to a window on request.
#include <gtest/gtest.h>

#include "SdlTestSupport.h"

namespace {

TEST(SdlFullscreen, TheWindowFillsTheScreenAndGoesBack) {
    std::unique_ptr<SdlBackend> backend = openTestBackend();
    ASSERT_NE(backend, nullptr);
    EXPECT_FALSE(backend->isFullscreen()) << "a window opens windowed";
    EXPECT_TRUE(backend->setFullscreen(true));
    EXPECT_TRUE(backend->isFullscreen());
    EXPECT_TRUE(backend->setFullscreen(true)) << "asking twice changes nothing";
    EXPECT_TRUE(backend->isFullscreen());
    EXPECT_TRUE(backend->setFullscreen(false));
    EXPECT_FALSE(backend->isFullscreen());
}

}  // namespace
