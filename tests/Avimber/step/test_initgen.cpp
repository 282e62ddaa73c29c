// The general start-up loads: the star field, the ship and platform shapes,
// the key map file, the radio chatter and the settings' defaults.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "INITGEN.h"
#include "KQ_FILE.h"
#include "KQ_NET.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "testkit.h"

using namespace testkit;
namespace fs = std::filesystem;

namespace {

// The checks are non-fatal, so one wrong vertex still reports all its coordinates and the rest of
// a table is still compared; what names the row in the failure message.
void expect_point(const float* p, float x, float y, float z, const std::string& what)
{
    EXPECT_NEAR(p[0], x, 1e-3f) << what;
    EXPECT_NEAR(p[1], y, 1e-3f) << what;
    EXPECT_NEAR(p[2], z, 1e-3f) << what;
}

// The header of a text file of this system, version v, then the lines.
void write_key_file(const std::string& path, int version, int lines, const char* eol = "\n")
{
    // Two header lines come first, then one line per key. Line i starts with the character i
    // places after '!', so 93 lines run from '!' (33) to '}' (125), and a key read into the wrong
    // slot shows up as a wrong character.
    std::string s = std::string("I") + eol + std::to_string(version) + " key map" + eol;
    for (int i = 0; i < lines; i++) s += std::string(1, char('!' + i)) + " command " + std::to_string(i) + eol;
    // Binary mode keeps eol exactly as passed; text mode on Windows would turn "\n" into "\r\n"
    // and blur the two line-ending cases.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(s.data(), 1, s.size(), f);
    std::fclose(f);
}

// The log's size now, and its lines written since.
std::streamoff log_size()
{
    // A log that does not exist yet counts as size 0, so a later read from that offset takes in
    // the whole file.
    std::error_code ec;
    const auto n = fs::file_size("Error.out", ec);
    return ec ? 0 : std::streamoff(n);
}
std::vector<std::string> log_lines_from(std::streamoff from)
{
    std::vector<std::string> out;
    const std::string s = file_from("Error.out", from);
    size_t b = 0;
    // Only lines closed by a newline are returned: "a\nb" gives just "a". The step moves b past
    // the newline before the next search starts from it.
    for (size_t e = s.find('\n'); e != std::string::npos; b = e + 1, e = s.find('\n', b)) out.push_back(s.substr(b, e - b));
    return out;
}

// Shared start for the tests that use files, settings or sound; the star and shape tests run
// without it.
void setup_paths()
{
    MACIBM_set_paths();
    MACIBM_open_streams();
    init_con_constants();
}

}  // namespace

TEST(InitGen, StarsLieOnTheSphereAndSpreadOverBothHalves)
{
    init_gen_stars();
    // The split is strict, so a star with y exactly 0 counts as below.
    int above = 0, below = 0;
    for (int s = 0; s < STAR_DIM; s++) {
        const float r = std::sqrt(star_xyz[s][0] * star_xyz[s][0] + star_xyz[s][1] * star_xyz[s][1] +
                                  star_xyz[s][2] * star_xyz[s][2]);
        // Fatal on purpose: a wrong radius would probably repeat for every star, and the first
        // index is enough to find it.
        ASSERT_NEAR(r, 1555.0f, 0.05f) << s;
        (star_xyz[s][1] > 0 ? above : below)++;
    }
    // elevations crowd towards the horizon but both halves of the sky hold stars
    EXPECT_GT(above, 4000);
    EXPECT_GT(below, 4000);
}

