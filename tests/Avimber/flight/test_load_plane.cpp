// The aircraft load: the trainer's build-up report blocks in their order,
// its weapons, fuel and loads; thrust points and linked propellers; the
// fall-back to the default aircraft (an information alert for other
// aircraft), names and paths that do not belong together, and the end of
// the program when the default aircraft is missing too; another aircraft
// whose design cannot be built leaves its slot empty, the user's flies the
// default aircraft when an airfoil is missing and ends the program when the
// design check fails; loading the airliner twice gives the same record; the
// report names the aircraft below the program folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "INITPLN.h"
#include "KQ_FILE_acf.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "SIM_MAIN.h"
#include "flight_setup.h"
#include "testkit.h"

using namespace testkit;

namespace {

const char* const k_trainer = QUENMARK_PROGRAM_FOLDER "Aircraft/General Aviation/Quenmark Trainer/Trainer.acf";
const char* const k_default = QUENMARK_PROGRAM_FOLDER "Aircraft:Heavy Metal:Quenmark Airliner:Airliner.acf";

std::streamoff size_of(const char* file)
{
    std::error_code ec;
    const auto n = std::filesystem::file_size(file, ec);
    return ec ? 0 : std::streamoff(n);
}

void name_plane(int p, const std::string& path, const char* name)
{
    std::snprintf(set.plane_path[p], SET_PATH_LEN, "%s", path.c_str());
    std::snprintf(set.plane_name[p], SET_PATH_LEN, "%s", name);
}

// The trainer with a change, written as `name` in the working folder.
void trainer_variant(const char* name, void (*change)(acft_struct&))
{
    ASSERT_EQ(read_acf_struct(0, k_trainer), 1);
    change(pln[0]);
    char path[SET_PATH_LEN];
    std::snprintf(path, sizeof path, "%s", here(name).c_str());
    ASSERT_EQ(write_acf_file(path), 1);
}

class LoadPlane : public ::testing::Test {
protected:
    void SetUp() override
    {
        init_con_constants();
        mnw.yoff = 0;
        std::memset(flt, 0, sizeof flt);
        std::snprintf(app_path, sizeof app_path, "%s", QUENMARK_PROGRAM_FOLDER);
        std::snprintf(afl_path, sizeof afl_path, "%s", QUENMARK_PROGRAM_FOLDER "Airfoils/");
        // the load composes the user's panel picture from the stock panels
        std::snprintf(bmp_path, sizeof bmp_path, "%s", QUENMARK_PROGRAM_FOLDER "Resources:bitmaps:");
        std::filesystem::create_directories("Weapons");
        std::snprintf(wpn_path, sizeof wpn_path, "%s/", here("Weapons").c_str());
        C_to_C("Aircraft:Heavy Metal:Quenmark Airliner:Airliner.acf", set.dflt_plane_path);
        C_to_C("Airliner.acf", set.dflt_plane_name);
        MACIBM_open_streams();
        cyc.flush();
        xer.flush();
    }
};

}  // namespace

