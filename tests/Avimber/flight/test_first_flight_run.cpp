// The README's first flight of every stock aeroplane flown in the program
// from an empty preference folder (first_flight_run.h), in the first start's weather as a start at a fixed step draws it (the clock at 0):
// 2 to 3 kt from the right of runway 06, about 110 degrees off its heading.
#include <gtest/gtest.h>

#include "first_flight_run.h"

namespace {

class FirstFlightRun : public first_flight_run::suite {};

}  // namespace

TEST_F(FirstFlightRun, EveryStockAeroplaneKeepsTheRunwayAndClimbsAway)
{
    first_flight_run::fly_and_check({"clock 0", 0, 0, 1});
}
