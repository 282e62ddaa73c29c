// Alerts: the lines in "Error.out", the system message box (written to
// standard error under test), the about box and the serious-problem exit;
// the three output streams of the working folder.
//
// Link-time wrap: _Z9plat_swapv
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Kq_MNW.h"
#include "platform.h"
#include "shellkit.h"
#include "testkit.h"

using namespace testkit;

namespace {

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) out.push_back(l);
    return out;
}

long file_size(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0 ? long(st.st_size) : -1;
}

}  // namespace

// Death tests run before the others, while this process has not opened the
// log yet: the child's first alert must create it afresh.
TEST(AlertDeathTest, SeriousProblemLogsShowsTheBoxAndExitsWithStatus1)
{
    ASSERT_FALSE(xer.is_open());
    {
        std::ofstream old("Error.out");
        old << "a line from the last run\n";
    }
    EXPECT_EXIT(MACIBM_alert(0, "Serious one", "", "third", "fourth", 16), testing::ExitedWithCode(1),
                "Quenmark Message\nSerious one\n\n\n\nthird\n\nfourth");
    EXPECT_EQ(get_file("Error.out"), "Serious one\n\nthird\nfourth\n");
}

TEST(AlertDeathTest, WithTheInterfaceReadyTheSeriousProblemIsAScreenAndStillEndsTheProgram)
{
    if (!testkit::have_display()) GTEST_SKIP() << "no display";
    // with OpenGL and the interface atlas the alert is a screen of the
    // interface, answered at once by the test hook; no system box is shown
    EXPECT_EXIT(
        {
            if (!open_english_shell()) {
                std::fprintf(stderr, "%s\n", window_failure().c_str());
                plat_exit(3);
            }
            MACIBM_alert(0, "During flight", "b", "c", "d", 16);
        },
        testing::ExitedWithCode(1), "^$|^[^Q]*$");
    auto l = log_tail(4);
    EXPECT_EQ(l, (std::vector<std::string>{"During flight", "b", "c", "d"}));
}

// Every buffer swap of this program, drawn frames of the alert screen
// among them (the linker sends the program's plat_swap calls here).
int g_swaps = 0;
extern "C" void __real__Z9plat_swapv();
extern "C" void __wrap__Z9plat_swapv()
{
    ++g_swaps;
    __real__Z9plat_swapv();
}

TEST(AlertDeathTest, APacedAlertAtRestStopsDrawingAndStillAnswersTheNextInput)
{
    if (!testkit::have_display()) GTEST_SKIP() << "no display";
    // the language picker, paced as a user sees it: a picture at frame 2,
    // one at 150 (long at rest), a click on "French" at 200, a picture of
    // it, and Return at 240
    {
        std::ofstream script("still_alert.txt");
        script << "2 shot still_a.bmp\n150 shot still_b.bmp\n200 click 487 428\n"
                  "204 shot still_c.bmp\n240 key RETURN\n";
    }
    std::remove("still_result.txt");
    EXPECT_EXIT(
        {
            unsetenv("QUENMARK_AUTO_OK");
            setenv("QUENMARK_SCRIPT", "still_alert.txt", 1);
            if (!open_english_shell()) {
                std::fprintf(stderr, "%s\n", window_failure().c_str());
                plat_exit(3);
            }
            plat_set_paced(1);
            if (!plat_paced()) plat_exit(4);
            g_swaps = 0;
            mnw.lang = 0;
            MACIBM_alert(0, "", "", "", "", 12);
            std::ofstream("still_result.txt") << plat_script_frame_number() << ' ' << g_swaps << ' ' << mnw.lang;
            plat_exit(0);
        },
        testing::ExitedWithCode(0), "");
    int frames = 0, swaps = 0, lang = -1;
    std::istringstream(get_file("still_result.txt")) >> frames >> swaps >> lang;
    // Return at frame 240 closes it within a frame or two
    EXPECT_GE(frames, 240);
    EXPECT_LE(frames, 243);
    // at rest from frame 90 to the click at 200 but for the picture at 150:
    // over a hundred frames not drawn
    EXPECT_LE(swaps, frames - 100) << frames << " frames";
    EXPECT_GE(swaps, 90) << "the first 90 frames are drawn";
    EXPECT_EQ(lang, 1) << "the click while at rest picked French";
    const std::string a = get_file("still_a.bmp"), b = get_file("still_b.bmp"), c = get_file("still_c.bmp");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b) << "a picture asked for at rest is the screen as shown";
    EXPECT_NE(a, c) << "the tick moved to French";
}