TEST_F(LoadPlane, TrainerWritesItsReportBlocksInOrder)
{
    // the trainer armed with a pod on hard point 2, and a missing weapon on 9
    setup_base_acf();
    setup_base_wpn(24);
    wpn[0][24].type = 8;
    ASSERT_EQ(wpn_write_raw(0, 24, "pod.wpn"), 1);
    trainer_variant("Armed.acf", [](acft_struct& a) {
        std::snprintf(a.wpn_name[2], sizeof a.wpn_name[2], "%s", "pod.wpn");
        std::snprintf(a.wpn_name[9], sizeof a.wpn_name[9], "%s", "gone.wpn");
    });
    const std::string path = here("Armed.acf");
    name_plane(0, path, "Armed.acf");
    set.dump_cycle = 0;
    flt[0].fail_stat[60] = 6;
    flt[0].over_vne = 1;
    const std::streamoff from = size_of("Avimber.out"), log_from = size_of("Error.out");
    load_plane(0);
    cyc.flush();
    const std::string report = file_from("Avimber.out", from);

    const std::string rule = testkit::bullets(100);
    const std::string title = "Avimber flight model build-up ";
    const std::string header = rule + "\n" + title + testkit::bullets(100 - title.size()) + "\n" +
                               "Simulating " + path + "\n" + rule + "\n\n" +
                               "x location positive aft      x force positive right    pitch/alpha pos nose up\n"
                               "y location positive right    y force positive up       roll pos right\n"
                               "z location positive up       z force positive aft      yaw/beta pos nose right\n"
                               "\n"
                               "elevator, aileron, spoiler   positive control surface up      \n"
                               "rudder                       positive control surface right   \n"
                               "drag-yaw                     positive control surface deployed\n"
                               "pitch cyclic prop pitch      positive request nose up         \n"
                               "roll  cyclic prop pitch      positive request nose right      \n\n";
    ASSERT_EQ(report.substr(0, header.size()), header);
    const char* blocks[] = {"Finite-Wing & Element Build-Up for LEFT WING 1",
                            "DISC AREA",
                            "The frontal area of the FUSELAGE",
                            "Based on all wetted area:",
                            "After considering the weight and location of the engines:",
                            "DOWNWASH SITUATION:",
                            "Weaapon "};
    size_t at = header.size();
    for (const char* b : blocks) {
        const size_t found = report.find(b, at);
        ASSERT_NE(found, std::string::npos) << b << " after offset " << at;
        at = found;
    }
    EXPECT_EQ(report.find("Weaapon ", at + 1), std::string::npos) << "one weapon block: the missing one is quiet";
    EXPECT_NE(report.find("Weaapon " + here("Weapons") + "/pod.wpn:\n"), std::string::npos);
    EXPECT_EQ(size_of("Error.out"), log_from) << "no alert";

    const acft_struct& a = pln[0];
    EXPECT_EQ(set.dump_cycle, 1);
    EXPECT_EQ(flt[0].fail_stat[60], 0);
    EXPECT_EQ(flt[0].over_vne, 0);
    EXPECT_STREQ(partname[0], "PROPELLER 1");
    EXPECT_EQ(a.num_thrustpoints, 1);
    EXPECT_FLOAT_EQ(a.tail_or_main_omegarat, 1);
    EXPECT_EQ(a.props_linked, 0);
    EXPECT_EQ(wpn[0][2].type, 8);
    EXPECT_NEAR(wpn[0][2].Z_body_aero, 11 * 0.3048f / 2, 1e-3) << "the pod converted about its centre of gravity";
    // two tanks of half the fuel each start a quarter full
    EXPECT_NEAR(flt[0].m_fuel[0], 0.25f * a.m_fuel_tot, 1e-3);
    EXPECT_NEAR(flt[0].m_fuel[1], 0.25f * a.m_fuel_tot, 1e-3);
    EXPECT_FLOAT_EQ(flt[0].m_fuel[2], 0);
    EXPECT_NEAR(flt[0].m_fixed, std::fmax(0.5f * (a.m_max - a.m_fuel_tot - a.m_jettison - a.m_empty), 0.0f), 1e-2);
}

TEST_F(LoadPlane, ThrustPointsLinkedPropellersAndStartingLoads)
{
    struct row {
        const char* what;
        void (*change)(acft_struct&);
        int points, linked;
        float fuel[3];  // fractions of m_fuel_tot
        float jettison;  // fraction of the design's
    };
    const row table[] = {
        {"trainer", [](acft_struct&) {}, 1, 0, {0.25f, 0.25f, 0}, 0},
        {"one vectored propeller", [](acft_struct& a) {
             a.vectEQ = 1;
             a.vertcant[0] = 0;  // the check refuses a vectored design with a canted engine
         },
         1, 0, {0.25f, 0.25f, 0}, 0},
        {"glider", [](acft_struct& a) {
             a.num_engines = 0;
             a.part_eq[0] = 0;
         },
         0, 1, {0.25f, 0.25f, 0}, 0},
        {"three tanks", [](acft_struct& a) {
             a.num_tanks = 3;
             a.tank_rat[0] = 0.1f;
             a.tank_rat[1] = a.tank_rat[2] = 0.45f;
         },
         1, 0, {0.1f, 0.5f / 3, 0.5f / 3}, 0},
        {"jettisonable load", [](acft_struct& a) { a.m_jettison = 100; }, 1, 0, {0.25f, 0.25f, 0}, 0.5f},
        {"slung load", [](acft_struct& a) {
             a.m_jettison = 100;
             a.jett_is_slung = 1;
         },
         1, 0, {0.25f, 0.25f, 0}, 0},
    };
    for (const row& r : table) {
        trainer_variant("Variant.acf", r.change);
        name_plane(5, here("Variant.acf"), "Variant.acf");
        load_plane(5);
        const acft_struct& a = pln[5];
        EXPECT_EQ(a.num_thrustpoints, r.points) << r.what;
        EXPECT_EQ(a.props_linked, r.linked) << r.what;
        for (int t = 0; t < 3; ++t) EXPECT_NEAR(flt[5].m_fuel[t], r.fuel[t] * a.m_fuel_tot, 1e-3) << r.what << t;
        EXPECT_NEAR(flt[5].m_jettison, r.jettison * a.m_jettison, 1e-3) << r.what;
        EXPECT_STREQ(set.plane_name[5], "Variant.acf") << r.what;
    }
}

