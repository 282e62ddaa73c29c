// The file layer: shared streams, file headers, raw fields, paths and the text scanners.
#include "KQ_FILE.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include "KQ_MATH_FUN.h"
#include "KQ_NET.h"
#include "KQ_RANGE.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "platform.h"

std::ifstream inf[2];
int32_t inf_use = 0;
int32_t inf_is_bin[2] = {0, 0};
int32_t rev_inf_bin = 0;
char x_eln = '\n';
std::ofstream ouf;
char copyright_apt[FILE_COPYRIGHT_LEN];
char copyright_nav[FILE_COPYRIGHT_LEN];
char wrk_path[500];
char g_file[FILE_DIR_DIM][FILE_DIR_NAME_LEN];
char g_path[FILE_DIR_DIM][FILE_DIR_PATH_LEN];
char g_is_folder[FILE_DIR_DIM];
char g_id[FILE_DIR_DIM][5];

namespace {

constexpr int path_max = 4096;  // a resolved path on this platform

// The input stream in use; another index than 0 or 1 is a program fault.
std::ifstream& cur_inf()
{
    if (inf_use != 0 && inf_use != 1) {
        MACIBM_alert(0, "Bad file-use index!", "", "", "", 16);
        inf_use = 0;
    }
    return inf[inf_use];
}

// One character of the input stream in use. Text streams read a carriage
// return followed by a line feed as one line feed, so files made with
// either line end read alike. EOF at the end.
int next_char()
{
    std::ifstream& s = cur_inf();
    int c = s.get();
    if (c == '\r' && !inf_is_bin[inf_use] && s.peek() == '\n') c = s.get();
    return c;
}

bool is_blank(int c) { return c == ' ' || c == '\t'; }

// Four bytes of the input stream in use; false on a short read.
bool read4(unsigned char b[4])
{
    std::ifstream& s = cur_inf();
    s.read(reinterpret_cast<char*>(b), 4);
    return s.gcount() == 4;
}

int32_t le_int(const unsigned char b[4])
{
    uint32_t u = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    int32_t v;
    std::memcpy(&v, &u, 4);
    return v;
}

void le_bytes(int32_t v, unsigned char b[4])
{
    uint32_t u;
    std::memcpy(&u, &v, 4);
    b[0] = uint8_t(u);
    b[1] = uint8_t(u >> 8);
    b[2] = uint8_t(u >> 16);
    b[3] = uint8_t(u >> 24);
}

bool write_bytes(const void* from, size_t n)
{
    ouf.write(static_cast<const char*>(from), std::streamsize(n));
    return bool(ouf);
}

bool same_sep_nocase(char a, char b)
{
    auto norm = [](char c) -> char {
        if (c == ':' || c == '\\') return '/';
        if (c >= 'A' && c <= 'Z') return char(c - 'A' + 'a');
        return c;
    };
    return norm(a) == norm(b);
}

void wrong_version_alert(int32_t ftype, const char* C_path)
{
    if (ftype == 3) {
        MACIBM_alert(0, "The following file is the wrong version aircraft for this version of Avimber:", C_path,
                     "You MAY be able to get the aircraft up to date by opening it and re-saving it in Frameforge.",
                     "Frameforge can open some older format aircraft and then, when you save them, saves them in "
                     "the newest format, which Avimber always needs.",
                     16);
    } else {
        MACIBM_alert(0, "The following file is the wrong version for this version of Avimber:", C_path,
                     "Throw that file away. You should only use the files that came with the program.",
                     "You may have to re-install Avimber from the CD.", 16);
    }
}

// 1 when the file at path does not exist, or its header can be read up to
// its version number: a quiet open skips a header cut short or garbled there
// like a missing file instead of stopping the program in the scanner.
int32_t version_readable(const char* path, int32_t bin)
{
    FILE* f = plat_fopen(path, "rb");
    if (!f) return 1;
    unsigned char head[64];
    const size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (bin) return n >= 5 ? 1 : 0;
    if (n == 0 || (head[0] != 'I' && head[0] != 'A')) return 1;  // refused by the header check itself
    size_t k = 2;
    while (k < n && (head[k] == ' ' || head[k] == '\t' || head[k] == '\n' || head[k] == '\r')) ++k;
    if (k < n && (head[k] == '-' || head[k] == '+')) ++k;
    // the digits must end within what was read and fit a version number
    long long v = 0;
    size_t digits = 0;
    for (; k < n && head[k] >= '0' && head[k] <= '9'; ++k, ++digits) {
        v = v * 10 + (head[k] - '0');
        if (v > INT32_MAX) return 0;
    }
    return (digits > 0 && (k < n || n < sizeof head)) ? 1 : 0;
}

}  // namespace

int32_t file_is_binary(int32_t ftype)
{
    switch (ftype) {
        case 2: case 3: case 7: case 10: case 11: case 19: case 20: return 1;
        default: return 0;
    }
}

int32_t set_dir_chars(char* path)
{
    size_t n = std::strlen(path);
    plat_path_convert(path, path, n + 1);
    return int32_t(n);
}

size_t app_path_prefix(const char* path)
{
    auto sep = [](char c) { return c == ':' || c == '/' || c == '\\'; };
    const size_t n = strnlen(app_path, MNW_PATH_LEN);
    if (n == 0) return 0;
    for (size_t k = 0; k < n; ++k) {
        const char a = app_path[k], b = path[k];
        if (b == 0) return 0;
        if (a != b && !(sep(a) && sep(b))) return 0;
    }
    return n;
}

void shown_path(const char* path, size_t dim, char* out, size_t n)
{
    if (n == 0) return;
    const size_t len = strnlen(path, dim);
    const size_t from = len < dim ? app_path_prefix(path) : 0;
    std::snprintf(out, n, "%.*s", int(len - from), path + from);
    set_dir_chars(out);
}

void rev_byte_order4(unsigned char* four)
{
    unsigned char t = four[0];
    four[0] = four[3];
    four[3] = t;
    t = four[1];
    four[1] = four[2];
    four[2] = t;
}

namespace {
bool reading_outside();

// The path each input stream was opened on, as the system writes it.
char inf_path[2][str_dim];
}  // namespace

int32_t inf_open(char* C_path, int32_t ftype, int32_t version, int32_t alert_bad_version)
{
    std::ifstream& s = cur_inf();
    set_dir_chars(C_path);
    s.clear();
    s.close();
    s.clear();
    std::snprintf(inf_path[inf_use], str_dim, "%s", C_path);

    const int32_t bin = file_is_binary(ftype);
    inf_is_bin[inf_use] = bin;
    char real[path_max];
    if (plat_resolve(C_path, real, sizeof real)) s.open(real, std::ios::in | std::ios::binary);
    if (!s.is_open()) s.setstate(std::ios::failbit);
    if (!s.good()) return 0;

    int letter = s.get();
    if (bin) {
        if (letter != 'a' && letter != 'i') return 0;
    } else {
        if (letter != 'A' && letter != 'I') return 0;
        int eln = next_char();
        if (eln == EOF) return 0;
        x_eln = char(eln);
    }
    if (letter == 'a') rev_inf_bin = 1;
    if (letter == 'i') rev_inf_bin = 0;

    if (version > 0) {
        int32_t file_version = intscan(C_path);
        if (file_version != version) {
            if (!alert_bad_version) return 0;
            // a file from outside is refused, never the end of the program
            if (reading_outside()) inf_alert("The following file is the wrong version:", C_path, "", "");
            else wrong_version_alert(ftype, C_path);
            return 0;
        }
        if (!bin) strscan(C_s, str_dim);
        // The airport and navaid lists keep their header text and write it
        // back as one line ended by a line feed. A text that holds a line
        // feed (a file whose own line end is another character, its header
        // line running on over later lines) would come back as more lines:
        // such a header is garbled, and the list is refused.
        if ((ftype == 21 || ftype == 22) && std::memchr(C_s, '\n', strnlen(C_s, str_dim))) {
            inf_alert("The file ends or is garbled within its header.", C_path, "", "");
            return 0;
        }
    }
    if (ftype == 21) C_to_C(C_s, copyright_apt);
    if (ftype == 22) C_to_C(C_s, copyright_nav);
    return s.good() ? 1 : 0;
}

