// The replay of the user's aircraft: the replay states over rings filled by
// the test (the oldest and newest records, equal stamps, an exact stamp,
// empty rings, the end marker between the newest and the oldest record),
// then the simulator flown for a minute and played back from its own ring.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_TYPES_scene.h"
#include "INITPLN.h"
#include "MENUS.h"
#include "sim_harness.h"

namespace {

constexpr float k_prd = 0.05f;

// A record of the station's own region frame: stamp t, x = position.
snap_struct record(float t, float x, bool on_ground = false)
{
    snap_struct s;
    snap_save(&s, 0);
    s.net_time = t;
    s.int_sit = on_ground ? 1 : 0;
    s.pln_loc[0] = x;
    s.pln_loc[1] = 1000.0f;
    s.pln_loc[2] = 0.0f;
    return s;
}

void clear_ring() { std::memset(static_cast<void*>(&pat), 0, sizeof pat); }

// Records 0..n-1 stamped 1, 2, ... with x = 100 x index; the end marker after.
void ring_in_order(int n)
{
    clear_ring();
    for (int j = 0; j < n; ++j) pat.snap[j] = record(1.0f + float(j), 100.0f * float(j));
}

void replay_frame(int32_t state)
{
    set.replay_mode = state;
    update_with_replay(0);
}

class Replay : public ::testing::Test {
protected:
    void SetUp() override
    {
        mnw.prd = k_prd;
        std::memset(static_cast<void*>(&flt[0]), 0, sizeof flt[0]);
        flt[0].x = -1.0f;
    }
};

}  // namespace

TEST_F(Replay, StatesOverARingInTimeOrder)
{
    ring_in_order(10);  // stamps 1..10, records 0..9, the marker at 10
    struct row {
        const char* what;
        int32_t state;
        float t_before;
        float t_after, x_after;
        int32_t state_after;
    };
    const row rows[] = {
        {"to the start: the oldest record", 1, 5.0f, 1.0f, 0.0f, 1},
        {"to the end: the newest time, record N - 1 shown", 9, 5.0f, 10.0f, 800.0f, 9},
        {"play", 7, 3.5f, 3.55f, 255.0f, 7},
        {"play fast", 8, 3.5f, 3.75f, 275.0f, 8},
        {"play slow", 6, 3.5f, 3.51f, 251.0f, 6},
        {"rewind", 3, 3.5f, 3.45f, 245.0f, 3},
        {"rewind fast", 2, 3.5f, 3.25f, 225.0f, 2},
        {"rewind slow", 4, 3.5f, 3.49f, 249.0f, 4},
        {"stopped", 5, 3.5f, 3.5f, 250.0f, 5},
        {"rewound past the oldest: stopped at it", 3, 1.02f, 1.0f, -1.0f, 5},
        {"played past the newest: stopped at it", 8, 9.9f, 10.0f, -1.0f, 5},
    };
    for (const row& r : rows) {
        flt[0].x = -1.0f;
        mnw.net_time = r.t_before;
        replay_frame(r.state);
        EXPECT_NEAR(mnw.net_time, r.t_after, 1e-4f) << r.what;
        EXPECT_NEAR(flt[0].x, r.x_after, 0.05f) << r.what;
        EXPECT_EQ(set.replay_mode, r.state_after) << r.what;
    }

    // the frame after stopping shows the oldest record, and the newest
    mnw.net_time = 1.02f;
    replay_frame(3);
    replay_frame(5);
    EXPECT_NEAR(flt[0].x, 0.0f, 1e-3f);
    mnw.net_time = 9.9f;
    replay_frame(8);
    replay_frame(5);
    EXPECT_NEAR(flt[0].x, 900.0f, 1e-3f) << "the pair ending there at rat 1";
}

TEST_F(Replay, EqualAndExactStamps)
{
    // two records with the same stamp (the last pair that brackets): rat 0.5
    clear_ring();
    pat.snap[0] = record(1.0f, 0.0f);
    pat.snap[1] = record(2.0f, 100.0f);
    pat.snap[2] = record(2.0f, 300.0f);
    mnw.net_time = 2.0f;
    replay_frame(5);
    EXPECT_NEAR(flt[0].x, 200.0f, 1e-3f);

    // a time on a record's stamp: the later pair stands (its flags are
    // those of the record itself, not of the one before)
    clear_ring();
    pat.snap[0] = record(1.0f, 0.0f, false);
    pat.snap[1] = record(2.0f, 100.0f, true);
    pat.snap[2] = record(3.0f, 200.0f, false);
    mnw.net_time = 2.0f;
    replay_frame(5);
    EXPECT_NEAR(flt[0].x, 100.0f, 1e-3f);
    EXPECT_EQ(flt[0].onground_any, 1);
}

