// The window's close request (a script's "quit" line) and the termination
// signals end each program through its own quit command, as File > Quit
// does: the simulator writes its general and pilot preferences and the
// logbook, each companion program its own preference file, and the
// briefing tool then starts on the weather the simulator kept. A close
// during the start-up (Terraforge's language picker of a first start)
// writes nothing the start-up has not read, so the next start keeps its
// defaults. The first SIGTERM or SIGINT is that close; a second ends the
// program at once, even while its quit waits for an answer.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "KQ_FILE.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "runkit.h"
#include "testkit.h"

using namespace testkit;
namespace fs = std::filesystem;

namespace {

const char* const k_general = "Quenmark 6 Avimber.prf";
const char* const k_pilot = "Quenmark 6 Pilot.prf";
const char* const k_res = "Quenmark 6 Language & Res.prf";
// The close box of the quick-flight screen, on which a first start opens:
// the flight starts.
const std::string k_fly = "30 click 1007 759\n";

// A fresh folder of the test's working folder with a preference folder
// holding only the resolution and language file (English, so no language
// picker) unless with_res is false.
std::string fresh(const std::string& name, bool with_res = true)
{
    const std::string dir = here(name);
    fs::remove_all(dir);
    fs::create_directories(dir + "/prefs");
    if (with_res) write_res_file(dir + "/prefs/" + k_res);
    return dir;
}

void put_text(const std::string& path, const std::string& text)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
}

// Runs a program of the build in dir on the script, its preference folder
// dir/prefs, in fixed steps, single-answer alerts answered unless
// answer_alerts is false (the language picker then waits).
run_result run_in(const char* prog, const std::string& dir, const std::string& script,
                  const std::function<void(pid_t)>& watch = {}, bool answer_alerts = true)
{
    put_text(dir + "/script.txt", script);
    return run(program(prog), dir,
               {{"QUENMARK_SCRIPT", dir + "/script.txt"},
                {"QUENMARK_FIXED_STEP", "0.05"},
                {"QUENMARK_PREFS", dir + "/prefs"},
                {"QUENMARK_AUTO_OK", answer_alerts ? "1" : ""},
                {"ALSOFT_DRIVERS", "null"}},
               300, watch);
}

// The pilot file naming the logbook `log` (a file of the program folder's
// logbook folder), written as a Windows machine writes text (CR LF): the
// simulator reads it the same and writes it back with LF alone.
void write_pilot_file(const std::string& path, const std::string& log)
{
    char p[MNW_PATH_LEN];
    std::snprintf(p, sizeof p, "%s", path.c_str());
    const int32_t keep = mnw_program;
    mnw_program = MNW_AVIMBER;
    std::snprintf(msc.log_name, sizeof msc.log_name, "%s", log.c_str());
    ASSERT_EQ(handle_prefs(2, 8, p), 1);
    mnw_program = keep;
    std::string crlf;
    for (char c : get_file(path)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    put_text(path, crlf);
}

// Whether sig waits to be delivered to the process (its bit in the
// process's or its main thread's pending set).
bool signal_pending(pid_t pid, int sig)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(f, line);)
        if (line.rfind("ShdPnd:", 0) == 0 || line.rfind("SigPnd:", 0) == 0)
            if ((std::stoull(line.substr(7), nullptr, 16) >> (sig - 1)) & 1) return true;
    return false;
}

// A logbook of the build's program folder, removed when the test ends.
struct logbook {
    std::string name, path;
    explicit logbook(const std::string& what)
        : name("close request " + what + " " + std::to_string(getpid()) + ".txt"),
          path(std::string(QUENMARK_PROGRAM_FOLDER) + "Output/logbooks/" + name)
    {
        fs::remove(path);
    }
    ~logbook() { fs::remove(path); }
};