int32_t inf_open_versions(char* C_path, int32_t ftype, const int32_t* versions, int32_t count)
{
    int32_t opened = 0;
    if (version_readable(C_path, file_is_binary(ftype))) {
        for (int32_t k = 0; versions && k < count && !opened; ++k) {
            if (versions[k] > 0 && inf_open(C_path, ftype, versions[k], 0)) opened = versions[k];
        }
    }
    if (!opened) inf_refuse_unopened(C_path, ftype, versions, count);
    return opened;
}

int32_t inf_refusal(const char* C_path, int32_t bin, const int32_t* versions, int32_t count, char* why, int32_t dim)
{
    if (!why || dim <= 0) return 0;
    why[0] = 0;
    char path[str_dim];
    std::snprintf(path, sizeof path, "%s", C_path ? C_path : "");
    set_dir_chars(path);
    if (!path[0] || plat_is_dir(path)) return 0;
    FILE* f = plat_fopen(path, "rb");
    if (!f) return 0;  // no such file: nothing was refused
    unsigned char head[64];
    const size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    const char* reason = nullptr;
    int32_t found = 0;
    bool have_version = false;
    if (n == 0) {
        reason = "The file is empty.";
    } else if (bin ? (head[0] != 'a' && head[0] != 'i') : (head[0] != 'A' && head[0] != 'I')) {
        reason = "The file does not begin with the header of its kind.";
    } else if (bin) {
        if (n >= 5) {
            unsigned char b[4] = {head[1], head[2], head[3], head[4]};
            if (head[0] == 'a') rev_byte_order4(b);
            found = le_int(b);
            have_version = true;
        }
    } else {
        // the letter, its line end, then the version number
        size_t k = 2;
        while (k < n && (head[k] == ' ' || head[k] == '\t' || head[k] == '\n' || head[k] == '\r')) ++k;
        const bool minus = k < n && head[k] == '-';
        if (k < n && (head[k] == '-' || head[k] == '+')) ++k;
        long long v = 0;
        size_t digits = 0;
        for (; k < n && digits < 10 && head[k] >= '0' && head[k] <= '9'; ++k, ++digits) v = v * 10 + (head[k] - '0');
        if (digits > 0 && v <= INT32_MAX) {
            found = int32_t(minus ? -v : v);
            have_version = true;
        }
    }
    if (!reason && !have_version) reason = "The file ends or is garbled within its header.";
    bool wanted = false;
    for (int32_t k = 0; have_version && versions && k < count; ++k) wanted = wanted || versions[k] == found;
    if (reason) {
        std::snprintf(why, size_t(dim), "%s", reason);
    } else if (wanted) {
        std::snprintf(why, size_t(dim), "%s", "The file ends or is garbled within its header.");
    } else {
        std::snprintf(why, size_t(dim), "The file is of version %d, which is not read here.", int(found));
    }
    return 1;
}

namespace {

// The save under way on ouf: ouf writes the temporary file, which replaces
// the file named final_path only when ouf_close finds it written whole.
struct ouf_save_state {
    char tmp[path_max];
    char final_path[path_max];
    char shown[str_dim];  // the caller's path, for the save alert
    bool quiet;           // the caller reports a failure itself
    int err;              // the system's error number of the last save that failed, 0 none known
};
ouf_save_state g_save;

}  // namespace

void save_alert(const char* C_path)
{
    // a missing folder or a file that may not be written: the alert that
    // names those; any other cause the system gave (a full disk, a file
    // too large) is named as it is
    const int err = g_save.err;
    if (err == 0 || plat_error_is_access(err)) {
        MACIBM_alert(0,
                     "I could not save the file! Could the directory that the file sits in be missing? Or flagged as "
                     "READ-ONLY by the operating system? (Windows machines typically do this).",
                     C_path, "Could the file be flagged as read-only? This happens in Windows if you copy it from a CD!",
                     "Try putting this app in the background and then flag the file as NOT read-only, or creating the "
                     "folder listed in the path above.",
                     15);
        return;
    }
    char why[200], line[str_dim];
    plat_error_text(err, why, sizeof why);
    std::snprintf(line, sizeof line, "I could not save the file! The system says: %s.", why);
    MACIBM_alert(0, line, C_path, "The file on disk was left as it was.", "", 15);
}

namespace {

// Closes ouf; a save it held that was not closed by its writer is given up,
// its old file kept.
void ouf_give_up()
{
    ouf.clear();
    ouf.close();
    ouf.clear();
    plat_save_abort(g_save.tmp);
    g_save.tmp[0] = 0;
    g_save.final_path[0] = 0;
}

// Starts a save of C_path on ouf: ouf opened on a temporary file beside it.
bool ouf_begin(const char* C_path, bool quiet)
{
    ouf_give_up();
    const size_t n = strnlen(C_path, str_dim - 1);
    std::memcpy(g_save.shown, C_path, n);
    g_save.shown[n] = 0;
    g_save.quiet = quiet;
    g_save.err = 0;
    if (!plat_save_begin(C_path, g_save.tmp, sizeof g_save.tmp, g_save.final_path, sizeof g_save.final_path)) {
        g_save.err = plat_save_error();
        g_save.tmp[0] = 0;
        ouf.setstate(std::ios::failbit);
        return false;
    }
    plat_errno_clear();
    ouf.open(g_save.tmp, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!ouf.is_open()) {
        g_save.err = plat_errno();
        ouf_give_up();
        ouf.setstate(std::ios::failbit);
        return false;
    }
    return true;
}

}  // namespace

int32_t ouf_open(char* C_path, int32_t ftype, int32_t version)
{
    size_t n = size_t(set_dir_chars(C_path));
    if (n > 3) {
        for (size_t k = n - 3; k < n; ++k) xchr_to_lower(&C_path[k]);
    }
    if (ouf_begin(C_path, false)) {
        if (file_is_binary(ftype)) {
            unsigned char head[5] = {'i', 0, 0, 0, 0};
            le_bytes(version, head + 1);
            write_bytes(head, sizeof head);
        } else {
            ouf.setf(std::ios::fixed, std::ios::floatfield);
            ouf.precision(6);
            ouf << "I\n" << version << ' ';
            if (ftype == 21)      ouf.write(copyright_apt, std::streamsize(strnlen(copyright_apt, FILE_COPYRIGHT_LEN - 1))) << '\n';
            else if (ftype == 22) ouf.write(copyright_nav, std::streamsize(strnlen(copyright_nav, FILE_COPYRIGHT_LEN - 1))) << '\n';
            else                  ouf << "version\n";
        }
    }
    if (ouf.good()) return 1;
    // nothing is written after a failed open: the old file stays
    ouf_give_up();
    ouf.setstate(std::ios::failbit);
    save_alert(C_path);
    return 0;
}

int32_t ouf_open_raw(const char* C_path)
{
    if (!C_path) return 0;
    if (ouf_begin(C_path, true)) return 1;
    ouf_give_up();
    ouf.setstate(std::ios::failbit);
    return 0;
}

