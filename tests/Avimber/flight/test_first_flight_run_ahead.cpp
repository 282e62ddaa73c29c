// The README's first flight of every stock aeroplane flown in the program
// from an empty preference folder (first_flight_run.h), in the first start's weather drawn with the clock at 13 s: 2 to 3 kt from
// ahead and to the right of runway 06, about 30 degrees off its heading.
#include <gtest/gtest.h>

#include "first_flight_run.h"

namespace {

class FirstFlightRunAhead : public first_flight_run::suite {};

}  // namespace

TEST_F(FirstFlightRunAhead, EveryStockAeroplaneKeepsTheRunwayAndClimbsAway)
{
    first_flight_run::fly_and_check({"clock 13", 13, 0, 0});
}