TEST_F(LoadPlane, OtherAircraftLeaveTheUsersNamesAndReportAlone)
{
    std::snprintf(partname[0], ACF_NAME_LEN, "%s", "MAIN ROTOR ");
    set.dump_cycle = 0;
    name_plane(2, k_trainer, "Trainer.acf");
    const std::streamoff from = size_of("Avimber.out");
    load_plane(2);
    cyc.flush();
    EXPECT_EQ(size_of("Avimber.out"), from);
    EXPECT_STREQ(partname[0], "MAIN ROTOR ");
    EXPECT_EQ(set.dump_cycle, 0);
    std::snprintf(partname[0], ACF_NAME_LEN, "%s", "PROPELLER 1");
}

TEST_F(LoadPlane, MissingOrMismatchedAircraftFallsBackToTheDefault)
{
    struct row {
        const char* what;
        int p;
        std::string path;
        const char* name;
        bool alert;
    };
    const std::string long_name(600, 'a');
    const row table[] = {
        {"missing, other aircraft", 3, "/nowhere/Gone.acf", "Gone.acf", true},
        {"missing, user's aircraft", 0, "/nowhere/Gone.acf", "Gone.acf", false},
        {"path not ending in the name", 3, k_trainer, "Other.acf", true},
        {"name longer than the path", 3, k_trainer,
         "Quenmark/Aircraft/General Aviation/Quenmark Trainer/Trainer.acf", true},
        {"name with a folder", 4, k_trainer, "Quenmark Trainer/Trainer.acf", true},
        {"no separator before the name", 4, QUENMARK_PROGRAM_FOLDER "XTrainer.acf", "Trainer.acf", true},
        {"empty name", 4, k_trainer, "", true},
        {"unterminated path", 6, long_name, "aaaa", true},
    };
    for (const row& r : table) {
        name_plane(r.p, r.path, r.name);
        if (r.path.size() >= SET_PATH_LEN) std::memset(set.plane_path[r.p], 'a', SET_PATH_LEN);
        xer.flush();
        const std::streamoff log_from = size_of("Error.out");
        load_plane(r.p);
        xer.flush();
        EXPECT_STREQ(set.plane_path[r.p], k_default) << r.what;
        EXPECT_STREQ(set.plane_name[r.p], "Airliner.acf") << r.what;
        EXPECT_EQ(pln[r.p].num_engines, 2) << r.what << ": the airliner flies";
        EXPECT_EQ(pln[r.p].en_type[0], 5) << r.what;
        const std::string log = file_from("Error.out", log_from);
        if (!r.alert) {
            EXPECT_EQ(log, "") << r.what;
            continue;
        }
        std::string failed = r.path.substr(0, SET_PATH_LEN - 1);
        EXPECT_EQ(log, "I could not find the following aircraft:\n" + failed +
                           "\nBe sure that plane is available! You must have the same planes (in the same "
                           "directories) that the other player flies if \nI will try the default plane now to see "
                           "if I can get you flying instead.\n")
            << r.what;
    }
}

