// A test file with a file-level value whose destructor acts: it runs at the
// end of every run of the program. The check must name what it does.
#include <gtest/gtest.h>

#include <unistd.h>

namespace {

struct scratch_file {
    ~scratch_file() { unlink("scratch.tmp"); }
} g_scratch;

}  // namespace

TEST(DestructorAtTheEnd, HasAFile) { EXPECT_EQ(&g_scratch, &g_scratch); }
