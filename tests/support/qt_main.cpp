// Test programs that drive real windows make the application object first, on the offscreen
// platform unless the environment names another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/ui.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", BRASSLEAF_OFFSCREEN, 1);
    platform::InitApplication(&argc, argv);
    return RUN_ALL_TESTS();
}
