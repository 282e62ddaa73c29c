// A test file with a weak definition of a function the library defines
// weakly (its default where a program lacks the weather): the file's wins
// for every file of the program. The check must name it.
#include <gtest/gtest.h>

#include "KQ_NET.h"

__attribute__((weak)) void gen_wx_for_sec(int, int) {}

TEST(WeakDefinition, Replaces) { gen_wx_for_sec(0, 0); }
