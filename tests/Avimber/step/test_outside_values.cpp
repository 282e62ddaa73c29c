// The flying simulator (the fuzzing kit's trainer on KSBD's runway, no
// window) after values from outside: a place far from the region, at a
// pole or across the 180th meridian, set by a peer's DATA items through the
// receive ring or by a plugin's reference writes, costs at most one region
// load and the aircraft stays where it was put; flying across a pole loads
// no region; an object top far above the aircraft, an aircraft put under
// the ground, and every writable plugin reference and DATA item at the ends
// of what it takes leave every step finite. A peer that streams far places,
// or a console that streams placements, starts and situations, has about
// one region loaded a second, and one that streams the menu selections
// opening a situation, a replay or an aircraft about one of those a second,
// while a station following another and the user's own menus are never
// held back; the world counts a plugin writes stay within the entries read;
// a point off the grid at a pole costs a few cells' search. Region loads are
// counted at the scenery square reader: every load reads each square of the
// region, a full one with its force flag set; aircraft loads at their
// loader; the terrain search's work at its edge test; the file dialog is
// answered with a chosen file (this program wraps all four at link time).
//
// Link-time wrap: _Z13read_quadrantiiiii _Z13inside_cw_regfffffff _Z15MACIBM_opensaveiiPcS_ _Z10load_planei
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "INTEG.h"
#include "KQ_DATAOUT.h"
#include "KQ_GEO.h"
#include "KQ_NET.h"
#include "KQ_RANGE.h"
#include "KQ_TERRAIN.h"
#include "MENUS.h"
#include "ZQDataRefs.h"
#include "flight_setup.h"
#include "simkit.h"
#include "testkit.h"

namespace {

int g_squares_full = 0;  // squares read by full loads
int g_squares = 0;       // squares read by loads of any kind
long g_edge_tests = 0;   // edge tests of the terrain search

}  // namespace

extern "C" void __real__Z13read_quadrantiiiii(int lat, int lon, int i0, int j0, int force);
extern "C" void __wrap__Z13read_quadrantiiiii(int lat, int lon, int i0, int j0, int force)
{
    ++g_squares;
    if (force) ++g_squares_full;
    __real__Z13read_quadrantiiiii(lat, lon, i0, j0, force);
}

extern "C" int __real__Z13inside_cw_regfffffff(float x1, float z1, float x2, float z2, float x, float z, float dis);
extern "C" int __wrap__Z13inside_cw_regfffffff(float x1, float z1, float x2, float z2, float x, float z, float dis)
{
    ++g_edge_tests;
    return __real__Z13inside_cw_regfffffff(x1, z1, x2, z2, x, z, dis);
}

namespace {

// The file dialog as the user answers it: the file g_dialog_file, when one
// is set (else the program's own dialog).
std::string g_dialog_file;
int g_plane_loads = 0;  // aircraft loads

}  // namespace

extern "C" int32_t __real__Z15MACIBM_opensaveiiPcS_(int32_t mode, int32_t use, char* name, char* path);
extern "C" int32_t __wrap__Z15MACIBM_opensaveiiPcS_(int32_t mode, int32_t use, char* name, char* path)
{
    if (g_dialog_file.empty()) return __real__Z15MACIBM_opensaveiiPcS_(mode, use, name, path);
    const std::string& f = g_dialog_file;
    std::snprintf(path, MNW_PATH_LEN, "%s", f.c_str());
    std::snprintf(name, MNW_PATH_LEN, "%s", f.substr(f.find_last_of('/') + 1).c_str());
    return 1;
}