TEST(AlertDeathTest, WithoutTheInterfaceAtlasTheSeriousProblemIsASystemBox)
{
    // OpenGL runs but the atlas that every letter and button comes from is
    // not loaded: a screen would be a blank box
    EXPECT_EXIT(
        {
            ogl_ready = 1;
            MACIBM_alert(0, "Atlas missing", "b", "c", "d", 16);
        },
        testing::ExitedWithCode(1), "Quenmark Message\nAtlas missing\n\nb\n\nc\n\nd");
    EXPECT_EQ(log_tail(4), (std::vector<std::string>{"Atlas missing", "b", "c", "d"}));
}

TEST(Alert, EveryKindButTheAboutBoxIsLoggedAndShown)
{
    struct { int32_t kind; const char* what; } cases[] = {
        {15, "information"},
        {12, "language picker"},
        {3, "another kind, treated as information"},
        {0, "kind 0"},
    };
    for (auto& c : cases) {
        std::string one = std::string("first line of ") + c.what;
        testing::internal::CaptureStderr();
        MACIBM_alert(0, one.c_str(), "second", "third", "fourth", c.kind);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(log_tail(4), (std::vector<std::string>{one, "second", "third", "fourth"})) << c.what;
        EXPECT_NE(err.find("Quenmark Message\n" + one + "\n\nsecond\n\nthird\n\nfourth\n"), std::string::npos)
            << c.what << ": " << err;
    }
}

TEST(Alert, FourEmptyLinesAreLoggedAsFourLineBreaks)
{
    MACIBM_alert(0, "mark", "", "", "", 15);  // the log is open from here on
    long before = file_size("Error.out");
    testing::internal::CaptureStderr();
    MACIBM_alert(0, "", "", "", "", 15);
    MACIBM_alert(0, nullptr, nullptr, nullptr, nullptr, 12);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(file_size("Error.out"), before + 8);
}

TEST(Alert, AboutBoxShowsTheAboutTextAndLogsNothing)
{
    MACIBM_alert(0, "mark", "", "", "", 15);
    std::string before = get_file("Error.out");
    testing::internal::CaptureStderr();
    MACIBM_alert(0, "caller one", "caller two", "caller three", "caller four", 14);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(get_file("Error.out"), before);
    EXPECT_NE(err.find("Quenmark Message\n"), std::string::npos);
    EXPECT_NE(err.find("6.51"), std::string::npos);
    EXPECT_NE(err.find("\n\ncaller four"), std::string::npos);
    EXPECT_EQ(err.find("caller one"), std::string::npos);
    EXPECT_EQ(err.find("caller three"), std::string::npos);
}

TEST(Alert, OutputStreamsAreCreatedInTheWorkingFolderAndKeptAcrossTheShutDown)
{
    MACIBM_open_streams();
    ASSERT_TRUE(xer.is_open());
    ASSERT_TRUE(cyc.is_open());
    ASSERT_TRUE(dat.is_open());
    cyc << 1.5f << '\n';
    dat << 0.125 << '\n';
    MACIBM_alert(0, "before the shut-down", "", "", "", 15);
    MACIBM_finishup();
    EXPECT_FALSE(xer.is_open());
    EXPECT_FALSE(cyc.is_open());
    EXPECT_FALSE(dat.is_open());
    EXPECT_EQ(get_file("Avimber.out"), "1.500000\n");  // fixed-point notation
    EXPECT_EQ(get_file("Data.out"), "0.125000\n");
    // An alert after the shut-down still reaches the log, after what it held.
    MACIBM_alert(0, "after the shut-down", "", "", "", 15);
    auto all = lines_of(get_file("Error.out"));
    ASSERT_GE(all.size(), 8u);
    EXPECT_EQ(all[all.size() - 8], "before the shut-down");
    EXPECT_EQ(all[all.size() - 4], "after the shut-down");
}
