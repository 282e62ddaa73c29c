// The simulator in this process as a user runs it, paced, on a clock the test
// moves: the trainer at KSBD at noon, paused. A paused flight keeps its
// picture: its smoke (and the smoke its fire site emits on a tick), a
// fire's flames, road vehicles and shots move only in frames drawn, so they
// wake nothing, and only what the clock changes draws a frame now and then:
// the hour meter's drums every five seconds, a master caution lamp on the panel
// while it blinks. A key, a click, a joystick moved and a datagram
// with a text for the panel each draw the frames after them; the flight
// running again draws every frame. The quick-flight screen at rest draws its turning aircraft and its
// text cursor alone, box by box, both thirty times a second in the same
// frames, and shows the very pixels a whole frame drawn at the same time
// would, frame after frame, though the aircraft's frames show only the
// pixels it covers now and covered before (whole again when its texts
// change). Between frames at rest the main loop sleeps until the next thing
// due (the replay ring's tick of a paused flight) or an input (a datagram
// ends the wait), not every display period; the time step still follows
// the frames alone. The linker sends the program's clock, swaps, boxes
// shown, still frames and waits here.
//
// Link-time wrap: _Z13plat_time_secv _Z9plat_swapv _Z15plat_show_boxesPA4_Kii _Z16plat_still_framei _Z15plat_wait_inputd
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "KQ_NET.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "joykit.h"
#include "netkit.h"
#include "platform.h"
#include "restkit.h"
#include "sim_harness.h"

RESTKIT_HELD_CLOCK_TEST

namespace {

// The main loop's waits at rest, on the held clock: each wait asked for is
// kept and passes on the clock (the time ran out, no input), and each still
// frame takes a display period of it. The loop ends once the clock passes
// stop_at, or after a bound of still frames.
struct main_loop_record {
    bool   on = false;
    double stop_at = 0.0;
    std::vector<double> waits;
    int    still = 0;
    int    drawn = 0;
};
main_loop_record g_loop;

}  // namespace

extern "C" int __real__Z15plat_wait_inputd(double seconds);
extern "C" int __wrap__Z15plat_wait_inputd(double seconds)
{
    if (!g_loop.on) return __real__Z15plat_wait_inputd(seconds);
    g_loop.waits.push_back(seconds);
    g_clock.now += seconds;
    if (g_clock.now >= g_loop.stop_at) gdone = 1;
    return 0;
}
extern "C" void __real__Z16plat_still_framei(int at_once);
extern "C" void __wrap__Z16plat_still_framei(int at_once)
{
    if (g_loop.on) {
        g_clock.now += 1.0 / 60.0;
        if (++g_loop.still >= 2000 || g_clock.now >= g_loop.stop_at) gdone = 1;
    }
    __real__Z16plat_still_framei(at_once);
}

namespace {

// A frame drawn in the main loop takes a display period too.
void loop_frame_drawn()
{
    if (!g_loop.on) return;
    g_clock.now += 1.0 / 60.0;
    if (++g_loop.drawn >= 2000 || g_clock.now >= g_loop.stop_at) gdone = 1;
}

}  // namespace

namespace {

// n frames dt apart: how many were drawn whole.
int whole_frames(int n, double dt)
{
    int whole = 0;
    for (int k = 0; k < n; ++k) whole += frame(dt) == WHOLE ? 1 : 0;
    return whole;
}

void push_key(SDL_Scancode code)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

void push_click(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
}

// One frame drawn whole now, as an unpaced run draws every frame.
void whole_frame_now()
{
    plat_set_paced(0);
    frame(0.0);
    plat_set_paced(1);
}

// The frame step of the test's clock at rest in the flight: ten frames are
// the second and a half an input keeps the picture drawn.
constexpr double k_dt = 0.15;

class NetRest : public testing::Test {
protected:
    void SetUp() override
    {
        NEED_WINDOW(sim_harness::start(0.0, 20.0f * 3600.0f));
        plat_set_paced(1);
        ASSERT_TRUE(plat_paced()) << "pacing is off (QUENMARK_FIXED_STEP is set)";
        if (!g_clock.held) g_clock.now = __real__Z13plat_time_secv();
        g_clock.held = true;
    }
    void TearDown() override { plat_set_paced(0); }
    static void TearDownTestSuite()
    {
        g_clock.held = false;
        sim_harness::stop();
    }
};

}  // namespace