void inf_close()
{
    std::ifstream& s = cur_inf();
    s.clear();
    s.close();
    s.clear();
}

int32_t ouf_close()
{
    // a write the system refused leaves the stream bad and the system's
    // reason in its error number (the writers make no other system calls
    // after it); a stream failed by its writer has no such reason
    int err = 0;
    bool ok = ouf.is_open() && ouf.good();
    if (!ok && ouf.bad()) err = plat_errno();
    if (ok && !ouf.flush()) {
        ok = false;
        err = plat_errno();
    }
    ouf.close();
    if (ouf.fail() && ok) {
        ok = false;
        err = plat_errno();
    }
    ouf.clear();
    if (!g_save.tmp[0]) return ok ? 1 : 0;

    // the file is replaced only by a copy written whole
    g_save.err = err;
    if (ok) {
        ok = plat_save_commit(g_save.tmp, g_save.final_path) != 0;
        if (!ok) g_save.err = plat_save_error();
    } else {
        plat_save_abort(g_save.tmp);
    }
    g_save.tmp[0] = 0;
    g_save.final_path[0] = 0;
    if (!ok && !g_save.quiet) save_alert(g_save.shown);
    return ok ? 1 : 0;
}

int32_t inf_read_bytes(void* to, int32_t bytes)
{
    if (!to || bytes <= 0) return 0;
    std::ifstream& s = cur_inf();
    s.read(static_cast<char*>(to), bytes);
    std::streamsize got = s.gcount();
    if (got < bytes) std::memset(static_cast<char*>(to) + got, 0, size_t(bytes - got));
    return int32_t(got);
}

long long inf_bytes_left()
{
    std::ifstream& s = cur_inf();
    const std::streampos here = s.tellg();
    if (here < 0) return -1;
    s.seekg(0, std::ios::end);
    const std::streampos end = s.tellg();
    s.seekg(here);
    if (end < 0) return -1;
    return static_cast<long long>(end - here);
}

int32_t ouf_write_bytes(const void* from, int32_t bytes)
{
    if (bytes <= 0) return bytes == 0 ? 1 : 0;
    if (!from) return 0;
    return write_bytes(from, size_t(bytes)) ? 1 : 0;
}

int32_t xstr_io(int32_t apply, char* io, int32_t opr, int32_t dim)
{
    if (opr != FILE_OPR_READ && opr != FILE_OPR_WRITE) return 1;
    if (dim < 1 || dim > str_dim || !io) return 0;
    if (opr == FILE_OPR_WRITE) return write_bytes(io, size_t(dim)) ? 1 : 0;
    char field[str_dim];
    std::ifstream& s = cur_inf();
    s.read(field, dim);
    if (s.gcount() != dim) return 0;
    if (apply) {
        size_t n = strnlen(field, size_t(dim - 1));
        std::memcpy(io, field, n);
        io[n] = 0;
    }
    return 1;
}

int32_t xint_io(int32_t apply, int32_t* io, int32_t opr)
{
    if (opr != FILE_OPR_READ && opr != FILE_OPR_WRITE) return 1;
    if (!io) return 0;
    unsigned char b[4];
    if (opr == FILE_OPR_WRITE) {
        le_bytes(*io, b);
        return write_bytes(b, 4) ? 1 : 0;
    }
    if (!read4(b)) return 0;
    if (apply) *io = le_int(b);
    return 1;
}

int32_t xflt_io(int32_t apply, float* io, int32_t opr)
{
    if (opr != FILE_OPR_READ && opr != FILE_OPR_WRITE) return 1;
    if (!io) return 0;
    int32_t bits;
    if (opr == FILE_OPR_WRITE) {
        std::memcpy(&bits, io, 4);
        return xint_io(1, &bits, opr);
    }
    if (!xint_io(1, &bits, opr)) return 0;
    if (apply) std::memcpy(io, &bits, 4);
    return 1;
}

int32_t xchr_io(int32_t apply, char* io, int32_t opr)
{
    if (opr != FILE_OPR_READ && opr != FILE_OPR_WRITE) return 1;
    if (!io) return 0;
    if (opr == FILE_OPR_WRITE) return write_bytes(io, 1) ? 1 : 0;
    int c = cur_inf().get();
    if (c == EOF) return 0;
    if (apply) *io = char(c);
    return 1;
}

int32_t rel_abs_custom_file_path(int32_t file_type, char* rel_path, char* abs_path, int32_t rel_to_abs)
{
    const char* sub = nullptr;
    const char* ext = nullptr;
    if (file_type == 13) { sub = "custom objects:";          ext = ".obj"; }
    if (file_type == 14) { sub = "custom terrain textures:"; ext = ".bmp"; }
    if (!sub) {
        MACIBM_alert(0, "Bad get_custom_file type!", "", "", "", 16);
        return 0;
    }
    char folder[str_dim];
    C_plus_C(mnw.custom_scene_path, sub, folder);

    if (rel_to_abs) {
        // The short name comes from a scenery file: it must end within its
        // field, and it may name a file in a subfolder but never climb out
        // of the custom folder.
        char joined[str_dim];
        abs_path[0] = 0;
        if (!std::memchr(rel_path, 0, FILE_CUSTOM_REL_LEN)) return 0;
        if (!plat_join_name("", rel_path, joined, sizeof joined)) return 0;
        char name[str_dim];
        C_plus_C(rel_path, ext, name);
        C_plus_C(folder, name, abs_path);
        return 1;
    }

    rel_path[0] = 0;
    const size_t L = strnlen(folder, str_dim);
    const size_t n = strnlen(abs_path, str_dim);
    if (n < L + 4) return 0;
    for (size_t k = 0; k < L; ++k) {
        if (!same_sep_nocase(folder[k], abs_path[k])) return 0;
    }
    size_t len = n - 4 - L;
    if (len > size_t(FILE_CUSTOM_REL_LEN - 1)) len = FILE_CUSTOM_REL_LEN - 1;
    std::memcpy(rel_path, abs_path + L, len);
    rel_path[len] = 0;
    return 1;
}

// ------------------------------------------------------------ folder listing

namespace {

// The last three letters, upper-case, of the files of a file use; null for
// the uses that list folders only.
const char* use_suffix(int32_t file_type)
{
    switch (file_type) {
        case 1:  return "AFL";
        case 2:  return "WPN";
        case 3:  return "ACF";
        case 7:  return "FMS";
        case 13: return "OBJ";
        case 14: case 16: return "BMP";
        case 15: return "WAV";
        default: return nullptr;
    }
}

bool is_dir_sep(char c) { return c == ':' || c == '\\' || c == '/'; }

// The entries taken while the folder is read, in the platform's order; they
// go to the g_ tables sorted.
struct dir_scratch {
    char name[FILE_DIR_DIM][FILE_DIR_NAME_LEN];
    char path[FILE_DIR_DIM][FILE_DIR_PATH_LEN];
    char is_folder[FILE_DIR_DIM];
    int16_t order[FILE_DIR_DIM];
    int32_t count;
    int32_t file_type;
    size_t base_len;  // characters of wrk_path
};
dir_scratch g_dir;

// The entry's whole name: its path after the folder, without a folder's
// closing separator.
const char* dir_full_name(int32_t k, size_t* len)
{
    const char* name = g_dir.path[k] + g_dir.base_len;
    *len = std::strlen(name) - (g_dir.is_folder[k] ? 1 : 0);
    return name;
}

void take_dir_entry(const char* name, int is_dir, void* user)
{
    dir_scratch& d = *static_cast<dir_scratch*>(user);
    if (d.count >= FILE_DIR_DIM || !name) return;
    // an entry whose path does not fit its table cannot be opened: left out
    const size_t n = strnlen(name, FILE_DIR_PATH_LEN);
    const size_t tail = is_dir ? 1 : 0;
    if (d.base_len + n + tail >= size_t(FILE_DIR_PATH_LEN)) return;
    if (!takeit(name, d.file_type, is_dir)) return;
    const int32_t k = d.count++;
    // a long name is shown cut to its table; the path keeps it whole
    const size_t shown = n < size_t(FILE_DIR_NAME_LEN) ? n : size_t(FILE_DIR_NAME_LEN - 1);
    std::memcpy(d.name[k], name, shown);
    d.name[k][shown] = 0;
    std::memcpy(d.path[k], wrk_path, d.base_len);
    std::memcpy(d.path[k] + d.base_len, name, n);
    if (is_dir) d.path[k][d.base_len + n] = '/';
    d.path[k][d.base_len + n + tail] = 0;
    d.is_folder[k] = is_dir ? 1 : 0;
}

}  // namespace

