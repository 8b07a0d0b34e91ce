// The main function of the window-free tests that read the program's
// resources (or a test's own tables): the tables are registered before the
// first test, as the program's start registers them.
#include "platform/core/resources.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    AfxRegisterResources();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
