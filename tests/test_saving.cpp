// Saving over a file: every writer replaces the old file only with a copy
// written whole. A disk without room keeps the old file byte for byte, the
// writer answers failure, no temporary file is left and the save alert says
// the disk is full (not that the file may be read-only); a save that works
// writes the same bytes as into an empty folder. And a log "Error.out" that
// cannot be created is said once on standard error.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "KQ_BITMAP.h"
#include "KQ_FILE.h"
#include "KQ_FILE_acf.h"
#include "KQ_FOILS.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "testkit.h"

using namespace testkit;
namespace fs = std::filesystem;

namespace {

// A fresh folder under the working folder, ending in '/'.
std::string fresh_dir(const char* stem)
{
    std::string tmpl = fs::current_path().string() + "/" + stem + "_XXXXXX";
    std::vector<char> t(tmpl.begin(), tmpl.end());
    t.push_back(0);
    const char* d = mkdtemp(t.data());
    return d ? std::string(d) + "/" : std::string();
}

// The names in a folder.
std::set<std::string> names_in(const std::string& dir)
{
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
}

long long log_size()
{
    std::error_code ec;
    const auto n = fs::file_size("Error.out", ec);
    return ec ? 0 : (long long)n;
}

// A folder where writing fails once start_failing is called, in one of two
// ways: a small file system of its own that is then filled up (a tmpfs,
// where mounting is permitted, as it is for root), or a plain folder with a
// limit on the size of any file that makes every write past its first
// kilobyte fail.
enum class no_room { full_tmpfs, size_limit };

class full_folder {
public:
    explicit full_folder(no_room how)
    {
        dir = fresh_dir("full");
        if (how == no_room::full_tmpfs)
            mounted = !dir.empty() && ::mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=8m") == 0;
    }
    ~full_folder()
    {
        stop_failing();
        if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    full_folder(const full_folder&) = delete;
    full_folder& operator=(const full_folder&) = delete;

    void start_failing()
    {
        if (mounted) {
            // fills every page left; the last write comes back short
            const int fd = ::open((dir + filler).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ASSERT_GE(fd, 0);
            static char chunk[65536];
            while (::write(fd, chunk, sizeof chunk) > 0) {}
            ::close(fd);
            return;
        }
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_limit), 0);
        old_handler = ::signal(SIGXFSZ, SIG_IGN);  // as the programs do: a write past the limit answers EFBIG
        rlimit l = old_limit;
        l.rlim_cur = 1024;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &l), 0);
        limited = true;
    }
    void stop_failing()
    {
        if (!limited) return;
        ::setrlimit(RLIMIT_FSIZE, &old_limit);
        ::signal(SIGXFSZ, old_handler);
        limited = false;
    }

    std::string dir;  // ends with '/'
    bool mounted = false;
    const std::string filler = "filler";

private:
    bool limited = false;
    rlimit old_limit{};
    void (*old_handler)(int) = SIG_DFL;
};

// A path the writers may convert or extend in place.
struct path_buf {
    char s[str_dim];
    explicit path_buf(const std::string& p) { std::snprintf(s, sizeof s, "%s", p.c_str()); }
};

// ------------------------------------------------------------ the writers
// Each sets up one of two different contents (variant 0 or 1) and saves it
// into a folder under its own file name.

void aircraft_fill(int v)
{
    auto* b = reinterpret_cast<unsigned char*>(&pln[0]);
    for (size_t k = 0; k < sizeof pln[0]; ++k) b[k] = (unsigned char)(k * (v ? 7 : 13) + v);
}
int aircraft_save(const std::string& dir)
{
    path_buf p(dir + "plane.acf");
    return write_acf_file(p.s);
}

void weapon_fill(int v)
{
    auto* b = reinterpret_cast<unsigned char*>(&wpn[0][ACF_WPN_DIM - 1]);
    for (size_t k = 0; k < sizeof wpn[0][0]; ++k) b[k] = (unsigned char)(k * (v ? 3 : 5) + v);
    pln[0].body_r[ACF_WPN_BODY_PART + ACF_WPN_DIM - 1] = v ? 0.25f : 0.5f;
}
int weapon_save(const std::string& dir)
{
    C_to_C(dir.c_str(), wpn_path);
    return wpn_write_raw(0, ACF_WPN_DIM - 1, "pod.wpn");
}

