// The simulator's start-up: the whole routine in this process with the
// trainer start (other traffic parked far away, tables and region loaded,
// the user's aircraft on KSBD's runway 06, the first screen, the first-run
// notice and its marker), its pieces (first screen, real-weather check,
// trainer preference file, the data kit's key map), and the program itself
// flown for 60 frames and ended by its script; started with a design whose
// airfoil cannot be read, for each reason (the default aircraft flies, the
// alert says why)
// and with an aircraft file longer than its record (noted in the log);
// screenshots taken among those of an earlier run (none overwritten).
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "INITGEN.h"
#include "KQ_FILE.h"
#include "KQ_GEO.h"
#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "SIM_MAIN.h"
#include "platform.h"
#include "runkit.h"
#include "testkit.h"
#include "trainer_start.h"

namespace fs = std::filesystem;
using namespace testkit;

namespace {

constexpr float k_pi = 3.14159265358979f;
constexpr float k_field_m = 1159.0f * 0.3048f;  // KSBD elevation
constexpr float k_rwy_hdg = 58.0f;              // runway 06, true
constexpr float k_rwy_len = 3048.0f;            // runway 06/24

// The first-run notice as the log holds it: one line per alert line.
const std::vector<std::string> k_notice = {
    "",
    "The End-User Liscence Agreement is located in the 'Instructions' folder. ('EULA.html')",
    "The End-User Liscence Agreement states what Avimber may be used for, and the liability of Corvane Research.",
    "It also has some useful information for people using Avimber for actual aircraft design work.",
};

size_t count_of(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

}  // namespace

// ------------------------------------------------------------ the pieces

TEST(SimStartPieces, FirstScreen)
{
    struct row { int qfl; int slot; int win; };
    const row rows[] = {
        {0, -1, 0}, {1, -1, 23},           // flying, or the quick-flight screen
        {0, 0, 0},  {1, 0, 23},            // the partner's slot opens nothing
        {0, 1, 5},  {1, 1, 5},             // a visual station: the network screen wins
        {0, 6, 5},  {1, 11, 5},
        {0, 12, 0}, {1, 19, 23},           // data output and the slots above do not count
    };
    for (const row& r : rows) {
        std::memset(net.use_ip, 0, sizeof net.use_ip);
        if (r.slot >= 0) net.use_ip[r.slot] = 1;
        mnw.start_qfl = r.qfl;
        mnw.top_win = 7;  // whatever was open before
        EXPECT_EQ(sim_first_screen(), r.win) << r.qfl << " " << r.slot;
    }
    std::memset(net.use_ip, 0, sizeof net.use_ip);
}

TEST(SimStartPieces, RealWeatherIsAFileNamedMetarInTheProgramFolder)
{
    char saved[MNW_PATH_LEN];
    std::memcpy(saved, app_path, sizeof saved);
    const fs::path dir = here("weather folder");
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::snprintf(app_path, sizeof app_path, "%s/", dir.c_str());

    EXPECT_EQ(sim_has_real_weather(), 0);  // none
    fs::create_directories(dir / "metar.rwx");
    EXPECT_EQ(sim_has_real_weather(), 0);  // a folder of that name
    fs::remove(dir / "metar.rwx");
    std::FILE* f = std::fopen((dir / "METAR.RWX").c_str(), "wb");
    ASSERT_TRUE(f);
    std::fputs("KSBD 141753Z 24008KT 10SM CLR 18/02 A2992\n", f);
    std::fclose(f);
    EXPECT_EQ(sim_has_real_weather(), 1);  // found whatever its case

    std::memcpy(app_path, saved, sizeof saved);
}

TEST(SimStartPieces, TrainerStartFileReadsBack)
{
    const std::string prefs = trainer_start::write(here("trainer prefs read"));
    ASSERT_FALSE(prefs.empty());
    std::memset(static_cast<void*>(&set), 0, sizeof set);
    std::memset(static_cast<void*>(&msc), 0, sizeof msc);
    std::memset(static_cast<void*>(&net), 0x01, sizeof net.use_ip);
    mnw.start_qfl = 1;
    char path[MNW_PATH_LEN];
    std::snprintf(path, sizeof path, "%s/Quenmark 6 Avimber.prf", prefs.c_str());
    ASSERT_EQ(handle_prefs(0, 7, path), 1);
    EXPECT_STREQ(set.plane_name[0], "Trainer.acf");
    EXPECT_TRUE(fs::exists(set.plane_path[0])) << set.plane_path[0];
    EXPECT_STREQ(msc.loc_apt_id, "KSBD");
    EXPECT_EQ(msc.loc_rwy_wrl, 0);
    EXPECT_EQ(msc.loc_rwy_end, 0);
    EXPECT_EQ(set.start_ramp, 0);
    EXPECT_EQ(set.start_running, 1);
    EXPECT_EQ(mnw.start_qfl, 0);
    for (int s = 0; s < NET_IP_DIM; ++s) EXPECT_EQ(net.use_ip[s], 0) << s;
    // the rest is the first start's defaults
    EXPECT_EQ(nav.trans_code, 1200);
    EXPECT_FLOAT_EQ(mnw.prd, 0.05f);
}

// The data kit's key map goes through the simulator's reader: one key per
// slot, each slot's the first character of its line, no two slots alike,
// Space and Return left to their fixed commands.
TEST(SimStartPieces, DataKitKeyMap)
{
    const std::string file = std::string(QUENMARK_PROGRAM_FOLDER) + "Resources/keys/Avimber.txt";
    const std::vector<std::string> lines = read_lines(file);
    ASSERT_EQ(lines.size(), 95u);
    EXPECT_EQ(lines[0], "I");
    EXPECT_EQ(lines[1].substr(0, 2), "1 ");
    std::memset(set.key_map, 0, sizeof set.key_map);
    ASSERT_EQ(init_gen_key_map(file.c_str()), 1);
    for (int i = 0; i < SET_KEY_DIM; ++i) {
        ASSERT_FALSE(lines[size_t(i) + 2].empty()) << i;
        EXPECT_EQ(set.key_map[i], lines[size_t(i) + 2][0]) << i;
        EXPECT_GT((unsigned char)set.key_map[i], ' ') << i;
        EXPECT_LT((unsigned char)set.key_map[i], 127) << i;
        for (int k = 0; k < i; ++k) EXPECT_NE(set.key_map[i], set.key_map[k]) << i << " " << k;
    }
}

// The folder and file the first-run notice names are in the program
// folder, as the data kit writes them: the licence says what the notice says
// it does, and the pilot's guide gives the parking brake, throttle, yoke and
// view keys, the parking brake's and the views' from the key map itself.
TEST(SimStartPieces, DataKitInstructionsFolder)
{
    // 'Instructions' and 'EULA.html', from the notice's own words
    const std::string& line = k_notice[1];
    const size_t f0 = line.find('\'') + 1, f1 = line.find('\'', f0);
    const size_t e0 = line.find("('") + 2, e1 = line.find("')", e0);
    ASSERT_NE(f1, std::string::npos);
    ASSERT_NE(e1, std::string::npos);
    const std::string folder = std::string(QUENMARK_PROGRAM_FOLDER) + line.substr(f0, f1 - f0) + "/";
    ASSERT_EQ(line.substr(f0, f1 - f0), "Instructions");
    ASSERT_EQ(line.substr(e0, e1 - e0), "EULA.html");
    const std::string eula = get_file(folder + line.substr(e0, e1 - e0));
    ASSERT_FALSE(eula.empty()) << folder;
    EXPECT_EQ(eula.rfind("<!DOCTYPE html>", 0), 0u);
    for (const char* words : {"Avimber", "Corvane Research", "liable", "may", "design work", "</html>"})
        EXPECT_NE(eula.find(words), std::string::npos) << words;

    const std::string guide = get_file(folder + "Pilot Guide.html");
    ASSERT_FALSE(guide.empty());
    std::memset(set.key_map, 0, sizeof set.key_map);
    ASSERT_EQ(init_gen_key_map(QUENMARK_PROGRAM_FOLDER "Resources/keys/Avimber.txt"), 1);
    auto kbd = [](char c) {
        const std::string e = c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : c == '"' ? "&quot;"
                              : c == '\'' ? "&#39;" : std::string(1, c);
        return "<kbd>" + e + "</kbd>";
    };
    // the parking brake: slot 3 sets and releases it
    const size_t brake = guide.find("parking brake");
    ASSERT_NE(brake, std::string::npos);
    EXPECT_NE(guide.find(kbd(set.key_map[3]), brake), std::string::npos);
    // the views forward (slot 74) and spot (84), the function-key throttle
    // and the keypad yoke
    for (int slot : {74, 84}) EXPECT_NE(guide.find(kbd(set.key_map[slot])), std::string::npos) << slot;
    for (const char* words : {"<kbd>F2</kbd>", "throttle", "keypad", "Resources/keys/Avimber.txt", "File &gt; Quit"})
        EXPECT_NE(guide.find(words), std::string::npos) << words;
}

// The README's list of folders names every folder and text file the data
// kit leaves in the program folder, as it is named there.
TEST(SimStartPieces, ReadmeFoldersNameWhatTheProgramFolderHolds)
{
    const std::string readme = get_file(QUENMARK_TEST_SOURCE "../README.md");
    const size_t from = readme.find("## Folders"), to = readme.find("## Source folders");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    const std::string part = readme.substr(from, to - from);
    int named = 0;
    for (const fs::directory_entry& e : fs::directory_iterator(QUENMARK_PROGRAM_FOLDER)) {
        const std::string name = e.path().filename().string();
        if (!e.is_directory() && e.path().extension() != ".txt") continue;  // the programs, the runs' records
        EXPECT_NE(part.find("`" + name + "`"), std::string::npos) << name;
        ++named;
    }
    EXPECT_GE(named, 8);
}

// The pilot's guide says what the repository's README teaches a first
// flight: every key the README's first flight and helicopter paragraph
// name is a key of the guide, every file and folder they name (the aircraft
// to open, the licence, the key map, the logbook) is named in the guide,
// and the guide gives F5 and F6 as the helicopter's collective, Return as
// the way to the controllers, the logbook's file and the licence notice.
TEST(SimStartPieces, PilotGuideSaysWhatTheReadmeSays)
{
    const std::string readme = get_file(QUENMARK_TEST_SOURCE "../README.md");
    const size_t from = readme.find("## A first flight"), to = readme.find("## Folders");
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    const std::string part = readme.substr(from, to - from);
    const std::string guide = get_file(QUENMARK_PROGRAM_FOLDER "Instructions/Pilot Guide.html");
    ASSERT_FALSE(guide.empty());
    auto html = [](const std::string& s) {
        std::string out;
        for (char c : s)
            out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : c == '"' ? "&quot;"
                   : c == '\'' ? "&#39;" : std::string(1, c);
        return out;
    };
    // the README's code spans: `x`, or `` x `` for the backtick itself
    std::vector<std::string> spans;
    for (size_t k = part.find('`'); k != std::string::npos; k = part.find('`', k)) {
        const bool doubled = part.compare(k, 2, "``") == 0;
        const size_t open = k + (doubled ? 2 : 1);
        const size_t close = part.find(doubled ? "``" : "`", open);
        ASSERT_NE(close, std::string::npos);
        std::string s = part.substr(open, close - open);
        if (doubled) s = s.substr(1, s.size() - 2);
        spans.push_back(s);
        k = close + (doubled ? 2 : 1);
    }
    ASSERT_GT(spans.size(), 30u);
    int keys = 0;
    for (const std::string& s : spans) {
        // the build's folder and the guide itself are the README's own business
        if (s.rfind("build/", 0) == 0 || s == "Instructions/Pilot Guide.html") continue;
        const bool key = s.size() == 1 || (s.size() <= 3 && s[0] == 'F') || s == "Return" || s == "Shift";
        if (!key) {
            EXPECT_NE(guide.find(html(s)), std::string::npos) << "the guide does not name " << s;
            continue;
        }
        ++keys;
        const bool kbd = guide.find("<kbd>" + html(s) + "</kbd>") != std::string::npos ||
                         guide.find("<kbd>keypad " + html(s) + "</kbd>") != std::string::npos;
        if (s == "Shift") {
            EXPECT_NE(guide.find("Shift"), std::string::npos);
        } else {
            EXPECT_TRUE(kbd) << "the guide has no key " << s;
        }
    }
    EXPECT_GT(keys, 25);
    // the rows the guide had wrong or missing
    auto row_of = [&](const std::string& key) {
        const size_t at = guide.find("<tr><td><kbd>" + key + "</kbd>");
        return at == std::string::npos ? std::string() : guide.substr(at, guide.find("</tr>", at) - at);
    };
    EXPECT_NE(row_of("F5").find("collective"), std::string::npos) << row_of("F5");
    EXPECT_NE(row_of("Return").find("air traffic control"), std::string::npos) << row_of("Return");
    EXPECT_NE(guide.find("licence notice"), std::string::npos);
    EXPECT_NE(guide.find("Output/logbooks/Avimber Pilot.txt"), std::string::npos);
    EXPECT_NE(part.find("Output/logbooks/Avimber Pilot.txt"), std::string::npos);
}

// ------------------------------------------------------------ the whole start-up

// Runs the start-up once, under the test display, with the trainer start
// and a preference folder of its own.
class SimStartUp : public ::testing::Test {
protected:
    static std::string prefs;
    static bool ran;

