// Folders, the case-insensitive path resolver, directory listing, saving
// through a temporary file, and the 24-bit BMP writer used by the screenshot
// test hook.
#include "platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool copy_out(const std::string& s, char* out, size_t outsz)
{
    if (outsz == 0) return false;
    if (s.size() + 1 > outsz) { out[0] = 0; return false; }
    std::memcpy(out, s.c_str(), s.size() + 1);
    return true;
}

bool path_exists(const std::string& p)
{
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

// Calls fn(name, type, fd) for every entry of a folder, "." and ".."
// among them: type is the entry's d_type, fd the open folder. The entries
// come from the kernel straight into a buffer on the stack, so a listing
// takes nothing from the heap (opendir takes a fresh 32 KB buffer each
// time, and the case-insensitive lookup lists a folder for every name that
// misses). False when the folder cannot be opened.
template <class F>
bool each_entry(const char* dir, F&& fn)
{
    const int fd = ::open(dir[0] ? dir : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    alignas(dirent64) char buf[8192];
    const size_t head = offsetof(dirent64, d_name);
    bool more = true;
    while (more) {
        const ssize_t got = ::getdents64(fd, buf, sizeof buf);
        if (got <= 0) break;
        const size_t n = size_t(got);
        for (size_t at = 0; at < n;) {
            const dirent64* e = reinterpret_cast<const dirent64*>(buf + at);
            // a record is its header and a name ended within it
            if (n - at <= head || e->d_reclen <= head || e->d_reclen > n - at ||
                !std::memchr(e->d_name, 0, e->d_reclen - head)) {
                more = false;
                break;
            }
            fn(e->d_name, e->d_type, fd);
            at += e->d_reclen;
        }
    }
    ::close(fd);
    return true;
}

// Finds the entry of folder `dir` whose name equals `name` ignoring ASCII
// case; among several, the smallest in byte order wins so the choice is
// stable. Empty when none.
std::string find_nocase(const std::string& dir, const std::string& name)
{
    std::string best;
    each_entry(dir.c_str(), [&](const char* entry, unsigned char, int) {
        if (::strcasecmp(entry, name.c_str()) == 0) {
            if (best.empty() || std::strcmp(entry, best.c_str()) < 0) best = entry;
        }
    });
    return best;
}

std::string resolve_string(const std::string& conv)
{
    std::string done;
    size_t i = 0;
    if (!conv.empty() && conv[0] == '/') { done.push_back('/'); i = 1; }
    bool searching = true;  // once a component is missing, nothing below exists
    while (i <= conv.size()) {
        size_t j = conv.find('/', i);
        if (j == std::string::npos) j = conv.size();
        std::string comp = conv.substr(i, j - i);
        bool last = (j == conv.size());
        if (!comp.empty()) {
            std::string cand = done + comp;
            if (searching && comp != "." && comp != ".." && !path_exists(cand)) {
                std::string hit = find_nocase(done, comp);
                if (!hit.empty()) cand = done + hit;
                else searching = false;
            }
            done = cand;
        }
        if (!last) {
            if (done.empty() || done.back() != '/') done += '/';
        }
        i = j + 1;
    }
    return done;
}

}  // namespace

int plat_path_convert(const char* in, char* out, size_t outsz, size_t from)
{
    if (!in || !out || outsz == 0) return 0;
    size_t n = std::strlen(in);
    if (n + 1 > outsz) { out[0] = 0; return 0; }
    for (size_t k = 0; k < n; ++k) {
        char c = in[k];
        if (k >= from && (c == ':' || c == '\\')) c = '/';
        out[k] = c;
    }
    out[n] = 0;
    return 1;
}

int plat_resolve(const char* path, char* out, size_t outsz)
{
    if (!path || !out || outsz == 0) return 0;
    std::string conv(path);
    for (char& c : conv) if (c == ':' || c == '\\') c = '/';
    return copy_out(resolve_string(conv), out, outsz) ? 1 : 0;
}

int plat_join_name(const char* folder, const char* name, char* out, size_t outsz)
{
    if (!out || outsz == 0) return 0;
    out[0] = 0;
    if (!folder || !name || !name[0]) return 0;
    std::string n(name);
    for (char& c : n) if (c == ':' || c == '\\') c = '/';
    if (n[0] == '/') return 0;
    size_t i = 0;
    bool any = false;
    while (i <= n.size()) {
        size_t j = n.find('/', i);
        if (j == std::string::npos) j = n.size();
        std::string comp = n.substr(i, j - i);
        if (comp == "..") return 0;
        if (!comp.empty() && comp != ".") any = true;
        i = j + 1;
    }
    if (!any) return 0;
    std::string f(folder);
    for (char& c : f) if (c == ':' || c == '\\') c = '/';
    if (!f.empty() && f.back() != '/') f += '/';
    return copy_out(f + n, out, outsz) ? 1 : 0;
}

FILE* plat_fopen(const char* path, const char* mode)
{
    char real[4096];
    if (!plat_resolve(path, real, sizeof real)) return nullptr;
    return std::fopen(real, mode);
}

int plat_working_folder(char* out, size_t outsz)
{
    if (!out || outsz == 0) return 0;
    out[0] = 0;
    if (!::getcwd(out, outsz)) {
        out[0] = 0;
        return 0;
    }
    const size_t n = std::strlen(out);
    if (n > 0 && out[n - 1] == '/') return 1;
    if (n + 1 >= outsz) {
        out[0] = 0;
        return 0;
    }
    out[n] = '/';
    out[n + 1] = 0;
    return 1;
}

int plat_exists(const char* path)
{
    char real[4096];
    if (!plat_resolve(path, real, sizeof real)) return 0;
    return path_exists(real) ? 1 : 0;
}

int plat_is_dir(const char* path)
{
    char real[4096];
    if (!plat_resolve(path, real, sizeof real)) return 0;
    struct stat st;
    return (::stat(real, &st) == 0 && S_ISDIR(st.st_mode)) ? 1 : 0;
}

int plat_is_link(const char* path)
{
    char real[4096];
    if (!plat_resolve(path, real, sizeof real)) return 0;
    // the entry itself, without the trailing separator a folder path carries
    size_t n = std::strlen(real);
    while (n > 1 && real[n - 1] == '/') real[--n] = 0;
    struct stat st;
    return (::lstat(real, &st) == 0 && S_ISLNK(st.st_mode)) ? 1 : 0;
}

int plat_make_dirs(const char* path)
{
    char real[4096];
    if (!plat_resolve(path, real, sizeof real)) return 0;
    std::string p(real);
    for (size_t i = 1; i <= p.size(); ++i) {
        if (i == p.size() || p[i] == '/') {
            std::string sub = p.substr(0, i);
            if (!sub.empty() && !path_exists(sub)) {
                if (::mkdir(sub.c_str(), 0755) != 0 && errno != EEXIST) return 0;
            }
        }
    }
    return 1;
}

int plat_list_dir(const char* path, plat_dir_fn fn, void* user)
{
    char real[4096];
    if (!plat_resolve(path, real, sizeof real)) return -1;
    int count = 0;
    const bool opened = each_entry(real, [&](const char* name, unsigned char type, int fd) {
        if (!std::strcmp(name, ".") || !std::strcmp(name, "..")) return;
        // the entry's own type when the file system gives it; links (to
        // folders too) and unknown types are looked up
        int is_dir = type == DT_DIR ? 1 : 0;
        if (type == DT_LNK || type == DT_UNKNOWN) {
            struct stat st;
            is_dir = (::fstatat(fd, name, &st, 0) == 0 && S_ISDIR(st.st_mode)) ? 1 : 0;
        }
        if (fn) fn(name, is_dir, user);
        ++count;
    });
    if (!opened) return -1;
    return count;
}

// ---------------------------------------------------------------- saving

namespace {

// Whether a save's bytes and name are flushed to the disk (plat_save_durable).
bool g_save_durable = true;

// Flushes a folder's entries to the disk; not every file system can.
void sync_folder(const std::string& folder)
{
    if (!g_save_durable) return;
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (::fsync(fd) != 0) { /* the rename itself stands */ }
    ::close(fd);
}

std::string folder_of(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

namespace {

// The process id of a save's temporary name ".<base>.<pid>_<n>.tmp" of the
// file named base; 0 when the name is not one.
long temporary_pid(const char* entry, const std::string& base)
{
    const size_t lead = base.size() + 2;  // "." base "."
    const size_t len = std::strlen(entry);
    if (len <= lead + 4 || entry[0] != '.' || std::memcmp(entry + 1, base.data(), base.size()) != 0 ||
        entry[lead - 1] != '.' || std::strcmp(entry + len - 4, ".tmp") != 0)
        return 0;
    const char* c = entry + lead;
    const char* end = entry + len - 4;
    long pid = 0;
    const char* digits = c;
    for (; c < end && *c >= '0' && *c <= '9'; ++c) {
        if (pid > 1000000000L) return 0;
        pid = pid * 10 + (*c - '0');
    }
    if (c == digits || c == end || *c != '_') return 0;
    const char* serial = ++c;
    for (; c < end && *c >= '0' && *c <= '9'; ++c) {}
    if (c == serial || c != end) return 0;
    return pid;
}

// Removes the temporaries that saves of base in folder left behind when
// their process was killed: only those whose process is gone, never one of
// a process still running (ours included).
void remove_stale_temporaries(const std::string& folder, const std::string& base)
{
    each_entry(folder.c_str(), [&](const char* name, unsigned char, int) {
        const long pid = temporary_pid(name, base);
        if (pid <= 0 || pid == long(::getpid())) return;
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) return;
        ::unlink((folder + name).c_str());
    });
}

}  // namespace

namespace {

// The system's error number of the last save step that failed (0: refused
// by the platform itself, without one).
int g_save_error = 0;

// Notes why a save step failed; answers 0 for the caller to pass on.
int save_failed(int err)
{
    g_save_error = err;
    return 0;
}

}  // namespace

int plat_save_error() { return g_save_error; }

int plat_errno() { return errno; }

void plat_errno_clear() { errno = 0; }

int plat_error_is_access(int err)
{
    return err == EACCES || err == EPERM || err == EROFS || err == ENOENT || err == ENOTDIR;
}

void plat_error_text(int err, char* out, size_t outsz)
{
    if (!out || outsz == 0) return;
    std::snprintf(out, outsz, "%s", std::strerror(err));
}

int plat_save_begin(const char* path, char* tmp, size_t tmpsz, char* final_path, size_t finalsz)
{
    g_save_error = 0;
    if (!tmp || tmpsz == 0 || !final_path || finalsz == 0) return 0;
    tmp[0] = 0;
    final_path[0] = 0;
    char real[4096];
    if (!path || !path[0]) return save_failed(ENOENT);
    if (!plat_resolve(path, real, sizeof real) || !real[0]) return save_failed(ENAMETOOLONG);
    std::string target(real);
    if (target.back() == '/') return save_failed(EISDIR);

    // saving through a link replaces the file it points to, as writing
    // into it would, and keeps the link
    struct stat st;
    bool exists = ::lstat(target.c_str(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode)) {
        char linked[PATH_MAX];
        if (::realpath(target.c_str(), linked)) target = linked;
        exists = ::stat(target.c_str(), &st) == 0;
    }
    // only a regular file is replaced: a folder, a device or a pipe never
    if (exists && S_ISDIR(st.st_mode)) return save_failed(EISDIR);
    if (exists && !S_ISREG(st.st_mode)) return save_failed(0);
    // a file that may not be written is not replaced either
    if (exists && ::access(target.c_str(), W_OK) != 0) return save_failed(errno);

    const std::string folder = folder_of(target);
    std::string base = target.substr(folder.size());
    if (base.size() > 200) base.resize(200);  // the temporary name stays within a file name's limit
    remove_stale_temporaries(folder, base);
    const long pid = long(::getpid());
    static unsigned serial = 0;
    for (int tries = 0; tries < 100; ++tries) {
        const std::string name = folder + "." + base + "." + std::to_string(pid) + "_" + std::to_string(serial++) + ".tmp";
        if (name.size() + 1 > tmpsz || target.size() + 1 > finalsz) return save_failed(ENAMETOOLONG);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return save_failed(errno);
        }
        // the new file keeps the old one's permissions and, where allowed,
        // its owner
        if (exists) {
            if (::fchmod(fd, st.st_mode & 07777) != 0) { /* the process's own default stays */ }
            if (::fchown(fd, st.st_uid, st.st_gid) != 0) { /* only a privileged process may */ }
        }
        if (::close(fd) != 0) {
            const int err = errno;
            ::unlink(name.c_str());
            return save_failed(err);
        }
        copy_out(name, tmp, tmpsz);
        copy_out(target, final_path, finalsz);
        return 1;
    }
    return save_failed(EEXIST);
}

void plat_save_durable(int on) { g_save_durable = on != 0; }

int plat_save_commit(const char* tmp, const char* final_path)
{
    g_save_error = 0;
    if (!tmp || !tmp[0]) return 0;
    int err = final_path && final_path[0] ? 0 : ENOENT;
    // the bytes reach the disk before the name does
    const int fd = ::open(tmp, O_WRONLY | O_CLOEXEC);
    if (fd < 0 && !err) err = errno;
    if (fd >= 0) {
        if (g_save_durable && ::fsync(fd) != 0 && !err) err = errno;
        if (::close(fd) != 0 && !err) err = errno;
    }
    if (!err && ::rename(tmp, final_path) != 0) err = errno;
    if (err) {
        ::unlink(tmp);
        return save_failed(err);
    }
    sync_folder(folder_of(final_path));
    return 1;
}

void plat_save_abort(const char* tmp)
{
    if (tmp && tmp[0]) ::unlink(tmp);
}

const char* plat_program_folder()
{
    static char folder[4096] = {0};
    if (folder[0]) return folder;
    char exe[4096];
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) {
        if (!::getcwd(folder, sizeof folder - 2)) std::strcpy(folder, ".");
        std::strcat(folder, "/");
        return folder;
    }
    exe[n] = 0;
    char* slash = std::strrchr(exe, '/');
    if (slash) slash[1] = 0;
    std::memcpy(folder, exe, std::strlen(exe) + 1);  // exe holds fewer than 4096 bytes
    return folder;
}

