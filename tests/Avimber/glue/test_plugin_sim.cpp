// The plugin host inside the running simulator (the trainer start): the data
// references the stand-in manager registered, read and written through its
// accessors (hostile values refused or held to their ranges); the events at
// their moments; the camera switch; the host functions that draw, place the
// user and hand out texture numbers.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "KQ_NET.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_world.h"
#include "MENUS.h"
#include "SCN_START.h"
#include "ZQCallbacks.h"
#include "ZQDataRefs.h"
#include "plugin_fixture.h"
#include "sim_harness.h"

using namespace plugin_fixture;

namespace {

class PluginSim : public ::testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start());
        api = start("fake_zqlm");
        ASSERT_TRUE(api.ok());
        h = static_cast<ZQLMHooks*>(api.hooks());
        ASSERT_NE(h, nullptr);
    }
    void TearDown() override { ZQP_forget_manager(); }
    // the simulator shuts down after the last test of the suite
    static void TearDownTestSuite() { sim_harness::stop(); }
    double get(const char* name)
    {
        double v = -12345.0;
        EXPECT_TRUE(api.get(name, &v)) << name;
        return v;
    }
    fake_api api;
    ZQLMHooks* h = nullptr;
};

}  // namespace

TEST_F(PluginSim, TheRegistrationsEqualTheReferenceList)
{
    // registered again by this start: the stand-in's log holds them in order
    std::ifstream in(QUENMARK_TEST_SOURCE "fixtures/plugin_data_refs.txt");
    std::stringstream want;
    want << in.rdbuf();
    ASSERT_FALSE(want.str().empty());
    std::string got = lines_with(api.log(), "reg ");
    // "reg name type writable" against "name type writable"
    std::string stripped;
    std::istringstream lines(got);
    for (std::string line; std::getline(lines, line);) stripped += line.substr(4) + "\n";
    EXPECT_EQ(stripped, want.str());
    int n = 0;
    for (char c : want.str()) n += c == '\n';
    EXPECT_EQ(n, ZQ_INT_REF_COUNT + ZQ_FLOAT_REF_COUNT);
}

TEST_F(PluginSim, RadioNamesReadTheirOwnVariables)
{
    nav.com_freq[0] = 12170;
    nav.com_freq[1] = 11830;
    EXPECT_EQ(get("sim/cockpit/radios/com1_freq_hz"), 12170);
    EXPECT_EQ(get("hack/com1"), 12170);
    EXPECT_EQ(get("sim/cockpit/radios/com2_freq_hz"), 11830);
    EXPECT_EQ(get("hack/com2"), 11830);
    ASSERT_TRUE(api.set("hack/com2", 12345));
    EXPECT_EQ(nav.com_freq[1], 12345);
    EXPECT_EQ(get("sim/cockpit/radios/com2_freq_hz"), 12345);
    // the float and integer references of the table's edge cases
    flt[0].hpath = 33.0f;
    flt[0].vpath = -3.0f;
    EXPECT_EQ(get("sim/flightmodel/position/hpath"), 33.0);
    EXPECT_EQ(get("sim/flightmodel/position/vpath"), -3.0);
    set.ah_bar = 0.25f;
    EXPECT_EQ(get("sim/cockpit/electrical/ah_bar"), 0.25);
    nav.im_lit = 1;
    EXPECT_EQ(get("sim/cockpit/misc/DME_type"), 1);
    net.getting_loc[7] = 1;
    EXPECT_EQ(get("sim/private/net_disables/ai_loc[8]"), 1);
    net.getting_loc[7] = 0;
}

TEST_F(PluginSim, GravityAndTheSpeedOfSoundNearSeaLevel)
{
    sim_harness::frames(2);
    EXPECT_NEAR(get("sim/weather/gravity_mss"), 9.8, 0.05);
    // the trainer stands about 350 m up: the speed of sound a little below 340
    EXPECT_NEAR(get("sim/weather/speed_sound_ms"), 340.0, 3.0);
}

TEST_F(PluginSim, TheCameraSwitchKeepsThePluginAndTheSimulatorFromMovingTheEye)
{
    api.answer(ZQLM_FAKE_CAMERA, 0);
    con.view_type = 600;
    // the plugin sets the camera
    scn_place_camera(ZQPCameraHook);
    EXPECT_EQ(con.view_xyz[0], 1.0f);
    EXPECT_EQ(con.view_psi, 5.0f);
    // switched to the network: neither the plugin nor the simulator moves it
    ASSERT_TRUE(api.set("sim/private/net_disables/camera", 1));
    EXPECT_EQ(net.getting_camera, 1);
    con.view_xyz[0] = 111.0f, con.view_xyz[1] = 222.0f, con.view_xyz[2] = 333.0f;
    api.reset();
    scn_place_camera(ZQPCameraHook);
    EXPECT_EQ(con.view_xyz[0], 111.0f);
    EXPECT_EQ(con.view_xyz[1], 222.0f);
    EXPECT_EQ(con.view_xyz[2], 333.0f);
    EXPECT_STREQ(api.log(), "");
    ASSERT_TRUE(api.set("sim/private/net_disables/camera", 0));
    // the simulator's own camera again: at the pilot's eye
    api.answer(ZQLM_FAKE_CAMERA, 1);
    scn_place_camera(ZQPCameraHook);
    EXPECT_NE(con.view_xyz[0], 111.0f);
}

