// The script hook's sync lines in a real window, the script a pipe as a test
// that reacts to the program gives it: the lines after a sync line are read
// only when its frame begins, after the frame's number has gone to the sync
// line's file and the data-output file holds every line written before that
// frame; the program waits for them; a line given then for a frame already
// gone plays at once; while a sync waits, lines are still to come; and the
// pipe's end after a quit ends the run.
//
// Own test program: its recorders replace APPLICATION_update and APPLICATION_handlekey.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "platform.h"
#include "shellkit.h"
#include "testkit.h"

using namespace testkit;

namespace {

std::string g_dir;  // the test's own folder, made before the window opens
int g_pipe = -1;    // both ends of the script's pipe, held by the test's side

bool g_on = false;
std::map<int32_t, int> g_key_frame;  // key code: the frame it came in
std::vector<int> g_pending;          // plat_script_pending(), by frame

class ScriptSync : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        g_dir = here("script sync");
        std::filesystem::remove_all(g_dir);
        std::filesystem::create_directories(g_dir);
        const std::string pipe = g_dir + "/script.pipe";
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        g_pipe = open(pipe.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(g_pipe, 0);
        setenv("QUENMARK_SCRIPT", pipe.c_str(), 1);
    }
    static void TearDownTestSuite()
    {
        unsetenv("QUENMARK_SCRIPT");
        if (g_pipe >= 0) close(g_pipe);
    }
};

void send(const std::string& lines)
{
    ASSERT_EQ(write(g_pipe, lines.data(), lines.size()), ssize_t(lines.size()));
}

}  // namespace

void APPLICATION_handlekey(int32_t use_code, int32_t int_key)
{
    if (g_on && use_code == 0) g_key_frame.emplace(int_key, plat_script_frame_number());
}

// One line of "Data.out" a frame, unflushed.
void APPLICATION_update()
{
    if (!g_on) return;
    const int frame = plat_script_frame_number();
    if (frame >= 0 && size_t(frame) >= g_pending.size()) g_pending.resize(size_t(frame) + 1, -1);
    if (frame >= 0) g_pending[size_t(frame)] = plat_script_pending();
    dat << "frame " << frame << "\n";
}

TEST_F(ScriptSync, LinesAfterASyncWaitForItsFrameAndSeeWhatWasWritten)
{
    const std::string ack = g_dir + "/sync.txt";
    // the first batch: a key, and a sync at frame 4
    send("2 char a\n4 sync " + ack + "\n");
    const bool window = open_english_shell();
    NEED_WINDOW(window);
    dat.open(g_dir + "/Data.out", std::ios::trunc);
    ASSERT_TRUE(dat.is_open());

    // the other side: at the sync it reads the acknowledged frame and
    // "Data.out", then gives a key for a frame already gone, one for the
    // next frame and the quit; the pipe ends after them
    std::string acked, written;
    std::thread other([&] {
        for (int k = 0; k < 30000 && acked.empty(); ++k) {
            acked = get_file(ack);
            if (acked.empty() || acked.back() != '\n') acked.clear();
            if (acked.empty()) usleep(1000);
        }
        written = get_file(g_dir + "/Data.out");
        send("1 char b\n5 char c\n8 quit\n");
        close(g_pipe);
        g_pipe = -1;
    });

    MACIBM_startwind(5, "script sync test");
    MACIBM_frame_reset();
    gdone = 0;
    g_on = true;
    for (int k = 0; k < 400 && !gdone; ++k) MACIBM_event_proc();
    g_on = false;
    other.join();
    dat.close();
    ASSERT_TRUE(gdone) << "the quit after the sync did not come";

    EXPECT_EQ(acked, "4\n");
    // every frame before the sync's had written its line, none after
    EXPECT_NE(written.find("frame 3\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("frame 4\n"), std::string::npos) << written;
    EXPECT_EQ(g_key_frame['a'], 2);
    EXPECT_EQ(g_key_frame['b'], 4) << "a line for a frame gone plays at the sync's frame";
    EXPECT_EQ(g_key_frame['c'], 5);
    // the lines after the sync were still to come in the frames before it
    ASSERT_GT(g_pending.size(), 4u);
    for (int fr = 1; fr <= 3; ++fr) EXPECT_EQ(g_pending[size_t(fr)], 1) << "frame " << fr;
}