int32_t takeit(const char* name, int32_t file_type, int32_t is_folder)
{
    if (!name || !name[0] || name[0] == '.') return 0;
    if (file_type == 0 || file_type == 4 || file_type == 5 || file_type == 6) return 1;
    if (const char* suffix = use_suffix(file_type)) {
        const size_t n = strnlen(name, str_dim);
        if (n >= 3) {
            bool same = true;
            for (size_t k = 0; k < 3; ++k) {
                char c = name[n - 3 + k];
                xchr_to_upper(&c);
                same = same && c == suffix[k];
            }
            if (same) return 1;
        }
    }
    return is_folder ? 1 : 0;
}

int32_t GetDirItems(int32_t file_type)
{
    checklen(wrk_path);  // an unterminated folder ends the program with its alert
    const size_t n = std::strlen(wrk_path);
    if (n == 0 || !is_dir_sep(wrk_path[n - 1])) {
        MACIBM_alert(0, "Working path does not appear to be a directory!",
                     "This is not consistent with my labelling practices!",
                     "I need to end all paths with the directory indicator!",
                     "See the instrument-check in Frameforge for example.", 16);
        return 0;
    }
    set_dir_chars(wrk_path);

    g_dir.count = 0;
    g_dir.file_type = file_type;
    g_dir.base_len = n;
    if (plat_list_dir(wrk_path, take_dir_entry, &g_dir) < 0) return 0;

    // by name in byte order (capitals before small letters), folders and
    // files mixed; a folder never holds two equal names, and ties keep the
    // order read, so this is the order of a bubble sort over the names
    const int32_t count = g_dir.count;
    for (int32_t k = 0; k < count; ++k) g_dir.order[k] = int16_t(k);
    std::sort(g_dir.order, g_dir.order + count, [](int16_t a, int16_t b) {
        size_t na, nb;
        const char* sa = dir_full_name(a, &na);
        const char* sb = dir_full_name(b, &nb);
        const int c = std::memcmp(sa, sb, na < nb ? na : nb);
        if (c != 0) return c < 0;
        return na != nb ? na < nb : a < b;
    });
    for (int32_t k = 0; k < count; ++k) {
        const int32_t from = g_dir.order[k];
        std::memcpy(g_file[k], g_dir.name[from], FILE_DIR_NAME_LEN);
        std::memcpy(g_path[k], g_dir.path[from], strnlen(g_dir.path[from], FILE_DIR_PATH_LEN - 1) + 1);
        g_is_folder[k] = g_dir.is_folder[from];
        std::memcpy(g_id[k], g_is_folder[k] ? "fold" : "file", 5);
    }
    return count;
}

// ------------------------------------------------------------ outside files

namespace {

bool outside_file[2] = {false, false};
bool outside_refused[2] = {false, false};
char outside_label[2][str_dim];

int stream_index() { return inf_use == 1 ? 1 : 0; }

bool refused_now() { return outside_file[stream_index()] && outside_refused[stream_index()]; }

bool reading_outside() { return outside_file[stream_index()]; }

}  // namespace

void inf_outside(const char* label)
{
    const int k = stream_index();
    outside_file[k] = true;
    outside_refused[k] = false;
    std::snprintf(outside_label[k], str_dim, "%s", label ? label : "");
    set_dir_chars(outside_label[k]);  // the path in it as the system writes it
}

void inf_outside_end()
{
    const int k = stream_index();
    outside_file[k] = outside_refused[k] = false;
}

int32_t inf_refused() { return refused_now() ? 1 : 0; }

void inf_refuse_unopened(const char* C_path, int32_t ftype, const int32_t* versions, int32_t count)
{
    if (!reading_outside() || refused_now()) return;
    char why[200];
    if (inf_refusal(C_path, file_is_binary(ftype), versions, count, why, int32_t(sizeof why))) inf_alert(why, "", "", "");
}

void log_skipped(const char* label, const char* l1, const char* l2, const char* l3, const char* l4)
{
    // one line: what was left out and why, each part bounded
    xer << "Skipped " << std::string(label ? label : "").substr(0, str_dim) << ": "
        << std::string(l1 ? l1 : "").substr(0, 200);
    for (const char* l : {l2, l3, l4}) {
        if (l && l[0]) xer << ' ' << std::string(l).substr(0, 200);
    }
    xer << std::endl;
    xer.clear();
}

void inf_alert(const char* l1, const char* l2, const char* l3, const char* l4)
{
    const int k = stream_index();
    if (!outside_file[k]) {
        MACIBM_alert(0, l1, l2, l3, l4, 16);
        return;
    }
    if (outside_refused[k]) return;
    outside_refused[k] = true;
    log_skipped(outside_label[k], l1, l2, l3, l4);
    inf[k].setstate(std::ios::failbit);  // the rest of the file reads as ended
}

// ------------------------------------------------------------ text scanners

void inf_place(char* out, size_t dim)
{
    if (!out || dim == 0) return;
    out[0] = 0;
    const int k = stream_index();
    const char* path = inf_path[k];
    std::ifstream& s = inf[k];
    if (!path[0] || !s.is_open()) return;
    const std::ios::iostate was = s.rdstate();
    s.clear();
    const std::streamoff at = s.tellg();
    s.clear(was);
    if (at < 0) return;
    if (inf_is_bin[k]) {
        std::snprintf(out, dim, "byte %lld of %s", (long long)at, path);
        return;
    }
    FILE* f = plat_fopen(path, "rb");
    if (!f) return;
    long long line = 1, left = at;
    char chunk[65536];
    while (left > 0) {
        const size_t n = std::fread(chunk, 1, size_t(std::min<long long>(left, sizeof chunk)), f);
        if (n == 0) break;
        line += std::count(chunk, chunk + n, x_eln);
        left -= (long long)n;
    }
    std::fclose(f);
    std::snprintf(out, dim, "line %lld of %s", line, path);
}

int32_t scancheck(const char* fname)
{
    std::ifstream& s = cur_inf();
    if (!s.fail()) return 1;
    if (fname && (std::strcmp(fname, "prefs") == 0 || std::strcmp(fname, "checklist") == 0)) {
        s.close();
        return 0;
    }
    // the file, the line and the field that would not read
    char place[str_dim + 64];
    inf_place(place, sizeof place);
    inf_alert("File-scanning error!", place, "file:", fname ? fname : "");
    return 0;
}

int32_t scan_field_end(const char* fname)
{
    std::ifstream& s = cur_inf();
    if (inf_is_bin[inf_use] || s.fail()) return 1;
    const int c = s.peek();
    if (c == EOF || is_blank(c) || c == '\r' || c == (unsigned char)x_eln) return 1;
    s.setstate(std::ios::failbit);
    return scancheck(fname);
}

