// A test file whose only test is written in the header it includes: the
// check must name the header's test (no file's run runs it) and this file
// (its run would run no test).
#include <gtest/gtest.h>

#include "stray_tests.h"
