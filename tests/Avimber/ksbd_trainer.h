// A test suite on the data kit's world around KSBD with the trainer loaded
// once per suite, alerts answered at once (their lines still reach
// "Error.out"). ksbd is KSBD's index in the airport table, -1 when missing.
#ifndef KSBD_TRAINER_H
#define KSBD_TRAINER_H

#include <gtest/gtest.h>

#include <cstdlib>

#include "world_fixture.h"

class ksbd_trainer : public ::testing::Test {
protected:
    static inline int ksbd = -1;
    static void SetUpTestSuite()
    {
        setenv("QUENMARK_AUTO_OK", "1", 1);
        world_fixture::quiet_world();
        ksbd = world_fixture::load_world_at_ksbd();
        world_fixture::load_trainer();
    }
};

#endif
