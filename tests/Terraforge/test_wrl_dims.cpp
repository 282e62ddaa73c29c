// The table-dimension check at start-up reads the region tables each
// program sets: the world editor's one square passes in the editor and the
// simulator's region does not, and the other way round.
#include <gtest/gtest.h>

#include <string>

#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_MAIN.h"
#include "testkit.h"

using namespace testkit;

TEST(WrlDims, EachProgramsCheckPassesOnlyOnItsOwnRegionTables)
{
    // every program starts with the simulator's region tables
    mnw_program = MNW_AVIMBER;
    MACIBM_check_table_dims();  // returns
    mnw_program = MNW_TERRAFORGE;
    EXPECT_EXIT(MACIBM_check_table_dims(), testing::ExitedWithCode(1), "");
    const std::string log = get_file("Error.out");
    EXPECT_NE(log.find("Array dim bad!"), std::string::npos);
    EXPECT_NE(log.find(" 3"), std::string::npos) << "the first check: one square down";

    terraforge::set_one_square_region();
    EXPECT_EQ(regn_imax[0], 150);
    EXPECT_EQ(regn_jmax[1], 64);
    MACIBM_check_table_dims();  // returns
    mnw_program = MNW_AVIMBER;
    EXPECT_EXIT(MACIBM_check_table_dims(), testing::ExitedWithCode(1), "");
}
