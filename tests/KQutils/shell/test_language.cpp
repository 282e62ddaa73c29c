// The interface language: the interface text file and its rules, the
// language set-up, the data kit's English text file, and the start-up
// progress screen drawn in a real window with the picture read back.
//
// Own test program: its stand-in replaces load_plane.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "KQ_BITMAP.h"
#include "KQ_FILE.h"
#include "KQ_GRAPH.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "shellkit.h"
#include "testkit.h"

using namespace testkit;

// The aircraft loader, replaced here to watch the hard reset call it.
namespace {
std::vector<std::string> g_loaded;  // path of the user's aircraft at each load of slot 0
}  // namespace

void load_plane(int32_t p)
{
    if (p == 0) g_loaded.push_back(set.plane_path[0]);
}

namespace {

std::string cwd()
{
    char b[4096];
    return getcwd(b, sizeof b) ? std::string(b) + "/" : std::string("./");
}

// An interface text file holding body after its header; txt_path then
// points at it. The menus come from the data kit.
std::string text_fixture(const std::string& body, const std::string& header = "I\n1 version\n")
{
    const std::string root = cwd() + "text_fixture/";
    mkdir(root.c_str(), 0755);
    mkdir((root + "english").c_str(), 0755);
    std::ofstream f(root + "english/Avimber.txt", std::ios::binary | std::ios::trunc);
    f << header << body;
    f.close();
    C_to_C(root.c_str(), txt_path);
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:menus:", men_path);
    return root + "english:Avimber.txt";
}

void use_data_kit()
{
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:menus:", men_path);
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:text:", txt_path);
}

// The suites of this file. The progress screen swaps the buffers itself;
// the script, in place before the first frame of the process, keeps the
// pictures of its calls, counted in frames from the first paint: the frame
// that handles the paint is 0, call n of the progress screen is frame n.
class LanguageFile : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::ofstream f("progress_script.txt", std::ios::trunc);
        f << "1 shot progress_1.bmp\n100 shot progress_100.bmp\n101 shot progress_screen.bmp\n"
             "102 shot progress_again.bmp\n103 shot progress_next.bmp\n";
        f.close();
        setenv("QUENMARK_SCRIPT", "progress_script.txt", 1);
    }
    static void TearDownTestSuite() { unsetenv("QUENMARK_SCRIPT"); }
};

class Language : public LanguageFile {
protected:
    void SetUp() override
    {
        std::memset(&mnw, 0, sizeof mnw);
        init_mnw_defaults();
        mnw.lang = 0;
        g_loaded.clear();
    }
};
using LanguageDeathTest = Language;

}  // namespace

// ---------------------------------------------------------------- the interface text file

TEST_F(Language, TextLinesGoToTheirIndexInAnyOrder)
{
    struct { const char* what; std::string body; std::vector<std::pair<int, std::string>> want; } cases[] = {
        {"one line", "12 Hello\n-1\n", {{12, "Hello"}, {11, ""}, {13, ""}, {0, ""}}},
        {"any order, gaps stay empty", "600 Avimber Message\n2 speed|kt\n0 heading\n-1\n",
         {{0, "heading"}, {1, ""}, {2, "speed|kt"}, {600, "Avimber Message"}}},
        {"blanks before the text are skipped, inside kept", "7 \t  two  words \n-5\n", {{7, "two  words "}}},
        {"numbers may follow blank lines", "\n\n  3 x\n\n-1\n", {{3, "x"}}},
        {"Windows line ends", "4 four\r\n5 five\r\n-1\r\n", {{4, "four"}, {5, "five"}}},
        {"the last index", "649 last\n-1\n", {{649, "last"}}},
        {"an index with no text", "8\n9 nine\n-1\n", {{8, ""}, {9, "nine"}}},
        {"a long text keeps 498 characters", "10 " + std::string(600, 'L') + "\n-1\n", {{10, std::string(498, 'L')}}},
    };
    for (auto& c : cases) {
        text_fixture(c.body);
        std::memset(mnw.text, 'z', sizeof mnw.text);  // whatever an earlier language left
        MACIBM_setupforlang(0);
        for (auto& [index, text] : c.want) EXPECT_EQ(std::string(mnw.text[index]), text) << c.what << " " << index;
        int given = 0;
        for (auto& t : mnw.text) given += t[0] ? 1 : 0;
        int want_given = 0;
        for (auto& [index, text] : c.want) want_given += text.empty() ? 0 : 1;
        EXPECT_EQ(given, want_given) << c.what;
    }
}

