// The simulator's keyboard commands pressed through the shell's key
// translation (US layout) on the data kit's world around KSBD with the
// trainer and the data kit's key map: the Ctrl commands, the special keys by
// view and screen, pause, Space, Return, the key-map commands in their
// order (one character in two slots runs both), the flap detents, the knob
// keys' single and held steps, and the function keys.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "EVENT.h"
#include "INITGEN.h"
#include "KQ_NET.h"
#include "P_UTILS.h"
#include "ksbd_trainer.h"
#include "testkit.h"

using namespace world_fixture;

namespace {

// Windows virtual keys the tests press.
enum : int {
    VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SPACE = 0x20, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27,
    VK_DOWN = 0x28, VK_INSERT = 0x2D, VK_NUMPAD1 = 0x61, VK_NUMPAD2 = 0x62, VK_NUMPAD5 = 0x65,
    VK_NUMPAD8 = 0x68, VK_F1 = 0x70, VK_F2 = 0x71, VK_F5 = 0x74, VK_F6 = 0x75, VK_F9 = 0x78,
};

// The key of a US keyboard that types c, and whether it takes Shift; 0 when
// no key types it through the translation.
int vk_of(char c, bool* shift)
{
    *shift = false;
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if (c >= 'A' && c <= 'Z') return *shift = true, c;
    if (c >= '0' && c <= '9') return c;
    if (c == ' ') return VK_SPACE;
    static const char above[] = ")!@#$%^&*(";
    if (const char* d = std::strchr(above, c)) return *shift = true, '0' + int(d - above);
    struct oem {
        char plain, shifted;
        int vk;
    };
    static const oem oems[] = {{';', ':', 0xBA}, {'=', '+', 0xBB}, {',', '<', 0xBC}, {'-', '_', 0xBD},
                               {'.', '>', 0xBE}, {'/', '?', 0xBF}, {'`', '~', 0xC0}, {'[', '{', 0xDB},
                               {'\\', '|', 0xDC}, {']', '}', 0xDD}, {'\'', '"', 0xDE}};
    for (const oem& o : oems) {
        if (c == o.plain) return o.vk;
        if (c == o.shifted) return *shift = true, o.vk;
    }
    return 0;
}

// The character typed on the keyboard.
void type(char c)
{
    bool shift = false;
    const int vk = vk_of(c, &shift);
    ASSERT_NE(vk, 0) << "no key types '" << c << "'";
    MACIBM_handlekey_with(vk, shift, 0);
}

// The key of key-map slot k.
void press_slot(int k) { type(set.key_map[k]); }

// The key of c with Ctrl held (and Shift where c needs it).
void ctrl(char c)
{
    bool shift = false;
    const int vk = vk_of(c, &shift);
    ASSERT_NE(vk, 0);
    MACIBM_handlekey_with(vk, shift, 1);
}

class KeyCommands : public ksbd_trainer {
protected:
    void SetUp() override
    {
        ASSERT_GE(ksbd, 0);
        quiet_world();
        flying_state();
        ASSERT_EQ(init_gen_key_map(QUENMARK_PROGRAM_FOLDER "Resources/keys/Avimber.txt"), 1);
        mnw.top_win = 0;
        mnw.paused = 0;
        mnw.prd = 0.05f;
        mnw.elapsed_time = 1000.0f;
        mnw.eq_FLthroquad = 0;
        net.typing_message = 0;
        atc.menu_up = 0;
        set.replay_mode = 0;
        set.airspeed_mode = set.heading_mode = set.altitude_mode = 10;
        set.drop_ready = set.tow_on = set.winch_on = 0;
        APPLICATION_handlemenu(600);
    }
    void TearDown() override
    {
        mnw.top_win = 0;
        mnw.paused = 0;
    }
    // Far past any held key: the next knob key is a single press.
    static void later() { mnw.elapsed_time += 1.0f; }
};

// ---------------------------------------------------------------- Ctrl

TEST_F(KeyCommands, CtrlStartersNeedElectricPower)
{
    set.battery_on = 1;
    ASSERT_TRUE(esys_working());
    ctrl('3');
    EXPECT_EQ(set.starter_time[2], 0.2f);
    EXPECT_EQ(set.starter_time[0], 0.0f);
    set.starter_time[2] = 0.0f;
    set.battery_on = 0;
    ASSERT_FALSE(esys_working());
    ctrl('3');
    EXPECT_EQ(set.starter_time[2], 0.0f);
}

TEST_F(KeyCommands, CtrlSwitchRows)
{
    // upper-case rows with Ctrl and Shift: magnetos of engine 1..8 down, up
    ctrl('W');
    EXPECT_EQ(set.magnetos[1], 2);
    ctrl('W'), ctrl('W'), ctrl('W');
    EXPECT_EQ(set.magnetos[1], 0) << "limited at off";
    ctrl('K');
    EXPECT_EQ(set.magnetos[7], 3) << "limited at both";
    ctrl('A');
    EXPECT_EQ(set.magnetos[0], 3);
    // fuel pumps: Z .. M with Shift, the comma key plain for engine 8
    ctrl('Z');
    ctrl(',');
    EXPECT_EQ(set.fuel_pump_on[0], 1);
    EXPECT_EQ(set.fuel_pump_on[7], 1);
    ctrl('Z');
    EXPECT_EQ(set.fuel_pump_on[0], 0);
    ctrl('O');
    ctrl('P');
    EXPECT_EQ(set.battery_on, 1);
    EXPECT_EQ(set.avionics_on, 1);
    set.generator_on[3] = 1;
    ctrl('L');
    for (int e = 0; e < 8; ++e) EXPECT_EQ(set.generator_on[e], e == 3 ? 0 : 1) << e;

    // menu commands: views q, e and the visual-math level
    ctrl('q');
    EXPECT_EQ(con.view_type, 611);
    ctrl('e');
    EXPECT_EQ(con.view_type, 612);
    scn.vis_math_level = 4;
    ctrl('/');
    EXPECT_EQ(scn.vis_math_level, 5);

    // a Ctrl character never reaches the key map: Ctrl+b is not the brakes
    flt[0].parkbrake = 0.0f;
    ctrl(set.key_map[3]);
    EXPECT_EQ(flt[0].parkbrake, 0.0f);
}

// ---------------------------------------------------------------- special keys

TEST_F(KeyCommands, TabAndTheKeypadYoke)
{
    msc.txt_vis = 0;
    msc.chk_vis = 1;
    mnw.top_win = 5;  // any screen
    MACIBM_handlekey_with(VK_TAB, 0, 0);
    EXPECT_EQ(msc.txt_vis, 1);
    EXPECT_EQ(msc.chk_vis, 0);
    MACIBM_handlekey_with(VK_NUMPAD2, 0, 0);
    EXPECT_EQ(mnw.YK_ptch, 0.0f) << "the yoke only while flying";

    mnw.top_win = 0;
    mnw.YK_ptch = 0.98f;
    MACIBM_handlekey_with(VK_NUMPAD2, 0, 0);
    EXPECT_EQ(mnw.YK_ptch, 1.0f);
    MACIBM_handlekey_with(VK_NUMPAD8, 0, 0);
    EXPECT_FLOAT_EQ(mnw.YK_ptch, 0.95f);
    MACIBM_handlekey_with(VK_NUMPAD1, 0, 0);
    EXPECT_FLOAT_EQ(mnw.YK_hdng, -0.05f);
    mnw.YK_roll = 0.3f;
    MACIBM_handlekey_with(VK_NUMPAD5, 0, 0);
    EXPECT_EQ(mnw.YK_roll, 0.0f);
    EXPECT_EQ(mnw.YK_hdng, 0.0f);
}

TEST_F(KeyCommands, ArrowsByViewAndScreen)
{
    const float pi = 3.14159265f;
    // the spot view: 50 m along the view, heading 90 (east), level
    APPLICATION_handlemenu(620);
    con.spot_x = con.spot_y = con.spot_z = 0.0f;
    con.cos_view_the = 1.0f, con.sin_view_the = 0.0f;
    con.sin_view_psi = 1.0f, con.cos_view_psi = 0.0f;
    MACIBM_handlekey_with(VK_UP, 0, 0);
    EXPECT_FLOAT_EQ(con.spot_x, 50.0f);
    MACIBM_handlekey_with(VK_RIGHT, 0, 0);
    EXPECT_FLOAT_EQ(con.spot_z, 50.0f) << "starboard of east is south";

    // the free camera: 2 x prd, with Shift 8 x prd
    APPLICATION_handlemenu(615);
    con.view_xyz[0] = con.view_xyz[2] = 0.0f;
    MACIBM_handlekey_with(VK_UP, 0, 0);
    EXPECT_FLOAT_EQ(con.view_xyz[0], 0.1f);
    MACIBM_handlekey_with(VK_UP, 1, 0);
    EXPECT_FLOAT_EQ(con.view_xyz[0], 0.5f);

    // the circling camera: 0.5 rad/s close in, 0.05 far out, x10 with Shift
    APPLICATION_handlemenu(618);
    con.circ_dist = 0.0f;
    con.circ_the_rad = 0.0f;
    scn.time_selected = 0.0f;
    MACIBM_handlekey_with(VK_UP, 0, 0);
    EXPECT_FLOAT_EQ(con.circ_the_rad, 0.5f * 0.05f);
    EXPECT_EQ(scn.time_selected, mnw.elapsed_time);
    con.circ_dist = 20000.0f;  // the distance term beyond 1
    con.circ_the_rad = 0.0f;
    MACIBM_handlekey_with(VK_DOWN, 0, 0);
    EXPECT_FLOAT_EQ(con.circ_the_rad, -0.05f * 0.05f);
    MACIBM_handlekey_with(VK_DOWN, 1, 0);
    EXPECT_FLOAT_EQ(con.circ_the_rad, -0.05f * 0.05f * 11.0f);
    con.circ_the_rad = 0.44f * pi;
    MACIBM_handlekey_with(VK_UP, 1, 0);
    MACIBM_handlekey_with(VK_UP, 1, 0);
    EXPECT_FLOAT_EQ(con.circ_the_rad, 0.45f * pi) << "limited";
    con.circ_psi_rad = 0.001f;
    MACIBM_handlekey_with(VK_RIGHT, 0, 0);
    EXPECT_NEAR(con.circ_psi_rad, 2.0f * pi + 0.001f - 0.0025f, 1e-5f) << "wrapped";

    // the aircraft screen: rate 1
    mnw.top_win = 2;
    con.circ_psi_rad = 1.0f;
    MACIBM_handlekey_with(VK_LEFT, 0, 0);
    EXPECT_FLOAT_EQ(con.circ_psi_rad, 1.05f);

    // the forward view does not turn the circling camera
    mnw.top_win = 0;
    APPLICATION_handlemenu(600);
    con.circ_psi_rad = con.circ_the_rad = 0.2f;
    scn.time_selected = 0.0f;
    MACIBM_handlekey_with(VK_UP, 0, 0);
    MACIBM_handlekey_with(VK_LEFT, 1, 0);
    EXPECT_EQ(con.circ_the_rad, 0.2f);
    EXPECT_EQ(con.circ_psi_rad, 0.2f);
    EXPECT_EQ(scn.time_selected, 0.0f);

    // the controller's list
    atc.menu_up = 1;
    atc.sel_i = atc.sel_j = 2;
    MACIBM_handlekey_with(VK_DOWN, 0, 0);
    MACIBM_handlekey_with(VK_LEFT, 0, 0);
    EXPECT_EQ(atc.sel_j, 3);
    EXPECT_EQ(atc.sel_i, 1);
    MACIBM_handlekey_with(VK_UP, 1, 0);
    EXPECT_EQ(atc.sel_j, 3) << "not with Shift";
}

// ---------------------------------------------------------------- characters

TEST_F(KeyCommands, PauseOnTheFlightAndMapScreensOnly)
{
    press_slot(0);
    EXPECT_EQ(mnw.paused, 1);
    press_slot(0);
    EXPECT_EQ(mnw.paused, 0);
    mnw.top_win = 1;
    press_slot(0);
    EXPECT_EQ(mnw.paused, 1) << "the map screen pauses";
    mnw.paused = 0;
    for (int w : {2, 5, 25, 27}) {
        mnw.top_win = w;
        press_slot(0);
        EXPECT_EQ(mnw.paused, 0) << "screen " << w;
    }
}

TEST_F(KeyCommands, SpaceReleasesInOrderThenHitsTheFailureKey)
{
    set.drop_ready = set.tow_on = set.winch_on = 1;
    type(' ');
    EXPECT_EQ(set.drop_ready, 0);
    EXPECT_EQ(set.tow_on, 1);
    type(' ');
    EXPECT_EQ(set.tow_on, 0);
    EXPECT_EQ(set.winch_on, 1);
    EXPECT_EQ(rel.fail_key_hit, 0);
    type(' ');
    EXPECT_EQ(set.winch_on, 0);
    EXPECT_EQ(rel.fail_key_hit, 0);
    mnw.top_win = 5;  // on any screen
    type(' ');
    EXPECT_EQ(rel.fail_key_hit, 1);
}

TEST_F(KeyCommands, ReturnOpensTheControllerListAndTypingHoldsTheKeys)
{
    MACIBM_handlekey_with(VK_RETURN, 0, 0);
    EXPECT_EQ(atc.menu_up, 1);
    EXPECT_EQ(atc.menu_level, 0);
    // the second Return sends the highlighted request, which closes the list
    atc.sel_i = atc.sel_j = 0;
    MACIBM_handlekey_with(VK_RETURN, 0, 0);
    EXPECT_EQ(atc.menu_up, 0);
    EXPECT_EQ(return_hit, 0) << "the Return is used up";

    // while a message is typed the key map is quiet
    net.typing_message = 1;
    flt[0].parkbrake = 0.0f;
    press_slot(3);
    EXPECT_EQ(flt[0].parkbrake, 0.0f);
    net.typing_message = 0;
    press_slot(3);
    EXPECT_EQ(flt[0].parkbrake, 0.67f);
    // not on other screens
    mnw.top_win = 5;
    press_slot(3);
    EXPECT_EQ(flt[0].parkbrake, 0.67f);
}

TEST_F(KeyCommands, AutopilotSlots)
{
    flit_struct& f = flt[0];
    set.ap_sync_alt = set.ap_sync_vvi = set.ap_sync_hdg = set.ap_sync_spd = 1;
    f.h_ind = 1000.0f;
    f.elv_trim = 0.25f;
    nav.ap_pitch_cmd = 3.0f;
    // altitude hold: the vertical-speed target at least 500 ft/min
    const struct {
        float fpm, vvi;
    } alt_hold[] = {{-300.0f, 500.0f}, {-1200.0f, 1200.0f}, {800.0f, 800.0f}};
    for (const auto& c : alt_hold) {
        set.altitude_mode = 10;
        f.vh_ind = c.fpm * 0.3048f / 60.0f;
        press_slot(17);
        EXPECT_EQ(set.altitude_mode, 17);
        EXPECT_NEAR(set.ap_vvi, c.vvi, 0.05f) << c.fpm;
        EXPECT_NEAR(set.ap_altitude, 3280.84f, 0.05f);
    }
    EXPECT_EQ(nav.ap_trim_ref, 0.25f);
    EXPECT_EQ(nav.ap_pitch_cmd, 0.0f);
    press_slot(17);
    EXPECT_EQ(set.altitude_mode, 10) << "pressed again: off";

    f.psi = 123.0f;
    press_slot(13);
    EXPECT_EQ(set.heading_mode, 13);
    EXPECT_EQ(nav.ap_hdg, 123.0f);
    f.v_ind = 95.0f;
    f.machno = 0.15f;
    set.airspeed_is_mach = 1;
    press_slot(12);
    EXPECT_EQ(set.airspeed_mode, 12);
    EXPECT_EQ(set.ap_airspeed, 0.15f);
    press_slot(11);
    EXPECT_EQ(set.airspeed_mode, 11) << "another mode replaces it";
    set.backcourse_on = 1;
    press_slot(10);
    EXPECT_EQ(set.airspeed_mode, 10);
    EXPECT_EQ(set.heading_mode, 10);
    EXPECT_EQ(set.backcourse_on, 0);
    press_slot(21);
    EXPECT_EQ(set.approach_selector, 21);

    // one character in slots 17 and 18: both run, 17 first
    set.key_map[18] = set.key_map[17];
    f.vh_ind = -300.0f * 0.3048f / 60.0f;
    press_slot(17);
    EXPECT_EQ(set.altitude_mode, 18);
    EXPECT_NEAR(set.ap_vvi, -300.0f, 0.05f);
}

// The key map's lines name what their autopilot slots engage: the lateral
// modes 14 GPS course, 15 wing leveller, 16 nav course, and the approach
// selector's radio 1 (20) or 2 (21); the Help menu sends pilots to this file.
TEST_F(KeyCommands, KeyMapNamesTheAutopilotModesItsSlotsEngage)
{
    std::ifstream in(QUENMARK_PROGRAM_FOLDER "Resources/keys/Avimber.txt");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_GE(lines.size(), 24u);
    const struct {
        int slot;
        int32_t* field;
        int32_t engaged;
        const char* words;
    } c[] = {
        {14, &set.heading_mode, 14, "GPS course"},
        {15, &set.heading_mode, 15, "wing leveller"},
        {16, &set.heading_mode, 16, "nav course"},
        {20, &set.approach_selector, 20, "NAV 1"},
        {21, &set.approach_selector, 21, "NAV 2"},
    };
    for (const auto& k : c) {
        set.heading_mode = 10;
        set.approach_selector = k.engaged == 20 ? 21 : 20;
        press_slot(k.slot);
        EXPECT_EQ(*k.field, k.engaged) << "slot " << k.slot;
        const std::string& line = lines[size_t(k.slot) + 2];
        EXPECT_NE(line.find(k.words), std::string::npos) << "slot " << k.slot << ": " << line;
    }
    // no line names a mode of another slot
    for (int slot = 0; slot < SET_KEY_DIM; ++slot) {
        const std::string& line = lines[size_t(slot) + 2];
        if (slot != 14) {
            EXPECT_EQ(line.find("GPS"), std::string::npos) << line;
        }
        if (slot != 16) {
            EXPECT_EQ(line.find("nav course"), std::string::npos) << line;
        }
        EXPECT_EQ(line.find("localizer"), std::string::npos) << line;
    }
}

TEST_F(KeyCommands, KnobKeysStepOnceOrAtTheirHeldRate)
{
    later();
    nav.ap_hdg = 0.5f;
    nav.obs[0] = 0.0f;
    press_slot(24);
    EXPECT_FLOAT_EQ(nav.ap_hdg, 359.5f) << "one degree, wrapped";
    later();
    press_slot(25);
    EXPECT_FLOAT_EQ(nav.ap_hdg, 0.5f);
    // repeats within 0.1 s: 30 degrees per second of time step
    mnw.elapsed_time += 0.05f;
    press_slot(25);
    EXPECT_FLOAT_EQ(nav.ap_hdg, 0.5f + 30.0f * 0.05f);
    mnw.elapsed_time += 0.05f;
    press_slot(29);  // the stamp is shared by every knob key
    EXPECT_FLOAT_EQ(nav.obs[0], 1.5f);

    later();
    nav.baro_set = 34.995f;
    press_slot(27);
    EXPECT_EQ(nav.baro_set, 35.0f) << "limited";
    later();
    press_slot(26);
    EXPECT_FLOAT_EQ(nav.baro_set, 34.99f);

    // the clock by four minutes, wrapped over midnight
    msc.time_zulu = 100.0f;
    press_slot(7);
    EXPECT_EQ(msc.time_zulu, 86260.0f);
    press_slot(8);
    EXPECT_EQ(msc.time_zulu, 100.0f);
}

TEST_F(KeyCommands, TransponderDigitsWrapWithinZeroToSeven)
{
    const struct {
        int slot, from, to;
    } cases[] = {
        {55, 7200, 200}, {54, 200, 7200}, {57, 1700, 1000}, {56, 1000, 1700},
        {59, 1270, 1200}, {58, 1200, 1270}, {61, 1207, 1200}, {60, 1200, 1207}, {61, 1234, 1235},
    };
    for (const auto& c : cases) {
        nav.trans_code = c.from;
        press_slot(c.slot);
        EXPECT_EQ(nav.trans_code, c.to) << "slot " << c.slot << " from " << c.from;
    }
}

TEST_F(KeyCommands, IdentKeyStartsIdentWithNoTransponderDrawn)
{
    set.transponder_id = 0;
    press_slot(6);
    EXPECT_EQ(set.transponder_id, 1) << "only a drawn transponder clears it again";
    set.transponder_id = 0;
}

TEST_F(KeyCommands, FlapDetentsSpeedBrakeAndBrakes)
{
    acft_struct& a = pln[0];
    const int32_t kept_detents = a.flap_detents, kept_auto = a.autosbrkEQ;
    float kept_dn[7];
    std::memcpy(kept_dn, a.flap_dn, sizeof kept_dn);
    a.flap_detents = 2;
    a.flap_dn[0] = 0.0f, a.flap_dn[1] = 10.0f, a.flap_dn[2] = 40.0f;
    flit_struct& f = flt[0];
    f.flaprqst = 0.3f;  // nearest the 10-degree detent (ratio 0.25)
    press_slot(63);
    EXPECT_EQ(f.flaprqst, 1.0f);
    f.flaprqst = 0.3f;
    press_slot(62);
    EXPECT_EQ(f.flaprqst, 0.0f);
    press_slot(62);
    EXPECT_EQ(f.flaprqst, 0.0f) << "stays retracted";
    press_slot(63);
    EXPECT_EQ(f.flaprqst, 0.25f);

    // an automatic speed brake arms at -0.5 and goes no lower
    a.autosbrkEQ = 1;
    f.sbrkrqst = 0.0f;
    press_slot(66);
    press_slot(66);
    EXPECT_EQ(f.sbrkrqst, -0.5f);
    a.autosbrkEQ = 0;
    f.sbrkrqst = 0.5f;
    press_slot(66);
    press_slot(66);
    EXPECT_EQ(f.sbrkrqst, 0.0f) << "without one: retracted";
    press_slot(67), press_slot(67), press_slot(67);
    EXPECT_EQ(f.sbrkrqst, 1.0f);
    a.flap_detents = kept_detents;
    std::memcpy(a.flap_dn, kept_dn, sizeof a.flap_dn);
    a.autosbrkEQ = kept_auto;

    f.parkbrake = 0.005f;
    press_slot(4);
    EXPECT_EQ(f.parkbrake, 1.0f);
    press_slot(3);
    EXPECT_EQ(f.parkbrake, 0.0f);
    press_slot(65);
    EXPECT_EQ(f.ENGN_heat[0], 1.0f);
    press_slot(64);
    EXPECT_EQ(f.ENGN_heat[0], 0.0f);

    set.plane_target_index = 1;
    press_slot(22);
    EXPECT_EQ(set.plane_target_index, 7);
    press_slot(23);
    EXPECT_EQ(set.plane_target_index, 1);
}

TEST_F(KeyCommands, ViewSlots)
{
    press_slot(81);
    EXPECT_EQ(con.view_type, 617);
    press_slot(75);
    EXPECT_EQ(con.view_type, 601);
    press_slot(75);
    EXPECT_EQ(con.view_type, 602);
    const int one_way[] = {604, 606, 608, 610, 609, 607, 605, 600, 604};
    for (int v : one_way) {
        press_slot(76);
        EXPECT_EQ(con.view_type, v);
    }
    press_slot(77);
    EXPECT_EQ(con.view_type, 600) << "604 back to forward";
    press_slot(77);
    EXPECT_EQ(con.view_type, 605);
    press_slot(80);
    EXPECT_EQ(con.view_type, 615);
    press_slot(74);
    EXPECT_EQ(con.view_type, 600);
    // the two views on the quote key, with and without Shift
    ASSERT_EQ(set.key_map[83], '"');
    ASSERT_EQ(set.key_map[84], '\'');
    press_slot(83);
    EXPECT_EQ(con.view_type, 619);
    press_slot(84);
    EXPECT_EQ(con.view_type, 620);
    // zoom keys on the flight screen, and every character marks the camera
    con.zoom_req = 1.0f;
    scn.time_selected = 0.0f;
    press_slot(89);
    EXPECT_EQ(con.zoom_req, 2.0f);
    EXPECT_EQ(scn.time_selected, mnw.elapsed_time);
}

// A short key map file: the slots past its end hold the byte 0xFF, which
// only the byte 0xFF matches (compared unsigned).
TEST_F(KeyCommands, ShortKeyMapSlotsMatchOnlyTheByteFF)
{
    const std::string path = testkit::here("short_keys.txt");
    std::ofstream(path, std::ios::binary) << "I\n1 version\np pause\nr reversers\n";
    ASSERT_EQ(init_gen_key_map(path.c_str()), 1);
    ASSERT_EQ(static_cast<unsigned char>(set.key_map[3]), 0xFF);
    // every other slot past the end cleared, so that slot 3 alone shows it
    for (int k = 4; k < 93; ++k) set.key_map[k] = 0;
    flt[0].parkbrake = 0.0f;
    APPLICATION_handlekey(0, -1);
    EXPECT_EQ(flt[0].parkbrake, 0.0f);
    APPLICATION_handlekey(0, 0xFF);
    EXPECT_EQ(flt[0].parkbrake, 0.67f);
}

// ---------------------------------------------------------------- function keys

TEST_F(KeyCommands, FunctionKeysWorkTheLevers)
{
    flit_struct& f = flt[0];
    ASSERT_GE(pln[0].num_thrustpoints, 1);
    f.ENGN_thro[0] = 0.5f;
    f.ENGN_mixt[0] = 1.0f;
    MACIBM_handlekey_with(VK_F1, 0, 0);
    EXPECT_FLOAT_EQ(f.ENGN_thro[0], 0.45f);
    MACIBM_handlekey_with(VK_F2, 0, 0);
    MACIBM_handlekey_with(VK_F2, 0, 0);
    EXPECT_FLOAT_EQ(f.ENGN_thro[0], 0.55f);
    MACIBM_handlekey_with(VK_F9, 0, 0);
    EXPECT_FLOAT_EQ(f.ENGN_mixt[0], 0.95f);
    MACIBM_handlekey_with(VK_INSERT, 0, 0);  // the tenth function key
    EXPECT_FLOAT_EQ(f.ENGN_mixt[0], 1.0f);
    MACIBM_handlekey_with(VK_F1, 1, 0);
    EXPECT_FLOAT_EQ(f.ENGN_thro[0], 0.55f) << "Shift codes do nothing without the quadrant";

    // the quadrant: one engine per key, Shift raises
    mnw.eq_FLthroquad = 1;
    MACIBM_handlekey_with(VK_F1, 1, 0);
    EXPECT_FLOAT_EQ(f.ENGN_thro[0], 0.6f);
    MACIBM_handlekey_with(VK_F1 + 1, 0, 0);
    EXPECT_FLOAT_EQ(f.ENGN_thro[0], 0.6f) << "F2 is engine 2";
    MACIBM_handlekey_with(VK_F9, 0, 0);
    EXPECT_FLOAT_EQ(f.ENGN_mixt[0], 0.95f);

    // a lever-set propeller: the prop lever by 5 % of its rpm range; a
    // constant-Mach one: the blade pitch by a degree
    acft_struct& p = pln[0];
    const int32_t kept_type = p.prop_type[0];
    const float kept_lo = p.RSC_mingreen_prp, kept_hi = p.RSC_redline_prp, kept_min = p.minpitch[0],
                kept_max = p.maxpitch[0];
    p.prop_type[0] = 1;
    p.RSC_mingreen_prp = 100.0f, p.RSC_redline_prp = 300.0f;
    f.ENGN_prop[0] = 300.0f;
    MACIBM_handlekey_with(VK_F5, 0, 0);
    EXPECT_FLOAT_EQ(f.ENGN_prop[0], 290.0f) << "quadrant: engine 1's prop lever";
    mnw.eq_FLthroquad = 0;
    MACIBM_handlekey_with(VK_F5, 0, 0);
    EXPECT_FLOAT_EQ(f.ENGN_prop[0], 280.0f);
    MACIBM_handlekey_with(VK_F6, 0, 0);
    EXPECT_FLOAT_EQ(f.ENGN_prop[0], 290.0f);
    p.prop_type[0] = 3;
    p.minpitch[0] = 10.0f, p.maxpitch[0] = 40.0f;
    f.POINT_pitch_deg[0] = 20.0f;
    f.ENGN_rev_rat[0] = 0.0f;
    f.ENGN_feathered[0] = 0;
    MACIBM_handlekey_with(VK_F6, 0, 0);
    EXPECT_FLOAT_EQ(f.POINT_pitch_deg[0], 21.0f);
    EXPECT_FLOAT_EQ(f.ENGN_prop[0], 290.0f) << "no lever on a pitch-set propeller";
    MACIBM_handlekey_with(VK_F5, 0, 0);
    MACIBM_handlekey_with(VK_F5, 0, 0);
    EXPECT_FLOAT_EQ(f.POINT_pitch_deg[0], 19.0f);
    p.prop_type[0] = kept_type;
    p.RSC_mingreen_prp = kept_lo, p.RSC_redline_prp = kept_hi;
    p.minpitch[0] = kept_min, p.maxpitch[0] = kept_max;
    mnw.eq_FLthroquad = 0;
}

// ---------------------------------------------------------------- the keys as the data kit's files name them

// The English text of each item of the simulator's menus, by command code,
// from the menu file the program reads.
std::map<int, std::string> menu_texts()
{
    std::map<int, std::string> out;
    std::ifstream in(QUENMARK_PROGRAM_FOLDER "Resources/menus/english/Avimber.txt");
    for (std::string l; std::getline(in, l);) {
        const size_t blank = l.find(' ');
        if (blank == std::string::npos || l.empty() || l[0] < '0' || l[0] > '9') continue;
        out[std::atoi(l.c_str())] = l.substr(blank + 1);
    }
    return out;
}

// A view key's line in the key map names the views the key selects by the
// View menu's names, never by their internal numbers.
TEST_F(KeyCommands, KeyMapNamesItsViewsAsTheViewMenuDoes)
{
    std::ifstream in(QUENMARK_PROGRAM_FOLDER "Resources/keys/Avimber.txt");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 95u);
    const std::map<int, std::string> names = menu_texts();
    for (int slot : {74, 75, 78, 79, 80, 81, 82, 83, 84, 85, 86}) {
        SCOPED_TRACE(slot);
        const std::string& line = lines[size_t(slot) + 2];
        APPLICATION_handlemenu(600);
        press_slot(slot);
        std::vector<int32_t> views = {con.view_type};
        if (slot == 75) {  // a second press goes on to the next view
            press_slot(slot);
            views.push_back(con.view_type);
        }
        size_t at = 0;
        for (int32_t v : views) {
            ASSERT_EQ(names.count(v), 1u) << "the View menu has no view " << v;
            const size_t found = line.find(names.at(v), at);
            EXPECT_NE(found, std::string::npos) << line << " does not name " << names.at(v);
            at = found == std::string::npos ? at : found;
        }
    }
    for (const std::string& line : lines) EXPECT_EQ(line.find("view 6"), std::string::npos) << line;
    APPLICATION_handlemenu(600);
}

