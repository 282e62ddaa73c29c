// The desktop panel modules through a stand-in device library (built by the
// tests, copied into a folder of this test as libGFDev.so): the start-up
// texts and lamps, radio heads tuning and showing their frequencies only
// when changed, the switch panels feeding button lines whose commands run
// in the same joystick read, the gear module's lever, flaps, trim and gear
// lamps, the shut-down; a library that does not start, one that is absent
// and one that lacks functions.
//
// Own test program: its recorders replace APPLICATION_handlekey and update_trims.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "KQ_HARDWARE.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_JOY.h"
#include "Kq_MNW.h"
#include "fakes/fake_gfdev.h"
#include "plat_lib.h"
#include "platform.h"
#include "testkit.h"

namespace {

std::vector<std::string> g_calls;
std::string call(const char* name, int a) { return std::string(name) + " " + std::to_string(a); }

}  // namespace

void APPLICATION_handlekey(int32_t use_code, int32_t int_key) { g_calls.push_back(call("key", use_code) + " " + std::to_string(int_key)); }
void update_trims(int joy_button) { g_calls.push_back(call("trims", joy_button)); }

namespace {

namespace fs = std::filesystem;

// A folder of this test holding a copy of a stand-in library as libGFDev.so;
// "" for an empty folder.
std::string folder_with(const std::string& fake)
{
    const std::string dir = testkit::here(fake.empty() ? "gf_none/" : "gf_" + fake + "/");
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (!fake.empty())
        fs::copy_file(std::string(plat_program_folder()) + "fakes/" + fake + ".so", dir + "libGFDev.so");
    return dir;
}

std::string key_of(int slot) { return "key 2 " + std::to_string(int((unsigned char)set.key_map[slot])); }

class Panels : public ::testing::Test {
protected:
    static std::string dir;
    static fake_gf* state;

    static void SetUpTestSuite()
    {
        MACIBM_open_streams();  // "Error.out" made afresh now, not at the first line
        dir = folder_with("fake_gfdev");
        // the test holds the library too, so that its state outlives a release
        plat_lib* lib = plat_lib_open((dir + "libGFDev.so").c_str());
        ASSERT_NE(lib, nullptr) << plat_lib_error();
        state = reinterpret_cast<fake_gf* (*)()>(plat_lib_symbol(lib, "fake_gf_state"))();
    }

    void SetUp() override
    {
        ASSERT_NE(state, nullptr);
        *state = fake_gf{};
        state->n45 = 4;
        state->np8 = state->nt8 = state->nlgt = 1;
        std::memset(&nav, 0, sizeof nav);
        std::memset(&pln[0], 0, sizeof pln[0]);
        for (int k = 0; k < SET_KEY_DIM; ++k) set.key_map[k] = char('!' + k);
        for (int k = 52; k <= 54; ++k) pln[0].gear_deploy[k] = 1.0f;
        set.gear_handle = 1;
        mnw.eq_goflight = 1;
        mnw.eq_cirrusII_fun = mnw.eq_cirrusII_app = 0;
        nav.rad_freq[0] = nav.rad_freq[1] = 10800;
        nav.com_freq[0] = nav.com_freq[1] = 11800;
        g_calls.clear();
    }

