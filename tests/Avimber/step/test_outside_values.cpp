// The flying simulator (the fuzzing kit's trainer on KSBD's runway, no
// window) after values from outside: a place far from the region, at a
// pole or across the 180th meridian, set by a peer's DATA items through the
// receive ring or by a plugin's reference writes, costs at most one region
// load and the aircraft stays where it was put; flying across a pole loads
// no region; an object top far above the aircraft, an aircraft put under
// the ground, and every writable plugin reference and DATA item at the ends
// of what it takes leave every step finite. Region loads are counted at the
// scenery square reader: every load reads each square of the region, a full
// one with its force flag set (this program wraps the reader at link time).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "KQ_BIG_FUN.h"
#include "KQ_DATAOUT.h"
#include "KQ_NET.h"
#include "KQ_RANGE.h"
#include "ZQDataRefs.h"
#include "simkit.h"

namespace {

int g_squares_full = 0;  // squares read by full loads
int g_squares = 0;       // squares read by loads of any kind

}  // namespace

extern "C" void __real__Z13read_quadrantiiiii(int lat, int lon, int i0, int j0, int force);
extern "C" void __wrap__Z13read_quadrantiiiii(int lat, int lon, int i0, int j0, int force)
{
    ++g_squares;
    if (force) ++g_squares_full;
    __real__Z13read_quadrantiiiii(lat, lon, i0, j0, force);
}

namespace {

constexpr double k_deg = 3.14159265358979323846 / 180.0;
constexpr double k_earth_m = 6378145.0;   // the planet's radius, m
constexpr int k_squares = 3 * 2;          // scenery squares of an Earth region
constexpr float k_none = -999.0f;         // a DATA position that is not applied

int full_loads() { return g_squares_full / k_squares; }
int loads() { return g_squares / k_squares; }

void start_counting() { g_squares_full = g_squares = 0; }

// The flight as the kit started it: the trainer on KSBD's runway, the
// region around KSBD.
class Outside : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        setenv("QUENMARK_AUTO_OK", "1", 1);
        simkit::start();
    }
    void SetUp() override
    {
        simkit::restore();
        start_counting();
    }
};

// One DATA datagram from a peer on 127.0.0.1 that every slot takes, through
// the receive ring and its drain; the slots are closed again so that the
// steps send nothing.
void send_data(const std::vector<data_struct>& records)
{
    for (int s = 0; s < NET_IP_DIM; ++s) net.use_ip[s] = net.got_ip[s] = 1;
    unsigned char d[net_SIZE_buff] = {};
    std::memcpy(d, "DATA", 4);
    d[5] = '0';  // little-endian numbers
    std::memcpy(d + 6, records.data(), records.size() * sizeof(data_struct));
    net_ring_put(d, 6 + int32_t(records.size() * sizeof(data_struct)) + 1, (1u << NET_IP_DIM) - 1, 0x7f000001u);
    net_listen();
    std::memset(net.use_ip, 0, sizeof net.use_ip);
    std::memset(net.got_ip, 0, sizeof net.got_ip);
}

data_struct record(int item, std::vector<std::pair<int, float>> values)
{
    data_struct r{};
    r.index = item;
    for (float& v : r.data) v = k_none;
    for (const auto& [k, v] : values) r.data[k] = v;
    return r;
}

const ZQDataItem* float_ref(const char* name)
{
    for (const ZQDataItem* d = gFloatItems; d->name; ++d)
        if (std::strcmp(d->name, name) == 0) return d;
    ADD_FAILURE() << "no float reference " << name;
    return nullptr;
}

void plugin_write(const char* name, float v)
{
    if (const ZQDataItem* d = float_ref(name)) ZQSetFloatData(d->data, v);
}

// The user's aircraft's state, its forces and moments all numbers.
std::string not_finite()
{
    const flit_struct& f = flt[0];
    const struct {
        const char* name;
        float v;
    } all[] = {{"x", f.x},   {"y", f.y},   {"z", f.z},   {"vx", f.vx}, {"vy", f.vy},   {"vz", f.vz},
               {"P", f.P},   {"Q", f.Q},   {"R", f.R},   {"the", f.the}, {"psi", f.psi}, {"phi", f.phi},
               {"lat", f.lat}, {"lon", f.lon}, {"h", f.h}, {"L", f.L}, {"M", f.M},     {"N", f.N},
               {"faxil_gear", f.faxil_gear}, {"fside_gear", f.fside_gear}, {"fnrml_gear", f.fnrml_gear},
               {"faxil_aero", f.faxil_aero}, {"fside_aero", f.fside_aero}, {"fnrml_aero", f.fnrml_aero},
               {"faxil_prop", f.faxil_prop}, {"fside_prop", f.fside_prop}, {"fnrml_prop", f.fnrml_prop}};
    std::string out;
    for (const auto& a : all)
        if (!std::isfinite(a.v)) out += std::string(" ") + a.name;
    return out;
}