TEST_F(PluginSim, WorldCountsStayInsideTheEntriesRead)
{
    const int32_t nav_max = nav_wrl_max, fix_max = fix_wrl_max, apt_max = apt_wrl_max;
    struct row { const char* name; const int32_t* var; int32_t read; const int32_t* read_var; };
    // the counts as the start read the data kit's lists, a few entries each
    const row rows[] = {{"sim/private/navdb/nav_count", &nav_wrl_max, nav_max, &nav_wrl_read},
                        {"sim/private/navdb/fix_count", &fix_wrl_max, fix_max, &fix_wrl_read},
                        {"sim/private/navdb/apt_count", &apt_wrl_max, apt_max, &apt_wrl_read}};
    for (const row& r : rows) {
        ASSERT_GE(r.read, 1) << r.name;
        ASSERT_EQ(*r.read_var, r.read) << r.name;
        // past the entries read: held to the last of them
        ASSERT_TRUE(api.set(r.name, 1000000));
        EXPECT_EQ(*r.var, r.read) << r.name;
        ASSERT_TRUE(api.set(r.name, r.read + 1));
        EXPECT_EQ(*r.var, r.read) << r.name;
        ASSERT_TRUE(api.set(r.name, -50));
        EXPECT_EQ(*r.var, -1) << r.name;
        // lowered, and raised again up to the entries read
        ASSERT_TRUE(api.set(r.name, r.read - 1));
        EXPECT_EQ(*r.var, r.read - 1) << r.name;
        ASSERT_TRUE(api.set(r.name, r.read));
        EXPECT_EQ(*r.var, r.read) << r.name;
    }
    nav_wrl_max = nav_max, fix_wrl_max = fix_max, apt_wrl_max = apt_max;
}

TEST_F(PluginSim, TableReferencesHandOutTheTablesAddressOnly)
{
    struct row { const char* name; const void* table; };
    const row rows[] = {{"sim/private/navdb/nav_type", nav_type},
                        {"sim/private/navdb/apt_inreg", apt_inreg},
                        {"sim/private/fms/lon", nav.fms_lon},
                        {"sim/private/inspanel/ins_dely", pln[0].ins_dely}};
    for (const row& r : rows) {
        void* ref = api.ref(r.name);
        ASSERT_NE(ref, nullptr) << r.name;
        EXPECT_EQ(*static_cast<const intptr_t*>(ref), reinterpret_cast<intptr_t>(r.table)) << r.name;
        // through the accessors: 0, and a write plants nothing
        EXPECT_EQ(get(r.name), 0.0) << r.name;
        ASSERT_TRUE(api.set(r.name, 4096));
        EXPECT_EQ(*static_cast<const intptr_t*>(ref), reinterpret_cast<intptr_t>(r.table)) << r.name;
    }
}

TEST_F(PluginSim, EventsAtTheirMoments)
{
    api.reset();
    APPLICATION_handlemenu(600);
    EXPECT_EQ(lines_with(api.log(), "event"), "event 1\n");
    api.reset();
    mnw.paused = 1;
    sim_harness::frames(2);
    mnw.paused = 0;
    EXPECT_EQ(lines_with(api.log(), "event"), "event 0\nevent 0\n");
    api.reset();
    sim_harness::frames(1);
    // the drawing phases of a flying frame, each layer's pair around it
    EXPECT_NE(std::string(api.log()).find("draw 10\ndraw 11\ndraw 12\ndraw 13\ndraw 14\ndraw 15\n"), std::string::npos)
        << api.log();
    api.reset();
    init_flt_0(208, 201);
    // (its view command gives event 1 on the way)
    const std::string started = lines_with(api.log(), "event");
    ASSERT_GE(started.size(), 8u);
    EXPECT_EQ(started.substr(started.size() - 8), "event 4\n") << started;
    // an aircraft load: its name and path offered first, the event at its end
    api.reset();
    load_plane(0);
    EXPECT_EQ(lines_with(api.log(), "event"), "event 3\n");
    const std::string log = api.log();
    EXPECT_NE(log.find("update 0 "), std::string::npos) << log;
    EXPECT_LT(log.find("update 0 "), log.find("event 3"));
    sim_harness::frames(1);
}