    static std::vector<std::string> log(int from = 0)
    {
        std::vector<std::string> out;
        for (int k = from; k < state->n_log; ++k) out.push_back(state->log[k]);
        return out;
    }
    static bool logged(const std::string& line, int from = 0)
    {
        for (const std::string& l : log(from))
            if (l == line) return true;
        return false;
    }
};
std::string Panels::dir;
fake_gf* Panels::state = nullptr;

TEST_F(Panels, StartShowsTheGreetingAndLightsEveryLamp)
{
    GF_start(dir.c_str());
    EXPECT_EQ(state->init_calls, 1);
    EXPECT_EQ(state->init_instance, nullptr);
    EXPECT_EQ(num_goflightGF45, 4);
    EXPECT_EQ(num_goflightGFLGT, 1);
    EXPECT_EQ(log(), (std::vector<std::string>{"alpha 0 AVMB", "numeric 0 000.00", "alpha 1 AVMB", "numeric 1 000.00",
                                               "alpha 2 AVMB", "numeric 2 000.00", "alpha 3 AVMB", "numeric 3 000.00",
                                               "p8 0 255", "t8 0 255", "lgt 0 168"}));
}

TEST_F(Panels, RadioHeadsTuneAndWriteOnlyChanges)
{
    GF_start(dir.c_str());
    nav.rad_freq[0] = 11050;
    nav.com_freq[0] = 11895;
    int from = state->n_log;
    update_hardware_out();
    EXPECT_TRUE(logged("alpha 0 NAV1", from));
    EXPECT_TRUE(logged("numeric 0 110.50", from));
    EXPECT_TRUE(logged("numeric 2 118.95", from));
    EXPECT_TRUE(logged("alpha 3 COM2", from));
    EXPECT_TRUE(logged("numeric 3 118.00", from));
    // unchanged: not written again
    from = state->n_log;
    update_hardware_out();
    for (const std::string& l : log(from)) EXPECT_EQ(l.rfind("alpha", 0), std::string::npos) << l;
    for (const std::string& l : log(from)) EXPECT_EQ(l.rfind("numeric", 0), std::string::npos) << l;
    // unit 2 at 118.95, inner dial +1: the hundredths wrap, the MHz stay
    state->dial_b[2] = 1;
    from = state->n_log;
    update_hardware_out();
    EXPECT_EQ(nav.com_freq[0], 11800);
    EXPECT_EQ(log(from)[0], "numeric 2 118.00");
    // unit 1, outer dial -1 from 108: wraps to 117
    state->dial_a[1] = -1;
    update_hardware_out();
    EXPECT_EQ(nav.rad_freq[1], 11700);
    EXPECT_TRUE(logged("numeric 1 117.00"));
    // a library answering steps far beyond a turn: the frequency stays legal
    state->dial_a[3] = 30000;
    state->dial_b[3] = -30000;
    update_hardware_out();
    EXPECT_GE(nav.com_freq[1] / 100, 118);
    EXPECT_LE(nav.com_freq[1] / 100, 136);
    EXPECT_GE(nav.com_freq[1] % 100, 0);
}

TEST_F(Panels, SwitchBitsReachTheirLinesAndCommandsRunInTheSameRead)
{
    GF_start(dir.c_str());
    mnw.has_joy = 1;  // the commands of the lines run with a joystick set up
    std::memset(mnw.joy_BUTN_use, 0, sizeof mnw.joy_BUTN_use);
    mnw.joy_BUTN_use[63] = 54;  // P8 bit 7: left toe brake
    mnw.joy_BUTN_use[48] = 55;  // T8 bit 0: right toe brake
    flt[0].l_brake_add = flt[0].r_brake_add = 0.0f;
    state->p8_bits = 0x81;
    state->t8_bits = 0x01;
    float out[12] = {}, raw[15] = {};
    const int from = state->n_log;
    JOY_get(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5], &out[6], &out[7], &out[8], &out[9], &out[10],
            &out[11], raw, 1);
    EXPECT_EQ(flt[0].l_brake_add, 0.5f);
    EXPECT_EQ(flt[0].r_brake_add, 0.5f);
    EXPECT_TRUE(logged("p8 0 129", from)) << "each LED shows its switch";
    EXPECT_TRUE(logged("t8 0 1", from));
    for (int line = 0; line < JOY_LINES; ++line)
        EXPECT_EQ(n_button_pressed[line], line == 63 || line == 56 || line == 48 ? 1 : 0) << line;
    state->p8_bits = state->t8_bits = 0;
    JOY_get(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5], &out[6], &out[7], &out[8], &out[9], &out[10],
            &out[11], raw, 1);
    EXPECT_EQ(flt[0].l_brake_add, 0.0f);
    EXPECT_EQ(flt[0].r_brake_add, 0.0f);
    mnw.joy_BUTN_use[63] = mnw.joy_BUTN_use[48] = 0;
    mnw.has_joy = 0;
}

