// A test written in a header.
#pragma once

#include <gtest/gtest.h>

TEST(StrayHeader, IsWrittenInAHeader) { SUCCEED(); }