    static void SetUpTestSuite()
    {
        if (!have_display()) return;
        // this process's preference folder, without the first-run marker
        prefs = trainer_start::write(plat_pref_folder(0));
        ASSERT_FALSE(prefs.empty());
        fs::remove(prefs + "/Quenmark 6 EULA.prf");
        sim_clear_records();
        sim_start_up();
        ran = true;
    }
    static void TearDownTestSuite()
    {
        if (ran) MACIBM_finishup();
    }
    void SetUp() override
    {
        if (!have_display()) GTEST_SKIP() << "no display (DISPLAY is not set)";
        ASSERT_TRUE(ran) << "the start-up did not run: the trainer start could not be written";
    }

    static int ksbd()
    {
        for (int a = 0; a <= apt_wrl_max; ++a)
            if (std::strncmp(apt_id[a], "KSBD", 4) == 0) return a;
        return -1;
    }
};
std::string SimStartUp::prefs;
bool SimStartUp::ran = false;

TEST_F(SimStartUp, SevenOtherAircraftParkedFarAway)
{
    for (int i = 1; i < 8; ++i) {
        EXPECT_EQ(flt[i].x, 9900000256.0f) << i;
        EXPECT_EQ(flt[i].z, 9900000256.0f) << i;
        EXPECT_NE(set.plane_name[i][0], 0) << i;
        EXPECT_TRUE(fs::exists(set.plane_path[i])) << set.plane_path[i];
        // a real design was loaded (the traffic is drawn at random from the
        // stock designs, the engineless orbiter among them)
        EXPECT_GT(pln[i].m_empty, 0.0f) << i;
        EXPECT_GT(pln[i].m_max, pln[i].m_empty) << i;
    }
}

TEST_F(SimStartUp, TablesAndRegionLoaded)
{
    const int a = ksbd();
    ASSERT_GE(a, 0);
    EXPECT_GT(nav_wrl_max, 0);
    EXPECT_EQ(msc.loc_apt_wrl, a);
    EXPECT_EQ(msc.loc_rwy_wrl, apt_lo_ind[a]);
    // the region around KSBD (34.1 N, 117.2 W) is loaded: its extent holds the field
    EXPECT_NE(apt_inreg[a], 0);
    const int r = apt_lo_ind[a];
    float x, y, z;
    xyz_with_latlonel(&x, &y, &z, double(rwy_lat[r]), double(rwy_lon[r]), double(k_field_m));
    EXPECT_GT(x, mnw.lox);
    EXPECT_LT(x, mnw.hix);
    EXPECT_GT(z, mnw.loz);
    EXPECT_LT(z, mnw.hiz);
    EXPECT_EQ(atm.has_real_wx, 0);
}

TEST_F(SimStartUp, TrainerAtTheStartOfRunway06)
{
    const int a = ksbd();
    ASSERT_GE(a, 0);
    const int r = apt_lo_ind[a];
    const flit_struct& f = flt[0];
    EXPECT_STREQ(set.plane_name[0], "Trainer.acf");

    const float hd = k_rwy_hdg + z_north_os(rwy_lat[r], rwy_lon[r]);
    EXPECT_NEAR(f.psi, hd, 0.01f);
    float cx, cy, cz;
    xyz_with_latlonel(&cx, &cy, &cz, double(rwy_lat[r]), double(rwy_lon[r]), double(k_field_m));
    // 10 m inside the runway's first end, half the length less 10 m short of the centre
    const float dx = cx - f.x, dz = cz - f.z;
    EXPECT_NEAR(std::hypot(dx, dz), k_rwy_len / 2.0f - 10.0f, 1.0f);
    EXPECT_NEAR(dx, std::sin(hd * k_pi / 180.0f) * (k_rwy_len / 2.0f - 10.0f), 1.0f);
    EXPECT_NEAR(dz, -std::cos(hd * k_pi / 180.0f) * (k_rwy_len / 2.0f - 10.0f), 1.0f);
    // at the field's elevation plus the trainer's resting height
    float fx, fy, fz;
    xyz_with_latlonel(&fx, &fy, &fz, double(f.lat), double(f.lon), double(k_field_m + pln[0].h_eqlbm));
    EXPECT_NEAR(f.y, fy, 0.5f);
    EXPECT_NEAR(f.h, k_field_m + pln[0].h_eqlbm, 0.5f);
    EXPECT_EQ(f.v, 0.0f);

    // engines running
    EXPECT_EQ(set.battery_on, 1);
    for (int e = 0; e < pln[0].num_engines; ++e) {
        EXPECT_EQ(set.magnetos[e], 3) << e;
        EXPECT_EQ(f.ENGN_mixt[e], 1.0f) << e;
        EXPECT_GT(f.ENGN_tacrad[e], 0.0f) << e;
    }
}

TEST_F(SimStartUp, FlyingFirstAndTheNoticeOnce)
{
    EXPECT_EQ(mnw.top_win, 0);
    EXPECT_TRUE(fs::exists(prefs + "Quenmark 6 EULA.prf"));
    // the shell starts the log afresh
    const std::string log = get_file("Error.out");
    EXPECT_EQ(count_of(log, k_notice[1]), 1u) << log;
    // the marker keeps it from showing again
    const std::streamoff from = std::streamoff(fs::file_size("Error.out"));
    sim_first_run_notice();
    EXPECT_EQ(file_from("Error.out", from), "");
}

// ------------------------------------------------------------ the program

namespace {

struct program_run {
    run_result r;
    std::string log;  // the alerts of the run in "Error.out"
};

program_run run_avimber(const std::string& dir, const std::string& prefs, const std::string& script,
                        const env_list& extra = {}, const std::string& exe = program("Avimber"))
{
    fs::create_directories(dir);
    fs::remove(dir + "/Error.out");
    {
        std::FILE* f = std::fopen((dir + "/script.txt").c_str(), "w");
        std::fputs(script.c_str(), f);
        std::fclose(f);
    }
    env_list env = {{"QUENMARK_SCRIPT", dir + "/script.txt"},
                    {"QUENMARK_FIXED_STEP", "0.02"},
                    {"QUENMARK_PREFS", prefs}};
    env.insert(env.end(), extra.begin(), extra.end());
    program_run p;
    p.r = run(exe, dir, env, 300);
    p.log = alerts_in(get_file(dir + "/Error.out"));
    return p;
}

std::string notice_text()
{
    std::string t;
    for (const std::string& l : k_notice) t += l + "\n";
    return t;
}

}  // namespace

TEST(SimProgram, FliesSixtyFramesWithTheTrainerAndQuits)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = here("program trainer");
    fs::remove_all(dir);
    const std::string prefs = trainer_start::write(dir + "/prefs");
    ASSERT_FALSE(prefs.empty());