TEST_F(LoadPlane, MissingDefaultEndsTheProgram)
{
    C_to_C("Aircraft:Nowhere:Gone.acf", set.dflt_plane_name);
    C_to_C("Aircraft:Nowhere:Gone.acf", set.dflt_plane_path);
    C_to_C("Gone.acf", set.dflt_plane_name);
    name_plane(3, "/nowhere/Lost.acf", "Lost.acf");
    xer.flush();
    const std::streamoff log_from = size_of("Error.out");
    EXPECT_EXIT(load_plane(3), testing::ExitedWithCode(1),
                "I could not find the plane requested, and I could also not find the following:");
    const std::string log = file_from("Error.out", log_from);
    const std::string want_end =
        "I could not find the plane requested, and I could also not find the following:\n" QUENMARK_PROGRAM_FOLDER
        "Aircraft:Nowhere:Gone.acf\nBe sure that default plane is in the 'Heavy Metal' folder in the 'Airplanes' "
        "folder.\n";
    EXPECT_EQ(log.rfind("I could not find the following aircraft:\n/nowhere/Lost.acf\n", 0), 0u)
        << "the information alert comes first:\n"
        << log;
    const size_t at = log.find(want_end);
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_NE(log.find("re-install", at), std::string::npos);

    // the user's aircraft: no information alert first
    name_plane(0, "/nowhere/Lost.acf", "Lost.acf");
    const std::streamoff log0 = size_of("Error.out");
    EXPECT_EXIT(load_plane(0), testing::ExitedWithCode(1), "");
    EXPECT_EQ(file_from("Error.out", log0).rfind(want_end, 0), 0u);
}

// A traffic or network aircraft whose design exists but cannot be built: the
// load returns with one line in the log, the slot is empty (record cleared,
// parked, not flown) and the other slots keep their aircraft; a good design
// fills the slot again.
TEST_F(LoadPlane, OtherAircraftThatCannotBeBuiltLeavesItsSlotEmpty)
{
    struct row {
        const char* what;
        void (*change)(acft_struct&);
        const char* reason;  // the start of the reason in the log line
    };
    const row table[] = {
        {"missing airfoil",
         [](acft_struct& a) { std::snprintf(a.Rafl0[8], sizeof a.Rafl0[8], "%s", "Gone.afl"); },
         "An airfoil file could not be found!"},
        {"airfoil file that is no airfoil",
         [](acft_struct& a) { std::snprintf(a.Tafl1[8], sizeof a.Tafl1[8], "%s", "Junk.afl"); },
         "This does not appear to be a valid Airfoil for Camberforge!"},
        {"design check: maximum weight of zero", [](acft_struct& a) { a.m_max = 0; },
         "You have entered a maximum weight of zero!"},
        {"design check: no tail number", [](acft_struct& a) { a.tailnum[0] = 0; }, "This plane has no tail number!"},
        {"damaged file", nullptr, "This aircraft file could not be read:"},
    };
    // a file in the aircraft's airfoil folder that is not an airfoil
    std::filesystem::create_directories("airfoils");
    std::ofstream("airfoils/Junk.afl") << "I\n650 version\n12345 not the airfoil code\n";

    name_plane(2, k_trainer, "Trainer.acf");
    load_plane(2);
    ASSERT_FALSE(acf_slot_empty(2));
    static acft_struct slot2;
    std::memcpy(&slot2, &pln[2], sizeof slot2);

    for (const row& r : table) {
        SCOPED_TRACE(r.what);
        if (r.change) {
            trainer_variant("Broken.acf", r.change);
        } else {
            // the trainer's file cut after its header: shorter than its record
            trainer_variant("Broken.acf", [](acft_struct&) {});
            std::filesystem::resize_file(here("Broken.acf"), 100);
        }
        name_plane(3, here("Broken.acf"), "Broken.acf");
        flt[3].x = flt[3].z = 10.0f;
        xer.flush();
        const std::streamoff log_from = size_of("Error.out");
        load_plane(3);
        xer.flush();
        const std::string log = file_from("Error.out", log_from);
        const std::string line = "Aircraft 3 left empty (" + here("Broken.acf") + "): " + r.reason;
        const size_t at = log.find(line);
        ASSERT_NE(at, std::string::npos) << log;
        EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "one line for the slot:\n" << log;
        EXPECT_EQ(log.find('\n', at), log.size() - 1) << "the slot's line is the last";
        if (r.change) {
            EXPECT_EQ(log.find('\n'), log.size() - 1) << "nothing else in the log:\n" << log;
        }
        EXPECT_EQ(log.find("I could not find the following aircraft"), std::string::npos) << "no default aircraft";

        EXPECT_TRUE(acf_slot_empty(3));
        EXPECT_EQ(pln[3].num_engines, 0);
        EXPECT_EQ(pln[3].m_max, 0.0f);
        EXPECT_EQ(flt[3].x, SIM_PARKED_XZ);
        EXPECT_EQ(flt[3].z, SIM_PARKED_XZ);
        EXPECT_STREQ(set.plane_name[3], "Broken.acf") << "the name stays: the same design is not tried again";
        EXPECT_EQ(std::memcmp(&slot2, &pln[2], sizeof slot2), 0) << "slot 2 untouched";
    }

    // the slot filled again by a design that builds
    name_plane(3, k_trainer, "Trainer.acf");
    load_plane(3);
    EXPECT_FALSE(acf_slot_empty(3));
    EXPECT_EQ(pln[3].num_engines, 1);
    EXPECT_FALSE(acf_slot_empty(0)) << "the user's slot is never empty";
}