TEST_F(LanguageDeathTest, BrokenTextFilesEndTheProgramWithTheirAlert)
{
    struct { const char* what; std::string body; std::vector<std::string> log; } cases[] = {
        {"duplicate index", "5 first\n6 other\n5 second\n-1\n", {"Duplicate string readin!", "I already have:", "first", "@"}},
        {"index past the table", "649 ok\n650 too far\n-1\n", {"Too many text strings!", "", "", "@"}},
        {"no end line", "1 one\n2 two\n", {"File-scanning error!", "", "file:", "@"}},
        {"not a number", "1 one\nthree 3\n-1\n", {"File-scanning error!", "", "file:", "@"}},
    };
    for (auto& c : cases) {
        const std::string path = text_fixture(c.body);
        EXPECT_EXIT(MACIBM_setupforlang(0), testing::ExitedWithCode(1), "") << c.what;
        auto got = log_tail(4);
        ASSERT_EQ(got.size(), 4u) << c.what;
        for (auto& l : c.log) {
            if (l == "@") l = path;
        }
        // the scanner names the path as the file layer converted it, and
        // the line where the read stopped: after the two header lines, the
        // word "three" or the end of the last line
        if (c.log[0] == "File-scanning error!") {
            EXPECT_NE(got[3].find("text_fixture/english"), std::string::npos) << got[3];
            const char* line = c.body.find("three") != std::string::npos ? "line 4 of " : "line 5 of ";
            EXPECT_EQ(got[1], line + cwd() + "text_fixture/english/Avimber.txt") << c.what;
            got[1] = "";
            got[3] = path;
        }
        EXPECT_EQ(got, c.log) << c.what;
    }

    text_fixture("1 one\n-1\n");
    C_to_C((cwd() + "no_such_texts/").c_str(), txt_path);
    EXPECT_EXIT(MACIBM_setupforlang(0), testing::ExitedWithCode(1), "Could not open text file!");
    auto got = log_tail(4);
    EXPECT_EQ(got, (std::vector<std::string>{"Could not open text file!", cwd() + "no_such_texts/english:Avimber.txt",
                                              "", ""}));

    text_fixture("1 one\n-1\n", "I\n2 version\n");
    EXPECT_EXIT(MACIBM_setupforlang(0), testing::ExitedWithCode(1), "wrong version");
}

// ---------------------------------------------------------------- language set-up

TEST_F(Language, SetUpGivesTheDefaultsMenusAndTexts)
{
    use_data_kit();
    C_to_C("Cub.acf", set.plane_name[0]);
    C_to_C("/somewhere/Cub.acf", set.plane_path[0]);
    MACIBM_setupforlang(0);
    EXPECT_STREQ(set.dflt_apt_id, "KSBD");
    EXPECT_STREQ(set.dflt_plane_path, "Aircraft:Heavy Metal:Quenmark Airliner:Airliner.acf");
    EXPECT_STREQ(set.dflt_plane_name, "Airliner.acf");
    EXPECT_STREQ(set.plane_path[0], "/somewhere/Cub.acf") << "no reset: the aircraft stays";
    EXPECT_TRUE(g_loaded.empty());
    EXPECT_STREQ(mnw.menu_name[0], "File");
    EXPECT_STREQ(mnw.text[600], "Avimber Message");
    EXPECT_STREQ(mnw.text[602], "OK");

    // another language chosen on the rendering screen: a hard reset
    MACIBM_setupforlang(1);
    EXPECT_EQ(g_loaded, std::vector<std::string>{""}) << "the loader takes the default aircraft";
    EXPECT_STREQ(set.plane_name[0], "");
}

TEST_F(Language, ALanguageOutsideTheSixReadsEnglish)
{
    use_data_kit();
    mnw.lang = 17;
    MACIBM_setupforlang(0);
    EXPECT_STREQ(mnw.text[602], "OK");
}

