// The shell's records: start-up zero fill, constants and defaults, member
// dimensions, and the program and preference folders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "KQ_FILE.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "platform.h"

namespace {

// Runs the shell's start-up functions and compares what they leave in the globals mnw and con, and
// in the folder strings, with tables of literal values. Both records are shared between the tests,
// so a test that reads their values first calls init_shell_records and then, if it needs one, the
// function that fills in the values. Table rows carry a name, which a failed comparison prints.
// The zero check below looks at raw bytes, so padding counts as well as members.
template <class T>
bool all_zero(const T& rec)
{
    // Viewing the record as unsigned char is the one cast that lets a record of any type be read
    // byte by byte without breaking the aliasing rules.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&rec);
    for (size_t k = 0; k < sizeof rec; ++k) {
        if (p[k]) return false;
    }
    return true;
}

}  // namespace

TEST(ShellRecords, StartUpZeroFillsBothRecords)
{
    // Objects with static storage begin as zeros, so without this pattern the test would pass even
    // if the start-up call did nothing. 0x5A is non-zero in each byte, so a single skipped byte
    // shows up.
    std::memset(&mnw, 0x5A, sizeof mnw);
    std::memset(&con, 0x5A, sizeof con);
    init_shell_records();
    EXPECT_TRUE(all_zero(mnw));
    EXPECT_TRUE(all_zero(con));
}

TEST(ShellRecords, ResolutionAndLanguageDefaults)
{
    // The zero fill removes what an earlier test may have left. None of the values expected below
    // is 0, so a default that is not set cannot pass by accident.
    init_shell_records();
    init_mnw_defaults();
    EXPECT_EQ(mnw.setres, 1);
    EXPECT_EQ(mnw.xres, 1024.0f);
    EXPECT_EQ(mnw.yres, 768.0f);
    EXPECT_EQ(mnw.cres, 16.0f);
    EXPECT_EQ(mnw.tres, 3);
    EXPECT_EQ(mnw.lang, -1);
}