TEST(InitGen, ShipAndPlatformShapes)
{
    init_gen_shapes();
    struct pt { const float* p; float x, y, z; const char* what; };
    // Blocks take four corners each, with the second index 0 for the lower and 1 for the upper
    // point. Island tier 2's third corner is 24 + 4 x 2 + 2 = 34, and the frigate's block 5 corner
    // 2 is 13 + 4 x 5 + 2 = 35. Light 20 lies midway between lights 0 and 41: x = (-10.5 + 13) / 2
    // = 1.25. The far midpoint lies between lights 19 and 62, and light 40 stops at 20/21 of the
    // way there, near x = -25.36. Rig box 5's lower corner is its upper one scaled by 0.95: -14 x
    // 0.95 = -13.3.
    const pt table[] = {
        {carr_pxyz[3][0], 0, -10, -140, "carrier stern lower"},
        {carr_pxyz[3][1], 0, 10, -145, "carrier stern upper"},
        {carr_pxyz[6][1], 15, 10, 155, "carrier mirrored bow"},
        {carr_pxyz[23][0], 36, 18, 98, "carrier sponson"},
        {carr_pxyz[24][0], 22, 21, 21, "island tier 0 first corner"},
        {carr_pxyz[34][0], 36, 26.97f, -1, "island tier 2 third corner"},
        {carr_pxyz[51][0], 28.4f, 51, 11.4f, "mast top last corner"},
        {carr_lxyz[0], -10.5f, 21, 158.73f, "light 0"},
        {carr_lxyz[19], -35, 21, -46, "light 19"},
        {carr_lxyz[41], 13, 21, 154.94f, "light 41"},
        {carr_lxyz[62], -18.39f, 21, -71, "light 62"},
        {carr_lxyz[20], 1.25f, 21, 156.835f, "light 20: the first midpoint"},
        // light 40 one step short of the far midpoint (-26.695, 21, -58.5)
        {carr_lxyz[40], 1.25f + (-26.695f - 1.25f) * 20.0f / 21.0f, 21, 156.835f + (-58.5f - 156.835f) * 20.0f / 21.0f,
         "light 40"},
        {carr_lxyz[63], -39.5f, 23, 76, "light 63"},
        {carr_lxyz[66], -35, 23, 76, "light 66: the lens centre"},
        {frig_pxyz[6][1], 0, 10, -100, "frigate stern tip upper"},
        {frig_pxyz[7][0], 15, -8, -50, "frigate 7 mirrors 5"},
        {frig_pxyz[12][1], 12, 6, 84, "frigate 12 mirrors 0"},
        {frig_pxyz[13][0], -11, 8, 35, "frigate block 0 corner 0 lower"},
        {frig_pxyz[13][1], -10, 15, 30, "frigate block 0 corner 0 upper"},
        {frig_pxyz[15][1], 10, 15, 5, "frigate block 0 corner 2 upper"},
        {frig_pxyz[30][1], -0.5f, 50, -20.5f, "frigate mast corner 1 upper"},
        {frig_pxyz[35][0], 4, 21, 12.3f, "frigate block 5 corner 2 lower"},
        {offp_pxyz[0][0], -11, 59, 76, "platform deck lower"},
        {offp_pxyz[2][1], 12, 60, 53, "platform deck upper"},
        {offp_pxyz[5][1], -40, 54, -40, "platform structure"},
        {offp_pxyz[11][0], 19, 54, 19, "platform block 2"},
        {offp_pxyz[15][1], 1, 165, 1, "platform mast top"},
        {oilr_pxyz[0][0], -50, 95, 50, "rig box 0"},
        {oilr_pxyz[20][0], -13.3f, 95, 103.3f, "rig box 5 lower scaled 0.95"},
        {oilr_pxyz[20][1], -14, 97, 104, "rig box 5 upper"},
        {oilr_pxyz[24][1], 31.25f, 120, 38.75f, "rig box 6 upper scaled 0.75"},
        {oilr_pxyz[99][1], 50, 85, 60, "rig box 24 last corner"},
    };
    for (const pt& t : table) expect_point(t.p, t.x, t.y, t.z, t.what);
}

TEST(InitGen, DefaultsOfTheSettings)
{
    setup_paths();
    mnw.planet = 0;
    // The fields below get values that differ from the defaults, so a default that is not written
    // fails its check. As a float, the bytes 0x7f7f7f7f are about 3.4e38.
    std::memset(&mnw.prd, 0x7f, sizeof mnw.prd);
    mnw.start_qfl = 0;
    mnw.obj_max = 7;
    mnw.pol_max = 9;
    // Entries well inside the arrays are dirtied, since clearing only the first few would
    // otherwise go unnoticed.
    obj_typ[3] = 5;
    pol_typ[39999] = 4;
    std::snprintf(obj_path[749], OBJ_PATH_LEN, "x");
    scn.FOV = 1;
    std::snprintf(net.str_ipad_them[19], 16, "1.2.3.4");
    ASSERT_EQ(init_gen_defaults(), 1);

    // Seconds of the day: 7560 is 02:06.
    EXPECT_EQ(msc.time_zulu, 7560.0f);
    EXPECT_EQ(msc.day_of_year, 90);
    EXPECT_EQ(nav.rad_freq[0], 11170);
    EXPECT_EQ(nav.com_freq[1], 12100);
    EXPECT_EQ(nav.rad_freq[2], 210);
    EXPECT_EQ(nav.trans_code, 1200);
    EXPECT_EQ(mnw.planet, 0);
    EXPECT_FLOAT_EQ(mnw.prd, 0.05f);
    EXPECT_FLOAT_EQ(mnw.prd_max, 0.08f);
    for (int a = 0; a < 3; a++) EXPECT_EQ(mnw.joy_sens_rat[a], 1.0f);
    EXPECT_EQ(mnw.voice_on, 1);
    EXPECT_EQ(mnw.sound_on, 1);
    EXPECT_EQ(mnw.start_qfl, 1);
    EXPECT_EQ(mnw.rtrat, 1.0f);
    EXPECT_EQ(scn.thr_disrat, 1.0f);
    EXPECT_EQ(scn.FOV, 70.0f);
    EXPECT_EQ(mnw.obj_max, -1);
    EXPECT_EQ(mnw.pol_max, -1);
    EXPECT_EQ(mnw.map_zoom, 1.0f);
    EXPECT_EQ(obj_typ[3], 0);
    EXPECT_EQ(pol_typ[39999], 0);
    EXPECT_EQ(obj_path[749][0], 0);
    for (int k = 0; k < NET_IP_DIM; k++) {
        EXPECT_STREQ(net.str_ipad_them[k], "255.255.255.0") << k;
        EXPECT_STREQ(net.str_port_them[k], "49000") << k;
    }
    EXPECT_EQ(flt[0].i, 225);
    EXPECT_EQ(flt[0].j, 200);
    EXPECT_EQ(rel.real_MTBF, 250.0f);
    for (int a = 0; a < MNW_JOY_AXIS_DIM; a++) {
        // The raw joystick range is 2048 wide, centred on 2305.
        EXPECT_EQ(mnw.lo_raw_dat[a], 1281.0f) << a;
        EXPECT_EQ(mnw.hi_raw_dat[a], 3329.0f) << a;
    }
}