TEST_F(PluginSim, TextureNumbersFrom4894SkipThoseInUse)
{
    int32_t ids[3] = {};
    h->ZQLMGenerateTextureIDs_f(ids, 3);
    EXPECT_EQ(ids[0], 4894);
    EXPECT_EQ(ids[1], 4895);
    EXPECT_EQ(ids[2], 4896);
    // 4895 names a texture now
    glBindTexture(GL_TEXTURE_2D, 4895);
    glBindTexture(GL_TEXTURE_2D, 0);
    h->ZQLMGenerateTextureIDs_f(ids, 3);
    EXPECT_EQ(ids[0], 4894);
    EXPECT_EQ(ids[1], 4896);
    EXPECT_EQ(ids[2], 4897);
    GLuint t = 4895;
    glDeleteTextures(1, &t);
}

TEST_F(PluginSim, DrawPlaneLeavesTheAircraftWhereItWas)
{
    sim_harness::frames(1);
    const flit_struct before = flt[0];
    h->ZQLMDrawPlane_f(0, before.x + 50.0f, before.y + 10.0f, before.z, 10.0f, 20.0f, 30.0f, 1);
    h->ZQLMDrawPlane_f(8, 0, 0, 0, 0, 0, 0, 1);  // no such slot
    EXPECT_EQ(flt[0].x, before.x);
    EXPECT_EQ(flt[0].y, before.y);
    EXPECT_EQ(flt[0].z, before.z);
    EXPECT_EQ(flt[0].the, before.the);
    EXPECT_EQ(flt[0].phi, before.phi);
    EXPECT_EQ(flt[0].psi, before.psi);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(PluginSim, AnUnknownAirportLeavesTheUserWhereHeIsAndIsLogged)
{
    const int32_t apt = msc.loc_apt_wrl;
    const float x = flt[0].x;
    h->ZQLMLoadAirport_f("QQ9Z");
    EXPECT_EQ(msc.loc_apt_wrl, apt);
    EXPECT_EQ(flt[0].x, x);
    EXPECT_EQ(mnw.top_win, 0);
    xer.flush();
    EXPECT_NE(testkit::get_file("Error.out").find("QQ9Z"), std::string::npos);
}

// Last in this file: it leaves the flight with hostile values everywhere.
// Not a number and the infinities are refused by every writable float
// reference (it keeps its value); huge values are held to their physical
// range where the variable has one (places on the globe); the simulator
// steps on with 1e30 and -1e30 in every writable float reference, clean
// under the sanitizers.
TEST_F(PluginSim, HostileFloatWritesAreRefusedOrHeld)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    auto bits = [](const void* v) {
        uint32_t b;
        std::memcpy(&b, v, sizeof b);
        return b;
    };
    int writable = 0;
    for (const ZQDataItem* d = gFloatItems; d->name; ++d) {
        if (!d->write) continue;
        ++writable;
        for (float bad : {nan, inf, -inf}) {
            const uint32_t before = bits(d->data);
            ASSERT_TRUE(api.set(d->name, double(bad))) << d->name;
            EXPECT_EQ(bits(d->data), before) << d->name << " took " << bad;
        }
    }
    EXPECT_GT(writable, 100);

    // places off the globe are held to its edge, a wind direction to one turn
    struct place {
        const char* name;
        double sent, held;
    };
    const place places[] = {
        {"sim/flightmodel/position/latitude", 1e30, 90},   {"sim/flightmodel/position/latitude", -1e30, -90},
        {"hack/planelat", 3e9, 90},                        {"sim/flightmodel/position/longitude", 1e30, 180},
        {"hack/planelon", -1e30, -180},                    {"sim/flightmodel/position/lat_ref", 1e30, 90},
        {"sim/flightmodel/position/lon_ref", -4e9, -180},
        {"sim/weather/wind_direction_degt[0]", 1e30, 360},
    };
    for (const place& p : places) {
        ASSERT_TRUE(api.set(p.name, p.sent)) << p.name;
        EXPECT_EQ(get(p.name), p.held) << p.name << " " << p.sent;
    }

    // the simulator steps on (the world step, the aircraft, the snapshots)
    for (double huge : {1e30, -1e30}) {
        for (const ZQDataItem* d = gFloatItems; d->name; ++d)
            if (d->write) api.set(d->name, huge);
        sim_harness::app_steps(25);
        const float lat = flt[0].lat, lon = flt[0].lon;
        EXPECT_TRUE(lat >= -90.0f && lat <= 90.0f) << lat;
        EXPECT_TRUE(lon >= -180.0f && lon <= 180.0f) << lon;
    }
}
