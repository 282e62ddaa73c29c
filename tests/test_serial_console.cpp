// The serial cockpit console through a pseudo-terminal named in
// QUENMARK_COM1: the start-up groups once, the full output frame in packed
// decimal, only changed groups sent and nothing while the avionics are off;
// the input decoding (lever quadrants with the reverse zone, toe brakes,
// radio stack, autopilot latches, switch panel codes, button lines) with
// recording stand-ins for the keys, menus and panel routines; and the port
// failures that switch the console off with an information alert.
//
// Own test program: its recorders replace the key and menu hooks, the panel
// routines (dashboard switches, trims, timer, GPS, transponder) and esys_working.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "KQ_HARDWARE.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_JOY.h"
#include "ptykit.h"
#include "testkit.h"

namespace {

std::vector<std::string> g_calls;
std::string call(const char* name, int a, int b = 0)
{
    return std::string(name) + " " + std::to_string(a) + " " + std::to_string(b);
}
void record(const std::string& s) { g_calls.push_back(s); }

}  // namespace

void APPLICATION_handlekey(int32_t use_code, int32_t int_key) { record(call("key", use_code, int_key)); }
void APPLICATION_handlemenu(int32_t item) { record(call("menu", item)); }
void update_dashbool(int joy_sel, int en) { record(call("dashbool", joy_sel, en)); }
void update_xpndr(int ident) { record(call("xpndr", ident)); }
void update_GPS(int command) { record(call("gps", command)); }
void update_timer(int manual_toggle, int manual_reset) { record(call("timer", manual_toggle, manual_reset)); }
void update_trims(int joy_button) { record(call("trims", joy_button)); }
int esys_working() { return 1; }

namespace {

using bytes = std::vector<uint8_t>;

ptykit::pty& port()
{
    static ptykit::pty p;
    static bool opened = p.open(1);
    EXPECT_TRUE(opened) << "no pseudo-terminal";
    return p;
}

std::string key_of(int slot) { return call("key", 2, int((unsigned char)set.key_map[slot])); }

class Console : public ::testing::Test {
protected:
    void SetUp() override
    {
        port();
        std::memset(&pln[0], 0, sizeof pln[0]);
        std::memset(&flt[0], 0, sizeof flt[0]);
        pln[0].num_engines = 2;
        pln[0].throtmax_FWD = 1.0f;
        pln[0].throtmax_REV = 0.8f;
        pln[0].RSC_mingreen_prp = 1800.0f;
        pln[0].RSC_redline_prp = 2600.0f;
        for (int k = 0; k < SET_KEY_DIM; ++k) set.key_map[k] = char('!' + k);
        mnw.sercom = 0;
        mnw.eq_cirrusII_fun = 11;
        mnw.eq_cirrusII_app = 0;
        mnw.eq_pfc_pedals = 0;
        mnw.eq_pfc_cirrus2 = 0;
        mnw.eq_goflight = 0;
        mnw.corbelle = 0;
        mnw.puff20 = 0;
        mnw.puff10 = 0;
        mnw.has_joy = 0;
        mnw.top_win = 0;
        for (int k = 0; k < 3; ++k) mnw.joy_null_rat[k] = 0.0f, mnw.joy_sens_rat[k] = 1.0f;
        if (!serial_open) init_hardware_out();
        ASSERT_EQ(serial_open, 1);
        port().take_all(50);  // nothing left over from an earlier case
        g_calls.clear();
    }

    // The console sends these bytes; the program reads them in one call.
    void console_sends(const bytes& b)
    {
        ASSERT_TRUE(port().send(b));
        mnw.puff20 = 0;
        update_hardware_out();
    }