const char* plat_pref_folder(int create)
{
    static char folder[4096] = {0};
    if (!folder[0]) {
        std::string f;
        const char* q = std::getenv("QUENMARK_PREFS");
        const char* x = std::getenv("XDG_CONFIG_HOME");
        const char* h = std::getenv("HOME");
        if (q && q[0]) f = q;
        else if (x && x[0]) f = std::string(x) + "/Quenmark";
        else f = std::string(h && h[0] ? h : ".") + "/.config/Quenmark";
        if (f.back() != '/') f += '/';
        if (f.size() + 1 > sizeof folder) f = "./";
        std::memcpy(folder, f.c_str(), f.size() + 1);
    }
    if (create) plat_make_dirs(folder);
    return folder;
}

int plat_write_bmp24(const char* path, int w, int h, const unsigned char* rgb)
{
    if (w <= 0 || h <= 0 || !rgb) return 0;
    const uint32_t row = (uint32_t(w) * 3u + 3u) & ~3u;
    const uint32_t data = row * uint32_t(h);
    unsigned char hdr[54] = {0};
    auto put32 = [&](int at, uint32_t v) {
        hdr[at] = uint8_t(v); hdr[at + 1] = uint8_t(v >> 8);
        hdr[at + 2] = uint8_t(v >> 16); hdr[at + 3] = uint8_t(v >> 24);
    };
    hdr[0] = 'B'; hdr[1] = 'M';
    put32(2, 54 + data);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    hdr[26] = 1;
    hdr[28] = 24;
    put32(34, data);
    put32(38, 2835);
    put32(42, 2835);
    char tmp[4096], final_path[4096];
    if (!plat_save_begin(path, tmp, sizeof tmp, final_path, sizeof final_path)) return 0;
    FILE* f = std::fopen(tmp, "wb");
    if (!f) {
        plat_save_abort(tmp);
        return 0;
    }
    bool ok = std::fwrite(hdr, 1, 54, f) == 54;
    std::vector<unsigned char> line(row, 0);
    for (int y = 0; ok && y < h; ++y) {
        const unsigned char* src = rgb + size_t(y) * size_t(w) * 3;
        for (int x = 0; x < w; ++x) {
            line[size_t(x) * 3 + 0] = src[x * 3 + 2];
            line[size_t(x) * 3 + 1] = src[x * 3 + 1];
            line[size_t(x) * 3 + 2] = src[x * 3 + 0];
        }
        ok = std::fwrite(line.data(), 1, row, f) == row;
    }
    if (std::fclose(f) != 0) ok = false;
    if (!ok) {
        plat_save_abort(tmp);
        return 0;
    }
    return plat_save_commit(tmp, final_path);
}