TEST(ShellRecords, PhysicalConstantsAndConversions)
{
    // The order matters: the zero fill would wipe the constants if it ran second, and the table
    // below copies the members at the moment it is built.
    init_shell_records();
    init_con_constants();
    // The tolerance is absolute, in the unit of the value, so it has to suit the spacing of floats
    // of that size. Near 4.2845e13 neighbouring floats lie 4194304 apart, so 1e7 allows about two
    // steps. A tolerance of 0 demands the exact float: 299792448 is the float nearest to
    // 299792458, as floats there are 32 apart.
    struct { const char* name; float value; double want; double tol; } cases[] = {
        {"g", con.g, 9.798279, 2e-6},
        {"c", con.c, 299792448.0, 0.0},
        {"pi", con.pi, 3.1415927, 1e-7},
        {"pim2", con.pim2, 6.2831853, 1e-6},
        {"pid2", con.pid2, 1.5707963, 1e-7},
        {"planet_mu Mars", con.planet_mu[1], 4.2845e13, 1e7},
        {"planet_rad Mars", con.planet_rad[1], 3396200.0, 0.0},
        {"planet_Tsl Mars", con.planet_Tsl[1], -60.0, 0.0},
        {"planet_Psl Mars", con.planet_Psl[1], 920.0, 0.0},
        {"rhoSL", con.rhoSL, 1.225, 1e-7},
        {"muair", con.muair, 1.7894e-5, 1e-11},
        {"R", con.R, 287.0, 0.0},
        {"rho_h20", con.rho_h20, 1000.0, 0.0},
        {"degtorad", con.degtorad, 0.017453293, 1e-8},
        {"rpmtorsc", con.rpmtorsc, 0.10471976, 1e-8},
        {"ktstomsc", con.ktstomsc, 0.51444444, 1e-6},
        {"fpmtomsc", con.fpmtomsc, 0.00508, 1e-9},
        {"nmtomtrs", con.nmtomtrs, 1852.0, 1e-3},
        {"sftosmtr", con.sftosmtr, 0.09290304, 1e-8},
        {"lbstontn", con.lbstontn, 0.4535925 * 9.798279, 1e-5},  // Earth's own g, not the standard one
        {"ftlbtonm", con.ftlbtonm, 0.4535925 * 9.798279 * 0.3048, 1e-5},
        {"endtomed", con.endtomed, 9.798279 * 0.4535925 / std::pow(0.3048, 4), 1e-3},
        {"enptomep", con.enptomep, 0.4535925 * 9.798279 / 0.09290304, 1e-4},
        {"enItomtI", con.enItomtI, 0.09290304 * 0.4535925, 1e-8},
        {"nm_to_sm", con.nm_to_sm, 1.1507795, 1e-7},
    };
    for (auto& c : cases) EXPECT_NEAR(c.value, c.want, c.tol) << c.name;

    // Every inverse is 1 over the stored value, in single precision.
    struct { const char* name; float cons_struct::*val; float cons_struct::*inv; } pairs[] = {
        {"lbstokgs", &cons_struct::lbstokgs, &cons_struct::kgstolbs},
        {"fttomtrs", &cons_struct::fttomtrs, &cons_struct::mtrstoft},
        {"hptowatt", &cons_struct::hptowatt, &cons_struct::watttohp},
        {"dgrtodgk", &cons_struct::dgrtodgk, &cons_struct::dgktodgr},
        {"radtodeg", &cons_struct::radtodeg, &cons_struct::degtorad},
        {"ktstofps", &cons_struct::ktstofps, &cons_struct::fpstokts},
        {"ktstomsc", &cons_struct::ktstomsc, &cons_struct::msctokts},
        {"rpmtorsc", &cons_struct::rpmtorsc, &cons_struct::rsctorpm},
        {"fpmtomsc", &cons_struct::fpmtomsc, &cons_struct::msctofpm},
        {"nmtomtrs", &cons_struct::nmtomtrs, &cons_struct::mtrstonm},
        {"sftosmtr", &cons_struct::sftosmtr, &cons_struct::smtrtosf},
        {"lbstontn", &cons_struct::lbstontn, &cons_struct::ntntolbs},
        {"ftlbtonm", &cons_struct::ftlbtonm, &cons_struct::nmtoftlb},
        {"endtomed", &cons_struct::endtomed, &cons_struct::medtoend},
        {"enptomep", &cons_struct::enptomep, &cons_struct::meptoenp},
        {"enItomtI", &cons_struct::enItomtI, &cons_struct::mtltoenl},
        {"nm_to_sm", &cons_struct::nm_to_sm, &cons_struct::sm_to_nm},
    };
    for (auto& p : pairs) {
        // A value left at 0 would make the expected inverse infinite, and an infinite stored
        // inverse would then compare equal, so zero is ruled out first.
        EXPECT_NE(con.*p.val, 0.0f) << p.name;
        // Exact equality is intended. An inverse worked out from the unrounded constant may differ
        // from this one in the last bit and would fail.
        EXPECT_EQ(con.*p.inv, 1.0f / (con.*p.val)) << p.name;
    }
}

