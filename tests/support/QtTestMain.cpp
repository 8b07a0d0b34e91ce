// The main function of every test program that opens windows: the program's
// resources (or the test's own tables) are registered and Qt's application
// is made once, before the first test, on the platform CTest chooses
// (offscreen). Listing the tests, as CTest's discovery does at build time,
// starts no Qt, so the build needs no display.
#include "platform/core/resources.h"
#include "platform/gui/qtwindow_p.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    AfxRegisterResources();
    ::testing::InitGoogleTest(&argc, argv);
    if (!GTEST_FLAG_GET(list_tests))
        AfxEnsureApplication(argc, argv);
    return RUN_ALL_TESTS();
}