TEST(InitGen, KeyMapFiles)
{
    setup_paths();
    const std::string full = here("keys93.txt"), half = here("keys50.txt"), crlf = here("keyscrlf.txt");
    write_key_file(full, 1, 93);
    write_key_file(half, 1, 50);
    write_key_file(crlf, 1, 93, "\r\n");

    // Cleared before each load, so characters left by the previous file cannot satisfy the checks.
    std::memset(set.key_map, 0, sizeof set.key_map);
    ASSERT_EQ(init_gen_key_map(full.c_str()), 1);
    for (int i = 0; i < SET_KEY_DIM; i++) EXPECT_EQ(set.key_map[i], char('!' + i)) << i;

    std::memset(set.key_map, 0, sizeof set.key_map);
    // Carriage returns must not shift the slots: the map has to equal the one from the plain
    // newline file.
    ASSERT_EQ(init_gen_key_map(crlf.c_str()), 1);
    for (int i = 0; i < SET_KEY_DIM; i++) EXPECT_EQ(set.key_map[i], char('!' + i)) << i;

    // a short file: the slots past its end hold the end-of-file byte
    std::memset(set.key_map, 0, sizeof set.key_map);
    // Too few lines is not an error; the load still returns 1.
    ASSERT_EQ(init_gen_key_map(half.c_str()), 1);
    for (int i = 0; i < 50; i++) EXPECT_EQ(set.key_map[i], char('!' + i)) << i;
    // The cast matters where char is signed: the stored byte would read as -1 and never equal
    // 0xFF.
    for (int i = 50; i < SET_KEY_DIM; i++) EXPECT_EQ((unsigned char)set.key_map[i], 0xFF) << i;

    // a blank line gives the end-of-line character, a leading blank Space
    {
        std::FILE* f = std::fopen(here("keysblank.txt").c_str(), "wb");
        ASSERT_TRUE(f);
        // After the two header lines come an empty line, a line starting with a blank and one
        // starting with q, for slots 0 to 2. Slot 3 is already past the end of the file.
        std::fputs("I\r\n1\r\n\r\n release\r\nq\r\n", f);
        std::fclose(f);
        ASSERT_EQ(init_gen_key_map(here("keysblank.txt").c_str()), 1);
        // The line ends in "\r\n", yet the slot must hold '\n' and not the carriage return.
        EXPECT_EQ(set.key_map[0], '\n');
        EXPECT_EQ(set.key_map[1], ' ');
        EXPECT_EQ(set.key_map[2], 'q');
        EXPECT_EQ((unsigned char)set.key_map[3], 0xFF);
    }

    // a missing file leaves the map as it is
    std::memset(set.key_map, 0, sizeof set.key_map);
    EXPECT_EQ(init_gen_key_map(here("no such keys.txt").c_str()), 0);
    for (int i = 0; i < SET_KEY_DIM; i++) EXPECT_EQ(set.key_map[i], 0) << i;

    // another version ends the program with the wrong-version alert
    const std::string other = here("keys2.txt");
    write_key_file(other, 2, 93);
    // Taken before the exit test, so that only text logged by the ending program is read back.
    const auto from = log_size();
    // The statement runs in a child process, so its exit does not end the test run and its memory
    // changes are lost. The empty pattern accepts any error output; the log file is what shows the
    // alert.
    EXPECT_EXIT(
        {
            init_gen_key_map(other.c_str());
        },
        testing::ExitedWithCode(1), "");
    EXPECT_FALSE(file_from("Error.out", from).empty());
}

