// Received text commands and snapshots through the simulator's own starts
// and snapshot restore, in the data kit's world around KSBD with the
// trainer: a map placement starts in the air at the point sent, an airport
// placement on the airport's first runway, a snapshot moves aircraft 1.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "KQ_NET.h"
#include "MENUS.h"
#include "ksbd_trainer.h"
#include "testkit.h"

using namespace world_fixture;

namespace {

void qnmk(const std::string& t) { handle_QNMK(t.c_str(), int32_t(t.size())); }

class PacketStarts : public ksbd_trainer {
protected:
    void SetUp() override
    {
        ASSERT_GE(ksbd, 0);
        quiet_world();
        flying_state();
        mnw.top_win = 0;
        set.replay_mode = 0;
    }
};

TEST_F(PacketStarts, MapPlacementStartsInTheAirAtThePoint)
{
    // 34.1250 N 117.3125 W (near KSBD), heading 090, 1500 m, 60 m/s:
    // (degrees + 500) x 10000 in the fields
    qnmk("Map Placement  3826875534125009000150000060");
    EXPECT_NEAR(set.start_lat, 34.125f, 1e-4f);
    EXPECT_NEAR(set.start_lon, -117.3125f, 1e-4f);
    EXPECT_NEAR(flt[0].lat, 34.125f, 2e-3f);
    EXPECT_NEAR(flt[0].lon, -117.3125f, 2e-3f);
    EXPECT_NEAR(flt[0].h, 1500.0f, 5.0f);
    EXPECT_EQ(flt[0].onground_any, 0);
    EXPECT_NEAR(flt[0].v, 60.0f, 1.0f);
}

TEST_F(PacketStarts, AirportPlacementStartsOnTheFirstRunway)
{
    // from elsewhere to KSBD
    msc.loc_apt_wrl = ksbd == 0 ? 1 : 0;
    qnmk("Apt Placement  KSBD");
    EXPECT_EQ(msc.loc_apt_wrl, ksbd);
    const int rwy = apt_lo_ind[ksbd];
    EXPECT_EQ(msc.loc_rwy_wrl, rwy);
    EXPECT_NEAR(flt[0].lat, rwy_lat[rwy], 0.02f);
    EXPECT_NEAR(flt[0].lon, rwy_lon[rwy], 0.02f);
    EXPECT_LT(flt[0].y_agl, 10.0f);
}

TEST_F(PacketStarts, SituationSelectionStartsFromTheFileInTheSituationsFolder)
{
    const std::string folder = testkit::here("net situations") + "/";
    std::filesystem::create_directories(folder);
    std::snprintf(sit_path, sizeof sit_path, "%s", folder.c_str());
    const float lat = flt[0].lat, lon = flt[0].lon;
    atm.vis_rep = 1234.0f;
    char path[MNW_PATH_LEN];
    std::snprintf(path, sizeof path, "%snet.sit", folder.c_str());
    ASSERT_EQ(menus_write_situation(4, path), 1);

    atm.vis_rep = 9999.0f;
    flt[0].lat += 0.5f;
    qnmk("Sit selection  missing.sit");  // an unreadable file changes nothing
    EXPECT_EQ(atm.vis_rep, 9999.0f);
    qnmk("Sit selection  net.sit");
    EXPECT_EQ(atm.vis_rep, 1234.0f);
    EXPECT_EQ(std::string(set.plane_path[0]), k_trainer);
    // the start takes the position the file holds
    EXPECT_NEAR(set.start_lat, lat, 1e-3f);
    EXPECT_NEAR(set.start_lon, lon, 1e-3f);
}

TEST_F(PacketStarts, SnapshotSteersAircraftOneAndEndsTheWait)
{
    // aircraft 1 at rest; the record puts it 1234 m east and 567 m north
    std::memset(static_cast<void*>(&flt[1]), 0, sizeof flt[1]);
    flt[0].x = 1234.0f;
    flt[0].z = -567.0f;
    flt[0].vx = flt[0].vy = flt[0].vz = 0.0f;
    snap_save(&net_snap_rcv, 0);
    mnw.net_time = net_snap_rcv.net_time - 1.0f;
    set.snap_rcvd = 0;
    handle_SNAP(9);
    EXPECT_EQ(set.snap_rcvd, 0);
    handle_SNAP(1);
    EXPECT_EQ(set.snap_rcvd, 1);
    // other aircraft are steered toward the received place
    EXPECT_GT(flt[1].vx, 0.0f);
    EXPECT_LT(flt[1].vz, 0.0f);
}

}  // namespace
