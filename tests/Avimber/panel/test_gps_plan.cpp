// The flight-plan leg and the GPS over navaids written with the navaid
// list's line routine: legs advance near the active waypoint only to an
// entry that resolves, the altitude of a leg for heading mode 14, the GPS
// distance, course and deviation, the direct course set once per
// destination, and destinations that lie outside their tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "GENWRLD.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "navaid_fixture.h"

namespace nf = navaid_fixture;

namespace {

constexpr float C0 = -116.5f;  // the region's centre meridian
// Metres in a nautical mile. The GPS distances here are in metres, so 1.9f * nm is about 3519 m.
constexpr float nm = 1852.0f;

// QAAA and QBBB share the centre meridian 0.2 degree, or 12 nm, apart, so a course between points
// on that line is due north or south.
const std::vector<nf::aid> k_aids = {
    {3, 34.6f, C0, 0, 11420, 0.0f, "QAAA"},
    {3, 34.8f, C0, 0, 11430, 0.0f, "QBBB"},
    {2, 34.7f, -116.4f, 0, 350, 0.0f, "QNNN"},
};

// Great-circle distance, m, on a sphere of radius R.
double haversine(double lat1, double lon1, double lat2, double lon2, double R)
{
    const double d = kq_degtorad;
    // Worked in double and apart from the code under test, so it can serve as the reference. From
    // 34.5 to 34.8 on one meridian it gives 0.3 degree of arc, about 33.4 km on Earth.
    const double a = std::pow(std::sin((lat2 - lat1) * d / 2), 2) +
                     std::cos(lat1 * d) * std::cos(lat2 * d) * std::pow(std::sin((lon2 - lon1) * d / 2), 2);
    return 2.0 * R * std::asin(std::sqrt(a));
}

// The navaids are loaded once for the suite, while SetUp puts the shared globals back for each
// test. Table-driven tests also call SetUp themselves, because their rows run inside one test
// body.
class GpsPlan : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        MACIBM_set_paths();
        MACIBM_open_streams();
        nf::region();
        nf::load(k_aids, "gpsworld");
    }
    void SetUp() override
    {
        // One test moves env.lon_ref, so the region is set up again before each test.
        nf::region();
        std::memset(&nav, 0, sizeof nav);
        std::memset(&net, 0, sizeof net);
        radm = radio_memory{};
        std::memset(static_cast<void*>(&flt[0]), 0, sizeof flt[0]);
        // Well past the first two seconds of flight, during which rad_tune would overwrite a
        // selected course on every call.
        msc.time_flt = 100.0f;
        set.heading_mode = 0;
        // A recognisable value: the altitude tests expect 1000 wherever the leg's text must not be
        // used.
        set.ap_altitude = 1000.0f;
        nf::place(34.5f, C0, 300.0f, 0.0f);
        aaa = nf::index_of("QAAA", 3);
        bbb = nf::index_of("QBBB", 3);
        // Later checks compare destination indexes with these two, so a failed lookup must stop
        // here.
        ASSERT_GE(aaa, 4);
        ASSERT_GE(bbb, 4);
    }
    // Fills one plan entry. snprintf cuts long texts and ends them with a zero; the default empty
    // altitude leaves the autopilot altitude alone.
    static void entry(int k, int type, const char* id, const char* alt = "")
    {
        nav.fms_type[k] = type;
        std::snprintf(nav.fms_idstr[k], NAV_FMS_ID_LEN, "%s", id);
        std::snprintf(nav.fms_altstr[k], NAV_FMS_ALT_LEN, "%s", alt);
    }
    int aaa = -1, bbb = -1;
};

// ------------------------------------------------------------ the plan
TEST_F(GpsPlan, ALegAdvancesNearItsWaypointOnlyToAnEntryThatResolves)
{
    struct row {
        const char* name;
        int next_type;
        const char* next_id;
        float gps_dis;
        int expect_next;
    };
    // The first two rows bracket the 2 nm limit. The others are near enough to advance but have a
    // next entry that is unknown, of another type or absent, so the leg must stay.
    const row rows[] = {
        {"within 2 nm, next resolves", 3, "QBBB", 1.9f * nm, 1},
        {"2.1 nm out", 3, "QBBB", 2.1f * nm, 0},
        {"next unknown", 3, "QZZZ", 1.0f * nm, 0},
        {"next of the wrong kind", 2, "QBBB", 1.0f * nm, 0},
        {"no next entry", 0, "QBBB", 1.0f * nm, 0},
    };
    for (const row& r : rows) {
        SetUp();
        entry(0, 3, "QAAA");
        entry(1, r.next_type, r.next_id);
        // The aircraft really is 6 nm from QAAA, so the advance is decided on this stored
        // distance, before rad_tune works out a new one.
        nav.gps_dis = r.gps_dis;
        rad_tune();
        EXPECT_EQ(nav.fms_next, r.expect_next) << r.name;
        EXPECT_EQ(nav.fms_disp, r.expect_next) << r.name;
        EXPECT_EQ(nav.gps_dest_type, 3) << r.name;
        EXPECT_EQ(nav.gps_dest_index, r.expect_next ? bbb : aaa) << r.name;
        EXPECT_STREQ(nav.rad_id[4], r.expect_next ? "QBBB" : "QAAA") << r.name;
        // Entry 0 is still resolved to its table index in the same call that advances past it.
        EXPECT_EQ(nav.fms_index[0], aaa) << r.name;
    }
}