namespace {

// A chatter folder in the working folder with `wavs` of the data kit's
// chatter files and `folders` sub-folders; rad_path points at it.
void make_chatter_folder(const std::string& name, int wavs, int folders)
{
    const fs::path dir = here(name);
    // Files from an earlier run would break the exact counts the tests depend on.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path kit = fs::path(QUENMARK_PROGRAM_FOLDER) / "Resources/sounds/radio chatter";
    int n = 0;
    for (const auto& e : fs::directory_iterator(kit)) {
        // Tested before copying, so wavs = 0 copies nothing and the folder stays without sound
        // files.
        if (n == wavs) break;
        if (e.path().extension() != ".wav") continue;
        // The running number keeps the copied names distinct.
        fs::copy_file(e.path(), dir / ("a long radio chatter file name number " + std::to_string(n) + ".wav"));
        n++;
    }
    // Fails when the kit holds fewer files than asked for. A fatal check here leaves only this
    // helper, before rad_path is changed.
    ASSERT_EQ(n, wavs);
    for (int k = 0; k < folders; k++) fs::create_directories(dir / ("sub" + std::to_string(k)));
    std::snprintf(rad_path, sizeof rad_path, "%s/", dir.c_str());
}

}  // namespace

TEST(InitGen, ChatterFillsItsFiftyBuffers)
{
    setup_paths();
    mnw.sound_avail = init_sound();
    ASSERT_EQ(mnw.sound_avail, 1);
    // three files (names longer than a listing entry keeps) and one with a folder beside it
    for (int folders : {0, 1}) {
        make_chatter_folder("chatter" + std::to_string(folders), folders ? 1 : 3, folders);
        // Cleared on each pass, or the flags from the three-file folder would make the one-file
        // pass succeed by themselves.
        for (int b = 45; b < SND_BUF_DIM; b++) buffer_inited[b] = 0;
        init_gen_chatter();
        // With only one or three files, filling the whole range means the same files are loaded
        // repeatedly.
        for (int b = 45; b < SND_BUF_DIM; b++) EXPECT_EQ(buffer_inited[b], 1) << b;
        // The slots below 45 belong to other sounds and must stay unloaded. They are not cleared
        // here, so nothing earlier in the process may have loaded them.
        for (int b = 0; b < 45; b++) EXPECT_EQ(buffer_inited[b], 0) << b;
    }
    dispose_sound();
}

TEST(InitGen, ChatterFolderWithoutFilesEndsTheProgram)
{
    setup_paths();
    struct { const char* name; int folders; const char* first; } rows[] = {
        {"chatter empty", 0, "Could not find ATC chatter files!"},
        {"chatter folders", 1, "Could not find WAV files for radio chatter in the following path:"},
    };
    for (const auto& r : rows) {
        make_chatter_folder(r.name, 0, r.folders);
        // Measured anew for each row, so the second row does not read the first one's messages.
        const auto from = log_size();
        EXPECT_EXIT(
            {
                init_gen_chatter();
            },
            testing::ExitedWithCode(1), "")
            << r.name;
        const auto log = log_lines_from(from);
        // Fatal, because the lines are indexed below.
        ASSERT_GE(log.size(), 4u) << r.name;
        EXPECT_EQ(log[0], r.first);
        if (r.folders)
            EXPECT_EQ(log[2], "Be sure there are WAV files here for ATC chatter!");
        else
            EXPECT_EQ(log[1], "I am searching ");
    }
}

TEST(InitGen, TheWholeLoadWithTheDataKitsFiles)
{
    setup_paths();
    // Runs the loads tested separately above in one call; the checks then sample the stars,
    // shapes, chatter and defaults.
    init_gen();
    EXPECT_EQ(mnw.sound_avail, 1);
    EXPECT_EQ(mnw.voice_avail, 1);  // the speech voice on the sound device
    EXPECT_NEAR(std::hypot(star_xyz[9999][0], star_xyz[9999][1], star_xyz[9999][2]), 1555.0f, 0.05f);
    expect_point(carr_lxyz[66], -35, 23, 76, "lens centre");
    for (int b = 45; b < SND_BUF_DIM; b++) EXPECT_EQ(buffer_inited[b], 1) << b;
    EXPECT_EQ(mnw.start_qfl, 1);
    EXPECT_STREQ(msc.loc_apt_id, set.dflt_apt_id);
    // The full load opened the sound device itself, so it is closed here.
    dispose_sound();
}
