// mouse.raw through the real platform: raw motion is asked of GLFW only while the pointer is held,
// and only when the player wants it.
#include "platform/platform.h"
#include "tests/support/gl_context.h"

#include <gtest/gtest.h>

namespace {

bool rawMotionOn() {
    return glfwGetInputMode(gameWindow(), GLFW_RAW_MOUSE_MOTION) == GLFW_TRUE;
}

TEST(RawMotion, IsOnOnlyWhileThePointerIsHeldAndOnlyWhenWanted) {
    ASSERT_TRUE(ensureGlContext());
    if (!glfwRawMouseMotionSupported())
        GTEST_SKIP() << "this display offers no raw mouse motion";
    std::unique_ptr<Platform> made = makeRealPlatform();
    Platform& real = *made;
    for (bool wanted : {true, false, true}) {
        SCOPED_TRACE(wanted);
        real.useRawMotion(wanted);
        EXPECT_FALSE(rawMotionOn());
        real.holdPointer();
        EXPECT_EQ(glfwGetInputMode(gameWindow(), GLFW_CURSOR), GLFW_CURSOR_DISABLED);
        EXPECT_EQ(rawMotionOn(), wanted);
        real.releasePointer();
        EXPECT_FALSE(rawMotionOn());
        EXPECT_EQ(glfwGetInputMode(gameWindow(), GLFW_CURSOR), GLFW_CURSOR_NORMAL);
    }
}

} // namespace