void airfoil_fill(int v)
{
    reset_to_default();
    afl[0].Bloc = v ? 0.3f : 0.0f;
    afl[0].Bwidth = v ? 0.25f : 0.0f;
    afl[0].Bdepth = v ? 0.0015f : 0.0f;
    afl[0].Bpower = 1.5f;
    generate_cl_cd_cm(0, 0, 0, 0);
}
int airfoil_save(const std::string& dir)
{
    path_buf p(dir + "wing.afl");
    return write_out_foil(p.s, 0, 0, 0, 0);
}

void prefs_fill(int v)
{
    scn.FOV = v ? 60.0f : 45.0f;
    mnw.prd = v ? 0.02f : 0.05f;
    set.wx_vis_max = v ? 20.0f : 10.0f;
}
int prefs_save(const std::string& dir)
{
    path_buf p(dir + "general.prf");
    return handle_prefs(0, FILE_OPR_WRITE, p.s);
}

void bitmap_fill(int v)
{
    for (int k = 0; k < 64 * 64 * 3; ++k) scratch_array[k] = (unsigned char)(k * (v ? 31 : 17) + v);
}
int bitmap_save(const std::string& dir)
{
    path_buf p(dir + "shot");
    return OGL_make_bmp(p.s, 64, 64);
}

struct writer_case {
    const char* what;
    const char* file;          // the file it writes in the folder
    void (*fill)(int variant);
    int (*save)(const std::string& dir);
    const char* failure_line;  // the first line its failure leaves in the log, above the path
};

const char* const save_alert_line =
    "I could not save the file! Could the directory that the file sits in be missing? Or flagged as READ-ONLY by "
    "the operating system? (Windows machines typically do this).";

const writer_case writers[] = {
    {"aircraft", "plane.acf", aircraft_fill, aircraft_save, save_alert_line},
    {"weapon", "pod.wpn", weapon_fill, weapon_save, save_alert_line},
    {"airfoil", "wing.afl", airfoil_fill, airfoil_save, save_alert_line},
    {"general preferences", "general.prf", prefs_fill, prefs_save, save_alert_line},
    {"bitmap", "shot.BMP", bitmap_fill, bitmap_save, "Could not write the bitmap!"},
};

// "same" or where two files part, for a short failure message.
std::string difference(const std::string& got, const std::string& want)
{
    if (got == want) return "same";
    size_t k = 0;
    while (k < got.size() && k < want.size() && got[k] == want[k]) ++k;
    return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size()) + ", first difference at byte " +
           std::to_string(k);
}

std::string le4(uint32_t v)
{
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

}  // namespace