TEST_F(Language, TheDataKitTextsFitTheirUses)
{
    use_data_kit();
    MACIBM_setupforlang(0);
    std::vector<int> needed = {0, 1, 2, 3, 6, 600, 601, 602, 605, 606, 377, 510, 513, 518, 519, 520, 522};
    for (int k = 350; k <= 376; ++k) needed.push_back(k);
    for (int k : {397, 398}) needed.push_back(k);
    for (int k = 7; k <= 86; ++k) needed.push_back(k);     // joystick button commands
    for (int k = 386; k <= 396; ++k) needed.push_back(k);
    for (int k = 89; k <= 290; ++k) {
        if (k != 117) needed.push_back(k);  // screen labels
    }
    for (int k = 292; k <= 349; ++k) needed.push_back(k);  // failures, weights
    for (int k = 378; k <= 385; ++k) needed.push_back(k);  // cockpit warnings
    for (int k = 400; k <= 509; ++k) needed.push_back(k);  // panels and data-output items
    for (int k : needed) EXPECT_TRUE(mnw.text[k][0]) << "text " << k;

    // choice lists: at most 20 items
    for (int k : {3, 93, 101, 118, 123, 159, 167, 170, 184, 185}) {
        int items = 1;
        for (const char* p = mnw.text[k]; *p; ++p) items += *p == '|';
        EXPECT_LE(items, 20) << k;
    }
    // data-output lines: a name, a '|' and eight places of twelve characters
    std::vector<int> dat_lines = {522, 519};
    for (int k = 409; k <= 509; ++k) dat_lines.push_back(k);
    for (int k : dat_lines) {
        const std::string t = mnw.text[k];
        const size_t bar = t.rfind('|');
        ASSERT_NE(bar, std::string::npos) << k;
        EXPECT_GT(bar, 0u) << k;
        EXPECT_EQ(t.size() - bar - 1, 96u) << k << " " << t;
    }
}

// ---------------------------------------------------------------- a language whose files are missing

TEST_F(Language, ALanguageWithoutItsFilesIsNotTakenAndEnglishIsLoaded)
{
    // a program folder holding the data kit's English files only
    const std::string root = cwd() + "english_only/";
    std::filesystem::remove_all(root);
    for (const char* sub : {"menus/english", "text/english"}) std::filesystem::create_directories(root + sub);
    const std::string kit = QUENMARK_PROGRAM_FOLDER;
    for (const char* sub : {"menus/english/Avimber.txt", "text/english/Avimber.txt"})
        std::filesystem::copy_file(kit + "Resources/" + sub, root + sub);
    C_to_C((root + "menus/").c_str(), men_path);
    C_to_C((root + "text/").c_str(), txt_path);
    for (int32_t lang : {1, 2, 3, 4, 5}) {
        static const char* const folder[6] = {"english", "french", "german", "italian", "spanish", "korean"};
        mnw.lang = lang;
        std::memset(mnw.text, 0, sizeof mnw.text);
        MACIBM_setupforlang(0);
        EXPECT_EQ(mnw.lang, 0) << lang;
        EXPECT_STREQ(mnw.text[602], "OK") << lang;
        EXPECT_STREQ(mnw.menu_name[0], "File") << lang;
        auto l = log_tail(1);
        ASSERT_EQ(l.size(), 1u);
        EXPECT_NE(l[0].find("not taken"), std::string::npos) << l[0];
        EXPECT_TRUE(l[0].ends_with(std::string("english_only/menus/") + folder[lang] + "/Avimber.txt")) << l[0];
    }
}

