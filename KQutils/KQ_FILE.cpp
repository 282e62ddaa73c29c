/*
 * Reads and writes the program's data files in text or binary form, the two told apart by the
 * first letter of the file. inf_open checks that letter and the version, and sets the line end and
 * byte order that the scanners go by; ouf_open writes the header that inf_open looks for. The
 * scanners read either form, while the x-prefixed io functions move one binary field in either
 * direction, so the same list of calls can load or save a record. Input goes through the stream
 * that inf_use selects, so inf_use must be set before inf_open and kept while that file is read.
 */
#include "KQ_FILE.h"

#include <cstring>

#include "KQ_BIG_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "platform.h"

// Two streams let a second file be read while the first stays open. inf_is_bin is kept per stream,
// but rev_inf_bin and x_eln exist once and hold what inf_open last found.
std::ifstream inf[2];
int32_t inf_use = 0;
int32_t inf_is_bin[2] = {0, 0};
int32_t rev_inf_bin = 0;
char x_eln = '\n';
std::ofstream ouf;
// Filled by inf_open from the version line of file types 21 and 22, and written back into that
// line by ouf_open.
char copyright_apt[FILE_COPYRIGHT_LEN];
char copyright_nav[FILE_COPYRIGHT_LEN];
char wrk_path[500];