TEST(FileSaving, ASaveOverAFileWritesWhatAFreshSaveWrites)
{
    for (const writer_case& w : writers) {
        SCOPED_TRACE(w.what);
        // the same content saved into an empty folder, for comparison
        const std::string fresh = fresh_dir("fresh");
        w.fill(1);
        ASSERT_EQ(w.save(fresh), 1);
        const std::string want = get_file(fresh + w.file);
        ASSERT_FALSE(want.empty());

        // over an older, longer file with its own permissions
        const std::string dir = fresh_dir("over");
        const std::string old_bytes(want.size() + 5000, 'x');
        write_file(dir + w.file, std::vector<unsigned char>(old_bytes.begin(), old_bytes.end()));
        ASSERT_EQ(::chmod((dir + w.file).c_str(), 0640), 0);
        EXPECT_EQ(w.save(dir), 1);
        EXPECT_EQ(difference(get_file(dir + w.file), want), "same");
        EXPECT_EQ(names_in(dir), std::set<std::string>{w.file}) << "no temporary file stays";
        struct stat st;
        ASSERT_EQ(::stat((dir + w.file).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
        fs::remove_all(dir);
        fs::remove_all(fresh);
    }
}

TEST(FileSaving, TheAircraftFileIsItsHeaderAndTheRecord)
{
    const std::string dir = fresh_dir("acf");
    aircraft_fill(0);
    ASSERT_EQ(aircraft_save(dir), 1);
    aircraft_fill(1);
    ASSERT_EQ(aircraft_save(dir), 1);
    // 'i', the version little-endian, then the record as it lies in memory
    // (after the writer's own change: it is not an APL design)
    std::string want(1, 'i');
    want += le4(ACF_VERSION_NEW);
    want.append(reinterpret_cast<const char*>(&pln[0]), sizeof pln[0]);
    EXPECT_EQ(difference(get_file(dir + "plane.acf"), want), "same");
    fs::remove_all(dir);
}

namespace {

// From now on every write to a file opened later answers "no space left on
// device", as a full disk's writes do; the files open now (the log, the
// standard streams) stay writable. For a child process: the filter stays
// with the process and its children.
bool refuse_later_writes()
{
    std::vector<uint32_t> listed, open_now;
    for (const auto& e : fs::directory_iterator("/proc/self/fd"))
        listed.push_back(uint32_t(std::stoul(e.path().filename().string())));
    // (the listing's own, closed since, is not)
    for (uint32_t fd : listed)
        if (::fcntl(int(fd), F_GETFD) != -1) open_now.push_back(fd);
    const uint32_t writes[] = {__NR_write, __NR_pwrite64, __NR_writev, __NR_pwritev, __NR_pwritev2, __NR_fallocate};
    const auto n_writes = uint8_t(std::size(writes)), n_open = uint8_t(open_now.size());
    if (open_now.size() > 200) return false;
    std::vector<sock_filter> f;
    f.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
    f.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0));
    f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    f.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
    // a write goes on to its file's test; any other call is allowed
    for (uint8_t k = 0; k < n_writes; ++k)
        f.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, writes[k], uint8_t(n_writes - k), 0));
    f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    f.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])));
    for (uint8_t k = 0; k < n_open; ++k)
        f.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, open_now[k], uint8_t(n_open - k), 0));
    f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (ENOSPC & SECCOMP_RET_DATA)));
    f.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    sock_fprog prog{uint16_t(f.size()), f.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 && ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &prog) == 0;
}

// Writer w's save of its variant 1 into dir in a child process whose later
// writes find no room: the writer's answer, or -1 when the child could not
// set that up or did not end.
int save_finding_no_room(const writer_case& w, const std::string& dir)
{
    std::fflush(nullptr);
    xer.flush();
    const pid_t pid = fork();
    if (pid == 0) {
        w.fill(1);
        if (!refuse_later_writes()) _exit(3);
        const int answer = w.save(dir);
        xer.flush();
        _exit(answer == 0 || answer == 1 ? 10 + answer : 4);
    }
    int st = 0;
    if (pid < 0 || ::waitpid(pid, &st, 0) != pid) return -1;
    return WIFEXITED(st) && WEXITSTATUS(st) >= 10 ? WEXITSTATUS(st) - 10 : -1;
}

}  // namespace

