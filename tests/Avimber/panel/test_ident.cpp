// The Morse ident of the station on the audio panel's receiver: the dots
// and dashes of its first four letters as tones 42 and 43 at their spacing,
// again after five seconds; characters without a code only gaps; no ident
// without a receiver, a station or avionics power; standing still while the
// simulation is paused.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_sim.h"
#include "P_UTILS.h"

namespace {

struct tone {
    int buffer;
    float at;
};
std::vector<tone> played;

}  // namespace

// the tones the ident plays, with the simulation time of each
static void record_play(int en, int loop, float frq_rat, float vol_rat)
{
    EXPECT_EQ(loop, 0);
    EXPECT_EQ(frq_rat, 1.0f);
    EXPECT_EQ(vol_rat, 1.0f);
    played.push_back({en, msc.time_run});
}

namespace {

constexpr int dot = 42, dash = 43;

class Ident : public ::testing::Test {
protected:
    static void SetUpTestSuite() { snd_watch.play = record_play; }
    static void TearDownTestSuite() { snd_watch.play = nullptr; }
    void SetUp() override
    {
        played.clear();
        id_in_prog = 0;
        pln[0] = acft_struct{};
        pln[0].num_engines = 1;
        std::memset(flt, 0, sizeof flt);
        flt[0].ENGN_bat_volt[0] = 24.0f;
        set.battery_on = 1;
        set.avionics_on = 1;
        std::memset(nav.rad_type, 0, sizeof nav.rad_type);
        nav.rad_type[0] = 1;
        nav.audio_panel = 0;
        std::snprintf(nav.rad_id[0], sizeof nav.rad_id[0], "ABQ");
        msc.time_run = 100.0f;
    }
    // steps of 0.01 s up to `until`
    void run_to(float until)
    {
        while (msc.time_run < until) {
            update_ident();
            msc.time_run += 0.01f;
        }
    }
};

}  // namespace

TEST_F(Ident, LettersAsDotsAndDashesAtTheirSpacingEveryFiveSeconds)
{
    run_to(104.9f);
    // A .-  B -...  Q --.-, each letter closed by a 0.35 s gap
    const int want[] = {dot, dash, dash, dot, dot, dot, dash, dash, dot, dash};
    const float len[] = {0.2f, 0.35f, 0.35f, 0.2f, 0.2f, 0.2f, 0.35f, 0.35f, 0.2f, 0.35f};
    const bool gap_after[] = {false, true, false, false, false, true, false, false, false, true};
    ASSERT_EQ(played.size(), 10u);
    float start = 100.0f;
    for (size_t k = 0; k < 10; ++k) {
        EXPECT_EQ(played[k].buffer, want[k]) << k;
        // played in the first step after its start
        EXPECT_GT(played[k].at, start - 1e-3f) << k;
        EXPECT_LT(played[k].at, start + 0.0101f + 1e-3f) << k;
        start += len[k] + (gap_after[k] ? 0.35f : 0.0f);
    }
    // then again, five seconds after the first start
    run_to(105.1f);
    ASSERT_EQ(played.size(), 11u);
    EXPECT_EQ(played[10].buffer, dot);
    EXPECT_NEAR(played[10].at, 105.02f, 0.03f);
}

TEST_F(Ident, CharactersWithoutCodeGiveGapsOnly)
{
    std::snprintf(nav.rad_id[0], sizeof nav.rad_id[0], "a1E");
    run_to(103.0f);
    ASSERT_EQ(played.size(), 1u) << "only the E";
    // the E follows two gaps of 0.35 s
    EXPECT_NEAR(played[0].at, 100.7f, 0.02f);
}

TEST_F(Ident, NoIdentWithoutReceiverStationOrPower)
{
    for (int panel : {4, 10, -1, 6}) {
        SetUp();
        nav.rad_type[4] = 1;
        std::snprintf(nav.rad_id[4], sizeof nav.rad_id[4], "GPS");
        nav.audio_panel = panel;
        run_to(102.0f);
        EXPECT_TRUE(played.empty()) << panel;
    }
    SetUp();
    nav.rad_type[0] = 0;
    run_to(102.0f);
    EXPECT_TRUE(played.empty()) << "no station received";
    SetUp();
    set.avionics_on = 0;
    run_to(102.0f);
    EXPECT_TRUE(played.empty()) << "avionics off";
    // the DME's receiver has an ident, the GPS's none
    SetUp();
    nav.audio_panel = 5;
    nav.rad_type[5] = 1;
    std::snprintf(nav.rad_id[5], sizeof nav.rad_id[5], "T");
    run_to(101.0f);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].buffer, dash);
}

TEST_F(Ident, StandsStillWhileThePauseHoldsTheClock)
{
    run_to(100.25f);  // the A's dot and the start of its dash
    ASSERT_EQ(played.size(), 2u);
    for (int k = 0; k < 500; ++k) update_ident();  // paused: the clock stands
    EXPECT_EQ(played.size(), 2u);
    run_to(101.0f);
    EXPECT_EQ(played.size(), 3u) << "B's first dash after the gap";
    // once started it plays out without power
    set.avionics_on = 0;
    run_to(104.9f);
    EXPECT_EQ(played.size(), 10u);
    run_to(107.0f);
    EXPECT_EQ(played.size(), 10u) << "no new start without power";
}

TEST(IdentElements, AddDotDashGap)
{
    int type[4] = {0, 0, 0, 0};
    float time[4] = {1.0f, 0, 0, 0};
    add_dot(type, time, 0);
    add_das(type, time, 1);
    add_qui(type, time, 2);
    EXPECT_EQ(type[0], 10);
    EXPECT_EQ(type[1], 11);
    EXPECT_EQ(type[2], 9);
    EXPECT_FLOAT_EQ(time[1], 1.2f);
    EXPECT_FLOAT_EQ(time[2], 1.55f);
    EXPECT_FLOAT_EQ(time[3], 1.9f);
}
