#include <gtest/gtest.h>

#include "engine/core/log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Expected warnings would bury real failures; tests capture what they assert on.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    return RUN_ALL_TESTS();
}