// The pilot's guide's throttle and mixture keys move the lever its row
// says, back with the first key and forward with the second.
TEST_F(KeyCommands, ThePilotGuidesFunctionKeysDoWhatItsRowsSay)
{
    std::ifstream in(QUENMARK_PROGRAM_FOLDER "Instructions/Pilot Guide.html");
    const std::string guide((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(guide.empty());
    flit_struct& f = flt[0];
    const struct {
        const char* words;
        float* lever;
    } rows[] = {{"throttle back", &f.ENGN_thro[0]}, {"mixture leaner", &f.ENGN_mixt[0]}};
    auto vk_named = [](const std::string& name) {
        if (name == "Insert") return int(VK_INSERT);
        if (name.size() >= 2 && name[0] == 'F') return VK_F1 + std::atoi(name.c_str() + 1) - 1;
        return 0;
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.words);
        const size_t at = guide.find(r.words);
        ASSERT_NE(at, std::string::npos);
        const size_t row = guide.rfind("<tr>", at);
        ASSERT_NE(row, std::string::npos);
        std::vector<std::string> keys;
        for (size_t k = guide.find("<kbd>", row); k != std::string::npos && k < at; k = guide.find("<kbd>", k + 1))
            keys.push_back(guide.substr(k + 5, guide.find("</kbd>", k) - k - 5));
        ASSERT_EQ(keys.size(), 2u);
        *r.lever = 0.5f;
        MACIBM_handlekey_with(vk_named(keys[0]), 0, 0);
        EXPECT_FLOAT_EQ(*r.lever, 0.45f) << keys[0];
        MACIBM_handlekey_with(vk_named(keys[1]), 0, 0);
        MACIBM_handlekey_with(vk_named(keys[1]), 0, 0);
        EXPECT_FLOAT_EQ(*r.lever, 0.55f) << keys[1];
    }
}

}  // namespace
