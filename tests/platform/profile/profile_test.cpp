#include <gtest/gtest.h>

TEST(Profile, Placeholder) { SUCCEED(); }