// What a simulator run that ended through its quit command leaves: the
// general file whole, the pilot file rewritten (LF line ends), and the
// logbook it names, with its end mark.
void expect_simulator_files(const std::string& prefs, const logbook& log, const std::string& what)
{
    ASSERT_TRUE(fs::exists(prefs + "/" + k_general)) << what << ": no general preference file";
    EXPECT_EQ(fs::file_size(prefs + "/" + k_general), uintmax_t(PREFS_GEN_FILE_SIZE)) << what;
    const std::string pilot = get_file(prefs + "/" + k_pilot);
    EXPECT_NE(pilot.find(log.name + "\n"), std::string::npos) << what << ": " << pilot;
    EXPECT_EQ(pilot.find('\r'), std::string::npos) << what << ": the pilot file was not written back";
    const std::string book = get_file(log.path);
    EXPECT_EQ(book.rfind("99\n"), book.size() - 3) << what << ": no logbook\n" << book;
    EXPECT_NE(book.find("\n2 "), std::string::npos) << what << ": no flight in the logbook\n" << book;
}

}  // namespace

// A logbook cut in the middle of an entry: the simulator says at its start
// that it cannot read it to its end and leaves it as it is, and the quit
// does not write over it (what followed the cut would be lost).
TEST(CloseRequest, ALogbookThatCannotBeReadToItsEndIsLeftAsItIs)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = fresh("close damaged logbook");
    const logbook log("damaged");
    write_pilot_file(dir + "/prefs/" + k_pilot, log.name);
    ASSERT_FALSE(HasFatalFailure());
    const std::string cut = "I\n1 version\n2    30415  KSBD  KSBD   1   1.2   0.0   0.0   0.0  N6451Q  Trainer\n2   2612";
    put_text(log.path, cut);
    const run_result r = run_in("Avimber", dir, k_fly + "40 quit\n");
    ASSERT_FALSE(r.killed) << r.err;
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(get_file(log.path), cut) << "the logbook was written over";
    const std::string alert = "I could not read this logbook to its end:\n" + log.path +
                              "\nOne of its lines does not read as an entry (see error.out).\nI will leave it as it is";
    const std::string errors = get_file(dir + "/Error.out");
    EXPECT_NE(errors.find(alert), std::string::npos) << errors;
}

// A flight ended by the window's close: the simulator's files are written;
// the briefing tool, which takes its weather from the simulator's general
// file, then starts and quits normally.
TEST(CloseRequest, TheSimulatorSavesAndTheBriefingToolStartsOnItsWeather)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = fresh("close sim");
    const logbook log("sim");
    write_pilot_file(dir + "/prefs/" + k_pilot, log.name);
    ASSERT_FALSE(HasFatalFailure());
    // a first start opens on the quick-flight screen: its close box starts
    // the flight, which the window's close ends
    const run_result r = run_in("Avimber", dir, k_fly + "60 shot " + dir + "/running.bmp\n61 quit\n");
    ASSERT_FALSE(r.killed) << r.err;
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir + "/running.bmp")) << "the close came after the start-up";
    expect_simulator_files(dir + "/prefs", log, "close");

    const std::string brief = dir + "/briefing";
    fs::create_directories(brief);
    put_text(brief + "/script.txt", "10 quit\n");
    const run_result b = run(program("Meteoforge"), brief,
                             {{"QUENMARK_SCRIPT", brief + "/script.txt"},
                              {"QUENMARK_FIXED_STEP", "0.05"},
                              {"QUENMARK_PREFS", dir + "/prefs"},
                              {"QUENMARK_AUTO_OK", "1"}},
                             300);
    ASSERT_FALSE(b.killed) << b.err;
    EXPECT_EQ(b.status, 0) << get_file(brief + "/Error.out");
    EXPECT_EQ(get_file(brief + "/Error.out").find("I could not find an Avimber prefs file"), std::string::npos);
}

// Each editor's close runs its quit command, which writes its own
// preference file (the shared resolution file comes with every shut-down).
TEST(CloseRequest, EachEditorWritesItsPreferenceFile)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    struct prog { const char* name; const char* file; };
    const prog progs[] = {{"Frameforge", "Quenmark 6 Frameforge.prf"}, {"Camberforge", "Quenmark 6 Camberforge.prf"}};
    for (const prog& p : progs) {
        SCOPED_TRACE(p.name);
        const std::string dir = fresh(std::string("close ") + p.name);
        const run_result r = run_in(p.name, dir, "30 quit\n");
        ASSERT_FALSE(r.killed) << r.err;
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(fs::exists(dir + "/prefs/" + p.file));
    }
}