int32_t rln(const char* fname)
{
    for (;;) {
        int c = next_char();
        if (c == EOF || c == (unsigned char)x_eln) break;
    }
    return scancheck(fname);
}

int32_t intscan(const char* fname)
{
    std::ifstream& s = cur_inf();
    int32_t v = 0;
    if (inf_is_bin[inf_use]) {
        unsigned char b[4];
        if (read4(b)) {
            if (rev_inf_bin) rev_byte_order4(b);
            v = le_int(b);
        }
    } else {
        s >> v;
    }
    if (s.fail()) v = 0;
    scancheck(fname);
    return refused_now() ? 99 : v;  // a refused file reads as ended
}

float fltscan(const char* fname)
{
    std::ifstream& s = cur_inf();
    float v = 0.0f;
    if (inf_is_bin[inf_use]) {
        unsigned char b[4];
        if (read4(b)) {
            if (rev_inf_bin) rev_byte_order4(b);
            int32_t bits = le_int(b);
            std::memcpy(&v, &bits, 4);
        }
    } else {
        s >> v;
    }
    if (s.fail()) v = 0.0f;
    scancheck(fname);
    return v;
}

char chrscan(const char* fname)
{
    std::ifstream& s = cur_inf();
    char c = 0;
    if (inf_is_bin[inf_use]) {
        int b = s.get();
        if (b != EOF) c = char(b);
    } else {
        s >> c;
    }
    if (s.fail()) c = 0;
    scancheck(fname);
    return c;
}

int32_t wrdscan(char* C_string, int32_t dim, int32_t forcelen)
{
    if (!C_string || dim < 1) return 0;
    const int eln = (unsigned char)x_eln;
    int32_t n = 0;
    bool started = false;
    if (!forcelen) {
        for (;;) {
            int c = next_char();
            if (c == EOF) break;
            bool sep = is_blank(c) || c == eln;
            if (!started) {
                if (sep) continue;
                started = true;
            } else if (sep) {
                break;
            }
            if (n < dim - 1) C_string[n++] = char(c);
        }
    } else {
        bool ended = false;
        while (n < dim - 1) {
            int c = next_char();
            if (c == EOF) { ended = true; break; }
            if (!started && (is_blank(c) || c == eln)) continue;
            started = true;
            C_string[n++] = char(c);
        }
        if (!ended) next_char();  // the separator after the field
    }
    C_string[n] = 0;
    return started ? 1 : 0;
}

int32_t strscan(char* C_string, int32_t dim)
{
    if (!C_string || dim < 1) return 0;
    if (inf_is_bin[inf_use]) {
        int32_t got = inf_read_bytes(C_string, dim);
        C_string[dim - 1] = 0;
        return got == dim ? 1 : 0;
    }
    const int eln = (unsigned char)x_eln;
    const int32_t keep = dim - 2 > 0 ? dim - 2 : 0;
    int32_t n = 0;
    bool any = false;
    bool started = false;
    for (;;) {
        int c = next_char();
        if (c == EOF) break;
        any = true;
        if (c == eln || c == '\r') break;
        if (!started && is_blank(c)) continue;
        started = true;
        if (n < keep) C_string[n++] = char(c);
    }
    C_string[n] = 0;
    return any ? 1 : 0;
}

// ------------------------------------------------------------ preference, situation and replay files

namespace {

// One pass over a field list: reads (opr 7) or writes (opr 8) every item in
// order and remembers whether each was read or written whole.
struct prefs_pass {
    int32_t opr;
    bool ok = true;