TEST(FileSaving, ADiskWithoutRoomKeepsTheOldFileAndAnswersFailure)
{
    MACIBM_open_streams();  // the log is made afresh by its first opening in a run
    // A full disk: a small file system of its own, filled up (where mounting
    // one is permitted), and a plain folder where every write answers "no
    // space left on device" as a full disk's do (always). A file size limit.
    enum class way { full_file_system, no_space_answers, size_limit };
    for (way how : {way::full_file_system, way::no_space_answers, way::size_limit}) {
        for (const writer_case& w : writers) {
            SCOPED_TRACE(std::string(w.what) + (how == way::full_file_system   ? ", full file system"
                                                : how == way::no_space_answers ? ", writes finding no space"
                                                                                : ", file size limit"));
            full_folder f(how == way::full_file_system ? no_room::full_tmpfs : no_room::size_limit);
            ASSERT_FALSE(f.dir.empty());
            if (how == way::full_file_system && !f.mounted) {
                // the writes finding no space check the same
                std::printf("A full file system of its own needs mounting, which is not permitted here.\n");
                break;
            }
            w.fill(0);
            ASSERT_EQ(w.save(f.dir), 1);
            const std::string old_bytes = get_file(f.dir + w.file);
            ASSERT_FALSE(old_bytes.empty());

            const long long log_from = log_size();
            int answer = -1;
            if (how == way::no_space_answers) {
                answer = save_finding_no_room(w, f.dir);
            } else {
                f.start_failing();
                w.fill(1);
                answer = w.save(f.dir);
                f.stop_failing();
            }

            EXPECT_EQ(answer, 0);
            EXPECT_EQ(difference(get_file(f.dir + w.file), old_bytes), "same") << "the old file byte for byte";
            std::set<std::string> want{w.file};
            if (f.mounted) want.insert(f.filler);
            EXPECT_EQ(names_in(f.dir), want) << "no temporary file stays";
            // the log takes more only while it is not held by the size limit;
            // the save alert names the full disk, not a read-only file
            if (how != way::size_limit) {
                const std::string added = file_from("Error.out", log_from);
                const std::string line = w.failure_line == save_alert_line
                                             ? std::string("I could not save the file! The system says: ") +
                                                   std::strerror(ENOSPC) + "."
                                             : std::string(w.failure_line);
                EXPECT_NE(added.find(line + "\n" + f.dir + w.file + "\n"), std::string::npos) << added;
                EXPECT_EQ(added.find("READ-ONLY"), std::string::npos) << added;
            }
        }
    }
}

TEST(FileSaving, ASaveNotClosedIsGivenUpByTheNext)
{
    const std::string dir = fresh_dir("open");
    const std::string old_bytes = "I\n1 version\nthe old text\n";
    write_file(dir + "a.txt", std::vector<unsigned char>(old_bytes.begin(), old_bytes.end()));
    path_buf a(dir + "a.txt"), b(dir + "b.txt");
    ASSERT_EQ(ouf_open(a.s, 0, 1), 1);
    ouf << "never closed\n";
    ASSERT_EQ(ouf_open(b.s, 0, 1), 1);
    ASSERT_EQ(ouf_close(), 1);
    EXPECT_EQ(get_file(dir + "a.txt"), old_bytes);
    EXPECT_EQ(get_file(dir + "b.txt"), "I\n1 version\n");
    EXPECT_EQ(names_in(dir), (std::set<std::string>{"a.txt", "b.txt"}));
    fs::remove_all(dir);
}

// A save begun in a child process that is then killed, or that still runs:
// the child's temporary file of the save, found by its name.
struct child_save {
    pid_t pid = -1;
    int hold = -1;  // the write end of the pipe a live child waits on
    std::string temporary;
};

child_save begin_save_in_child(const std::string& dir, const char* name, bool die)
{
    child_save c;
    int fds[2];
    if (::pipe(fds) != 0) return c;
    std::fflush(nullptr);
    xer.flush();
    cyc.flush();
    dat.flush();
    const std::set<std::string> before = names_in(dir);
    int ready[2];
    if (::pipe(ready) != 0) return c;
    c.pid = fork();
    if (c.pid == 0) {
        ::close(fds[1]);
        ::close(ready[0]);
        path_buf p(dir + name);
        if (ouf_open(p.s, 0, 1) != 1) _exit(3);
        ouf << "half a file\n";
        ouf.flush();
        if (::write(ready[1], "r", 1) != 1) _exit(4);
        if (die) ::kill(::getpid(), SIGKILL);
        char b;
        while (::read(fds[0], &b, 1) > 0) {}
        _exit(0);
    }
    ::close(fds[0]);
    ::close(ready[1]);
    char b = 0;
    const bool began = ::read(ready[0], &b, 1) == 1;
    ::close(ready[0]);
    if (die) {
        int st = 0;
        waitpid(c.pid, &st, 0);
        ::close(fds[1]);
    } else {
        c.hold = fds[1];
    }
    if (!began) return c;
    for (const std::string& n : names_in(dir))
        if (!before.count(n)) c.temporary = n;
    return c;
}

