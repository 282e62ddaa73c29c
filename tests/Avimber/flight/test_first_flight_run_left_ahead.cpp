// The README's first flight of every stock aeroplane flown in the program
// from an empty preference folder (first_flight_run.h), in the first start's weather drawn with the clock at 61 s: about 2 kt from
// the left of runway 06, a little ahead of straight across.
#include <gtest/gtest.h>

#include "first_flight_run.h"

namespace {

class FirstFlightRunLeftAhead : public first_flight_run::suite {};

}  // namespace

TEST_F(FirstFlightRunLeftAhead, EveryStockAeroplaneKeepsTheRunwayAndClimbsAway)
{
    first_flight_run::fly_and_check({"clock 61", 61, 0, -1});
}
