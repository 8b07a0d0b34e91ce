// The QApplication every test of this folder needs, made once before the
// first test (offscreen, as CTest sets QT_QPA_PLATFORM).
#include "platform/gui/qtwindow_p.h"

#include <gtest/gtest.h>

namespace {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static char name[] = "gui-core-tests";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        AfxEnsureApplication(argc, argv);
    }
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