TEST_F(Panels, GearModuleLeverFlapsTrimAndLamps)
{
    GF_start(dir.c_str());
    // both flap bits: +1, one key; held: no more
    state->lgt_bits = 0x06;
    update_hardware_out();
    update_hardware_out();
    EXPECT_EQ(g_calls, std::vector<std::string>({key_of(63)}));
    state->lgt_bits = 0x04;
    g_calls.clear();
    update_hardware_out();
    EXPECT_EQ(g_calls, std::vector<std::string>({key_of(62)}));
    state->lgt_bits = 0;
    update_hardware_out();
    // the lever moved up while the handle is already up: no key
    set.gear_handle = 0;
    for (int k = 52; k <= 54; ++k) pln[0].gear_deploy[k] = 0.0f;
    g_calls.clear();
    state->lgt_bits = 0x01;
    update_hardware_out();
    EXPECT_TRUE(g_calls.empty());
    // down again while up: the gear key
    state->lgt_bits = 0;
    update_hardware_out();
    EXPECT_EQ(g_calls, std::vector<std::string>({key_of(5)}));
    // trim wheel
    g_calls.clear();
    state->lgt_trim = 3;
    update_hardware_out();
    state->lgt_trim = -1;
    update_hardware_out();
    EXPECT_EQ(g_calls, std::vector<std::string>({"trims 20", "trims 21"}));
    // lamps: handle down, leg 0 half way, legs 1 and 2 down
    struct row { int32_t handle; float leg0, leg1, leg2; int leds; };
    const row rows[] = {
        {1, 0.5f, 1.0f, 1.0f, 0x68},
        {1, 1.0f, 1.0f, 1.0f, 0xA8},
        {0, 0.0f, 0.0f, 0.0f, 0x00},
        {0, 0.0f, 0.3f, 0.01f, 0x14},
        {1, 0.0f, 0.99f, 0.995f, 0x58},
    };
    for (const row& r : rows) {
        set.gear_handle = r.handle;
        pln[0].gear_deploy[52] = r.leg0;
        pln[0].gear_deploy[53] = r.leg1;
        pln[0].gear_deploy[54] = r.leg2;
        update_hardware_out();
        EXPECT_EQ(log().back(), "lgt 0 " + std::to_string(r.leds)) << r.leg0 << " " << r.leg1 << " " << r.leg2;
    }
}

TEST_F(Panels, ShutDownBlanksEverythingAndTerminates)
{
    GF_start(dir.c_str());
    update_hardware_out();
    close_hardware_out(0);  // the equipment screen leaves the modules running
    update_hardware_out();
    EXPECT_FALSE(logged("terminate0"));
    const int from = state->n_log;
    close_hardware_out(1);
    EXPECT_EQ(log(from), (std::vector<std::string>{"alpha 0     ", "numeric 0       ", "alpha 1     ",
                                                   "numeric 1       ", "alpha 2     ", "numeric 2       ",
                                                   "alpha 3     ", "numeric 3       ", "p8 0 0", "t8 0 0", "lgt 0 0",
                                                   "terminate0"}));
    EXPECT_EQ(num_goflightGF45, 0);
    const int after = state->n_log;
    update_hardware_out();
    EXPECT_EQ(state->n_log, after) << "stopped modules are not polled";
}

TEST_F(Panels, ALibraryThatDoesNotStartLogsOneLine)
{
    state->init_result = 7;
    const size_t before = testkit::read_lines("Error.out").size();
    GF_start(dir.c_str());
    EXPECT_EQ(state->init_calls, 1);
    EXPECT_EQ(testkit::read_lines("Error.out").size(), before + 1);
    EXPECT_EQ(num_goflightGF45 + num_goflightGFP8 + num_goflightGFT8 + num_goflightGFLGT, 0);
    EXPECT_EQ(state->n_log, 0);
    update_hardware_out();
    EXPECT_EQ(state->n_log, 0);
}

TEST_F(Panels, AnAbsentLibraryLeavesThePanelsDarkQuietly)
{
    const size_t before = testkit::read_lines("Error.out").size();
    GF_start(folder_with("").c_str());
    EXPECT_EQ(num_goflightGF45 + num_goflightGFP8 + num_goflightGFT8 + num_goflightGFLGT, 0);
    update_hardware_out();
    // the simulator's own start looks in its program folder, once per run
    init_hardware_out();
    init_hardware_out();
    EXPECT_EQ(testkit::read_lines("Error.out").size(), before);
    EXPECT_EQ(state->init_calls, 0);
}

TEST_F(Panels, MissingFunctionsAnswerZeroAndCountsAreLimited)
{
    GF_start(folder_with("fake_gfdev_bare").c_str());
    EXPECT_EQ(num_goflightGF45, 4);
    EXPECT_EQ(num_goflightGFP8, 1);
    EXPECT_EQ(num_goflightGFT8, 0);
    nav.rad_freq[0] = 11050;
    update_hardware_out();
    EXPECT_EQ(nav.rad_freq[0], 11050);
    for (int line = 48; line < JOY_LINES; ++line) EXPECT_EQ(n_button_pressed[line], 0);
    close_hardware_out(1);
    EXPECT_EQ(num_goflightGF45, 0);
}

}  // namespace