TEST_F(Replay, RingsWithoutAPairStopAndKeepTheTime)
{
    clear_ring();
    mnw.net_time = 3.5f;
    replay_frame(7);
    EXPECT_EQ(set.replay_mode, 5);
    EXPECT_NEAR(mnw.net_time, 3.55f, 1e-5f) << "not clamped";
    EXPECT_EQ(flt[0].x, -1.0f);

    pat.snap[17] = record(3.0f, 50.0f);
    mnw.net_time = 3.5f;
    replay_frame(7);
    EXPECT_EQ(set.replay_mode, 5);
    EXPECT_NEAR(mnw.net_time, 3.55f, 1e-5f);
    EXPECT_EQ(flt[0].x, -1.0f);

    // records of the first 0.2 s carry no stamp and take no part
    pat.snap[18] = record(0.0f, 70.0f);
    replay_frame(5);
    EXPECT_EQ(flt[0].x, -1.0f);
}

TEST_F(Replay, TheRingWrapsButTheEndMarkerIsNeverCrossed)
{
    // a full ring: the newest record at index 4, the end marker at 5, the
    // oldest at 6; 8999 is followed by 0
    clear_ring();
    const int last = PAT_SNAP_DIM - 1;
    for (int k = 0; k < PAT_SNAP_DIM - 1; ++k) {
        const int j = (6 + k) % PAT_SNAP_DIM;
        pat.snap[j] = record(100.0f + 0.1f * float(k), float(k));
    }
    const float t_last = pat.snap[last].net_time, t_0 = pat.snap[0].net_time;
    mnw.net_time = 0.5f * (t_last + t_0);
    replay_frame(5);
    EXPECT_NEAR(flt[0].x, 0.5f * (pat.snap[last].pln_loc[0] + pat.snap[0].pln_loc[0]), 0.02f)
        << "8999 and 0 are consecutive records";

    const float newest = pat.snap[4].net_time, oldest = pat.snap[6].net_time;
    ASSERT_GT(newest, oldest);
    mnw.net_time = newest + 0.05f;
    flt[0].x = -1.0f;
    replay_frame(7);
    EXPECT_EQ(set.replay_mode, 5) << "past the newest: nothing across the marker";
    EXPECT_EQ(flt[0].x, -1.0f);
    EXPECT_NEAR(mnw.net_time, newest, 1e-3f);
    replay_frame(1);
    EXPECT_NEAR(mnw.net_time, oldest, 1e-3f);
    EXPECT_NEAR(flt[0].x, 0.0f, 1e-3f) << "to the start: the oldest record";
}

TEST(ReplayFlight, AMinuteFlownIsPlayedBackOnItsPath)
{
    NEED_WINDOW(sim_harness::start());
    // the trainer on a 10 nm final of runway 06, throttle up
    init_flt_0(208, 203);
    for (int e = 0; e < pln[0].num_engines; ++e) flt[0].ENGN_thro[e] = pln[0].throtmax_FWD;
    set.replay_mode = 0;
    sim_harness::app_steps(10);

    struct fix { float t, x, y, z; };
    std::vector<fix> path;
    const int steps = int(60.0 / sim_harness::k_step);
    for (int k = 0; k < steps; ++k) {
        sim_harness::app_steps(1);
        path.push_back({mnw.net_time, flt[0].x, flt[0].y, flt[0].z});
    }
    ASSERT_GT(std::hypot(path.back().x - path.front().x, path.back().z - path.front().z), 10.0f)
        << "the trainer moved";

    APPLICATION_handlemenu(630);  // replay on, stopped
    ASSERT_EQ(set.replay_mode, 5);
    mnw.net_time = path[20].t;
    set.replay_mode = 7;
    int compared = 0;
    float worst = 0.0f;
    for (int k = 0; k < steps - 60; ++k) {
        sim_harness::app_steps(1);
        const float t = mnw.net_time;
        // the flown place at that time, between the two steps around it
        for (size_t i = 1; i < path.size(); ++i) {
            if (path[i - 1].t <= t && t <= path[i].t) {
                const float r = (t - path[i - 1].t) / fltmax2(path[i].t - path[i - 1].t, 1e-6f);
                const float x = path[i - 1].x + r * (path[i].x - path[i - 1].x);
                const float y = path[i - 1].y + r * (path[i].y - path[i - 1].y);
                const float z = path[i - 1].z + r * (path[i].z - path[i - 1].z);
                worst = fltmax2(worst, std::sqrt(sqr(flt[0].x - x) + sqr(flt[0].y - y) + sqr(flt[0].z - z)));
                ++compared;
                break;
            }
        }
    }
    EXPECT_GT(compared, steps / 2);
    EXPECT_LT(worst, 0.5f);
    EXPECT_EQ(set.replay_mode, 7) << "still inside the recording";
    APPLICATION_handlemenu(630);
    EXPECT_EQ(set.replay_mode, 0);
    sim_harness::stop();
}