    // the first start: the notice is the only alert
    program_run first = run_avimber(dir, prefs, "60 quit\n");
    ASSERT_FALSE(first.r.killed) << first.r.err;
    EXPECT_TRUE(first.r.exited);
    EXPECT_EQ(first.r.status, 0) << first.r.err;
    EXPECT_EQ(first.log, notice_text());
    EXPECT_TRUE(fs::exists(prefs + "/Quenmark 6 EULA.prf"));

}

TEST(SimProgram, NoSoundEndsTheStartWithItsAlert)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = here("program no sound");
    fs::remove_all(dir);
    const std::string prefs = trainer_start::write(dir + "/prefs");
    program_run p = run_avimber(dir, prefs, "60 quit\n", {{"ALSOFT_DRIVERS", "no-such-driver"}});
    ASSERT_FALSE(p.r.killed);
    EXPECT_EQ(p.r.status, 1);
    // the alert's lines after a hint of how to go on without a sound card
    EXPECT_EQ(p.log,
              "No sound device: to fly without sound, start Avimber with ALSOFT_DRIVERS=null in the environment, or "
              "put the line \"drivers = null\" under [general] in ~/.config/alsoft.conf.\n"
              "Sound init failure!\n"
              "I cannot init your computer's sound system.\n"
              "This would indicate lack of a sound card or drivers for the sound card.\n"
              "You need to fix this before flying Avimber\n");
    // the terminal shows the hint as well, whatever the sound library wrote
    // there before it
    const std::string hint = "No sound device: to fly without sound, start Avimber with ALSOFT_DRIVERS=null in the "
                             "environment, or put the line \"drivers = null\" under [general] in "
                             "~/.config/alsoft.conf.\n";
    const size_t at = p.r.err.find(hint);
    ASSERT_NE(at, std::string::npos) << p.r.err;
    EXPECT_LT(at, p.r.err.find("Sound init failure!")) << p.r.err;
}