    void str(int32_t apply, char* io, int32_t dim) { ok = xstr_io(apply, io, opr, dim) && ok; }
    void i32(int32_t apply, int32_t* io, int n = 1)
    {
        for (int k = 0; k < n; ++k) ok = xint_io(apply, io + k, opr) && ok;
    }
    void f32(int32_t apply, float* io, int n = 1)
    {
        for (int k = 0; k < n; ++k) ok = xflt_io(apply, io + k, opr) && ok;
    }
    // An item whose value is written from the live field and read into a
    // staging field, so that reading never changes the live state.
    void i32_staged(int32_t* live, int32_t* staged, int n = 1) { i32(1, opr == FILE_OPR_WRITE ? live : staged, n); }
    void f32_staged(float* live, float* staged, int n = 1) { f32(1, opr == FILE_OPR_WRITE ? live : staged, n); }
    // n slots of 4 bytes: the first `used` come from io, the rest are zeros
    // when written and read past when read.
    void i32_slots(int32_t* io, int used, int n)
    {
        i32(1, io, used);
        for (int k = used; k < n; ++k) {
            int32_t zero = 0;
            ok = xint_io(0, &zero, opr) && ok;
        }
    }
    void f32_slots(float* io, int used, int n)
    {
        f32(1, io, used);
        for (int k = used; k < n; ++k) {
            float zero = 0;
            ok = xflt_io(0, &zero, opr) && ok;
        }
    }
    // Raw rows of little-endian values, written or read whole.
    void raw(int32_t apply, void* io, int32_t bytes)
    {
        if (opr == FILE_OPR_WRITE) {
            ok = ouf_write_bytes(io, bytes) && ok;
            return;
        }
        if (apply) {
            ok = inf_read_bytes(io, bytes) == bytes && ok;
        } else {
            unsigned char skip[4096];
            for (int32_t left = bytes; left > 0;) {
                const int32_t n = left < int32_t(sizeof skip) ? left : int32_t(sizeof skip);
                ok = inf_read_bytes(skip, n) == n && ok;
                left -= n;
            }
        }
    }
};

static_assert(std::endian::native == std::endian::little, "raw rows are stored as they lie in memory");
static_assert(sizeof(snap_struct) == PREFS_SNAP_BYTES);

void limit_after_item(int32_t& v, int32_t lo, int32_t hi) { v = intlim(v, lo, hi); }

// The general field list, shared by the general preference file, the
// situation file and the replay file. gen: the items kept from the general
// file only are applied.
void general_field_list(prefs_pass& p, int32_t gen)
{
    p.str(1, set.plane_name[0], SET_PATH_LEN);
    p.str(1, set.plane_path[0], SET_PATH_LEN);
    p.str(1, msc.loc_apt_id, MSC_APT_ID_LEN);
    p.i32(gen, &msc.use_sys_clock);
    if (p.opr == FILE_OPR_WRITE) {
        // the start runway is stored as its position among its airport's
        // runways; the live world index stays as it is
        int32_t rel_rwy = msc.loc_rwy_wrl;
        if (msc.loc_apt_wrl >= 0 && msc.loc_apt_wrl < APT_WRL_DIM) rel_rwy -= apt_lo_ind[msc.loc_apt_wrl];
        p.i32(1, &rel_rwy);
    } else {
        p.i32(1, &msc.loc_rwy_wrl);
    }
    p.i32(1, &msc.loc_rwy_end);
    p.f32(1, &msc.time_zulu);
    p.i32(1, &msc.day_of_year);
    p.i32(gen, &msc.show_clicks);
    p.i32(gen, &atm.use_real_wx);
    p.f32(1, &atm.sea_press_HG);
    p.f32(1, &atm.temp_sea_C);
    p.f32(1, &atm.rain);
    p.f32(1, &atm.tstm);
    p.f32(1, &atm.wind_turb_rat);
    p.f32(1, &atm.mburst_rat);
    p.f32(1, &atm.vis_rep);
    p.i32(1, atm.cld_type, ATM_CLD_DIM);
    p.f32(1, atm.tops_h_MSL, ATM_CLD_DIM);
    p.f32(1, atm.base_h_MSL, ATM_CLD_DIM);
    p.f32(1, atm.altwnd, ATM_WND_DIM);
    p.f32(1, atm.wnddir, ATM_WND_DIM);
    p.f32(1, atm.wndspd, ATM_WND_DIM);
    p.f32(1, atm.shrdir, ATM_WND_DIM);
    p.f32(1, atm.shrspd, ATM_WND_DIM);
    p.f32(1, atm.trblnc, ATM_WND_DIM);
    p.f32(1, &atm.wave_amp);
    p.f32(1, &atm.wave_length);
    p.f32(1, &atm.wave_speed);
    p.i32(1, &atm.wave_dir);
    p.i32(1, &atm.meteor_dens);
    p.i32(1, &atm.rwy_cond);
    p.f32(1, &nav.baro_set);
    p.i32(1, &set.airspeed_is_mach);
    p.f32(gen, &set.wx_scan_int);
    p.i32(gen, &set.atc_chatter);
    p.i32(gen, &set.snd_headset);
    p.i32(gen, &set.atc_text);
    p.i32(gen, &set.warn_framerate);
    p.i32(gen, &set.shed_overspeed);
    p.i32(gen, &set.shed_overg);
    p.i32(gen, &set.rip_flaps);
    p.i32(gen, &set.rip_gear_doors);
    p.i32(gen, &set.snd_warnings);
    p.i32(gen, &set.draw_tex_lights);
    p.i32(gen, &set.draw_blackout);
    p.i32(gen, &set.autogen_density);
    p.i32(gen, &set.autogen_dist);
    p.i32(gen, &set.draw_objects);
    p.i32(gen, &set.draw_planes);
    p.i32(gen, &set.draw_taxilines);
    p.i32(gen, &set.draw_fires);
    p.i32(gen, &set.draw_rigs);
    p.i32(gen, &set.draw_ships);
    p.i32(gen, &set.draw_roads);
    p.i32(gen, &set.draw_cars);
    p.i32(gen, &set.start_running);
    p.f32(gen, &set.dat_net_rate);
    p.f32(gen, &set.wx_vis_max);
    // NaN fails both tests and ends at the lower limit
    if (!(set.wx_vis_max >= 5.0f)) set.wx_vis_max = 5.0f;
    if (set.wx_vis_max > 25.0f) set.wx_vis_max = 25.0f;
    p.i32(gen, set.dat_to_net, SET_DAT_DIM);
    p.i32(gen, set.dat_to_file, SET_DAT_DIM);
    p.i32(gen, set.dat_to_graph, SET_DAT_DIM);
    p.i32(gen, set.dat_to_cockpit, SET_DAT_DIM);
    p.i32(gen, set.dat_part_rep, 3);
    p.i32(gen, &set.ap_sync_spd);
    p.i32(gen, &set.ap_sync_hdg);
    p.i32(gen, &set.ap_sync_vvi);
    p.i32(gen, &set.ap_sync_alt);
    p.i32(gen, &set.auto_coord);
    p.i32(gen, &mnw.track_net);
    p.i32(gen, &set.crash_reset);
    p.f32(gen, &set.art_damp);
    p.i32(1, nav.rad_freq, NAV_RAD_DIM);
    p.i32(1, nav.rad_stby, NAV_RAD_DIM);
    p.i32(1, nav.com_freq, NAV_RAD_DIM);
    p.i32(1, nav.com_stby, NAV_RAD_DIM);
    p.f32(1, nav.obs, NAV_RAD_DIM);
    p.f32(1, &nav.ap_hdg);
    p.i32(1, &nav.trans_code);
    p.i32(1, &nav.gps_dest_type);
    p.i32(1, &nav.gps_dest_index);
    p.i32(1, &nav.gps_apt_index);
    p.i32(1, &nav.gps_vor_index);
    p.i32(1, &nav.gps_ndb_index);
    p.i32(1, &nav.gps_fix_index);
    p.i32(1, &mnw.planet);
    p.f32(gen, &mnw.prd);
    p.f32(gen, &mnw.prd_max);
    p.f32(gen, mnw.joy_null_rat, 3);
    p.f32(gen, mnw.joy_sens_rat, 3);
    p.i32(gen, &mnw.sercom);
    p.i32(gen, &mnw.eq_ped_nobrk);
    p.i32(gen, &mnw.eq_ped_wibrk);
    p.i32(gen, &mnw.eq_FLcollec);
    p.i32(gen, &mnw.eq_FLradios);
    p.i32(gen, &mnw.eq_FLthroquad);
    p.i32(gen, &mnw.eq_VRFseat);
    p.i32(gen, &mnw.eq_cirrusII_fun);
    p.i32(gen, &mnw.eq_cirrusII_app);
    p.i32(gen, &mnw.eq_pfc_pedals);
    p.i32(gen, &mnw.eq_pfc_cirrus2);
    p.i32(gen, &mnw.eq_goflight);
    p.i32(gen, &mnw.eq_rcjoy);
    p.i32(gen, &mnw.eq_eDimensional);
    p.i32(gen, &mnw.voice_on);
    p.i32(gen, &mnw.sound_on);
    for (int k = 0; k < MNW_JOY_AXIS_DIM; ++k) {
        p.i32(gen, &mnw.joy_AXIS_use[k]);
        limit_after_item(mnw.joy_AXIS_use[k], 0, 12);
    }
    for (int k = 0; k < MNW_JOY_BUTN_DIM; ++k) {
        p.i32(gen, &mnw.joy_BUTN_use[k]);
        limit_after_item(mnw.joy_BUTN_use[k], 0, 93);
    }
    p.i32(gen, mnw.joy_rev_axis, MNW_JOY_AXIS_DIM);
    p.f32(gen, mnw.lo_raw_dat, MNW_JOY_AXIS_DIM);
    p.f32(gen, mnw.hi_raw_dat, MNW_JOY_AXIS_DIM);
    p.i32(gen, &mnw.start_qfl);
    p.i32(gen, &mnw.tres);
    p.f32(gen, &scn.FOV);
    p.f32(gen, &scn.FOV_offrat_lat);
    p.f32(gen, &scn.FOV_offrat_vrt);
    p.f32(gen, &scn.FOV_offdeg_lat);
    p.f32(gen, &scn.FOV_offdeg_vrt);
    for (int k = 0; k < NET_IP_DIM; ++k) p.str(gen, net.str_ipad_them[k], int32_t(sizeof net.str_ipad_them[k]));
    for (int k = 0; k < NET_IP_DIM; ++k) p.str(gen, net.str_port_them[k], int32_t(sizeof net.str_port_them[k]));
    p.i32(gen, net.use_ip, NET_IP_DIM);
    p.f32(gen, &rel.real_MTBF);
    p.i32(gen, &con.metric_press);

    // the autopilot and the state of the user's aircraft
    flit_struct& f = flt[0];
    p.i32_staged(&set.airspeed_mode, &set.sit_airspeed_mode);
    p.i32_staged(&set.heading_mode, &set.sit_heading_mode);
    p.i32_staged(&set.altitude_mode, &set.sit_altitude_mode);
    p.i32_staged(&set.backcourse_on, &set.sit_backcourse_on);
    p.i32_staged(&set.approach_selector, &set.sit_approach_selector);
    p.f32_staged(&set.ap_altitude, &set.sit_ap_altitude);
    p.f32_staged(&set.ap_vvi, &set.sit_ap_vvi);
    p.f32_staged(&set.ap_airspeed, &set.sit_ap_airspeed);
    p.f32_staged(&f.lat, &set.start_lat);
    p.f32_staged(&f.lon, &set.start_lon);
    p.f32_staged(&f.y, &set.start_ele);
    p.f32_staged(&f.psi, &set.start_psi);
    p.f32_staged(&f.v, &set.start_v);
    p.i32_staged(&set.battery_on, &set.sit_battery_on);
    p.i32_staged(&set.avionics_on, &set.sit_avionics_on);
    p.i32_staged(&set.gear_handle, &set.sit_gear_handle);
    p.i32_staged(&set.fuel_tank_selector, &set.sit_fuel_tank_selector);
    p.f32_staged(&f.flaprat, &set.sit_flaprat);
    p.f32_staged(&f.flaprqst, &set.sit_flaprqst);
    p.f32_staged(&f.elv_trim, &set.sit_elv_trim);
    p.f32_staged(&f.rud_trim, &set.sit_rud_trim);
    p.f32_staged(&f.ail_trim, &set.sit_ail_trim);
    p.f32_staged(f.m_fuel, set.sit_m_fuel, FLT_TANK_DIM);
    p.f32_staged(&f.m_jettison, &set.sit_m_jettison);
    p.f32_staged(&f.m_fixed, &set.sit_m_fixed);
    p.i32_staged(set.magnetos, set.sit_magnetos, FLT_ENGN_DIM);
    p.f32_staged(f.ENGN_thro, set.sit_thro, FLT_ENGN_DIM);
    p.f32_staged(f.ENGN_prop, set.sit_prop, FLT_ENGN_DIM);
    p.f32_staged(f.POINT_pitch_deg, set.sit_pitch_deg, FLT_ENGN_DIM);
    p.f32_staged(f.ENGN_mixt, set.sit_mixt, FLT_ENGN_DIM);
    p.f32_staged(f.POINT_tacrad, set.sit_tacrad, FLT_ENGN_DIM);
    p.i32_slots(p.opr == FILE_OPR_WRITE ? f.fail_stat : set.sit_fail_stat, FLT_FAIL_DIM, PREFS_FAIL_SLOTS);
    p.f32_slots(p.opr == FILE_OPR_WRITE ? f.fail_tm_v : set.sit_fail_tm_v, FLT_FAIL_DIM, PREFS_FAIL_SLOTS);

    // the regional weather field, row by row
    for (int i = 0; i < WXR_I_DIM; ++i) p.raw(gen, wxr[i], int32_t(sizeof wxr[i]));

    p.i32(gen, &set.start_ramp);
    p.i32(gen, &set.warn_text);
    p.i32(gen, &con.metric_temp);

    // spare block
    unsigned char spare[PREFS_SPARE_BYTES] = {};
    p.raw(0, spare, PREFS_SPARE_BYTES);
}

// The replay ring, record after record in ring order.
void replay_records(prefs_pass& p)
{
    for (int k = 0; k < PAT_SNAP_DIM; ++k) p.raw(1, &pat.snap[k], PREFS_SNAP_BYTES);
}


// What a general, situation or replay file may carry is checked before it
// is used: an index or code outside its table falls back to a safe value
// and the field is named in "Error.out".
struct prefs_keep {
    int32_t cld_type[ATM_CLD_DIM];
    int32_t gps_dest_type, gps_dest_index, gps_apt_index, gps_vor_index, gps_ndb_index, gps_fix_index;
};

void prefs_remember(prefs_keep& k)
{
    std::memcpy(k.cld_type, atm.cld_type, sizeof k.cld_type);
    k.gps_dest_type  = nav.gps_dest_type;
    k.gps_dest_index = nav.gps_dest_index;
    k.gps_apt_index  = nav.gps_apt_index;
    k.gps_vor_index  = nav.gps_vor_index;
    k.gps_ndb_index  = nav.gps_ndb_index;
    k.gps_fix_index  = nav.gps_fix_index;
}

bool gps_dest_ok(int32_t type, int32_t index)
{
    switch (type) {
    case 1: return index >= 0 && index < APT_WRL_DIM;
    case 2: case 3: return index >= 0 && index < NAV_WRL_DIM;
    case 11: case 13: return index >= 0 && index < FIX_WRL_DIM;
    default: return false;
    }
}

void prefs_check_read(const prefs_keep& k, int32_t gen, int32_t prf, const char* path)
{
    auto bad = [&](const char* field) { prefs_log("A bad value was replaced in this file:", path, field); };

    if (msc.loc_rwy_wrl < 0 || msc.loc_rwy_wrl >= RWY_WRL_DIM) { msc.loc_rwy_wrl = 0; bad("loc_rwy_wrl"); }
    if (msc.loc_rwy_end != 0 && msc.loc_rwy_end != 1) { msc.loc_rwy_end = 0; bad("loc_rwy_end"); }
    for (int c = 0; c < ATM_CLD_DIM; ++c) {
        if (atm.cld_type[c] < 0 || atm.cld_type[c] > 4) { atm.cld_type[c] = k.cld_type[c]; bad("cld_type"); }
    }
    if (atm.rwy_cond < 0 || atm.rwy_cond > 2) { atm.rwy_cond = 0; bad("rwy_cond"); }
    if (!gps_dest_ok(nav.gps_dest_type, nav.gps_dest_index)) {
        nav.gps_dest_type  = k.gps_dest_type;
        nav.gps_dest_index = k.gps_dest_index;
        bad("gps_dest_type");
    }
    if (!gps_dest_ok(1, nav.gps_apt_index)) { nav.gps_apt_index = k.gps_apt_index; bad("gps_apt_index"); }
    if (!gps_dest_ok(3, nav.gps_vor_index)) { nav.gps_vor_index = k.gps_vor_index; bad("gps_vor_index"); }
    if (!gps_dest_ok(2, nav.gps_ndb_index)) { nav.gps_ndb_index = k.gps_ndb_index; bad("gps_ndb_index"); }
    if (!gps_dest_ok(11, nav.gps_fix_index)) { nav.gps_fix_index = k.gps_fix_index; bad("gps_fix_index"); }
    if (mnw.planet != 0 && mnw.planet != 1) { mnw.planet = 0; bad("planet"); }
    for (int32_t& s : set.sit_fail_stat) {
        if (s < 0 || s > 6) { s = 0; bad("fail_stat"); }
    }
    // the start's place, speed and loads and the wind layers' directions
    // held to their physical ranges (not a number counts as outside)
    auto hold = [&](float& v, const kq_range& r, const char* field) {
        const float held = range_hold(r, v);
        if (!(held == v)) { v = held; bad(field); }
    };
    hold(set.start_lat, range_lat, "start_lat");
    hold(set.start_lon, range_lon, "start_lon");
    hold(set.start_ele, range_height, "start_ele");
    hold(set.start_psi, range_angle, "start_psi");
    hold(set.start_v, range_speed, "start_v");
    for (float& m : set.sit_m_fuel) hold(m, range_mass, "m_fuel");
    hold(set.sit_m_jettison, range_mass, "m_jettison");
    hold(set.sit_m_fixed, range_mass, "m_fixed");
    for (float& d : atm.wnddir) hold(d, range_angle, "wnddir");
    for (float& d : atm.shrdir) hold(d, range_angle, "shrdir");

    // a situation or replay names its aircraft relative to the program
    // folder: the path may not climb out of it
    if (prf != 0 && set.plane_path[0][0]) {
        char joined[str_dim];
        if (!plat_join_name("", set.plane_path[0], joined, sizeof joined)) {
            set.plane_path[0][0] = 0;
            bad("plane_path");
        }
    }

    if (!gen) return;
    if (set.autogen_density < 0 || set.autogen_density > 5) {
        set.autogen_density = intlim(set.autogen_density, 0, 5);
        bad("autogen_density");
    }
    if (set.autogen_dist < 1 || set.autogen_dist > 20) {
        set.autogen_dist = intlim(set.autogen_dist, 1, 20);
        bad("autogen_dist");
    }
    // only items 0 to 102 exist, and the graph keeps five curves
    int32_t* lists[4] = {set.dat_to_net, set.dat_to_file, set.dat_to_graph, set.dat_to_cockpit};
    for (int32_t* l : lists) {
        for (int item = PREFS_DAT_ITEMS; item < SET_DAT_DIM; ++item) {
            if (l[item]) { l[item] = 0; bad("data-output item"); }
        }
    }
    int graphed = 0;
    for (int item = 0; item < SET_DAT_DIM; ++item) {
        if (!set.dat_to_graph[item]) continue;
        if (++graphed > SET_GRF_ITEM_DIM) { set.dat_to_graph[item] = 0; bad("dat_to_graph"); }
    }
}

}  // namespace