TEST_F(Language, ALanguageIsInstalledOnlyWithBothItsMenuAndTextFiles)
{
    // French beside the data kit's English, with one file or the other
    const std::string root = cwd() + "lang_fixture/";
    const std::string menus = root + "menus/", texts = root + "text/";
    const std::string kit = QUENMARK_PROGRAM_FOLDER;
    struct { const char* what; bool menu, text; const char* missing; } cases[] = {
        {"both", true, true, ""},
        {"no text file", true, false, "text/french/Avimber.txt"},
        {"no menu file", false, true, "menus/french/Avimber.txt"},
        {"neither: the menus are named first", false, false, "menus/french/Avimber.txt"},
    };
    for (auto& c : cases) {
        std::filesystem::remove_all(root);
        for (const char* sub : {"menus/english", "text/english", "menus/french", "text/french"})
            std::filesystem::create_directories(root + sub);
        std::filesystem::copy_file(kit + "Resources/menus/english/Avimber.txt", menus + "english/Avimber.txt");
        std::filesystem::copy_file(kit + "Resources/text/english/Avimber.txt", texts + "english/Avimber.txt");
        if (c.menu) std::filesystem::copy_file(menus + "english/Avimber.txt", menus + "french/Avimber.txt");
        if (c.text) std::filesystem::copy_file(texts + "english/Avimber.txt", texts + "french/Avimber.txt");
        C_to_C(menus.c_str(), men_path);
        C_to_C(texts.c_str(), txt_path);

        char missing[MNW_PATH_LEN] = "untouched";
        const int32_t installed = MACIBM_lang_installed(1, missing);
        EXPECT_EQ(installed, c.menu && c.text ? 1 : 0) << c.what;
        EXPECT_EQ(std::string(missing), c.missing[0] ? root + c.missing : std::string()) << c.what;
        EXPECT_EQ(MACIBM_lang_installed(0, nullptr), 1) << c.what;

        // the set-up takes French only when it is whole
        mnw.lang = 1;
        MACIBM_setupforlang(0);
        EXPECT_EQ(mnw.lang, c.menu && c.text ? 1 : 0) << c.what;
        EXPECT_STREQ(mnw.text[602], "OK") << c.what;
    }
}

TEST_F(LanguageDeathTest, EnglishWithoutItsFilesIsStillTheSeriousProblem)
{
    // English is the fallback: its own files missing end the program
    use_data_kit();
    C_to_C((cwd() + "no_such_menus/").c_str(), men_path);
    mnw.lang = 1;
    EXPECT_EXIT(MACIBM_setupforlang(0), testing::ExitedWithCode(1), "Cannot open file!");
}

// ---------------------------------------------------------------- the progress screen in a real window

namespace {

struct picture {
    std::vector<unsigned char> rgb;  // rows from the bottom
    const unsigned char* at(int x, int y) const { return &rgb[(size_t(y) * 1024 + size_t(x)) * 3]; }
    bool same(const picture& o, int x, int y) const { return std::memcmp(at(x, y), o.at(x, y), 3) == 0; }
    int count(int x1, int y1, int x2, int y2, bool (*pick)(const unsigned char*)) const
    {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += pick(at(x, y)) ? 1 : 0;
        return n;
    }
};

picture shot(const char* name)
{
    picture p;
    const std::string b = get_file(name);
    if (b.size() == 54u + 1024u * 768u * 3u) {
        p.rgb.assign(b.begin() + 54, b.end());
        for (size_t k = 0; k + 2 < p.rgb.size(); k += 3) std::swap(p.rgb[k], p.rgb[k + 2]);  // BGR to RGB
    } else {
        p.rgb.assign(1024 * 768 * 3, 0);
    }
    return p;
}

bool green(const unsigned char* p) { return p[1] > 200 && p[0] < 120 && p[2] < 120; }
bool yellow(const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] < 120; }

int lamp_x(int k) { return 12 + 10 * k; }

using ProgressWindow = LanguageFile;

}  // namespace