namespace {

// The trainer's file with the first airfoil of part 8 (a wing) renamed
// foil, copied to folder/name; answers the airfoil the trainer names there.
std::string trainer_with_airfoil(const std::string& folder, const std::string& name, const std::string& foil)
{
    std::vector<unsigned char> acf = read_file(trainer_start::k_acf_path);
    const size_t at = 5 + offsetof(acft_struct, Rafl0) + sizeof pln[0].Rafl0[0] * 8;  // after the 5-byte header
    if (acf.size() < at + sizeof pln[0].Rafl0[0]) return "";
    const std::string was(reinterpret_cast<const char*>(&acf[at]));
    std::memset(&acf[at], 0, sizeof pln[0].Rafl0[0]);
    std::memcpy(&acf[at], foil.data(), foil.size());
    fs::create_directories(folder);
    write_file(folder + "/" + name, acf);
    return was;
}

}  // namespace

// A design whose airfoil cannot be read, for each reason: the alert names
// the file (or the two places looked in) and the reason in the program's
// words, the default aircraft flies instead, and the preference file
// written at the end names the default, so the next start does not meet
// the same design. The four starts run side by side.
TEST(SimProgram, AnAirfoilThatCannotBeReadLeavesTheDefaultAircraftFlying)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string root = here("program bad airfoil");
    fs::remove_all(root);
    struct bad_foil {
        const char* folder;
        const char* foil;  // the name the design gives its airfoil
        int how;           // 0 cut in half, 1 no such file, 2 third line not 1234, 3 another version
        const char* reason;
    };
    const bad_foil cases[] = {
        {"cut", "Cut.afl", 0, "This airfoil file does not parse:"},
        {"missing", "Gone.afl", 1, "An airfoil file could not be found! The airfoil paths I checked are:"},
        {"device", "Device.afl", 2, "This does not appear to be a valid Airfoil for Camberforge!"},
        {"version", "Newer.afl", 3, "This does not appear to be a valid Airfoil for Camberforge!"},
    };
    struct one {
        std::string dir, design, acf, prefs;
    };
    std::vector<one> runs;
    std::vector<pid_t> pids;
    std::vector<std::string> cwds;
    for (const bad_foil& c : cases) {
        one o;
        o.dir = root + "/" + c.folder;
        o.design = o.dir + "/My Designs";
        const std::string was = trainer_with_airfoil(o.design, "Bad Trainer.acf", c.foil);
        ASSERT_FALSE(was.empty()) << c.folder;
        const std::vector<unsigned char> foil = read_file(std::string(QUENMARK_PROGRAM_FOLDER) + "Airfoils/" + was);
        ASSERT_GT(foil.size(), 1000u) << was;
        fs::create_directories(o.design + "/airfoils");
        const std::string path = o.design + "/airfoils/" + c.foil;
        std::string text(foil.begin(), foil.end());
        const size_t version = text.find("\n650 version\n"), third = text.find("\n1234 ");
        ASSERT_NE(version, std::string::npos) << was;
        ASSERT_NE(third, std::string::npos) << was;
        if (c.how == 0) text.resize(text.size() / 2);
        if (c.how == 2) text.replace(third + 1, 4, "4321");
        if (c.how == 3) text.replace(version + 1, 3, "700");
        if (c.how != 1) write_file(path, std::vector<unsigned char>(text.begin(), text.end()));
        o.acf = o.design + "/Bad Trainer.acf";
        o.prefs = trainer_start::write(o.dir + "/prefs", -1.0f, o.acf.c_str(), "Bad Trainer.acf");
        ASSERT_FALSE(o.prefs.empty());
        const std::string script = "20 shot flying.bmp\n30 quit\n";
        write_file(o.dir + "/script.txt", std::vector<unsigned char>(script.begin(), script.end()));
        pids.push_back(start(program("Avimber"), o.dir,
                             {{"QUENMARK_SCRIPT", o.dir + "/script.txt"},
                              {"QUENMARK_FIXED_STEP", "0.02"},
                              {"QUENMARK_PREFS", o.prefs}}));
        cwds.push_back(o.dir);
        runs.push_back(o);
    }
    const std::vector<run_result> rs = wait_for(pids, cwds, 300);
    for (size_t n = 0; n < runs.size(); ++n) {
        const bad_foil& c = cases[n];
        const one& o = runs[n];
        SCOPED_TRACE(c.folder);
        const std::string log = alerts_in(get_file(o.dir + "/Error.out"));
        ASSERT_FALSE(rs[n].killed) << rs[n].err;
        EXPECT_TRUE(rs[n].exited);
        EXPECT_EQ(rs[n].status, 0) << log;
        std::string alert = std::string(c.reason) + "\n";
        if (c.how == 1)
            alert += o.design + "/airfoils/" + c.foil + "\n" + QUENMARK_PROGRAM_FOLDER + "Airfoils/" + c.foil +
                     "\nLEFT WING 1\n";
        else
            alert += o.design + "/airfoils/" + c.foil + "\nThe plane in question is: " + o.acf +
                     "\nI will try the default plane now to see if I can get you flying instead.\n";
        EXPECT_NE(log.find(alert), std::string::npos) << log;
        if (c.how != 1) {
            EXPECT_EQ(log.find("could not be found"), std::string::npos) << log;
        }
        shot_image shot;
        EXPECT_TRUE(read_shot(o.dir + "/flying.bmp", &shot)) << "no frame drawn";
        const std::string general = get_file(o.prefs + "/" + trainer_start::k_general);
        EXPECT_NE(general.find("Airliner.acf"), std::string::npos) << "the default aircraft is kept";
        // (the path field keeps the bytes past its end as they were)
        EXPECT_EQ(general.find(o.acf), std::string::npos) << "the design is not kept";
    }
}