// The user's aircraft with a missing airfoil is given up in an information
// alert and the default aircraft loaded in its place; one failing the design
// check still ends the program with the serious-problem alert.
TEST_F(LoadPlane, UsersAircraftThatCannotBeBuilt)
{
    trainer_variant("NoFoil.acf",
                    [](acft_struct& a) { std::snprintf(a.Rafl0[8], sizeof a.Rafl0[8], "%s", "Gone.afl"); });
    name_plane(0, here("NoFoil.acf"), "NoFoil.acf");
    const std::streamoff log_from = size_of("Error.out");
    load_plane(0);
    xer.flush();
    const std::string log = file_from("Error.out", log_from);
    EXPECT_EQ(log.rfind("An airfoil file could not be found! The airfoil paths I checked are:\n", 0), 0u) << log;
    EXPECT_STREQ(set.plane_name[0], "Airliner.acf");
    EXPECT_FALSE(acf_slot_empty(0));
    EXPECT_EQ(pln[0].num_engines, 2) << "the airliner flies";
    trainer_variant("NoWeight.acf", [](acft_struct& a) { a.m_max = 0; });
    name_plane(0, here("NoWeight.acf"), "NoWeight.acf");
    EXPECT_EXIT(load_plane(0), testing::ExitedWithCode(1), "You have entered a maximum weight of zero!");
}

// Loading the default airliner again over itself gives the same aircraft
// record byte for byte: nothing of one load leaks into the next. (The time
// to load it is measured in bench/Avimber/bench_load_plane.cpp.)
TEST_F(LoadPlane, AirlinerLoadsTheSameTwice)
{
    name_plane(0, k_default, "Airliner.acf");
    load_plane(0);
    EXPECT_EQ(pln[0].num_engines, 2);
    static acft_struct first;
    std::memcpy(&first, &pln[0], sizeof first);
    name_plane(0, k_default, "Airliner.acf");
    load_plane(0);
    EXPECT_EQ(std::memcmp(&first, &pln[0], sizeof first), 0);
}

// The report names the aircraft as the user is shown it: below the program
// folder, with the system's separators only (the path kept in the settings
// joins the folder's '/' and the ':' of the program's own paths).
TEST_F(LoadPlane, ReportNamesTheAircraftBelowTheProgramFolder)
{
    name_plane(0, k_default, "Airliner.acf");
    const std::streamoff from = size_of("Avimber.out");
    load_plane(0);
    cyc.flush();
    const std::string report = file_from("Avimber.out", from);
    EXPECT_NE(report.find("\nSimulating Aircraft/Heavy Metal/Quenmark Airliner/Airliner.acf\n"), std::string::npos)
        << report.substr(0, 400);
}
