// The simulator's frames: the variometer tones, which loop until stopped,
// stop in the first frame of an outside view, and the energy history starts
// afresh for the panel's return.
#include <gtest/gtest.h>

#include <vector>

#include "KQ_SOUND.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "MENUS.h"
#include "P_UPDATE_gauges.h"
#include "sim_harness.h"

namespace {

struct snd_call {
    char what;
    int en;
};
std::vector<snd_call> sounds;

int count(char what, int en)
{
    int n = 0;
    for (const snd_call& c : sounds) n += (c.what == what && c.en == en) ? 1 : 0;
    return n;
}

}  // namespace

static void record_play(int en, int, float, float) { sounds.push_back({'p', en}); }
static void record_stop(int en) { sounds.push_back({'s', en}); }
static void record_frq_vol(float, float, int en) { sounds.push_back({'f', en}); }
namespace {

class PanelTonesFrame : public ::testing::Test {
protected:
    static void SetUpTestSuite() { snd_watch = {record_play, record_stop, record_frq_vol}; }
    static void TearDownTestSuite() { snd_watch = {}; }
};

}  // namespace

TEST_F(PanelTonesFrame, OutsideViewStopsTheVariometerTones)
{
    NEED_WINDOW(sim_harness::start());
    APPLICATION_handlemenu(600);  // the forward cockpit view
    sim_harness::frames(3);
    // both tones sounding, as a variometer left them
    totenergy_mem.o_warn_up = totenergy_mem.o_warn_dn = 1;
    totenergy_mem.valid = 1;
    sounds.clear();
    sim_harness::frames(1);
    EXPECT_EQ(count('s', 17) + count('s', 16), 0) << "the panel is drawn: the tones are the variometer's business";
    APPLICATION_handlemenu(617);  // an outside view
    sim_harness::frames(1);
    EXPECT_EQ(count('s', 17), 1);
    EXPECT_EQ(count('s', 16), 1);
    EXPECT_EQ(totenergy_mem.o_warn_up + totenergy_mem.o_warn_dn, 0);
    EXPECT_EQ(totenergy_mem.valid, 0) << "the energy history starts afresh";
    sounds.clear();
    sim_harness::frames(2);
    EXPECT_EQ(count('s', 17) + count('s', 16), 0) << "stopped once";
    sim_harness::stop();
}