TEST_F(NetRest, APausedFlightKeepsItsPictureUntilAnInputAndRunningDrawsEveryFrame)
{
    // the sticks found before the rest (their first look is a move)
    ASSERT_TRUE(joykit::attach()) << "no virtual joysticks";
    joykit::centre_all();
    netkit::peer station;
    net.use_ip[10] = 1;
    std::strcpy(net.str_ipad_them[10], "127.0.0.1");
    std::snprintf(net.str_port_them[10], sizeof net.str_port_them[10], "%d", station.port);
    net_re_init_IPs();
    ASSERT_EQ(mnw.top_win, 0);
    // a caution lit (the generator off): the master caution blinks, though
    // no lamp of this panel shows it
    set.generator_on[0] = 0;
    whole_frames(5, k_dt);

    push_key(SDL_SCANCODE_P);
    frame(k_dt);
    ASSERT_EQ(mnw.paused, 1) << "the key did not pause the flight";
    const int after_pause = whole_frames_until_rest(k_dt);
    ASSERT_GE(after_pause, 0) << "the paused flight never came to rest";
    ASSERT_GE(after_pause, 9) << "the frames after the pause key were not drawn";

    // nine seconds at rest: the hour meter's drums draw a frame every five
    // seconds, nothing else does (the caution's blinking shows on no lamp)
    const int drawn = whole_frames(60, k_dt);
    EXPECT_LE(drawn, 3) << "the paused flight was drawn on at rest";
    EXPECT_GE(drawn, 1) << "the hour meter's drums stood still";

    // each input draws the frames after it, then the rest comes back
    const auto wakes = [](const char* what) {
        const int drawn = whole_frames_until_rest(k_dt);
        EXPECT_NE(drawn, -1) << what << ": no rest after it";
        if (drawn >= 0) {
            EXPECT_GE(drawn, 9) << what << " did not draw the frames after it";
        }
        whole_frames(20, k_dt);
    };
    push_key(SDL_SCANCODE_B);
    wakes("a key");
    push_click(512, 60);
    wakes("a click");
    g_seen.read = true;
    joykit::axis(0, 0, 50000);
    wakes("a joystick moved");

    // a text for the panel from the station: drawn at once over the picture
    // at rest
    const std::vector<unsigned char> before = g_seen.swapped;
    text_struct t{};
    t.font = 104;
    t.x = 300.0f;
    t.y = 200.0f;
    std::strcpy(t.text, "PAUSED FOR A BRIEFING");
    station.send(netkit::frame("TEXT", 0, '0', &t, sizeof t));
    ASSERT_TRUE(netkit::wait_for_datagram()) << "the datagram never came";
    EXPECT_EQ(frame(k_dt), WHOLE) << "a datagram did not draw its frame";
    EXPECT_GT(restkit::pixels_differing(before, g_seen.swapped), 50) << "the text is not on the picture";
    g_seen.read = false;
    wakes("a datagram");

    // running again: every frame is drawn
    push_key(SDL_SCANCODE_P);
    EXPECT_EQ(whole_frames(20, k_dt), 20) << "the running flight kept a picture";
    EXPECT_EQ(mnw.paused, 0);
    joykit::centre_all();
    set.generator_on[0] = 1;
}

TEST_F(NetRest, ADatagramFromAnAddressInNoSlotLeavesAPausedFlightAtRest)
{
    ASSERT_EQ(mnw.top_win, 0);
    const int32_t had_joy = mnw.has_joy;
    mnw.has_joy = 0;
    netkit::peer outsider;
    // no slot on, then a slot on for another loopback address: the sender
    // is in neither, and the network layer drops what it sends unheard
    for (const char* slot_address : {"", "127.0.0.2"}) {
        SCOPED_TRACE(slot_address[0] ? "a slot of another address" : "no slot on");
        net.use_ip[10] = slot_address[0] ? 1 : 0;
        std::snprintf(net.str_ipad_them[10], sizeof net.str_ipad_them[10], "%s", slot_address);
        std::snprintf(net.str_port_them[10], sizeof net.str_port_them[10], "%d", outsider.port);
        net_re_init_IPs();
        if (!mnw.paused) push_key(SDL_SCANCODE_P);
        ASSERT_GE(whole_frames_until_rest(k_dt), 0);
        ASSERT_EQ(mnw.paused, 1);
        whole_frames(3, k_dt);
        // ten datagrams a second for three seconds, each taken by the
        // frame after it: the picture stays kept (the hour meter's drums
        // draw it once at most)
        int drawn = 0;
        for (int k = 0; k < 30; ++k) {
            const char text[] = "not from a peer";
            outsider.send(text, sizeof text);
            ASSERT_TRUE(netkit::wait_for_datagram()) << "the datagram never came";
            drawn += frame(0.1) == WHOLE ? 1 : 0;
            EXPECT_EQ(plat_net_waiting(), 0) << "the datagram was not taken";
        }
        EXPECT_LE(drawn, 2) << "datagrams from no peer woke the paused flight";
    }
    net.use_ip[10] = 0;
    net_re_init_IPs();
    mnw.has_joy = had_joy;
    push_key(SDL_SCANCODE_P);
    frame(k_dt);
    EXPECT_EQ(mnw.paused, 0);
}