namespace {

struct editor_record {
    void* record = nullptr;
    int32_t size = 0;
    int32_t version = 0;
    prefs_record_check check = nullptr;
    int32_t with_prd = 1;
};
editor_record g_editor_record;

}  // namespace

void handle_prefs_record(void* record, int32_t size, int32_t version, prefs_record_check check,
                         int32_t with_prd)
{
    g_editor_record = {record, record ? size : 0, version, check, with_prd};
}

void prefs_log(const char* what, const char* path, const char* detail)
{
    if (!xer.is_open()) return;
    xer << what << "\n" << path << "\n";
    if (detail && detail[0]) xer << detail << "\n";
    xer.flush();
    xer.clear();
}

void prefs_bad_value(const char* path, const char* field)
{
    prefs_log("A bad value was replaced in this file:", path, field);
}

int32_t handle_prefs(int32_t prf, int32_t opr, char* path)
{
    if (prf < 0 || prf > 6 || opr < FILE_OPR_READ || opr > FILE_OPR_WRITE || !path) {
        MACIBM_alert(0, "Bad pref arg!", "", "", "", 16);
        return 0;
    }
    // a companion program's general file holds its own record
    const bool editor_general = prf == 0 && MACIBM_is_editor();
    const editor_record rec = editor_general ? g_editor_record : editor_record{};
    const int32_t version = editor_general ? rec.version : (prf == 1 ? 3 : (prf == 3 ? 1 : PREFS_VERSION));
    const int32_t use = (prf == 2 || prf == 3) ? 0 : 20;
    const bool reading = opr == FILE_OPR_READ;

    int32_t opened = 0;
    bool ok = true;
    if (prf != 6 && !(editor_general && !rec.record)) {
        if (reading) {
            if (version_readable(path, file_is_binary(use))) opened = inf_open(path, use, version, 0);
            // a file that is there but not one of these is named with the
            // reason; a missing one is the first start
            char why[200];
            if (!opened && inf_refusal(path, file_is_binary(use), &version, 1, why, int32_t(sizeof why)))
                prefs_log("This file is not in the program's format:", path, why);
        } else {
            if (prf <= 3) plat_pref_folder(1);  // the preference folder is made by its first write
            opened = ouf_open(path, use, version);
        }
    }

    prefs_pass p{opr};

    if (prf == 1) {
        if (opened) {
            if (reading) {
                // all five or nothing
                float res[3];
                int32_t setres = 0, lang = -1;
                p.f32(1, res, 3);
                p.i32(1, &setres);
                p.i32(1, &lang);
                if (p.ok) {
                    mnw.xres = res[0];
                    mnw.yres = res[1];
                    mnw.cres = res[2];
                    mnw.setres = setres;
                    mnw.lang = (lang >= -1 && lang <= 5) ? lang : -1;
                } else {
                    prefs_log("This file is too short to be read:", path, "");
                    opened = 0;
                }
            } else {
                p.f32(1, &mnw.xres_req);
                p.f32(1, &mnw.yres_req);
                p.f32(1, &mnw.cres_req);
                p.i32(1, &mnw.setres);
                p.i32(1, &mnw.lang);
            }
        }
        if (!(mnw.xres >= 1024.0f && mnw.xres <= 9999.0f)) mnw.xres = 1024.0f;
        if (!(mnw.yres >= 768.0f && mnw.yres <= 9999.0f)) mnw.yres = 768.0f;
        if (!(mnw.cres >= 1.0f && mnw.cres <= 64.0f)) mnw.cres = 16.0f;
        mnw.xres_req = mnw.xres;
        mnw.yres_req = mnw.yres;
        mnw.cres_req = mnw.cres;
        // a companion program always runs at 1024 x 768 and hands the
        // stored resolution back at exit
        if (MACIBM_is_editor()) {
            mnw.xres = 1024.0f;
            mnw.yres = 768.0f;
        }
    }

    if (prf == 2) {
        if (reading) {
            C_to_C("Avimber Pilot.txt", msc.log_name);
            if (opened) {
                strscan(msc.log_name, MSC_LOG_NAME_LEN);
                // the name becomes a file of the logbook folder
                char joined[str_dim];
                if (!plat_join_name("", msc.log_name, joined, sizeof joined)) {
                    prefs_log("A bad value was replaced in this file:", path, "log_name");
                    C_to_C("Avimber Pilot.txt", msc.log_name);
                }
            }
        } else if (opened) {
            ouf.write(msc.log_name, std::streamsize(strnlen(msc.log_name, MSC_LOG_NAME_LEN - 1))) << '\n';
        }
    }

    if (opened && editor_general) {
        if (reading && inf_bytes_left() < (long long)rec.size + (rec.with_prd ? 4 : 0)) {
            // a short file would mix its values with the old ones: none is used
            prefs_log("This file is too short to be read:", path, "");
            opened = 0;
        } else {
            std::vector<unsigned char> before;
            if (reading) before.assign(static_cast<unsigned char*>(rec.record),
                                       static_cast<unsigned char*>(rec.record) + rec.size);
            float prd = mnw.prd;
            p.raw(1, rec.record, rec.size);
            if (rec.with_prd) p.f32(1, &prd);
            if (reading && p.ok) {
                mnw.prd = prd;
                if (rec.check) rec.check(rec.record, before.data(), path);
            } else if (reading) {
                std::memcpy(rec.record, before.data(), size_t(rec.size));
                opened = 0;
            }
        }
    } else if (opened && (prf == 0 || prf == 4 || prf == 5)) {
        const long long need = prf == 5 ? PREFS_MOV_FILE_SIZE - 5 : PREFS_GEN_FILE_SIZE - 5;
        if (reading && inf_bytes_left() < need) {
            // a short file would mix its values with the old ones: none is used
            prefs_log("This file is too short to be read:", path, "");
            opened = 0;
        } else {
            prefs_keep keep{};
            if (reading) prefs_remember(keep);
            general_field_list(p, prf == 0 ? 1 : 0);
            if (prf == 5) replay_records(p);
            if (reading) prefs_check_read(keep, prf == 0 ? 1 : 0, prf, path);
        }
    }

    if (prf != 6) {
        if (reading) {
            inf_close();
        } else if (opened) {
            // a write that did not reach the file whole is not a success
            ok = ouf_close() && p.ok;
            if (!ok) prefs_log("This file could not be written whole:", path, "");
        }
    }

    // NaN fails both tests and ends at the lower limit
    if (!(mnw.prd >= 0.001f)) mnw.prd = 0.001f;
    if (mnw.prd > 0.08f) mnw.prd = 0.08f;

    if (!reading && !ok) return 0;
    return opened;
}