    // One 20 Hz output tick.
    static void tick()
    {
        mnw.puff20 = 1;
        update_hardware_out();
        mnw.puff20 = 0;
    }
};

// A navigation state whose frame is written out by hand below.
void frame_state()
{
    std::memset(&nav, 0, sizeof nav);
    nav.rad_freq[0] = 11030;
    nav.rad_freq[1] = 11450;
    nav.com_freq[0] = 12190;
    nav.com_freq[1] = 13000;
    nav.rad_freq[2] = 350;
    nav.dme_sel = 0;
    nav.dme_dist[0] = 12.34f;
    nav.rad_stby[0] = 10800;
    nav.rad_stby[1] = 11795;
    nav.com_stby[0] = 11800;
    nav.com_stby[1] = 13697;
    nav.rad_stby[2] = 205;
    nav.rad_freq[5] = 11170;
    nav.trans_code = 7700;
    set.xpndr_lit = 1;
    set.autopilot_mode = 0;
    set.altitude_mode = 0;
    set.heading_mode = 0;
    for (int k = 52; k <= 54; ++k) pln[0].gear_deploy[k] = 1.0f;
    set.avionics_on = 1;
}

const bytes k_full_frame = {
    0xA0,                    // no marker
    0xB6,                    // no autopilot lamp
    0xC4, 0x00, 0x02, 0x20,  // DME shows the frequency
    0xC1, 0x11, 0x03, 0x04,  // nav 1 110.30
    0xC3, 0x11, 0x45, 0x04,  // nav 2 114.50
    0xC0, 0x12, 0x19, 0x04,  // com 1 121.90
    0xC2, 0x13, 0x00, 0x04,  // com 2 130.00
    0xC5, 0x35, 0x0F, 0xF0,  // ADF 350, hundredths blank
    0xC4, 0x12, 0x30, 0x02,  // DME 12.3 nm in tenths
    0xD1, 0x10, 0x80, 0x04,  // nav 1 standby 108.00
    0xD3, 0x11, 0x79, 0x54,  // nav 2 standby 117.95
    0xD0, 0x11, 0x80, 0x04,  // com 1 standby 118.00
    0xD2, 0x13, 0x69, 0x74,  // com 2 standby 136.97
    0xD5, 0x20, 0x5F, 0xF0,  // ADF standby 205
    0xD4, 0x11, 0x17, 0x04,  // DME frequency 111.70
    0xC7, 0x77, 0x00, 0xE0,  // transponder 7700, reply lamp lit
    0xA9, 0x15,              // three legs down
};

TEST_F(Console, OutputSendsTheStartGroupsOnceThenOnlyWhatChanged)
{
    frame_state();
    // the first tick: the console's start-up groups, 0xFF bytes left out
    tick();
    EXPECT_EQ(port().take(10), (bytes{0x78, 0xFA, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7}))
        << "the start-up groups";
    // the next tick: the full frame
    tick();
    EXPECT_EQ(port().take(k_full_frame.size()), k_full_frame);
    // the same frame again writes nothing
    tick();
    tick();
    EXPECT_TRUE(port().take_all().empty());
    // the gear lamps: leg 0 moving, then up with leg 2 moving
    pln[0].gear_deploy[52] = 0.5f;
    tick();
    EXPECT_EQ(port().take(2), (bytes{0xA9, 0x16}));
    pln[0].gear_deploy[52] = 0.0f;
    pln[0].gear_deploy[54] = 0.005f;
    tick();
    EXPECT_EQ(port().take(2), (bytes{0xA9, 0x04}));
    pln[0].gear_deploy[54] = 0.3f;
    tick();
    EXPECT_EQ(port().take(2), (bytes{0xA9, 0x24}));
    // markers, autopilot lamps, DME distance and time, a transponder without its lamp
    nav.mm_lit = 1;
    set.autopilot_mode = 1;
    pln[0].has_SC_fd = 1;
    set.altitude_mode = 17;
    set.heading_mode = 16;
    nav.dme_dis_tim = 1;
    nav.dme_spd[0] = 143.7f;
    nav.dme_time[0] = 7.9f;
    set.xpndr_lit = 0;
    tick();
    EXPECT_EQ(port().take(15), (bytes{0xA1, 0xA8, 0x62, 0xC4, 0x00, 0x00, 0x40, 0xD4, 0x14, 0x30, 0x74, 0xC7, 0x77,
                                      0x00, 0x00}));
    // the avionics off: nothing goes out; on again: every change in one write
    set.avionics_on = 0;
    nav.rad_freq[0] = 11050;
    nav.trans_code = 1200;
    tick();
    tick();
    EXPECT_TRUE(port().take_all().empty());
    set.avionics_on = 1;
    tick();
    EXPECT_EQ(port().take(8), (bytes{0xC1, 0x11, 0x05, 0x04, 0xC7, 0x12, 0x00, 0x00}));
    // a DME selector outside the radios shows zero instead of reading past them
    nav.dme_dis_tim = 0;
    nav.dme_sel = 9;
    tick();
    EXPECT_EQ(port().take(12), (bytes{0xC4, 0x00, 0x02, 0x20, 0xC4, 0x00, 0x00, 0x02, 0xD4, 0x11, 0x17, 0x04}));
    // values beyond the displays are limited, never 0xFF bytes
    nav.com_freq[0] = 250000;
    nav.rad_stby[2] = -5;
    tick();
    EXPECT_EQ(port().take(8), (bytes{0xC0, 0x99, 0x99, 0x94, 0xD5, 0x00, 0x0F, 0xF0}));
    // without a console nothing is sent
    mnw.eq_cirrusII_fun = 0;
    nav.com_freq[0] = 12000;
    tick();
    EXPECT_TRUE(port().take_all().empty());
    mnw.eq_cirrusII_fun = 11;
    tick();
    EXPECT_EQ(port().take(4), (bytes{0xC0, 0x12, 0x00, 0x04}));
}

TEST_F(Console, RadioStackAndAutopilot)
{
    std::memset(&nav, 0, sizeof nav);
    nav.rad_freq[0] = 11030;
    nav.rad_stby[0] = 11795;
    nav.com_stby[1] = 11800;
    nav.rad_stby[2] = 990;
    nav.rad_freq[2] = 350;
    nav.trans_code = 7777;
    nav.obs[0] = 359.0f;
    nav.baro_set = 29.92f;
    set.autopilot_mode = 2;
    set.ap_altitude = 4530.0f;
    // F1 1 swaps nav 1 active and standby
    console_sends({0xF1, 0x01});
    EXPECT_EQ(nav.rad_freq[0], 11795);
    EXPECT_EQ(nav.rad_stby[0], 11030);
    // nav 1 standby +5 hundredths and -1 MHz; com 2 standby -5 wraps the hundredths
    console_sends({0xE1, 0x04});
    EXPECT_EQ(nav.rad_stby[0], 11035);
    console_sends({0xF1, 0x03});
    EXPECT_EQ(nav.rad_stby[0], 10935);
    console_sends({0xF2, 0x04});
    EXPECT_EQ(nav.com_stby[1], 11895);
    console_sends({0xE2, 0x02});
    EXPECT_EQ(nav.audio_panel, 11);
    // ADF standby +20 wraps within 0..999; F5 1 swaps
    console_sends({0xE5, 0x03});
    EXPECT_EQ(nav.rad_stby[2], 10);
    console_sends({0xF5, 0x01});
    EXPECT_EQ(nav.rad_freq[2], 10);
    EXPECT_EQ(nav.rad_stby[2], 350);
    // DME selector, transponder digit 4 +1 wraps to 0, OBS wraps past 360
    console_sends({0xF4, 0x00});
    EXPECT_EQ(nav.dme_sel, 5);
    console_sends({0xE7, 0x08});
    EXPECT_EQ(nav.trans_code, 7770);
    console_sends({0xE8, 0x11});
    EXPECT_NEAR(nav.obs[0], 2.0f, 1e-4f);
    console_sends({0xF8, 0x03});
    EXPECT_NEAR(nav.baro_set, 29.915f, 1e-4f);
    // altitude -100 rounded to the hundred; autopilot mode wraps 2 -> 0
    console_sends({0xF9, 0x0F});
    EXPECT_EQ(set.ap_altitude, 4400.0f);
    console_sends({0xF6, 0x03});
    EXPECT_EQ(set.autopilot_mode, 0);
    // repeated F6 4 presses the altitude key once, until E6 4
    g_calls.clear();
    console_sends({0xF6, 0x04, 0xF6, 0x04});
    console_sends({0xF6, 0x04});
    EXPECT_EQ(g_calls, std::vector<std::string>({key_of(17)}));
    console_sends({0xE6, 0x04});
    console_sends({0xF6, 0x04});
    EXPECT_EQ(g_calls, std::vector<std::string>({key_of(17), key_of(17)}));
    // back course toggles once until E6 8
    set.backcourse_on = 0;
    console_sends({0xF6, 0x08, 0xF6, 0x08});
    EXPECT_EQ(set.backcourse_on, 1);
    console_sends({0xE6, 0x08, 0xF6, 0x08});
    EXPECT_EQ(set.backcourse_on, 0);
    // GPS and transponder ident
    g_calls.clear();
    console_sends({0xE9, 0x0B});
    console_sends({0xF7, 0x09});
    EXPECT_EQ(g_calls, std::vector<std::string>({call("gps", 2), call("xpndr", 1)}));
}

TEST_F(Console, LeversStickBrakesAndSwitches)
{
    // a pair on the mixture channel with the value 0x7B changes nothing
    mnw.eq_cirrusII_fun = 1;
    flt[0].ENGN_mixt[0] = 0.42f;
    console_sends({0x83, 0x7B});
    EXPECT_EQ(flt[0].ENGN_mixt[0], 0.42f);

    // type 5: the lowest fifth of throttle lever 0 runs the reverser
    mnw.eq_cirrusII_fun = 5;
    console_sends({0x85, 0x00});
    console_sends({0x85, 200});  // calibrated: 200 is lever back (q 0), 0 forward (q 1)
    console_sends({0x85, 180});  // q 0.1
    EXPECT_EQ(flt[0].ENGN_rev_rat[0], 1.0f);
    EXPECT_NEAR(flt[0].ENGN_thro[0], 0.5f * 0.8f, 1e-5f);
    console_sends({0x85, 160});  // q 0.2
    EXPECT_EQ(flt[0].ENGN_rev_rat[0], 0.0f);
    EXPECT_NEAR(flt[0].ENGN_thro[0], 0.0f, 1e-5f);
    console_sends({0x85, 20});  // q 0.9
    EXPECT_NEAR(flt[0].ENGN_thro[0], 0.875f, 1e-5f);

    // type 11 tunes the radios but leaves the controls to the joystick
    mnw.eq_cirrusII_fun = 11;
    EXPECT_EQ(JOY_console_takes_over(), 0);
    mnw.YK_roll = 0.25f;
    flt[0].ENGN_thro[0] = 0.3f;
    nav.rad_freq[1] = 11000;
    nav.rad_stby[1] = 11100;
    console_sends({0x80, 0x10, 0x80, 0xF0, 0x85, 0x00, 0xF3, 0x01});
    EXPECT_EQ(mnw.YK_roll, 0.25f);
    EXPECT_EQ(flt[0].ENGN_thro[0], 0.3f);
    EXPECT_EQ(nav.rad_freq[1], 11100);

    // the stick: roll over its seen range, through the response curve
    mnw.eq_cirrusII_fun = 4;
    console_sends({0x80, 0x10, 0x80, 0xF0});
    EXPECT_NEAR(mnw.YK_roll, 1.0f, 1e-5f);
    console_sends({0x80, 0x80});  // (0x80 - 0x10) / (0xF0 - 0x10) of the way: 0.0
    EXPECT_NEAR(mnw.YK_roll, 0.0f, 1e-5f);

    // toe brakes, only with the pedals
    mnw.eq_pfc_pedals = 1;
    console_sends({0x86, 0x00, 0x8A, 0x80});
    EXPECT_EQ(flt[0].l_brake_add, 1.0f);
    EXPECT_EQ(flt[0].r_brake_add, 0.0f);
    mnw.eq_pfc_pedals = 0;
    console_sends({0x86, 0x80});
    EXPECT_EQ(flt[0].l_brake_add, 1.0f);

    // the switch panel: parking brake at most once in 0.5 s
    mnw.eq_pfc_cirrus2 = 1;
    mnw.elapsed_time = 100.0f;
    flt[0].parkbrake = 0.0f;
    console_sends({0xD5, 0xD5});
    EXPECT_EQ(flt[0].parkbrake, 1.0f);
    mnw.elapsed_time = 100.3f;
    console_sends({0xD5});
    EXPECT_EQ(flt[0].parkbrake, 1.0f);
    mnw.elapsed_time = 100.7f;
    console_sends({0xD5});
    EXPECT_EQ(flt[0].parkbrake, 0.0f);
    // electrical switches, fuel selector, magnetos, map and menu codes
    console_sends({0xDC, 0xDB, 0x93, 0x02, 0x99, 0x01});
    EXPECT_EQ(set.avionics_on, 1);
    EXPECT_EQ(set.battery_on, 1);
    EXPECT_EQ(set.fuel_tank_selector, 4);
    EXPECT_EQ(set.magnetos[1], 2);
    g_calls.clear();
    console_sends({0xB3});
    EXPECT_EQ(mnw.map_type, 402);
    EXPECT_EQ(g_calls, std::vector<std::string>({call("menu", 402)}));
    mnw.eq_pfc_cirrus2 = 0;
    g_calls.clear();
    console_sends({0xB3, 0xDB});
    EXPECT_TRUE(g_calls.empty()) << "switch panel codes need the switch panel";

    // gear lever: down while up toggles; a held trim sends its key on the 10 Hz tick
    set.gear_handle = 0;
    g_calls.clear();
    console_sends({0xD2, 0xC2});
    mnw.puff10 = 1;
    console_sends({0xD0, 0x00});
    console_sends({0xC0, 0x00});
    EXPECT_EQ(g_calls, std::vector<std::string>({call("dashbool", 20, 0), key_of(72), key_of(72)}));
}

// Every lever by console type. The channels' calibration lives for the run:
// these cases come before the random bytes below, which widen it.
TEST_F(Console, LeversByConsoleType)
{
    mnw.eq_cirrusII_fun = 4;
    for (uint8_t ch : {0x85, 0x89, 0x84, 0x88, 0x83, 0x87}) console_sends({ch, 0, ch, 200});  // 200 back, 0 forward
    enum field { THRO, PROP, MIXT, HEAT, SBRK, REV };
    struct row { int32_t type; int32_t corbelle; uint8_t channel, v; float rev_before; field f; int e; float want; float rev_after; };
    // q = 1 - v / 200; throttles q x 1.0 forward, q x 0.8 in reverse; propeller 1800 + 800 q
    const row rows[] = {
        {1, 0, 0x85, 100, 0, THRO, 0, 0.5f, 0},
        {1, 0, 0x83, 50, 0, MIXT, 0, 0.75f, 0},
        {1, 1, 0x85, 127, 0, THRO, 0, 0.0f, 0},  // the special build's scale: 127 is lever back
        {1, 1, 0x85, 0, 0, THRO, 0, 1.0f, 0},
        {2, 0, 0x84, 50, 0, PROP, 0, 2400.0f, 0},
        {3, 0, 0x85, 50, 0, HEAT, 0, 0.25f, 0},
        {3, 0, 0x84, 100, 1, THRO, 0, 0.5f, 1},  // no reverse on types 1 to 3
        {4, 0, 0x89, 100, 0, THRO, 1, 0.5f, 0},
        {4, 0, 0x89, 100, 1, THRO, 1, 0.4f, 1},
        {4, 0, 0x88, 0, 0, PROP, 1, 2600.0f, 0},
        {4, 0, 0x87, 150, 0, MIXT, 1, 0.25f, 0},
        {5, 0, 0x89, 180, 0, THRO, 1, 0.4f, 1},
        {6, 0, 0x85, 100, 0, PROP, 0, 2200.0f, 0},
        {6, 0, 0x88, 100, 0, THRO, 1, 0.5f, 0},
        {7, 0, 0x84, 180, 0, THRO, 0, 0.4f, 1},
        {7, 0, 0x88, 160, 1, THRO, 1, 0.0f, 0},
        {8, 0, 0x85, 50, 0, SBRK, 0, 0.25f, 0},
        {8, 0, 0x87, 150, 0, REV, 7, 1.0f, 1},
        {8, 0, 0x87, 50, 1, REV, 7, 0.0f, 0},
        {8, 0, 0x88, 100, 1, THRO, 1, 0.4f, 1},
        {9, 0, 0x88, 100, 0, THRO, 2, 0.5f, 0},
        {10, 0, 0x83, 100, 0, THRO, 3, 0.5f, 0},
        {12, 0, 0x89, 100, 0, THRO, 0, -1.0f, 0},  // other values: no throttles
        {12, 0, 0x85, 150, 0, SBRK, 0, 0.75f, 0},
    };
    for (const row& r : rows) {
        std::memset(&flt[0], 0, sizeof flt[0]);
        for (int e = 0; e < FLT_ENGN_DIM; ++e) flt[0].ENGN_thro[e] = -1.0f, flt[0].ENGN_rev_rat[e] = r.rev_before;
        mnw.eq_cirrusII_fun = r.type;
        mnw.corbelle = r.corbelle;
        console_sends({r.channel, r.v});
        const flit_struct& f = flt[0];
        const float got = r.f == THRO ? f.ENGN_thro[r.e] : r.f == PROP ? f.ENGN_prop[r.e] : r.f == MIXT ? f.ENGN_mixt[r.e]
                        : r.f == HEAT ? f.ENGN_heat[r.e] : r.f == SBRK ? f.sbrkrqst : f.ENGN_rev_rat[r.e];
        EXPECT_NEAR(got, r.want, 1e-4f) << "type " << r.type << " channel " << int(r.channel) << " v " << int(r.v);
        const int rev_e = r.f == REV ? 0 : r.e;
        EXPECT_EQ(f.ENGN_rev_rat[rev_e], r.rev_after) << "type " << r.type << " channel " << int(r.channel);
    }
    mnw.corbelle = 0;
}

TEST_F(Console, SwitchChannels)
{
    mnw.eq_cirrusII_fun = 1;
    pln[0].en_type[1] = 2;  // engine 1 a turbine: a longer start
    struct row { int32_t panel; uint8_t channel, value; const char* what; float* f; int32_t* i; float want; };
    const row rows[] = {
        {0, 0x92, 0x15, "starter 0", &set.starter_time[0], nullptr, 1.0f},
        {0, 0x92, 0x02, "starter 1", &set.starter_time[1], nullptr, 10.0f},
        {0, 0x92, 0x29, "starter 3", &set.starter_time[3], nullptr, 1.0f},
        {0, 0x92, 0x24, "magneto 2 off", nullptr, &set.magnetos[2], 0},
        {1, 0x9A, 0x04, "landing lights", nullptr, &flt[0].lan_lite, 1},
        {1, 0x9A, 0x03, "landing lights off", nullptr, &flt[0].lan_lite, 0},
        {1, 0x96, 0x02, "cowl flaps 1 open", &flt[0].ENGN_cowl[1], nullptr, 1.0f},
        {1, 0x97, 0x03, "fuel tank", nullptr, &set.fuel_tank_selector, 2},
        {1, 0x98, 0x03, "magneto 0 both", nullptr, &set.magnetos[0], 3},
        {0, 0x9A, 0x04, "switch panel off: lights stay", nullptr, &flt[0].lan_lite, 0},
    };
    for (const row& r : rows) {
        std::memset(set.starter_time, 0, sizeof set.starter_time);
        for (int e = 0; e < 4; ++e) set.magnetos[e] = 3;
        mnw.eq_pfc_cirrus2 = r.panel;
        console_sends({r.channel, r.value});
        if (r.f) {
            EXPECT_EQ(*r.f, r.want) << r.what;
        }
        if (r.i) {
            EXPECT_EQ(*r.i, int32_t(r.want)) << r.what;
        }
    }
    // flaps through the keyboard map's slots
    g_calls.clear();
    console_sends({0x90, 0x01});
    console_sends({0x90, 0x02});
    EXPECT_EQ(g_calls, std::vector<std::string>({key_of(62), key_of(63)}));
    mnw.eq_pfc_cirrus2 = 0;
}

TEST_F(Console, ButtonChannelSetsItsLineForThatCall)
{
    mnw.eq_cirrusII_fun = 4;
    std::memset(mnw.joy_BUTN_use, 0, sizeof mnw.joy_BUTN_use);
    mnw.joy_BUTN_use[0] = 54;  // left toe brake 0.5 while pressed
    mnw.joy_BUTN_use[8] = 55;
    flt[0].l_brake_add = flt[0].r_brake_add = 0.0f;
    float out[12] = {}, raw[15] = {};
    const auto read = [&] {
        JOY_get(&out[0], &out[1], &out[2], &out[3], &out[4], &out[5], &out[6], &out[7], &out[8], &out[9], &out[10],
                &out[11], raw, 1);
    };
    ASSERT_TRUE(port().send({0x9B, 0x0A}));
    read();
    EXPECT_EQ(flt[0].l_brake_add, 0.5f);
    EXPECT_EQ(flt[0].r_brake_add, 0.0f);
    read();
    EXPECT_EQ(flt[0].l_brake_add, 0.0f) << "released in the next call";
    ASSERT_TRUE(port().send({0x9B, 0x07}));
    read();
    EXPECT_EQ(flt[0].r_brake_add, 0.5f);
    mnw.joy_BUTN_use[0] = mnw.joy_BUTN_use[8] = 0;
}

TEST_F(Console, OnlyTheLast200BytesOfACallAreDecoded)
{
    nav.rad_freq[0] = 11000;
    nav.rad_stby[0] = 11100;
    nav.rad_freq[2] = 300;
    nav.rad_stby[2] = 400;
    bytes b(205, 0x00);
    b[0] = 0xF5;  // an ADF swap among the first 200 bytes: overwritten
    b[1] = 0x01;
    b[200] = 0xF1;  // a nav 1 swap among the last five
    b[201] = 0x01;
    console_sends(b);
    EXPECT_EQ(nav.rad_freq[0], 11100);
    EXPECT_EQ(nav.rad_freq[2], 300);
    EXPECT_EQ(port().waiting(), 0);
}

TEST_F(Console, AnyByteSequenceIsSafe)
{
    mnw.eq_pfc_pedals = mnw.eq_pfc_cirrus2 = 1;
    nav.dme_sel = 3;
    nav.hsi_sel = 2;
    for (int32_t t : {1, 3, 5, 7, 10, 11, 12}) {
        mnw.eq_cirrusII_fun = t;
        bytes b;
        uint32_t x = 12345u + uint32_t(t);
        for (int k = 0; k < 180; ++k) {
            x = x * 1103515245u + 12345u;
            b.push_back(uint8_t(x >> 16));
        }
        console_sends(b);
        for (int k = 0; k < 256; ++k) {
            PFC_1_channel(uint8_t(k));
            for (int v = 0; v < 256; v += 17) PFC_2_channel(uint8_t(k), uint8_t(v));
        }
    }
    EXPECT_EQ(port().waiting(), 0);
}

// The port failures: each tells the user, closes the port and switches the
// console off; the program runs on.
TEST_F(Console, PortFailuresSwitchTheConsoleOff)
{
    close_hardware_out(0);
    EXPECT_EQ(serial_open, 0);
    struct row { const char* device; const char* text; };
    const row rows[] = {
        {"/nonexistent/ttyS9", "Com port file is bad!"},
        {"/dev/null", "Cant set the com-port parameters!"},
    };
    for (const row& r : rows) {
        setenv("QUENMARK_COM2", r.device, 1);
        mnw.sercom = 1;
        mnw.eq_cirrusII_app = 3;
        mnw.eq_cirrusII_fun = 0;
        init_hardware_out();
        EXPECT_EQ(serial_open, 0) << r.text;
        EXPECT_EQ(mnw.eq_cirrusII_app, 0) << r.text;
        const auto tail = testkit::log_tail(4);
        ASSERT_EQ(tail.size(), 4u);
        EXPECT_EQ(tail[0], r.text);
        // the once-a-second reopen does nothing now
        const auto before = testkit::read_lines("Error.out").size();
        close_hardware_out(0);
        init_hardware_out();
        EXPECT_EQ(testkit::read_lines("Error.out").size(), before);
    }
    mnw.sercom = 0;
}

TEST_F(Console, AShortWriteSwitchesTheConsoleOff)
{
    // the program's bytes are never taken off the line until the port is full
    frame_state();
    int ticks = 0;
    while (serial_open && ticks < 100000) {
        nav.rad_freq[0] = ticks % 2 ? 11030 : 11050;
        tick();
        ++ticks;
    }
    EXPECT_EQ(serial_open, 0);
    EXPECT_EQ(mnw.eq_cirrusII_fun, 0);
    const auto tail = testkit::log_tail(4);
    ASSERT_EQ(tail.size(), 4u);
    EXPECT_EQ(tail[0], "Data can't be sent to the serial port!");
    EXPECT_EQ(tail[1], "The bytes that are being sent are not equal to the bytes that we are trying to send!");
    port().take_all(50);
}

}  // namespace