TEST_F(GpsPlan, TheLastEntryIsNeverLeftAndTheActiveIndexIsKeptInTheTable)
{
    entry(99, 3, "QAAA");
    nav.fms_next = 99;
    // Distance zero would satisfy the advance test, but there is no entry after 99 to go to.
    nav.gps_dis = 0.0f;
    rad_tune();
    EXPECT_EQ(nav.fms_next, 99);
    EXPECT_EQ(nav.gps_dest_index, aaa);

    for (int bad : {150, 100, -3}) {
        SetUp();
        entry(0, 3, "QAAA");
        entry(99, 3, "QBBB");
        nav.fms_next = bad;
        // Far enough out that no leg advances, so the result shows only the limiting of the index:
        // 150 and 100 become 99, -3 becomes 0.
        nav.gps_dis = 9.0f * nm;
        rad_tune();
        EXPECT_EQ(nav.fms_next, bad < 0 ? 0 : 99) << bad;
        EXPECT_EQ(nav.gps_dest_index, bad < 0 ? aaa : bbb) << bad;
    }
}

TEST_F(GpsPlan, UnterminatedTextsAreCutInsideTheirFields)
{
    // Every byte is filled, so no terminator exists until rad_tune writes a zero into the last
    // one.
    std::memset(nav.fms_idstr[0], 'Q', NAV_FMS_ID_LEN);
    std::memset(nav.fms_altstr[0], '9', NAV_FMS_ALT_LEN);
    nav.fms_type[0] = 3;
    set.heading_mode = 14;
    rad_tune();
    EXPECT_EQ(nav.fms_idstr[0][NAV_FMS_ID_LEN - 1], 0);
    EXPECT_EQ(nav.fms_altstr[0][NAV_FMS_ALT_LEN - 1], 0);
    EXPECT_EQ(nav.gps_dest_type, 0);  // "QQQQ..." names no VOR
    // an id that resolves with a full altitude field: its first five digits
    std::memset(nav.fms_idstr[0], 0, NAV_FMS_ID_LEN);
    std::memcpy(nav.fms_idstr[0], "QAAA", 4);
    std::memset(nav.fms_altstr[0], '9', NAV_FMS_ALT_LEN);
    rad_tune();
    EXPECT_EQ(set.ap_altitude, 99999.0f);
}

TEST_F(GpsPlan, HeadingModeFourteenFliesTheLegsAltitude)
{
    struct row { int mode; const char* alt; float expect; };
    // Only mode 14 takes the altitude. "45A0" is refused as a whole rather than read as 45, and an
    // empty text changes nothing.
    const row rows[] = {{14, "4500", 4500.0f}, {14, "12000", 12000.0f}, {0, "4500", 1000.0f},
                        {14, "45A0", 1000.0f}, {14, "", 1000.0f}};
    for (const row& r : rows) {
        SetUp();
        set.heading_mode = r.mode;
        entry(0, 3, "QAAA", r.alt);
        rad_tune();
        EXPECT_EQ(set.ap_altitude, r.expect) << r.mode << " \"" << r.alt << "\"";
    }
}

// ------------------------------------------------------------ GPS
TEST_F(GpsPlan, DistanceCourseAndDeviationToTheDestination)
{
    // The plan is empty after SetUp, and rad_tune then leaves a destination set directly like this
    // in place.
    nav.gps_dest_type = 3;
    nav.gps_dest_index = bbb;
    for (auto [lat, lon] : {std::pair{34.5f, C0}, {34.5f, C0 + 0.3f}, {35.2f, C0 - 0.2f}, {34.8f, C0 + 1.0f}}) {
        nf::place(lat, lon, 300.0f, 0.0f);
        rad_tune();
        const double d = haversine(lat, lon, 34.8, C0, con.planet_rad[0]);
        EXPECT_NEAR(nav.gps_dis, d, 0.003 * d) << lat << " " << lon;
        EXPECT_EQ(nav.fromto[4], 1);
    }
    // due north on the centre meridian: course 0; 0.3 degree is 18 nm
    nf::place(34.5f, C0, 300.0f, 0.0f);
    rad_tune();
    // Wrapping to -180..180 lets a course such as 359.98 count as near 0; the raw value is then
    // held to 0..360.
    EXPECT_NEAR(fltwrap(nav.gps_crs, -180.0f, 180.0f), 0.0f, 0.05f);
    EXPECT_GE(nav.gps_crs, 0.0f);
    EXPECT_LE(nav.gps_crs, 360.0f);
    // the course is direct; with the selected course 1 degree right, the
    // destination lies left: sin(-1 degree) x 18 nm x 4 dots per nm
    nav.obs[4] = 1.0f;
    rad_tune();
    EXPECT_FLOAT_EQ(nav.obs[4], 1.0f);
    const double nmiles = haversine(34.5, C0, 34.8, C0, con.planet_rad[0]) / nm;
    // About -0.01745 x 18 x 4, or -1.26 dots.
    EXPECT_NEAR(nav.hdef_deg[4], std::sin(-1.0 * kq_degtorad) * nmiles * 4.0, 0.02);
    EXPECT_FLOAT_EQ(nav.hdef_dot[4], nav.hdef_deg[4]);
    EXPECT_NEAR(nav.rad_crs[4], 1.0f, 1e-6f);
    // far off course: at most 5 dots
    nav.obs[4] = 90.0f;
    rad_tune();
    // Unlimited, this would be sin(-90 degrees) x 18 x 4 = -72.
    EXPECT_FLOAT_EQ(nav.hdef_deg[4], -5.0f);
    // the destination's local point at the aircraft's altitude
    float x, y, z;
    xyz_with_latlonel(&x, &y, &z, 34.8, C0, 300.0);
    EXPECT_NEAR(nav.rad_x[4], x, 0.5f);
    EXPECT_NEAR(nav.rad_z[4], z, 0.5f);
}