// Where the aircraft is, from its local place in the frame of the moment.
void place_of(float* lat, float* lon)
{
    float h;
    latlonel_with_xyz(lat, lon, &h, flt[0].x, flt[0].y, flt[0].z);
}

double wrap180(double a) { return std::remainder(a, 360.0); }

// The distance along the surface between two places, m.
double arc_m(double lat1, double lon1, double lat2, double lon2)
{
    const double p1 = lat1 * k_deg, p2 = lat2 * k_deg, dl = (lon2 - lon1) * k_deg;
    const double c = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl);
    return k_earth_m * std::acos(std::fmax(-1.0, std::fmin(1.0, c)));
}

// ------------------------------------------------------------ places

struct place_case {
    const char* what;
    void (*put)();
    double arc_km;  // independent: how far from KSBD's region centre (34 N, 117.5 W), km; 0 unchecked
};

// A point d metres along the tangent plane from the region's centre lies
// R atan(d / R) along the surface from it.
double tangent_arc_km(double x, double z) { return k_earth_m * std::atan(std::hypot(x, z) / k_earth_m) / 1000.0; }

const place_case k_places[] = {
    {"a plugin puts the aircraft 1000 km east of the region's centre",
     [] {
         plugin_write("sim/flightmodel/position/local_x", 1.0e6f);
         plugin_write("sim/flightmodel/position/local_z", 0.0f);
     },
     tangent_arc_km(1.0e6, 0.0)},
    {"a peer puts it 10000 km west, across the 180th meridian",
     [] {
         send_data({record(19, {{0, -1.0e7f}, {1, 300.0f}, {2, 0.0f}})});
     },
     tangent_arc_km(1.0e7, 0.0)},
    {"a peer puts it as far as a local place goes",
     [] { send_data({record(19, {{0, 9.9e9f}, {1, 300.0f}, {2, -9.9e9f}})}); }, 0.0},
    {"a plugin moves the region's reference to the north pole",
     [] { plugin_write("sim/flightmodel/position/lat_ref", 90.0f); }, 0.0},
    {"a peer moves the region's reference to the south pole",
     [] { send_data({record(18, {{6, -90.0f}})}); }, 0.0},
    {"a plugin puts the region on the 180th meridian and the aircraft 200 km east of it",
     [] {
         plugin_write("sim/flightmodel/position/lon_ref", 180.0f);
         plugin_write("sim/flightmodel/position/local_x", 2.0e5f);
     },
     0.0},
    {"a peer puts the region on the 180th meridian and the aircraft 200 km west of it",
     [] { send_data({record(18, {{7, -180.0f}}), record(19, {{0, -2.0e5f}, {1, 1000.0f}, {2, 0.0f}})}); }, 0.0},
    {"a peer puts the aircraft a metre from the north pole",
     [] { send_data({record(18, {{6, 89.0f}}), record(19, {{0, 0.6f}, {1, 1000.0f}, {2, -0.7f}})}); }, 0.0},
};

TEST_F(Outside, APlaceFarAwayAtAPoleOrAcrossTheMeridianLoadsOneRegionAndTheAircraftStaysThere)
{
    // the region's centre before anything moves it
    float lat0, lon0, h0;
    latlonel_with_xyz(&lat0, &lon0, &h0, 0.0, 0.0, 0.0);
    ASSERT_NEAR(lat0, 34.0f, 1e-4f);
    ASSERT_NEAR(lon0, -117.5f, 1e-4f);
    for (const place_case& c : k_places) {
        SCOPED_TRACE(c.what);
        simkit::restore();
        c.put();
        start_counting();
        float lat, lon;
        place_of(&lat, &lon);  // where the values put it
        simkit::steps(20);
        EXPECT_LE(full_loads(), 1);
        EXPECT_LE(loads(), 1);
        EXPECT_EQ(not_finite(), "");
        float lat_now, lon_now;
        place_of(&lat_now, &lon_now);
        EXPECT_NEAR(lat_now, lat, 2e-3);
        EXPECT_NEAR(wrap180(double(lon_now) - lon), 0.0, std::fabs(lat) > 89.9f ? 180.0 : 2e-3);
        // the region is around the aircraft
        EXPECT_GE(lat_now, env.lat_ref);
        EXPECT_LE(lat_now, env.lat_ref + 2.0f);
        if (std::fabs(lat_now) < 89.9f) {
            EXPECT_GE(wrap180(double(lon_now) - env.lon_ref), 0.0);
            EXPECT_LE(wrap180(double(lon_now) - env.lon_ref), 3.0);
        }
        if (c.arc_km > 0.0) {
            EXPECT_NEAR(arc_m(lat0, lon0, lat_now, lon_now) / 1000.0, c.arc_km, 1.0);
        }
    }
}