TEST_F(ProgressWindow, LampsLightOneAfterAnotherUntilTheWholeRowIsLit)
{
    if (!testkit::have_display()) GTEST_SKIP() << "no display";
    std::memset(&mnw, 0, sizeof mnw);
    init_mnw_defaults();
    mnw.lang = 0;
    mnw.setres = 0;
    ASSERT_TRUE(open_interface_window()) << window_failure();
    r_back = 40;
    g_back = 60;
    b_back = 80;

    // the first paint
    mnw.top_win = 0;
    gdone = 0;
    for (int k = 0; k < 400 && !have_done_first_update; ++k) MACIBM_event_proc();
    ASSERT_TRUE(have_done_first_update);
    ASSERT_EQ(plat_script_frame_number(), 1);
    MACIBM_startwind(0, "test");  // every screen change lets the progress screen draw
    mnw.elapsed_time = 0;

    const char* step = "Will read nav data.";
    for (int k = 1; k <= 101; ++k) MACIBM_showinit(step);
    const picture first = shot("progress_1.bmp");
    const picture hundredth = shot("progress_100.bmp");
    const picture whole_row = shot("progress_screen.bmp");

    // the background, the header and the message
    const unsigned char back[3] = {40, 60, 80};
    EXPECT_EQ(std::memcmp(first.at(900, 600), back, 3), 0);
    EXPECT_GT(first.count(22, 63, 300, 76, green), 20) << "the message in colour 66";
    EXPECT_GT(first.count(22, 210, 300, 226, yellow), 20) << "the version line in colour 85";
    // the lamps: the first call lights lamp 0, the hundredth lamp 99, the
    // next one every lamp
    EXPECT_TRUE(first.same(whole_row, lamp_x(0), 15));
    EXPECT_FALSE(first.same(whole_row, lamp_x(50), 15)) << "lamp 50 lit in the whole row";
    EXPECT_TRUE(first.same(hundredth, lamp_x(50), 15)) << "lamp 50 dark at the hundredth call";
    EXPECT_FALSE(first.same(hundredth, lamp_x(99), 15)) << "lamp 99 lit at the hundredth call";
    EXPECT_FALSE(first.same(whole_row, lamp_x(100), 15));

    // a call more than 0.1 s after the previous one starts the row again
    mnw.elapsed_time = 5.0f;
    MACIBM_showinit("Will load the scenery.");
    const picture again = shot("progress_again.bmp");
    EXPECT_TRUE(again.same(first, lamp_x(0), 15));
    EXPECT_TRUE(again.same(first, lamp_x(50), 15));
    EXPECT_TRUE(again.same(first, lamp_x(1), 15));

    // once the first flight frame has drawn, the progress screen draws nothing
    const int frame = plat_script_frame_number();
    plot_init_lights = 0;
    MACIBM_showinit("not shown");
    EXPECT_EQ(plat_script_frame_number(), frame);
    plot_init_lights = 1;
    MACIBM_showinit("Will load the scenery.");
    const picture next = shot("progress_next.bmp");
    EXPECT_FALSE(next.same(first, lamp_x(1), 15)) << "the skipped call did not move the lamp on";
    EXPECT_TRUE(next.same(first, lamp_x(2), 15));

    // with the whole row lit, a call that would draw the picture on show
    // again is a frame that draws nothing; a new message draws again
    for (int k = 0; k < 100; ++k) MACIBM_showinit("Will load the scenery.");
    auto back_pixel = [](unsigned char* px) {
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(900, 600, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, px);
    };
    const unsigned char red[3] = {255, 0, 0};
    unsigned char px[3] = {};
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const long long frames = plat_frame_count();
    MACIBM_showinit("Will load the scenery.");
    EXPECT_EQ(plat_frame_count(), frames + 1) << "the call still counts as a frame";
    back_pixel(px);
    EXPECT_EQ(std::memcmp(px, red, 3), 0) << "the same picture was drawn again";
    glClear(GL_COLOR_BUFFER_BIT);
    MACIBM_showinit("Will open plane.");
    back_pixel(px);
    EXPECT_EQ(std::memcmp(px, back, 3), 0) << "a new message was not drawn";

    // a run of calls copies the picture but for the lit lamp and the
    // message from the call before: the copy gives the very picture drawn
    // whole, and what changed since is drawn anew
    auto back_buffer = [] {
        std::vector<unsigned char> rgb(size_t(1024) * 768 * 3);
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    };
    plat_still_frame();  // a frame between: the next call draws whole
    mnw.elapsed_time += 5.0f;
    MACIBM_showinit("Will init joy.");
    const std::vector<unsigned char> whole = back_buffer();
    glClear(GL_COLOR_BUFFER_BIT);
    mnw.elapsed_time += 5.0f;  // lamp 0 again, from the copy
    MACIBM_showinit("Will init joy.");
    EXPECT_TRUE(back_buffer() == whole) << "the copied picture differs from the one drawn whole";
    r_back = 90;
    MACIBM_showinit("Will init joy.");
    back_pixel(px);
    const unsigned char new_back[3] = {90, 60, 80};
    EXPECT_EQ(std::memcmp(px, new_back, 3), 0) << "a new background colour was not drawn";

    // on the intro screen the background pictures are drawn, their kept
    // buffer made anew (for the screen's new pictures) while the picture is
    // kept: the copy shows them
    MACIBM_startwind(-1, "test");
    ASSERT_EQ(mnw.top_win, -1);
    MACIBM_showinit("Will init joy.");
    unsigned char intro[3] = {};
    back_pixel(intro);
    OGL_plot_background();
    back_pixel(px);
    EXPECT_EQ(std::memcmp(px, intro, 3), 0) << "the intro background was not in the picture";
    MACIBM_finishup();
}