TEST_F(NetRest, AFlameInViewKeepsAPausedFlightAtRest)
{
    ASSERT_EQ(mnw.top_win, 0);
    if (!mnw.paused) push_key(SDL_SCANCODE_P);
    whole_frames_until_rest(k_dt);
    ASSERT_EQ(mnw.paused, 1);
    ASSERT_GT(atm.temp_sea_C, 0.0f);
    ASSERT_EQ(atm.rain, 0.0f);
    // the fire 2 km ahead of the aircraft, all of its flames burning
    int32_t was_on[SCN_FIRE_DIM];
    std::memcpy(was_on, scn.fire_on, sizeof was_on);
    const int32_t was_avail = scn.fire_avail;
    const float x0 = scn.firexyz[0][0], z0 = scn.firexyz[0][2];
    const float psi = flt[0].psi * 3.14159265f / 180.0f;
    scn.fire_avail = 1;
    for (int32_t& on : scn.fire_on) on = 1;
    scn.firexyz[0][0] = flt[0].x + 2000.0f * std::sin(psi);
    scn.firexyz[0][2] = flt[0].z - 2000.0f * std::cos(psi);
    whole_frame_now();

    // a second in fiftieths: the paused picture holds its flames; only the
    // hour meter's drums draw it once at most
    EXPECT_LE(whole_frames(50, 0.02), 3) << "the flames woke the paused flight";
    // put out: the same
    for (int32_t& on : scn.fire_on) on = 0;
    EXPECT_LE(whole_frames(50, 0.02), 3);

    std::memcpy(scn.fire_on, was_on, sizeof was_on);
    scn.fire_avail = was_avail;
    scn.firexyz[0][0] = x0;
    scn.firexyz[0][2] = z0;
}

TEST_F(NetRest, AMasterCautionLampOnThePanelBlinksOnWhilePaused)
{
    ASSERT_EQ(mnw.top_win, 0);
    if (!mnw.paused) push_key(SDL_SCANCODE_P);
    whole_frames_until_rest(k_dt);
    ASSERT_EQ(mnw.paused, 1);
    // the master caution lamp put on the panel, a caution lit
    acft_struct& a = pln[0];
    int slot = -1;
    for (int s = 0; s < ACF_INS_DIM && slot < 0; ++s)
        if (a.ins_type[s] < 0) slot = s;
    ASSERT_GE(slot, 0);
    a.ins_type[slot] = 355;
    a.ins_x[slot] = 520.0f;
    a.ins_y[slot] = 330.0f;
    a.ins_delx[slot] = 40.0f;
    a.ins_dely[slot] = 10.0f;
    a.ins_size[slot] = 1.0f;
    set.generator_on[0] = 0;
    set.master_caution_on = set.master_accept_on = 1;
    whole_frame_now();
    // it blinks on a time the caution renews in every frame drawn
    EXPECT_EQ(whole_frames(20, 0.05), 20) << "the blinking master caution was left at rest";
    // without the lamp on the panel the caution's blinking shows nowhere
    a.ins_type[slot] = -1;
    whole_frame_now();
    EXPECT_LE(whole_frames(20, 0.05), 3);
    set.generator_on[0] = 1;
}