TEST_F(Outside, FlyingAcrossAPoleLoadsNoRegion)
{
    // the region's centre on the north pole, the aircraft 150 m south of it
    // and 10 m to the side, flying north at 60 m/s
    plugin_write("sim/flightmodel/position/lat_ref", 89.0f);
    flit_struct& f = flt[0];
    f.x = 10.0f;
    f.y = 1000.0f;
    f.z = 150.0f;
    f.double_x = f.x;
    f.double_y = f.y;
    f.double_z = f.z;
    f.vx = f.vy = 0.0f;
    f.vz = -60.0f;
    float lat, lon;
    place_of(&lat, &lon);
    start_counting();
    simkit::steps(100);  // 5 s: about 280 m, past the pole
    EXPECT_EQ(loads(), 0);
    EXPECT_EQ(not_finite(), "");
    float lat_now, lon_now;
    place_of(&lat_now, &lon_now);
    // on the far side of the pole: the opposite meridian
    EXPECT_GT(std::fabs(wrap180(double(lon_now) - lon)), 150.0);
    EXPECT_GT(lat_now, 89.99f);
}

// ------------------------------------------------------------ surfaces above the aircraft

TEST_F(Outside, AnObjectTopFarAboveTheAircraftThrowsItOntoTheTop)
{
    // the runway start stands the aircraft on the runway as an object top
    ASSERT_EQ(env.on_obj, 1);
    const float top = env.obj_y_top + 55.0f;
    plugin_write("hack/misc/obj_y_top", top);
    for (int s = 0; s < 100; ++s) {
        simkit::steps(1);
        ASSERT_EQ(not_finite(), "") << "step " << s;
        ASSERT_LE(std::fabs(flt[0].P), 3600.0f);
        ASSERT_LE(std::fabs(flt[0].Q), 3600.0f);
        ASSERT_LE(std::fabs(flt[0].R), 3600.0f);
    }
    // it comes to rest on its gear on the new top
    EXPECT_NEAR(flt[0].y, top + pln[0].h_eqlbm, 2.0f);
}

TEST_F(Outside, AnAircraftPutUnderTheGroundStaysFinite)
{
    for (float y : {0.0f, -11000.0f}) {
        SCOPED_TRACE(y);
        simkit::restore();
        plugin_write("sim/flightmodel/position/local_y", y);
        simkit::steps(40);
        EXPECT_EQ(not_finite(), "");
    }
}

// ------------------------------------------------------------ every reference and item at its ends

TEST_F(Outside, EveryWritableFloatReferenceAtTheEndsOfItsRangeLeavesTheStepFinite)
{
    int writes = 0;
    for (const ZQDataItem* d = gFloatItems; d->name; ++d) {
        if (!d->write) continue;
        auto* v = static_cast<float*>(d->data);
        kq_range r{-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
        range_of(v, &r);  // a reference without a range takes any finite value
        for (float end : {r.lo, r.hi}) {
            simkit::restore();
            start_counting();
            ZQSetFloatData(d->data, end);
            simkit::steps(4);
            ++writes;
            EXPECT_EQ(not_finite(), "") << d->name << " = " << end;
            EXPECT_LE(full_loads(), 1) << d->name << " = " << end;
        }
    }
    EXPECT_GT(writes, 200);
}

TEST_F(Outside, EveryDataItemAtTheLargestNumbersLeavesTheStepFinite)
{
    for (int item = 0; item < DAT_ITEM_DIM; ++item) {
        for (float end : {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}) {
            simkit::restore();
            start_counting();
            data_struct r{};
            r.index = item;
            for (float& v : r.data) v = end;
            send_data({r});
            simkit::steps(4);
            EXPECT_EQ(not_finite(), "") << "item " << item << " = " << end;
            EXPECT_LE(full_loads(), 1) << "item " << item << " = " << end;
        }
    }
}

}  // namespace