// One start in a program folder of its own serves two checks: an aircraft
// file 100 bytes longer than its record flies as its record says, and the
// log says how many bytes were passed over; and screenshots (Ctrl and the
// full stop) of a run in a program folder that holds the screenshots 0 and
// 2 of an earlier run take the numbers 1 and 3, the earlier files staying
// byte for byte.
TEST(SimProgram, ALongAircraftFileFliesWithALogLineAndScreenshotsPassOverEarlierNumbers)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string root = own_program_folder("program long file and screenshots", "Avimber");
    std::vector<unsigned char> acf = read_file(trainer_start::k_acf_path);
    ASSERT_FALSE(acf.empty());
    acf.insert(acf.end(), 100, 0x5A);
    const std::string path = root + "/Long Trainer.acf";
    write_file(path, acf);
    const std::string prefs = trainer_start::write(root + "/prefs", -1.0f, path.c_str(), "Long Trainer.acf");
    ASSERT_FALSE(prefs.empty());
    ASSERT_TRUE(write_pattern_bmp(root + "/screenshot_0.BMP", 16, 8));
    ASSERT_TRUE(write_pattern_bmp(root + "/screenshot_2.BMP", 8, 16));
    const std::vector<unsigned char> old0 = read_file(root + "/screenshot_0.BMP"),
                                     old2 = read_file(root + "/screenshot_2.BMP");

    program_run p = run_avimber(root, prefs, "9 keydown CONTROL\n10 char .\n11 keyup CONTROL\n13 keydown CONTROL\n14 char .\n15 keyup CONTROL\n20 quit\n", {}, root + "/Avimber");
    ASSERT_FALSE(p.r.killed) << p.r.err;
    EXPECT_EQ(p.r.status, 0) << p.log;

    // the long file: flown, passed over with one line, left as it was
    const std::string log = get_file(root + "/Error.out");
    EXPECT_EQ(count_of(log, "This aircraft file is 100 bytes longer than its record (they are not read):\n" + path + "\n"), 1u)
        << log;
    const std::string general = get_file(prefs + "/" + trainer_start::k_general);
    EXPECT_NE(general.find("Long Trainer.acf"), std::string::npos) << "it flew, not the default aircraft";
    EXPECT_TRUE(read_file(path) == acf) << "the file stays as it was";

    // the screenshots: the free numbers taken, the earlier files kept
    EXPECT_TRUE(read_file(root + "/screenshot_0.BMP") == old0) << "an earlier screenshot overwritten";
    EXPECT_TRUE(read_file(root + "/screenshot_2.BMP") == old2) << "an earlier screenshot overwritten";
    for (const char* taken : {"screenshot_1.BMP", "screenshot_3.BMP"}) {
        shot_image im;
        ASSERT_TRUE(read_shot(root + "/" + taken, &im)) << taken;
        EXPECT_EQ(im.w, 1024) << taken;
        EXPECT_EQ(im.h, 768) << taken;
    }
    EXPECT_FALSE(fs::exists(root + "/screenshot_4.BMP"));
    if (!HasFailure()) fs::remove_all(root);
}
