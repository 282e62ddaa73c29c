// Keys on the region map screen of the simulator brought up in this process
// with the trainer start: the plain arrows pan the map (Shift arrows do
// not), the key map's zoom keys zoom it, the pause key pauses, and no other
// key-map command runs there.
#include <gtest/gtest.h>

#include "INITGEN.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "sim_harness.h"

namespace {

enum : int { VK_UP = 0x26, VK_LEFT = 0x25 };

// The data kit's keys of the slots used here: 'p' (pause), 'b' (wheel
// brakes), '=' and '-' (zoom in and out), typed on a US keyboard.
constexpr int k_vk_equals = 0xBB, k_vk_minus = 0xBD;

TEST(KeyScreens, MapScreenPansZoomsAndPausesOnly)
{
    NEED_WINDOW(sim_harness::start());
    ASSERT_EQ(init_gen_key_map(QUENMARK_PROGRAM_FOLDER "Resources/keys/Avimber.txt"), 1);
    ASSERT_EQ(set.key_map[0], 'p');
    ASSERT_EQ(set.key_map[3], 'b');
    ASSERT_EQ(set.key_map[89], '=');
    ASSERT_EQ(set.key_map[90], '-');
    APPLICATION_handlemenu(402);  // the region map
    sim_harness::frames(3);
    ASSERT_EQ(mnw.top_win, 1);

    // zoomed in (at zoom 1 the whole region shows and stays put), a plain
    // arrow pans north; with Shift it is no map key
    mnw.map_zoom = 4.0f;
    env.map_x = env.map_z = 0.0f;
    const float x0 = env.map_x, z0 = env.map_z;
    MACIBM_handlekey_with(VK_UP, 0, 0);
    EXPECT_EQ(env.map_x, x0);
    EXPECT_LT(env.map_z, z0);
    const float z1 = env.map_z;
    MACIBM_handlekey_with(VK_LEFT, 1, 0);
    EXPECT_EQ(env.map_x, x0);
    EXPECT_EQ(env.map_z, z1);
    MACIBM_handlekey_with(VK_LEFT, 0, 0);
    EXPECT_LT(env.map_x, x0);

    // zoom in by half again, and back
    mnw.map_zoom = 2.0f;
    MACIBM_handlekey_with(k_vk_equals, 0, 0);
    EXPECT_FLOAT_EQ(mnw.map_zoom, 3.0f);
    MACIBM_handlekey_with(k_vk_minus, 0, 0);
    EXPECT_FLOAT_EQ(mnw.map_zoom, 2.0f);

    // the pause key works here, the brakes key does not
    const int32_t paused = mnw.paused;
    flt[0].parkbrake = 0.0f;
    MACIBM_handlekey_with('P', 0, 0);
    EXPECT_EQ(mnw.paused, paused ? 0 : 1);
    MACIBM_handlekey_with('P', 0, 0);
    EXPECT_EQ(mnw.paused, paused);
    MACIBM_handlekey_with('B', 0, 0);
    EXPECT_EQ(flt[0].parkbrake, 0.0f);
    sim_harness::stop();
}

}  // namespace
