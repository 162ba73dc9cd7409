// Test programs that drive real windows make the application object first.
#include <gtest/gtest.h>

#include "platform/ui.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    platform::InitApplication(&argc, argv);
    return RUN_ALL_TESTS();
}
