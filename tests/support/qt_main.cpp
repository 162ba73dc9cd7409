// Test programs that drive real windows make the application object first, on the offscreen
// platform unless the environment names another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/test_seam.h"
#include "platform/ui.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the cases (as the build does, outside the tests' own folders) needs no
    // application, which would make a runtime folder in the shared temporary folder.
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", BRASSLEAF_OFFSCREEN, 1);
    platform::InitApplication(&argc, argv);
    // What the seam finds wrong (a dialog its script left up) fails the running test.
    platform::test::SetFailureReporter([](const std::string& what) { ADD_FAILURE() << what; });
    return RUN_ALL_TESTS();
}