TEST_F(GpsPlan, ANewDestinationSetsTheCourseOnceAndTheOnesCourseStands)
{
    mnw.mag_var = 10.0f;
    nav.gps_dest_type = 3;
    nav.gps_dest_index = bbb;
    rad_tune();
    const float direct = nav.obs[4];
    // The selected course includes the magnetic variation and gps_crs does not, so due north gives
    // about 10 here.
    EXPECT_NEAR(direct, nav.gps_crs + 10.0f, 1e-4f);
    nav.obs[4] = 123.0f;
    // Called twice to show that the chosen course survives repeated updates while the destination
    // is unchanged.
    rad_tune();
    rad_tune();
    EXPECT_EQ(nav.obs[4], 123.0f);
    // The variation is taken off again: 123 - 10 = 113.
    EXPECT_NEAR(nav.rad_crs[4], 113.0f, 1e-4f);
    // another destination
    nav.gps_dest_index = aaa;
    rad_tune();
    EXPECT_NEAR(nav.obs[4], nav.gps_crs + 10.0f, 1e-4f);
    nav.obs[4] = 200.0f;
    rad_tune();
    EXPECT_EQ(nav.obs[4], 200.0f);
    // another region reference
    env.lon_ref = -117.0f;
    nf::place(34.5f, C0, 300.0f, 0.0f);
    rad_tune();
    EXPECT_NEAR(nav.obs[4], nav.gps_crs + 10.0f, 1e-4f);
    // the first two seconds of a flight
    nav.obs[4] = 200.0f;
    msc.time_flt = 1.5f;
    rad_tune();
    EXPECT_NEAR(nav.obs[4], nav.gps_crs + 10.0f, 1e-4f);
}

TEST_F(GpsPlan, ADestinationOutsideItsTableIsNoDestination)
{
    struct row { int type, index; };
    // Negative indexes, ones just past the navaids in use and ones far beyond are all refused, as
    // is index 0 for types 1 and 11.
    const row rows[] = {{3, 99999}, {3, -1}, {2, nav_wrl_max + 1}, {3, NAV_WRL_DIM}, {1, 0},
                        {1, -7}, {11, 0}, {11, 1000000}};
    for (const row& r : rows) {
        SetUp();
        nav.gps_dest_type = r.type;
        nav.gps_dest_index = r.index;
        // Values set beforehand show what a refused destination does: the flag is cleared, while
        // distance and selected course keep their old values.
        nav.fromto[4] = 1;
        nav.gps_dis = 1234.0f;
        nav.obs[4] = 77.0f;
        rad_tune();
        EXPECT_EQ(nav.fromto[4], 0) << r.type << " " << r.index;
        EXPECT_EQ(nav.gps_dis, 1234.0f) << r.type << " " << r.index;
        EXPECT_EQ(nav.obs[4], 77.0f) << r.type << " " << r.index;
    }
    // a user position: the plan entry shown (kept within the plan)
    nav.gps_dest_type = 13;
    // Limited to 99, the last entry, which is why the coordinates go there.
    nav.fms_disp = 500;
    nav.fms_lat[99] = 34.8f;
    nav.fms_lon[99] = C0;
    rad_tune();
    EXPECT_EQ(nav.fromto[4], 1);
    EXPECT_NEAR(nav.gps_dis, haversine(34.5, C0, 34.8, C0, con.planet_rad[0]), 100.0);
}

TEST_F(GpsPlan, AnotherStationSupplyingTheGpsLeavesItAlone)
{
    net.getting_nav_GPS = 1;
    nav.gps_dest_type = 3;
    nav.gps_dest_index = bbb;
    nav.gps_dis = 4321.0f;
    rad_tune();
    EXPECT_EQ(nav.gps_dis, 4321.0f);
    // Still zero from SetUp although QBBB is a valid destination, so the local GPS work was
    // skipped.
    EXPECT_EQ(nav.fromto[4], 0);
}

}  // namespace
