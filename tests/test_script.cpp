// The script hook in a real window: every kind of line reaches the shell
// through the event pump as the device's own event would (keys held over
// frames, typed characters with their keys, a click pressed in its frame
// and released in the next, the right button, a drag, a move without a
// button), bad lines are reported with their number and skipped, a frame
// passed over loses none of its lines, and quit ends the loop.
//
// Own test program: its recorders replace APPLICATION_update and APPLICATION_handlekey.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "shellkit.h"
#include "testkit.h"

using namespace testkit;

namespace {

constexpr int k_shift = 0x10;

// Lines 1.. of the script; the bad ones are at the line numbers named in
// k_bad below.
const char* const k_script[] = {
    "2 keydown SHIFT",   // 1
    "3 key A",           // 2: typed with Shift held: 'A'
    "4 keyup SHIFT",     // 3
    "5 key A",           // 4: 'a', not held after its own frame
    "6 keydown F",       // 5: held over frames 6, 7 and 8
    "9 keyup F",         // 6
    "10 char @",         // 7: Shift and 2
    "11 char q",         // 8
    "12 click 300 400",  // 9: released in frame 13
    "15 rclick 310 410", // 10: released in frame 16
    "18 down 100 200",   // 11
    "19 move 150 220",   // 12
    "20 move 160 230",   // 13
    "21 up 160 230",     // 14
    "23 move 500 500",   // 15: no button
    "24 bogus 1 2",      // 16
    "24 click 10",       // 17
    "24 key NOSUCHKEY",  // 18
    "24 move 1 2 3",     // 19
    "x quit",            // 20
    "25 quit now",       // 21: not a quit
    "",                  // 22: blank, ignored
    "24 keydown",        // 23
    "28 keydown G",      // 24: frame 28 is passed over by an extra swap in frame 27
    "30 keyup G",        // 25
    "31 quit",           // 26
};
const int k_bad[] = {16, 17, 18, 19, 20, 21, 23};

// The script, in place before the window opens.
class Script : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::ofstream f("script_lines.txt", std::ios::trunc);
        for (const char* l : k_script) f << l << "\n";
        f.close();
        setenv("QUENMARK_SCRIPT", "script_lines.txt", 1);
    }
    static void TearDownTestSuite() { unsetenv("QUENMARK_SCRIPT"); }
};

// What the screen function saw in one frame.
struct seen {
    int shift = 0, a = 0, f = 0, g = 0;
    int clicked = 0, lifted = 0, dragging = 0;
    float mx = 0, my = 0;
};
std::map<int, seen> g_seen;  // by frame
std::vector<int32_t> g_typed;  // printable keys handed to the application
bool g_on = false;

}  // namespace

void APPLICATION_handlekey(int32_t use_code, int32_t int_key)
{
    if (use_code == 0 && int_key >= 32 && int_key < 127) g_typed.push_back(int_key);
}

// The screen function: samples the shell's input state once per frame.
void APPLICATION_update()
{
    if (!g_on) return;
    const int frame = plat_script_frame_number();
    seen s;
    s.shift = plat_key_down(k_shift);
    s.a = plat_key_down('A');
    s.f = plat_key_down('F');
    s.g = plat_key_down('G');
    s.clicked = mnw.mouse_clicked;
    s.lifted = mnw.mouse_lifted;
    s.dragging = mnw.now_dragging;
    s.mx = mnw.mx;
    s.my = mnw.my;
    g_seen[frame] = s;
    // a widget showing its press at once swaps a frame of its own
    if (frame == 27) plat_swap();
}

TEST_F(Script, EveryLineKindReachesTheShellAsItsDeviceEventWould)
{
    // the script is read when the window opens: its reports go to the
    // captured standard error
    std::fflush(stderr);
    const int saved = dup(2);
    const int fd = open("script_stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    dup2(fd, 2);
    close(fd);
    const bool window = open_english_shell();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    NEED_WINDOW(window);

    MACIBM_startwind(5, "script test");
    const float ox = mnw.win_x, oy = mnw.win_y;
    MACIBM_frame_reset();
    gdone = 0;
    g_on = true;
    for (int k = 0; k < 400 && !gdone; ++k) MACIBM_event_proc();
    g_on = false;
    ASSERT_TRUE(gdone);
    ASSERT_FALSE(g_seen.empty());
    EXPECT_EQ(g_seen.rbegin()->first, 31) << "only the quit of frame 31 ends the run";

    // keys: Shift held over frames 2 and 3, F over 6 to 8, a key line
    // pressed and released within its frame
    const int shift_frames[] = {0, 0, 1, 1, 0};  // by frame
    for (int fr = 1; fr <= 4; ++fr) EXPECT_EQ(g_seen[fr].shift, shift_frames[fr]) << "Shift in frame " << fr;
    const int f_frames[] = {0, 1, 1, 1, 0};
    for (int fr = 5; fr <= 9; ++fr) EXPECT_EQ(g_seen[fr].f, f_frames[fr - 5]) << "F in frame " << fr;
    EXPECT_EQ(g_seen[5].a, 0);
    EXPECT_EQ(g_seen[10].shift, 0) << "the Shift of a typed '@' is released with it";
    EXPECT_EQ(g_typed, (std::vector<int32_t>{'A', 'a', 'f', '@', 'q', 'g'}));

    // a click: pressed in its frame, released in the next, at its place
    struct mouse_case {
        int frame, clicked, lifted, dragging;
        float x, y;
    };
    const mouse_case cases[] = {
        {12, 1, 0, 1, 300, 400}, {13, 0, 1, 0, 300, 400}, {14, 0, 0, 0, 300, 400},
        {15, 1, 0, 1, 310, 410}, {16, 0, 1, 0, 310, 410},  // the right button acts as the left
        {18, 1, 0, 1, 100, 200}, {19, 0, 0, 1, 150, 220}, {20, 0, 0, 1, 160, 230},
        {21, 0, 1, 0, 160, 230}, {22, 0, 0, 0, 160, 230},
        {23, 0, 0, 0, 500, 500},  // a move with no button
    };
    for (const mouse_case& c : cases) {
        const seen& s = g_seen[c.frame];
        EXPECT_EQ(s.clicked, c.clicked) << "frame " << c.frame;
        EXPECT_EQ(s.lifted, c.lifted) << "frame " << c.frame;
        EXPECT_EQ(s.dragging, c.dragging) << "frame " << c.frame;
        EXPECT_EQ(s.mx, c.x - ox) << "frame " << c.frame;
        EXPECT_EQ(s.my, c.y - oy) << "frame " << c.frame;
    }

    // frame 28 was passed over: its keydown came with frame 29
    EXPECT_EQ(g_seen.count(28), 0u);
    EXPECT_EQ(g_seen[29].g, 1);
    EXPECT_EQ(g_seen[30].g, 0);

    // each bad line reported once, with its number
    const std::string err = get_file("script_stderr.txt");
    for (int n : k_bad) {
        const std::string tag = "QUENMARK_SCRIPT line " + std::to_string(n) + ":";
        EXPECT_NE(err.find(tag + " "), std::string::npos) << tag << "\n" << err;
    }
    size_t reports = 0;
    for (size_t p = 0; (p = err.find("QUENMARK_SCRIPT line", p)) != std::string::npos; ++p) ++reports;
    EXPECT_EQ(reports, sizeof k_bad / sizeof k_bad[0]) << err;
}