// Terraforge closed at the language picker of its first start writes no
// preference file of its own (it has read none yet), so the next start
// opens on its start square (33 N, 119 W) with nothing replaced; closed
// from its editing screen it writes that square back.
TEST(CloseRequest, TerraforgeClosedAtTheLanguagePickerKeepsItsDefaults)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = fresh("close terraforge", false);
    const std::string general = dir + "/prefs/Quenmark 6 Terraforge.prf";
    const run_result first = run_in("Terraforge", dir, "3 shot " + dir + "/picker.bmp\n4 quit\n", {}, false);
    ASSERT_FALSE(first.killed) << first.err;
    EXPECT_EQ(first.status, 0) << first.err;
    // the picker's box (400 x 220 in the middle) stands out from the background
    shot_image picker;
    ASSERT_TRUE(read_shot(dir + "/picker.bmp", &picker));
    EXPECT_NE(picker.at_top(512, 400), picker.at_top(100, 100)) << "the close came at the language picker";
    EXPECT_FALSE(fs::exists(general)) << "a preference file written before any was read";

    fs::remove(dir + "/Error.out");
    const run_result second = run_in("Terraforge", dir, "20 quit\n");
    ASSERT_FALSE(second.killed) << second.err;
    EXPECT_EQ(second.status, 0) << second.err;
    const std::string log = get_file(dir + "/Error.out");
    EXPECT_EQ(log.find("A bad value was replaced"), std::string::npos) << log;
    // the record after the 5-byte header: the square's corner at 12 and 16
    const std::vector<unsigned char> b = read_file(general);
    ASSERT_EQ(b.size(), 57u) << "the close writes the preference file";
    float lat = 0, lon = 0;
    std::memcpy(&lat, &b[5 + 12], 4);
    std::memcpy(&lon, &b[5 + 16], 4);
    EXPECT_EQ(lat, 33.0f);
    EXPECT_EQ(lon, -119.0f);
}

// SIGTERM to the running simulator (once a script line after its start-up
// has run) is its close: the files are written and it ends normally.
TEST(TerminationSignal, TheFirstSignalQuitsTheSimulatorAndSaves)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = fresh("signal sim");
    const logbook log("signal");
    write_pilot_file(dir + "/prefs/" + k_pilot, log.name);
    ASSERT_FALSE(HasFatalFailure());
    const std::string shot = dir + "/running.bmp";
    bool sent = false;
    const run_result r = run_in("Avimber", dir, k_fly + "60 shot " + shot + "\n", [&](pid_t pid) {
        if (!sent && fs::exists(shot)) sent = kill(pid, SIGTERM) == 0;
    });
    ASSERT_TRUE(sent) << "frame 60 never came\n" << r.err;
    ASSERT_FALSE(r.killed) << "the signal was ignored\n" << r.err;
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.err;
    expect_simulator_files(dir + "/prefs", log, "SIGTERM");
}

// A second signal ends the program at once: Camberforge, with an unsaved
// change, takes the first SIGINT as its close and asks whether to save; the
// second, once the first was taken, ends it by the signal, nothing saved.
TEST(TerminationSignal, ASecondSignalEndsTheProgramAtOnce)
{
    if (!have_display()) GTEST_SKIP() << "no display";
    const std::string dir = fresh("signal twice");
    const std::string shot = dir + "/changed.bmp";
    // a click on the stall lift's up arrow changes the airfoil
    int sent = 0;
    const run_result r = run_in("Camberforge", dir, "4 click 313 534\n8 shot " + shot + "\n", [&](pid_t pid) {
        if (sent == 0 && fs::exists(shot)) sent = kill(pid, SIGINT) == 0 ? 1 : -1;
        // the first is taken once it no longer waits for the process
        if (sent == 1 && !signal_pending(pid, SIGINT)) sent = kill(pid, SIGINT) == 0 ? 2 : -1;
    });
    ASSERT_EQ(sent, 2) << r.err;
    ASSERT_FALSE(r.killed) << "the second signal did not end it";
    EXPECT_FALSE(r.exited) << "ended by the signal, not by its quit (status " << r.status << ")";
    EXPECT_FALSE(fs::exists(dir + "/prefs/Quenmark 6 Camberforge.prf")) << "the quit did not finish";
}