namespace {

constexpr int path_max = 4096;  // a resolved path on this platform

// The input stream in use; another index than 0 or 1 is a program fault.
std::ifstream& cur_inf()
{
    if (inf_use != 0 && inf_use != 1) {
        MACIBM_alert(0, "Bad file-use index!", "", "", "", 16);
        inf_use = 0;
    }
    // Callers that index inf_is_bin by inf_use call this first, since it puts a bad index back to
    // 0.
    return inf[inf_use];
}

// One character of the input stream in use. Text streams read a carriage
// return followed by a line feed as one line feed, so files made with
// either line end read alike. EOF at the end.
int next_char()
{
    std::ifstream& s = cur_inf();
    int c = s.get();
    // The peek leaves a lone carriage return alone, so a file with that line end still works
    // through x_eln. Binary streams are excluded because there the pair 13, 10 is plain data.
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

// Builds the value by shifts, so the result does not depend on the machine's own byte order: bytes
// 0x10 0x27 0 0 give 0x2710, which is 10000. The work is done unsigned because shifting into the
// sign bit of an int is not portable.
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

// Treats ':', '\\' and '/' as the same separator and ignores ASCII case, so a path in platform
// form can match a folder written in the program's colon form.
bool same_sep_nocase(char a, char b)
{
    auto norm = [](char c) -> char {
        if (c == ':' || c == '\\') return '/';
        if (c >= 'A' && c <= 'Z') return char(c - 'A' + 'a');
        return c;
    };
    return norm(a) == norm(b);
}

// Type 3 gets its own advice because an old aircraft can be re-saved in the newer format, while
// other types can only be replaced.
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

}  // namespace

// Both inf_open and ouf_open ask this, so a type is read in the same form as it is written. Moving
// a type to the other form makes its existing files fail the letter check.
int32_t file_is_binary(int32_t ftype)
{
    switch (ftype) {
        case 2: case 3: case 7: case 10: case 11: case 19: case 20: return 1;
        default: return 0;
    }
}

// Converts in place, with room for just the present length and its terminator. The length returned
// is the one measured before the conversion.
int32_t set_dir_chars(char* path)
{
    size_t n = std::strlen(path);
    plat_path_convert(path, path, n + 1);
    return int32_t(n);
}

// Swaps the outer and the inner pair: 00 00 03 E8 becomes E8 03 00 00, which le_int then reads as
// 1000.
void rev_byte_order4(unsigned char* four)
{
    unsigned char t = four[0];
    four[0] = four[3];
    four[3] = t;
    t = four[1];
    four[1] = four[2];
    four[2] = t;
}

// Returns 1 with the stream placed after the header, or 0. C_path is converted in place. A version
// of 0 or less skips the version check and leaves the version line unread. After a wrong letter or
// version the file stays open until inf_close or the next inf_open on this stream.
int32_t inf_open(char* C_path, int32_t ftype, int32_t version, int32_t alert_bad_version)
{
    std::ifstream& s = cur_inf();
    set_dir_chars(C_path);
    s.clear();
    s.close();
    // close() on a stream without a file sets failbit, so the state has to be cleared again after
    // it.
    s.clear();

    const int32_t bin = file_is_binary(ftype);
    inf_is_bin[inf_use] = bin;
    char real[path_max];
    // Text files are opened in binary mode too, so that next_char sees the line ends as they are
    // stored.
    if (plat_resolve(C_path, real, sizeof real)) s.open(real, std::ios::in | std::ios::binary);
    if (!s.is_open()) s.setstate(std::ios::failbit);
    if (!s.good()) return 0;

    // Lower case marks a binary file and upper case a text file. In binary files 'a' means the
    // high byte comes first and 'i' the low byte; in text files the two are read alike.
    int letter = s.get();
    if (bin) {
        if (letter != 'a' && letter != 'i') return 0;
    } else {
        if (letter != 'A' && letter != 'I') return 0;
        int eln = next_char();
        if (eln == EOF) return 0;
        // The character after the letter shows which line end the file uses. A CR LF pair has
        // already become LF here, so x_eln is a lone carriage return only when the file uses that
        // alone.
        x_eln = char(eln);
    }
    if (letter == 'a') rev_inf_bin = 1;
    if (letter == 'i') rev_inf_bin = 0;

    if (version > 0) {
        int32_t file_version = intscan(C_path);
        if (file_version != version) {
            if (!alert_bad_version) return 0;
            wrong_version_alert(ftype, C_path);
            return 0;
        }
        if (!bin) strscan(C_s, str_dim);
    }
    if (ftype == 21) C_to_C(C_s, copyright_apt);
    if (ftype == 22) C_to_C(C_s, copyright_nav);
    return s.good() ? 1 : 0;
}

int32_t inf_open_versions(char* C_path, int32_t ftype, const int32_t* versions, int32_t count)
{
    for (int32_t k = 0; versions && k < count; ++k) {
        // inf_open takes 0 or less as "do not check", so such an entry would match a file of
        // whatever version.
        if (versions[k] <= 0) continue;
        // Each try opens the file afresh and reads the header again, so the order of the list
        // decides nothing but speed. The alert is off because a mismatch is expected here.
        if (inf_open(C_path, ftype, versions[k], 0)) return versions[k];
    }
    return 0;
}

// Empties or creates the file and writes its header; returns 1, or raises an alert and returns 0.
// C_path is changed in place: besides the separators, its last three characters become lower case,
// so "Plane.ACF" turns into "Plane.ACF" with "acf" at the end.
int32_t ouf_open(char* C_path, int32_t ftype, int32_t version)
{
    size_t n = size_t(set_dir_chars(C_path));
    if (n > 3) {
        for (size_t k = n - 3; k < n; ++k) xchr_to_lower(&C_path[k]);
    }
    ouf.clear();
    ouf.close();
    ouf.clear();

    char real[path_max];
    if (plat_resolve(C_path, real, sizeof real)) {
        ouf.open(real, std::ios::out | std::ios::trunc | std::ios::binary);
    }
    if (!ouf.is_open()) ouf.setstate(std::ios::failbit);
    if (ouf.good()) {
        if (file_is_binary(ftype)) {
            // The letter 'i' promises low byte first, which is the order le_bytes stores on every
            // machine.
            unsigned char head[5] = {'i', 0, 0, 0, 0};
            le_bytes(version, head + 1);
            write_bytes(head, sizeof head);
        } else {
            // Fixed notation with six decimals stays set on the shared stream for the numbers that
            // callers write later.
            ouf.setf(std::ios::fixed, std::ios::floatfield);
            ouf.precision(6);
            ouf << "I\n" << version << ' ';
            if (ftype == 21)      ouf.write(copyright_apt, std::streamsize(strnlen(copyright_apt, FILE_COPYRIGHT_LEN - 1))) << '\n';
            else if (ftype == 22) ouf.write(copyright_nav, std::streamsize(strnlen(copyright_nav, FILE_COPYRIGHT_LEN - 1))) << '\n';
            else                  ouf << "version\n";
        }
    }
    if (ouf.good()) return 1;
    MACIBM_alert(0,
                 "I could not save the file! Could the directory that the file sits in be missing? Or flagged as "
                 "READ-ONLY by the operating system? (Windows machines typically do this).",
                 C_path, "Could the file be flagged as read-only? This happens in Windows if you copy it from a CD!",
                 "Try putting this app in the background and then flag the file as NOT read-only, or creating the "
                 "folder listed in the path above.",
                 15);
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
    // Writes are buffered, so a full disk may show only when close() flushes. The result therefore
    // joins the state before the close with that of the close itself.
    bool ok = ouf.is_open() && ouf.good();
    ouf.close();
    if (ouf.fail()) ok = false;
    ouf.clear();
    return ok ? 1 : 0;
}

// Returns the bytes really read. On a short read the rest of the buffer is zeroed, so the caller
// never sees stale data, but the stream keeps its fail state.
int32_t inf_read_bytes(void* to, int32_t bytes)
{
    if (!to || bytes <= 0) return 0;
    std::ifstream& s = cur_inf();
    s.read(static_cast<char*>(to), bytes);
    std::streamsize got = s.gcount();
    if (got < bytes) std::memset(static_cast<char*>(to) + got, 0, size_t(bytes - got));
    return int32_t(got);
}

int32_t ouf_write_bytes(const void* from, int32_t bytes)
{
    if (bytes <= 0) return bytes == 0 ? 1 : 0;
    if (!from) return 0;
    return write_bytes(from, size_t(bytes)) ? 1 : 0;
}

// Moves a fixed field of dim bytes. An opr that is neither read nor write counts as success and
// touches nothing. A read with apply 0 still consumes the field, which keeps the fields after it
// in step.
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
        // Stops at the first zero or at dim - 1, so the terminator always fits in io even when the
        // stored field has none.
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

// Passes the bit pattern through xint_io, so floats share the byte order of integers and come back
// bit for bit.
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

// Turns a short name into a full path under the custom folder, adding the extension, or does the
// reverse. Only file types 13 and 14 have such a folder.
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
        // The short name comes from a scenery file: it may name a file in a
        // subfolder but never climb out of the custom folder.
        char joined[str_dim];
        abs_path[0] = 0;
        // Only the yes or no is used; joined is dropped and the path is put together below in the
        // program's own notation. abs_path was emptied first, so a refused name leaves it empty.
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
    // Takes off the folder and a four-character extension: with a folder of 15 characters, a path
    // of 28 leaves 28 - 4 - 15 = 9. A longer name is cut to fit FILE_CUSTOM_REL_LEN.
    size_t len = n - 4 - L;
    if (len > size_t(FILE_CUSTOM_REL_LEN - 1)) len = FILE_CUSTOM_REL_LEN - 1;
    std::memcpy(rel_path, abs_path + L, len);
    rel_path[len] = 0;
    return 1;
}