TEST(FileSaving, TheNextSaveRemovesTheTemporariesOfKilledSavesOfThatFileOnly)
{
    const std::string dir = fresh_dir("stale");
    write_file(dir + "a.txt", std::vector<unsigned char>{'o', 'l', 'd', '\n'});
    const child_save killed = begin_save_in_child(dir, "a.txt", true);
    const child_save killed_other = begin_save_in_child(dir, "b.txt", true);
    const child_save live = begin_save_in_child(dir, "a.txt", false);
    ASSERT_FALSE(killed.temporary.empty());
    ASSERT_FALSE(killed_other.temporary.empty());
    ASSERT_FALSE(live.temporary.empty());
    EXPECT_EQ(killed.temporary.rfind(".a.txt." + std::to_string(killed.pid) + "_", 0), 0u) << killed.temporary;

    path_buf a(dir + "a.txt");
    ASSERT_EQ(ouf_open(a.s, 0, 1), 1);
    ouf << "new\n";
    ASSERT_EQ(ouf_close(), 1);

    // the killed save's temporary of a.txt is gone; that of another file
    // and that of a save still under way stay
    EXPECT_EQ(names_in(dir), (std::set<std::string>{"a.txt", killed_other.temporary, live.temporary}));
    EXPECT_EQ(get_file(dir + "a.txt"), "I\n1 version\nnew\n");
    ::close(live.hold);
    int st = 0;
    waitpid(live.pid, &st, 0);
    fs::remove_all(dir);
}

TEST(FileSaving, ANameThatIsAFolderOrADeviceIsNotReplaced)
{
    const std::string dir = fresh_dir("kind");
    fs::create_directory(dir + "folder.txt");
    ASSERT_EQ(::mkfifo((dir + "pipe.txt").c_str(), 0644), 0);
    for (const char* name : {"folder.txt", "pipe.txt"}) {
        path_buf p(dir + name);
        EXPECT_EQ(ouf_open(p.s, 0, 1), 0) << name;
        EXPECT_EQ(ouf_close(), 0) << name;
    }
    EXPECT_TRUE(fs::is_directory(dir + "folder.txt"));
    EXPECT_TRUE(fs::is_fifo(dir + "pipe.txt"));
    EXPECT_EQ(names_in(dir), (std::set<std::string>{"folder.txt", "pipe.txt"}));
    fs::remove_all(dir);
}

// ------------------------------------------------------------ the log

TEST(ErrorLog, ALogThatCannotBeCreatedIsSaidOnceAndTheProgramGoesOn)
{
    // "Error.out" is a folder in this working folder: it cannot be created
    const std::string dir = fresh_dir("nolog");
    fs::create_directory(dir + "Error.out");
    const std::string err = dir + "stderr.txt";
    // nothing waiting in a buffer may be written twice
    std::fflush(nullptr);
    xer.flush();
    cyc.flush();
    dat.flush();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::chdir(dir.c_str()) != 0) _exit(3);
        ::dup2(fd, 2);
        xer.close();
        cyc.close();
        MACIBM_open_streams();
        MACIBM_open_streams();
        MACIBM_open_streams();
        // the other streams open as usual and the run goes on
        const bool report_open = cyc.is_open();
        cyc << "report\n";
        cyc.close();
        std::fflush(stderr);
        _exit(report_open ? 0 : 4);
    }
    int st = 0;
    ASSERT_EQ(waitpid(pid, &st, 0), pid);
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 0);
    EXPECT_EQ(get_file(err), "Cannot create \"Error.out\" in the working folder: problems will not be logged.\n");
    EXPECT_EQ(get_file(dir + "Avimber.out"), "report\n");
    fs::remove_all(dir);
}