TEST(ShellRecords, MemberDimensions)
{
    // Sizes are in bytes: the product of the dimensions times 4 for numbers, or times 1 for
    // characters and flags. Only the total is compared, so swapping two dimensions or replacing a
    // float by a 32-bit integer would go unnoticed here. sizeof does not read the records, so no
    // start-up call is needed.
    struct { const char* name; size_t size; size_t want; } cases[] = {
        {"wind_name", sizeof mnw.wind_name, 500},
        {"menu_name", sizeof mnw.menu_name, 420 * 40},
        {"menu_prnt", sizeof mnw.menu_prnt, 420 * 4},
        {"item_name", sizeof mnw.item_name, 420 * 100 * 40},
        {"item_code", sizeof mnw.item_code, 420 * 100 * 4},
        {"is_korean", sizeof mnw.is_korean, 420 * 100 * 4},
        {"menux1", sizeof mnw.menux1, 420 * 4},
        {"itemy2", sizeof mnw.itemy2, 420 * 100 * 4},
        {"help_message", sizeof mnw.help_message, 500},
        {"text", sizeof mnw.text, 650 * 500},
        {"joy_null_rat", sizeof mnw.joy_null_rat, 3 * 4},
        {"joy_AXIS_use", sizeof mnw.joy_AXIS_use, 15 * 4},
        {"joy_BUTN_use", sizeof mnw.joy_BUTN_use, 64 * 4},
        {"lo_raw_dat", sizeof mnw.lo_raw_dat, 15 * 4},
        {"custom_scene_path", sizeof mnw.custom_scene_path, 500},
        {"planet_mu", sizeof con.planet_mu, 2 * 4},
        {"view_xyz", sizeof con.view_xyz, 3 * 4},
        {"tex_of_use", sizeof con.tex_of_use, 97 * 4},
        {"tex_path", sizeof con.tex_path, 49 * 500},
        {"tex_path_INRAM", sizeof con.tex_path_INRAM, 49 * 500},
        {"tex_tiles", sizeof con.tex_tiles, 49 * 4},
        {"tex_is_water", sizeof con.tex_is_water, 49},
        {"raw_sky_color", sizeof con.raw_sky_color, 10 * 10 * 3 * 4},
        {"raw_lit_color", sizeof con.raw_lit_color, 10 * 2 * 3 * 4},
        {"raw_wat_color", sizeof con.raw_wat_color, 10 * 3 * 4},
        {"rgb_sky", sizeof con.rgb_sky, 10 * 3 * 4},
        {"rgb_water", sizeof con.rgb_water, 3 * 4},
    };
    for (auto& c : cases) EXPECT_EQ(c.size, c.want) << c.name;
}

TEST(ShellPaths, FoldersHangBelowTheProgramFolderAndPreferencesInTheirOwn)
{
    MACIBM_set_paths();
    const std::string app = plat_program_folder();
    EXPECT_EQ(std::string(app_path), app);
    EXPECT_EQ(std::string(wrk_path), app);
    EXPECT_EQ(std::string(cd_path), "");
    // each folder, named by its variable when it is wrong
    struct { const char* name; const char* path; const char* sub; } cases[] = {
        {"afl_path", afl_path, "Airfoils:"},
        {"wpn_path", wpn_path, "Weapons:"},
        {"acf_path", acf_path, "Aircraft:"},
        {"aut_obj_path", aut_obj_path, "Resources:AutoGen objects:"},
        {"aut_tex_path", aut_tex_path, "Resources:AutoGen textures:"},
        {"sit_path", sit_path, "Output:situations:"},
        {"mov_path", mov_path, "Output:movies:"},
        {"log_path", log_path, "Output:logbooks:"},
        {"fms_path", fms_path, "Output:FMS plans:"},
        {"wav_path", wav_path, "Resources:sounds:"},
        {"bmp_path", bmp_path, "Resources:bitmaps:"},
        {"cus_path", cus_path, "Custom Scenery:"},
        {"ear_path", ear_path, "Resources:Earth nav data:"},
        {"mar_path", mar_path, "Resources:Mars nav data:"},
        {"men_path", men_path, "Resources:menus:"},
        {"txt_path", txt_path, "Resources:text:"},
        {"key_path", key_path, "Resources:keys:"},
        {"rad_path", rad_path, "Resources:sounds:radio chatter:"},
    };
    // Folder and subfolder are joined with nothing between them, so the program folder has to
    // bring its own final separator. The subfolders end in a colon, ready for a file name to be
    // appended.
    for (auto& c : cases) EXPECT_EQ(std::string(c.path), app + c.sub) << c.name;

    const char* prefs_env = std::getenv("QUENMARK_PREFS");
    // This is an assertion that ends the test, because building a std::string from a null pointer
    // is undefined.
    ASSERT_NE(prefs_env, nullptr);
    std::string prefs = prefs_env;
    // The variable may be given with or without the final slash: /tmp/p and /tmp/p/ both lead to
    // /tmp/p/Quenmark 6 Pilot.prf.
    if (prefs.back() != '/') prefs += '/';
    EXPECT_EQ(std::string(gen_path), prefs + "Quenmark 6 Avimber.prf");
    EXPECT_EQ(std::string(res_path), prefs + "Quenmark 6 Language & Res.prf");
    EXPECT_EQ(std::string(pil_path), prefs + "Quenmark 6 Pilot.prf");
    EXPECT_EQ(std::string(eul_path), prefs + "Quenmark 6 EULA.prf");
}