TEST_F(NetRest, TheQuickFlightScreenAtRestDrawsItsTurningAircraftAloneAsAWholeFrameWould)
{
    g_seen.read = true;
    MACIBM_startwind(23, "test");
    int shows = g_seen.shows;
    ASSERT_GE(whole_frames_until_rest(k_dt), 9);
    const std::vector<unsigned char> whole = g_seen.swapped;
    // what the window shows: the last whole frame, then each showing of
    // boxes pasted in (the frame that came to rest may have been one)
    std::vector<unsigned char> screen = g_seen.shows != shows ? g_seen.shown_over(whole) : whole;

    // at rest, a hundredth of a second a frame: the aircraft and the text
    // cursor both drawn every thirtieth of a second, in the same frames
    // (every fourth here), the frames between them kept, the screen never
    // whole; the aircraft's frames show only the pixels it covers now and
    // covered before, less than its box (the cursor's box is a line)
    int swaps = g_seen.swaps, aircraft = 0, cursor = 0, kept = 0, part = 0;
    for (int k = 0; k < 40; ++k) {
        const restkit::frame_kind f = frame(0.01);
        ASSERT_NE(f, WHOLE) << "frame " << k;
        if (f == KEPT) {
            ++kept;
            continue;
        }
        screen = g_seen.shown_over(screen);
        EXPECT_EQ(g_seen.shown.size(), 2u) << "frame " << k << " drew one box without the other";
        for (const std::vector<int>& b : g_seen.shown) {
            if (b[2] <= 4) {
                ++cursor;
                continue;
            }
            ++aircraft;
            part += b[2] < 280 || b[3] < 260 ? 1 : 0;
        }
    }
    EXPECT_EQ(g_seen.swaps, swaps);
    EXPECT_GE(aircraft, 9);
    EXPECT_LE(aircraft, 14);
    EXPECT_EQ(cursor, aircraft);
    EXPECT_GE(part, aircraft - 1) << "the aircraft's frames showed its whole box";
    EXPECT_GE(kept, 26) << "the boxes were drawn more often than thirty times a second";
    // the whole frame below at the time of a frame of boxes
    for (int k = 0; k < 10 && frame(0.01) != BOXES; ++k) {
    }
    screen = g_seen.shown_over(screen);
    EXPECT_GT(restkit::pixels_differing(whole, screen), 200) << "the aircraft did not turn";
    swaps = g_seen.swaps;
    whole_frame_now();
    ASSERT_EQ(g_seen.swaps, swaps + 1);
    EXPECT_EQ(restkit::pixels_differing(screen, g_seen.swapped), 0) << "the boxes drawn alone differ from the whole frame";

    // frame after frame of boxes a thirtieth of a second apart, what the
    // window shows is what a whole frame shows: after a turn through the
    // aircraft's widest (seen from above and from the side), and across the
    // change of its texts (every four seconds, at 2 s, 6 s ... of the clock)
    for (const char* what : {"a quarter turn", "the texts changed", "another quarter turn"}) {
        SCOPED_TRACE(what);
        shows = g_seen.shows;
        ASSERT_GE(whole_frames_until_rest(k_dt), 0);
        screen = g_seen.shows != shows ? g_seen.shown_over(g_seen.swapped) : g_seen.swapped;
        const float start = mnw.elapsed_time;
        // a quarter turn is three seconds; the texts change within four
        const float flip = 4.0f * std::floor((start + 2.0f) / 4.0f) + 2.0f;
        const float until = std::strcmp(what, "the texts changed") == 0 ? std::max(flip, start) + 0.3f : start + 3.0f;
        int shown = 0;
        restkit::frame_kind f = KEPT;
        // on to a frame of boxes past the time
        for (int k = 0; k < 200 && (mnw.elapsed_time < until || f != BOXES); ++k) {
            f = frame(1.0 / 30.0);
            ASSERT_NE(f, WHOLE) << "frame " << k;
            if (f == BOXES) {
                screen = g_seen.shown_over(screen);
                ++shown;
            }
        }
        EXPECT_GT(shown, 8);
        swaps = g_seen.swaps;
        whole_frame_now();
        ASSERT_EQ(g_seen.swaps, swaps + 1);
        EXPECT_EQ(restkit::pixels_differing(screen, g_seen.swapped), 0) << "the window differs from a whole frame";
    }
    g_seen.read = false;
    MACIBM_startwind(0, "test");
}