// ------------------------------------------------------------ text scanners

int32_t scancheck(const char* fname)
{
    std::ifstream& s = cur_inf();
    if (!s.fail()) return 1;
    // For "prefs" and "checklist" a failed read closes the file quietly; other names raise an
    // alert.
    if (fname && (std::strcmp(fname, "prefs") == 0 || std::strcmp(fname, "checklist") == 0)) {
        s.close();
        return 0;
    }
    MACIBM_alert(0, "File-scanning error!", "", "file:", fname ? fname : "", 16);
    return 0;
}

// Skips to the end of the present line. Reaching the end of the file first sets the stream's fail
// state, so scancheck then reports it.
int32_t rln(const char* fname)
{
    for (;;) {
        int c = next_char();
        // next_char returns 0 to 255 or EOF, so x_eln is widened as unsigned to compare alike.
        if (c == EOF || c == (unsigned char)x_eln) break;
    }
    return scancheck(fname);
}

// Returns 0 when the read fails, after scancheck has dealt with it, so a 0 alone does not tell a
// failure from a stored zero.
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
    // A text number out of range also sets failbit, and would otherwise leave the limit value in
    // v.
    if (s.fail()) v = 0;
    scancheck(fname);
    return v;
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
        // In text this skips white space, line ends included, so a blank cannot be read this way.
        s >> c;
    }
    if (s.fail()) c = 0;
    scancheck(fname);
    return c;
}

// Reads one word or, with forcelen, a field of dim - 1 characters that may hold blanks after its
// first character. Leading blanks and line ends are skipped in both cases. Returns 0 when the file
// ends before a character is found; scancheck is not called.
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
            // An overlong word is cut but still consumed to its separator, so the next call starts
            // on the next word.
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

// Binary: a field of exactly dim bytes. Text: the rest of the line without leading blanks, cut to
// dim - 2 characters, so dim 10 keeps 8. An empty line still returns 1; only the end of the file
// gives 0.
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

// The preference files arrive with their field list; until then nothing is
// read (the defaults stay) and nothing is written.
int32_t handle_prefs(int32_t prf, int32_t opr, char* path)
{
    (void)prf;
    (void)opr;
    (void)path;
    return 0;
}