extern "C" void __real__Z10load_planei(int32_t p);
extern "C" void __wrap__Z10load_planei(int32_t p)
{
    ++g_plane_loads;
    __real__Z10load_planei(p);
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
        // every sender's rates afresh
        net_close();
        g_dialog_file.clear();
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
    net_ring_put(d, 6 + int32_t(records.size() * sizeof(data_struct)) + 1, (1u << NET_IP_DIM) - 1, htonl(0x7f000001u));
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

const ZQDataItem* named_ref(const ZQDataItem* table, const char* name)
{
    for (const ZQDataItem* d = table; d->name; ++d)
        if (std::strcmp(d->name, name) == 0) return d;
    ADD_FAILURE() << "no reference " << name;
    return nullptr;
}

const ZQDataItem* float_ref(const char* name) { return named_ref(gFloatItems, name); }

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
    // pointing north too, level, its rates stopped (the runway start pointed
    // it along the runway, and flown across the pole 60 degrees sideways the
    // airflow turned it off the line)
    flight_place(10.0f, 1000.0f, 150.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -60.0f);
    flit_struct& f = flt[0];
    f.P = f.Q = f.R = f.Prad = f.Qrad = f.Rrad = 0.0f;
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

// ------------------------------------------------------------ loads asked for by peers

// Item 19: the user's aircraft's local place.
data_struct place_record(float x, float y, float z) { return record(19, {{0, x}, {1, y}, {2, z}}); }

// How many packets of a stream of per_second a second fall before step s of
// a flight of 20 steps a second.
int due(int s, int per_second) { return (s + 1) * per_second / 20 - s * per_second / 20; }

// A text command ("QNMK") from the instructor's console: IP slot 10, at
// 127.0.0.2, through the receive ring and its drain.
void send_command(const std::string& text)
{
    net.use_ip[10] = net.got_ip[10] = 1;
    std::vector<unsigned char> d = {'Q', 'N', 'M', 'K', 0, '0'};
    d.insert(d.end(), text.begin(), text.end());
    d.push_back('0');
    const char addr[16] = "127.0.0.1";
    d.insert(d.end(), addr, addr + 16);
    net_ring_put(d.data(), int32_t(d.size()), 1u << 10, htonl(0x7f000002u));
    net_listen();
    net.use_ip[10] = net.got_ip[10] = 0;
}

// How often the log holds the line.
int logged(const std::string& line)
{
    xer.flush();
    const std::string log = testkit::get_file("Error.out");
    int n = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
    return n;
}

TEST_F(Outside, APeerStreamingFarPlacesHasAboutOneRegionLoadedASecond)
{
    const std::string dropped =
        "Network: a region load asked for by 127.0.0.1 less than 1 s after the last one: dropped.";
    const int before = logged(dropped);
    // 25 places a second for 3 s, each 1000 km east of the aircraft
    int sent = 0;
    for (int s = 0; s < 60; ++s) {
        for (int k = due(s, 25); k > 0; --k, ++sent) send_data({place_record(1.0e6f, 1000.0f, 0.0f)});
        simkit::steps(1);
    }
    EXPECT_EQ(sent, 75);
    // at 0, 1 and 2 s
    EXPECT_EQ(full_loads(), 3);
    EXPECT_EQ(loads(), 3);
    EXPECT_EQ(not_finite(), "");
    // the places dropped said once
    EXPECT_EQ(logged(dropped), before + 1);
}

TEST_F(Outside, AStationFollowingAnotherIsNeverHeldBack)
{
    // 25 places a second for 2 s, each 100 m east of the last: every one
    // is where the aircraft stands after its step, and no region loads
    float x = flt[0].x;
    const float y = flt[0].y + 300.0f, z = flt[0].z;
    for (int s = 0; s < 40; ++s) {
        for (int k = due(s, 25); k > 0; --k) {
            x += 100.0f;
            send_data({place_record(x, y, z)});
        }
        simkit::steps(1);
        ASSERT_NEAR(flt[0].x, x, 0.01f) << "step " << s;
    }
    EXPECT_EQ(g_squares, 0);

    // from 500 m short of the region's east margin on: the region shifts one
    // file east once (a load that reads the region's squares, none of them
    // in full), and each place is still taken
    simkit::restore();
    net_close();
    float lat, lon;
    place_of(&lat, &lon);
    const float margin_lon = env.lon_ref + float(lon_secs[0]) - lon_buff[0];
    float mx, my, mz;
    xyz_with_latlonel(&mx, &my, &mz, lat, margin_lon - 500.0 / (k_earth_m * k_deg * std::cos(lat * k_deg)), 1000.0);
    send_data({place_record(mx, my, mz)});
    simkit::steps(1);
    start_counting();
    for (int s = 0; s < 40; ++s) {
        float want_lat = 0.0f, want_lon = 0.0f;
        for (int k = due(s, 25); k > 0; --k) {
            send_data({place_record(flt[0].x + 100.0f, flt[0].y, flt[0].z)});
            place_of(&want_lat, &want_lon);
        }
        simkit::steps(1);
        float now_lat, now_lon;
        place_of(&now_lat, &now_lon);
        ASSERT_NEAR(now_lat, want_lat, 1e-4f) << "step " << s;
        ASSERT_NEAR(now_lon, want_lon, 1e-4f) << "step " << s;
    }
    float end_lat, end_lon;
    place_of(&end_lat, &end_lon);
    EXPECT_GT(wrap180(double(end_lon) - margin_lon), 0.0);  // past the margin it began short of
    EXPECT_EQ(full_loads(), 0);
    EXPECT_EQ(loads(), 1);
}

// A map placement at 40 N, 170 W + 4.5 k degrees, heading 090, 1500 m, 80 m/s.
std::string map_placement(int k)
{
    char text[64];
    std::snprintf(text, sizeof text, "Map Placement  %07d%07d%03d%06d%05d", int((-170.0 + 4.5 * k + 500.0) * 10000.0),
                  int((40.0 + 500.0) * 10000.0), 90, 1500, 80);
    return text;
}

// The trainer as the program folder holds it.
std::string trainer_file()
{
    return std::string(app_path) + "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";
}

// A situation (use 4) or replay (use 5) of this flight, flown in the
// trainer, written into the folder; its path, "" when it was not written.
// The file names the aircraft below the program folder.
std::string write_flight_file(const std::string& folder, const char* name, int32_t use)
{
    std::filesystem::create_directories(folder);
    const std::string trainer = trainer_file();
    char path[MNW_PATH_LEN];
    if (trainer.size() >= size_t(SET_PATH_LEN) ||
        std::snprintf(path, sizeof path, "%s%s", folder.c_str(), name) >= int(sizeof path))
        return "";
    std::memcpy(set.plane_path[0], trainer.c_str(), trainer.size() + 1);
    return menus_write_situation(use, path) == 1 ? path : "";
}

TEST_F(Outside, AConsoleStreamingPlacementsStartsAndSituationsHasAboutOneRegionLoadedASecond)
{
    // a situation of this flight in the situations folder
    const std::string folder = testkit::here("console situations") + "/";
    ASSERT_NE(write_flight_file(folder, "net.sit", 4), "");
    char kept_sit_path[MNW_PATH_LEN];
    std::memcpy(kept_sit_path, sit_path, sizeof sit_path);
    std::snprintf(sit_path, sizeof sit_path, "%s", folder.c_str());

    const std::string dropped =
        "Network: a region load asked for by 127.0.0.2 less than 1 s after the last one: dropped.";
    // each command taken loads one region: the airport placement and the
    // preset day around KSBD, the situation of KSBD, each map placement
    // 4.5 degrees of longitude from the one before
    const struct {
        const char* what;
        std::string (*text)(int k);
    } streams[] = {
        {"airport placement", [](int) { return std::string("Apt Placement  KSBD"); }},
        {"preset day", [](int) { return std::string("Menu selection 00731"); }},
        {"situation", [](int) { return std::string("Sit selection  net.sit"); }},
        {"map placement", map_placement},
    };
    for (const auto& st : streams) {
        SCOPED_TRACE(st.what);
        simkit::restore();
        net_close();
        const int before = logged(dropped);
        start_counting();
        // 25 a second for 3 s
        int sent = 0;
        for (int s = 0; s < 60; ++s) {
            for (int k = due(s, 25); k > 0; --k) send_command(st.text(sent++));
            simkit::steps(1);
        }
        // at 0, 1 and 2 s
        EXPECT_EQ(full_loads(), 3);
        EXPECT_EQ(not_finite(), "");
        EXPECT_EQ(logged(dropped), before + 1);
    }
    std::memcpy(sit_path, kept_sit_path, sizeof sit_path);

    // other commands are not limited: each pause switch holds
    simkit::restore();
    net_close();
    for (int s = 0; s < 20; ++s) {
        bool on = false;
        for (int k = due(s, 25); k > 0; --k) {
            on = !on;
            send_command(on ? "pause on       " : "pause off      ");
        }
        EXPECT_EQ(mnw.paused, on ? 1 : 0) << "step " << s;
        simkit::steps(1);
    }

    // nor are the user's own: three preset days at once load three regions
    simkit::restore();
    start_counting();
    for (int k = 0; k < 3; ++k) APPLICATION_handlemenu(731);
    EXPECT_EQ(full_loads(), 3);
}

TEST_F(Outside, AConsoleStreamingFileLoadsHasAboutOneLoadedASecond)
{
    // the files the dialog on the pilot's machine answers with
    const std::string folder = testkit::here("console files") + "/";
    const std::string sit = write_flight_file(folder, "net.sit", 4);
    const std::string mov = write_flight_file(folder, "net.mov", 5);
    ASSERT_NE(sit, "");
    ASSERT_NE(mov, "");
    const std::string trainer = trainer_file();

    const std::string region_dropped =
        "Network: a region load asked for by 127.0.0.2 less than 1 s after the last one: dropped.";
    const std::string plane_dropped =
        "Network: an aircraft load asked for by 127.0.0.2 less than 1 s after the last one: dropped.";
    // the menu selections that open a file: each taken loads the aircraft,
    // and a situation or replay its region as well (a replay starts
    // stopped: the console's replay switch lets the next one in)
    const struct {
        const char* what;
        const std::string* file;
        std::vector<std::string> texts;
        int regions;  // full region loads taken, -1 not counted
        const std::string* dropped;
    } streams[] = {
        {"situation", &sit, {"Menu selection 00103"}, 3, &region_dropped},
        {"replay", &mov, {"str_rep_fly    ", "Menu selection 00106"}, 3, &region_dropped},
        {"aircraft", &trainer, {"Menu selection 00100"}, -1, &plane_dropped},
    };
    for (const auto& st : streams) {
        SCOPED_TRACE(st.what);
        simkit::restore();
        net_close();
        const int before = logged(*st.dropped);
        g_dialog_file = *st.file;
        start_counting();
        g_plane_loads = 0;
        // 25 a second for 3 s
        for (int s = 0; s < 60; ++s) {
            for (int k = due(s, 25); k > 0; --k)
                for (const std::string& text : st.texts) send_command(text);
            simkit::steps(1);
        }
        // at 0, 1 and 2 s
        EXPECT_EQ(g_plane_loads, 3);
        if (st.regions >= 0) {
            EXPECT_EQ(full_loads(), st.regions);
        }
        EXPECT_EQ(not_finite(), "");
        EXPECT_EQ(logged(*st.dropped), before + 1);
    }

    // the user's own are never limited: each three times at once
    simkit::restore();
    set.replay_mode = 0;
    start_counting();
    g_plane_loads = 0;
    const struct {
        int32_t code;
        const std::string* file;
    } own[] = {{103, &sit}, {106, &mov}, {100, &trainer}};
    for (const auto& o : own) {
        g_dialog_file = *o.file;
        for (int k = 0; k < 3; ++k) {
            set.replay_mode = 0;
            APPLICATION_handlemenu(o.code);
        }
    }
    EXPECT_EQ(g_plane_loads, 9);
    EXPECT_EQ(full_loads(), 6);
    set.replay_mode = 0;
    g_dialog_file.clear();
}

// ------------------------------------------------------------ world counts

TEST_F(Outside, AWorldCountWrittenPastTheEntriesReadLeavesTheRegionLoadGoingOn)
{
    const struct {
        const char* name;
        int32_t* count;
        int32_t dim;
    } counts[] = {{"sim/private/navdb/apt_count", &apt_wrl_max, APT_WRL_DIM},
                  {"sim/private/navdb/nav_count", &nav_wrl_max, NAV_WRL_DIM},
                  {"sim/private/navdb/fix_count", &fix_wrl_max, FIX_WRL_DIM}};
    const int32_t local_airports = apt_lcl_max;  // the region's around KSBD
    ASSERT_GE(local_airports, 0);
    for (const auto& c : counts) {
        const ZQDataItem* ref = named_ref(gIntItems, c.name);
        ASSERT_NE(ref, nullptr);
        for (const int32_t v : {c.dim - 1, c.dim, std::numeric_limits<int32_t>::max()}) {
            SCOPED_TRACE(std::string(c.name) + " = " + std::to_string(v));
            simkit::restore();
            const int32_t read = *c.count;
            ZQSetIntData(ref->data, v);
            EXPECT_EQ(*c.count, read);
            // the preset day starts anew on KSBD's first runway and loads the
            // region around it: the program goes on, with the region's own airports
            start_counting();
            APPLICATION_handlemenu(731);
            simkit::steps(4);
            EXPECT_EQ(full_loads(), 1);
            EXPECT_EQ(apt_lcl_max, local_airports);
            EXPECT_EQ(not_finite(), "");
        }
    }
}

// ------------------------------------------------------------ the terrain search at a pole

// The region on the north pole: its reference at 89 N, the grid from 89 N
// over the pole to 91 N (onto the far meridian), 3 degrees of longitude
// wide; 2 km from the pole that is about 100 m across.
void region_on_the_north_pole()
{
    plugin_write("sim/flightmodel/position/lat_ref", 89.0f);
    simkit::steps(1);
    ASSERT_EQ(env.lat_ref, 89.0f);
}

// Most edge tests one terrain height may take: the rings around the start
// cell, around the cell of the point's latitude and longitude and around
// the cell at its share of the grid's extent, each 4 rings (9 x 9 cells),
// two triangles a cell, three edges a triangle.
constexpr long k_most_edge_tests = 3L * 9 * 9 * 2 * 3;
// one search of the whole grid: 450 x 400 cells, at least one edge a triangle
constexpr long k_whole_grid = 450L * 400 * 2;

TEST_F(Outside, APointOffTheGridAtAPoleSearchesAFewCellsAndOneOnItIsFound)
{
    region_on_the_north_pole();
    const float lon_mid = env.lon_ref + 1.5f;  // the region's centre meridian
    // 2 km from the pole (89.982 N) on the region's meridian, on the far
    // meridian and a quarter turn from both (off the grid)
    const double lat = 90.0 - 2000.0 / (k_earth_m * k_deg);
    const struct {
        const char* what;
        double lon;
        bool on_grid;
        int i, j;  // independent: the cell of the latitude and longitude
    } places[] = {
        {"on the region's meridian", lon_mid, true, 225, int((lat - 89.0) * 200.0)},
        {"on the far meridian", lon_mid + 180.0, true, 225, int((180.0 - lat - 89.0) * 200.0)},
        {"a quarter turn east", lon_mid + 90.0, false, 0, 0},
        {"a quarter turn west", lon_mid - 90.0, false, 0, 0},
    };
    // hints: none, a cell far off (where KSBD's was), and a cell 500 m
    // nearer the pole on the region's meridian, where the aircraft stood a
    // step or so before (the margin of its long thin triangles reaches
    // along the meridian past the pole: the hint may answer for either
    // meridian, as may its neighbours at the pole)
    const struct {
        int i, j;
        bool far_off;
    } hints[] = {{0, 0, true}, {170, 20, true}, {225, 197, false}};
    for (const auto& pl : places) {
        for (const auto& h : hints) {
            SCOPED_TRACE(std::string(pl.what) + ", hint " + std::to_string(h.i) + " " + std::to_string(h.j));
            float x, y, z;
            xyz_with_latlonel(&x, &y, &z, lat, pl.lon, 0.0);
            int i = h.i, j = h.j;
            float vx, vy, vz;
            g_edge_tests = 0;
            const float ground = find_local_y(x, z, &vx, &vy, &vz, &i, &j, 0, "test");
            EXPECT_LE(g_edge_tests, k_most_edge_tests);
            EXPECT_TRUE(std::isfinite(ground));
            if (pl.on_grid && h.far_off) {
                EXPECT_NEAR(i, pl.i, 1);
                EXPECT_NEAR(j, pl.j, 1);
            }
        }
    }
}

TEST_F(Outside, FlyingOffTheGridAtAPoleSearchesAFewCellsAStep)
{
    region_on_the_north_pole();
    // 2 km from the pole, a quarter turn east of the region's meridian: the
    // aircraft's place and every contact point lie off the grid
    for (const float up : {1000.0f, 0.0f}) {
        SCOPED_TRACE(up);
        float x, y, z;
        xyz_with_latlonel(&x, &y, &z, 90.0 - 2000.0 / (k_earth_m * k_deg), env.lon_ref + 91.5, up);
        flit_struct& f = flt[0];
        f.x = x, f.y = y, f.z = z;
        f.double_x = x, f.double_y = y, f.double_z = z;
        simkit::steps(1);
        g_edge_tests = 0;
        start_counting();
        simkit::steps(10);
        EXPECT_EQ(loads(), 0);
        EXPECT_EQ(not_finite(), "");
        // each of a force-loop step's heights (the aircraft's, its contact
        // points') a few cells' search: less than half a search of the whole
        // grid a force-loop step (two of them a frame in the air, more while
        // the aircraft rolls)
        const long steps = 10L * integ_force_steps(0.05f);
        EXPECT_LT(g_edge_tests / steps, k_whole_grid / 2) << g_edge_tests / steps << " edge tests a force-loop step";
    }
}

}  // namespace