TEST_F(NetRest, BetweenFramesAtRestTheMainLoopWaitsForTheNextThingDueAndADatagramEndsTheWait)
{
    ASSERT_EQ(mnw.top_win, 0);
    // no station and no stick to serve in every frame
    const int32_t had_joy = mnw.has_joy, had_slot = net.use_ip[10];
    mnw.has_joy = 0;
    net.use_ip[10] = 0;
    net_re_init_IPs();
    if (!mnw.paused) push_key(SDL_SCANCODE_P);
    ASSERT_GE(whole_frames_until_rest(k_dt), 0);
    ASSERT_EQ(mnw.paused, 1);

    // three seconds of the main loop at rest: a frame and a wait for each
    // tick of the replay ring (a tenth of a second; the hour meter's drums
    // draw once at most), the time step as in frames of the display period
    g_seen.each = loop_frame_drawn;
    // the time step is measured over every tenth frame: frames of the
    // display period up to a measure, so that the loop's first measure holds
    // none of the slower frames that brought the rest
    mnw.prd = 1.0f / 60.0f;
    for (int k = 0; k < 10 && (k == 0 || mnw.cntr % 10 != 0); ++k) frame(1.0 / 60.0);
    ASSERT_EQ(mnw.cntr % 10, 0);
    mnw.prd = 1.0f / 60.0f;
    g_loop = main_loop_record();
    g_loop.on = true;
    g_loop.stop_at = g_clock.now + 3.0;
    const long long frames = plat_frame_count();
    MACIBM_main_loop();
    g_loop.on = false;
    gdone = 0;
    const long long looped = plat_frame_count() - frames;
    EXPECT_LT(g_loop.still + g_loop.drawn, 2000) << "the loop never waited";
    EXPECT_GE(looped, 25) << "the ring's tick woke no frame";
    EXPECT_LE(looped, 36) << "frames at rest beyond the ring's ticks";
    ASSERT_GE(g_loop.waits.size(), 25u);
    for (double w : g_loop.waits) {
        EXPECT_GT(w, 1.0 / 60.0);
        EXPECT_LE(w, 0.1 + 0.002) << "waited past the ring's tick";
    }
    EXPECT_NEAR(mnw.prd, 1.0f / 60.0f, 0.1f / 60.0f) << "the waits at rest went into the time step";

    // the ring not recording (a replay): nothing is due within the longest wait
    set.replay_mode = 1;
    g_loop = main_loop_record();
    g_loop.on = true;
    g_loop.stop_at = g_clock.now + 1.0;
    MACIBM_main_loop();
    g_loop.on = false;
    gdone = 0;
    set.replay_mode = 0;
    ASSERT_FALSE(g_loop.waits.empty());
    EXPECT_NEAR(g_loop.waits.back(), 0.25, 0.002);

    // a stick in use, or a station: read and served in every frame, no wait
    for (int c = 0; c < 2; ++c) {
        mnw.has_joy = c == 0;
        net.use_ip[10] = c == 1;
        g_loop = main_loop_record();
        g_loop.on = true;
        g_loop.stop_at = g_clock.now + 0.5;
        MACIBM_main_loop();
        g_loop.on = false;
        gdone = 0;
        EXPECT_TRUE(g_loop.waits.empty()) << (c == 0 ? "a stick" : "a station") << " waited between frames";
        EXPECT_GE(g_loop.still + g_loop.drawn, 29);
    }
    mnw.has_joy = 0;
    net.use_ip[10] = 0;

    // the wait itself, on the real clock: a datagram that comes during it
    // ends it; with nothing coming it runs out
    netkit::peer station;
    while (plat_net_waiting()) net_interrupt(1);
    std::thread later([&station] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const char text[] = "a datagram during the wait";
        station.send(text, sizeof text);
    });
    const int woke = plat_wait_input(testkit::k_event_cap);
    later.join();
    EXPECT_EQ(woke, 1) << "the datagram did not end the wait";
    EXPECT_EQ(plat_net_waiting(), 1);
    while (plat_net_waiting()) net_interrupt(1);
    EXPECT_EQ(plat_wait_input(0.02), 0) << "an input with none coming";

    g_seen.each = nullptr;
    mnw.has_joy = had_joy;
    net.use_ip[10] = had_slot;
    net_re_init_IPs();
    push_key(SDL_SCANCODE_P);
    frame(k_dt);
    EXPECT_EQ(mnw.paused, 0);
}