// ---------------------------------------------------------------- a companion program's texts

namespace {

// The airfoil editor's interface text file holding body; txt_path then
// points at it.
std::string editor_text_fixture(const std::string& body)
{
    const std::string root = cwd() + "editor_text_fixture/";
    mkdir(root.c_str(), 0755);
    mkdir((root + "english").c_str(), 0755);
    std::ofstream f(root + "english/Camberforge.txt", std::ios::binary | std::ios::trunc);
    f << "I\n1 version\n" << body;
    f.close();
    C_to_C(root.c_str(), txt_path);
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Resources:menus:", men_path);
    return root + "english:Camberforge.txt";
}

class EditorLanguage : public Language {
protected:
    void SetUp() override
    {
        Language::SetUp();
        mnw_program = MNW_CAMBERFORGE;
    }
    void TearDown() override { mnw_program = MNW_AVIMBER; }
};
using EditorLanguageDeathTest = EditorLanguage;

}  // namespace

TEST_F(EditorLanguage, TheProgramsOwnFilesAndNoSimulatorDefaults)
{
    use_data_kit();
    set.dflt_apt_id[0] = 0;
    C_to_C("Cub.acf", set.plane_name[0]);
    MACIBM_setupforlang(1);
    EXPECT_STREQ(set.dflt_apt_id, "") << "no start airport";
    EXPECT_STREQ(set.plane_name[0], "Cub.acf");
    EXPECT_TRUE(g_loaded.empty()) << "no aircraft is loaded";
    EXPECT_STREQ(mnw.menu_name[0], "File");
    EXPECT_STREQ(mnw.text[600], "Camberforge Message");
    EXPECT_STREQ(mnw.text[607], "Save");
    EXPECT_STREQ(mnw.text[608], "Don't Save");
    EXPECT_STREQ(mnw.text[609], "Cancel");

    struct { const char* what; std::string body; int index; std::string want; int given; } cases[] = {
        {"an end right after the header", "-1\n5 never\n", 5, "", 0},
        {"600 characters keep 498", "12 " + std::string(600, 'c') + "\n-1\n", 12, std::string(498, 'c'), 1},
    };
    for (auto& c : cases) {
        editor_text_fixture(c.body);
        MACIBM_setupforlang(0);
        EXPECT_EQ(std::string(mnw.text[c.index]), c.want) << c.what;
        int given = 0;
        for (auto& t : mnw.text) given += t[0] ? 1 : 0;
        EXPECT_EQ(given, c.given) << c.what;
    }
}

TEST_F(EditorLanguageDeathTest, BrokenTextFilesEndTheProgramWithTheirAlert)
{
    struct { const char* what; std::string body; std::vector<std::string> log; } cases[] = {
        {"duplicate index", "601 a\n601 b\n-1\n", {"Duplicate string readin!", "I already have:", "a", "@"}},
        {"index 650", "650 x\n-1\n", {"Too many text strings!", "", "", "@"}},
    };
    for (auto& c : cases) {
        const std::string path = editor_text_fixture(c.body);
        EXPECT_EXIT(MACIBM_setupforlang(0), testing::ExitedWithCode(1), "") << c.what;
        for (auto& l : c.log)
            if (l == "@") l = path;
        EXPECT_EQ(log_tail(4), c.log) << c.what;
    }
    editor_text_fixture("-1\n");
    C_to_C((cwd() + "no_such_texts/").c_str(), txt_path);
    EXPECT_EXIT(MACIBM_setupforlang(0), testing::ExitedWithCode(1), "Could not open text file!");
    EXPECT_EQ(log_tail(4), (std::vector<std::string>{"Could not open text file!",
                                                      cwd() + "no_such_texts/english:Camberforge.txt", "", ""}));
}
