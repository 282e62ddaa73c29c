// The user's aircraft's sounds at load: the trainer from the data kit fills
// its engine buffer and the fixed buffers 8 to 44 from the shared sounds,
// and its engine, rumble and wind loops start, when flying.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "INITPLN.h"
#include "KQ_SOUND.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "testkit.h"

using namespace testkit;

TEST(AircraftSounds, TheTrainerLoadsItsSoundsFromTheDataKit)
{
    init_con_constants();
    std::memset(flt, 0, sizeof flt);
    std::snprintf(app_path, sizeof app_path, "%s", QUENMARK_PROGRAM_FOLDER);
    std::snprintf(afl_path, sizeof afl_path, "%s", QUENMARK_PROGRAM_FOLDER "Airfoils/");
    std::filesystem::create_directories("Weapons");
    std::snprintf(wpn_path, sizeof wpn_path, "%s/", here("Weapons").c_str());
    std::snprintf(wav_path, sizeof wav_path, "%s", QUENMARK_PROGRAM_FOLDER "Resources:sounds:");
    // the load composes the panel picture before the sounds
    std::snprintf(bmp_path, sizeof bmp_path, "%s", QUENMARK_PROGRAM_FOLDER "Resources:bitmaps:");
    C_to_C("Aircraft:Heavy Metal:Quenmark Airliner:Airliner.acf", set.dflt_plane_path);
    C_to_C("Airliner.acf", set.dflt_plane_name);
    std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s",
                  QUENMARK_PROGRAM_FOLDER "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf");
    std::snprintf(set.plane_name[0], SET_PATH_LEN, "%s", "Trainer.acf");
    MACIBM_open_streams();
    mnw.sound_avail = init_sound();
    ASSERT_EQ(mnw.sound_avail, 1);
    mnw.sound_on = 1;
    set.atc_chatter = 1;
    atm.temp_sea_C = 15.0f;
    atm.precip_now = 0.0f;

    load_plane(0);
    ASSERT_EQ(pln[0].num_engines, 1);
    EXPECT_EQ(buffer_inited[0], 1);
    for (int n = 1; n < 8; ++n) EXPECT_EQ(buffer_inited[n], 0) << n;
    for (int n = 8; n <= 44; ++n) EXPECT_EQ(buffer_inited[n], 1) << n;
    // the piston loop: one second of 16-bit samples, two by the nominal
    // bytes-over-rate length
    EXPECT_EQ(sound_duration[0], 2.0f);
    // the loops of the engine, the rumble and the wind run, the rain does not
    for (int n : {0, 9, 10}) {
        EXPECT_EQ(buffer_playing[n], 1) << n;
        EXPECT_EQ(plat_sound_playing(ds_obj8, n), 1) << n;
    }
    EXPECT_EQ(buffer_playing[11], 0);
    EXPECT_EQ(buffer_playing[8], 0);

    // loading again stops the loops while the sounds load, then starts them
    load_plane(0);
    EXPECT_EQ(buffer_playing[0], 1);
    EXPECT_EQ(plat_sound_playing(ds_obj8, 0), 1);

    // the loops are heard only while flying: an aircraft loaded with a
    // screen open (chosen on the Quick Flight screen) or with the flight
    // paused leaves them stopped, for the screen's close or the pause's end
    struct state { int32_t top_win, paused; };
    for (const state s : {state{23, 0}, state{0, 1}}) {
        mnw.top_win = s.top_win;
        mnw.paused = s.paused;
        load_plane(0);
        for (int n : {0, 9, 10}) {
            EXPECT_EQ(buffer_playing[n], 0) << n << ", screen " << s.top_win << ", paused " << s.paused;
            EXPECT_EQ(plat_sound_playing(ds_obj8, n), 0) << n << ", screen " << s.top_win << ", paused " << s.paused;
        }
    }
    mnw.top_win = 0;
    mnw.paused = 0;
    play_engine_wind_rain(0);
    dispose_sound();
}
