// The pilot's logbook and the flight-plan file.
#include "SIM_MAIN_logbook.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "KQ_FILE.h"
#include "KQ_GEO.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

namespace {

constexpr int32_t k_log_version = 1;
constexpr int32_t k_fms_version = 3;
constexpr int32_t k_fms_use = 7;

// The logbook file read last held more than the table takes, or could not
// be read to its end: it is kept as it is (never written over) until
// another logbook is read or started. Why, for the log.
bool g_keep_file = false;
const char* g_keep_why = "";
// The full-logbook notice was shown for the current table.
bool g_full_shown = false;

void full_notice()
{
    if (g_full_shown) return;
    g_full_shown = true;
    MACIBM_alert(0, "Too many logbook entries! (Avimber allows 5000.)",
                 "Throw away your logbook file in your logbook folder!",
                 "Or, if you want to keep a record of your flights, rename it to the dates it was in use or "
                 "something like that.",
                 "That way, you can keep your old logbook saved and Avimber will start a new one, just like pilots "
                 "save old logbooks.",
                 15);
}

// A logbook file that could not be read to its end: what follows the damage
// would be lost by the next write, so the file is kept as it is, and the
// pilot is told why.
void keep_damaged(const char* path, const char* why)
{
    g_keep_file = true;
    g_keep_why = "the logbook could not be read to its end";
    MACIBM_alert(0, "I could not read this logbook to its end:", path, why,
                 "I will leave it as it is and log no flights in it: open or start another logbook to log them.", 15);
}

// Copies at most dim - 1 characters of src into dst and terminates it.
void copy_bounded(char* dst, int dim, const char* src, size_t src_dim)
{
    size_t n = strnlen(src, src_dim);
    if (n > size_t(dim - 1)) n = size_t(dim - 1);
    std::memcpy(dst, src, n);
    dst[n] = 0;
}

// The logbook file's path; false (with a line in "Error.out") when the name
// would leave the logbook folder or is empty.
bool log_file_path(char* path, size_t dim)
{
    char name[MSC_LOG_NAME_LEN];
    copy_bounded(name, MSC_LOG_NAME_LEN, msc.log_name, sizeof msc.log_name);
    if (!name[0] || std::strpbrk(name, ":/\\") || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
        xer << "logbook: the logbook name \"" << name << "\" is not a file of the logbook folder\n";
        return false;
    }
    std::snprintf(path, dim, "%.*s%s", int(strnlen(log_path, MNW_PATH_LEN)), log_path, name);
    return true;
}

// The date of new entries: the computer's calendar unless a test set
// another source.
int32_t (*g_date_source)() = logbook_today;

void fill_entry(int32_t n)
{
    msc.log_date[n] = g_date_source();
    copy_bounded(msc.log_tail[n], MSC_TAIL_LEN, pln[0].tailnum, sizeof pln[0].tailnum);

    const char* acf = set.plane_name[0];
    size_t len = strnlen(acf, sizeof set.plane_name[0]);
    len = len > 4 ? len - 4 : 0;
    copy_bounded(msc.log_acf[n], MSC_ACF_LEN, acf, len);

    const int32_t a = msc.loc_apt_wrl;
    if (a >= 0 && a <= apt_wrl_max && a < APT_WRL_DIM) {
        copy_bounded(msc.log_dep[n], MSC_APT_ID_LEN, apt_id[a], 4);
        copy_bounded(msc.log_arr[n], MSC_APT_ID_LEN, apt_id[a], 4);
    } else {
        msc.log_dep[n][0] = 0;
        msc.log_arr[n][0] = 0;
    }
    msc.log_ldg[n] = 0;
    msc.log_tot[n] = 0.0f;
    msc.log_ngt[n] = 0.0f;
    msc.log_ins[n] = 0.0f;
    msc.log_xct[n] = 0.0f;
}

// A word field as written: "-" when empty, every blank or control
// character as '_'. in holds in_dim bytes, out out_dim.
void word_out(char* out, size_t out_dim, const char* in, size_t in_dim)
{
    const int n = int(strnlen(in, in_dim));
    std::snprintf(out, out_dim, "%.*s", n, in);
    if (!out[0]) std::snprintf(out, out_dim, "-");
    for (char* c = out; *c; ++c) {
        const unsigned char u = static_cast<unsigned char>(*c);
        if (u <= ' ' || u == 127) *c = '_';
    }
}

// A word field as read back: "-" is empty, '_' a blank; at most dim - 1
// characters.
void word_in(char* out, int dim, const char* in, size_t len)
{
    if (len == 1 && in[0] == '-') {
        out[0] = 0;
        return;
    }
    if (len > size_t(dim - 1)) len = size_t(dim - 1);
    for (size_t k = 0; k < len; ++k) out[k] = in[k] == '_' ? ' ' : in[k];
    out[len] = 0;
}

// Scanning one logbook line: words separated by blanks or tabs.
struct line_scan {
    const char* p;
    bool word(const char** start, size_t* len)
    {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p) return false;
        *start = p;
        while (*p && *p != ' ' && *p != '\t') ++p;
        *len = size_t(p - *start);
        return true;
    }
    bool integer(int32_t* out)
    {
        const char* s;
        size_t n;
        if (!word(&s, &n) || n > 20) return false;
        char buf[24];
        std::memcpy(buf, s, n);
        buf[n] = 0;
        char* end = nullptr;
        errno = 0;
        const long v = std::strtol(buf, &end, 10);
        if (end != buf + n || errno != 0 || v < INT32_MIN || v > INT32_MAX) return false;
        *out = int32_t(v);
        return true;
    }
    bool number(float* out)
    {
        const char* s;
        size_t n;
        if (!word(&s, &n) || n > 30) return false;
        char buf[32];
        std::memcpy(buf, s, n);
        buf[n] = 0;
        char* end = nullptr;
        const float v = std::strtof(buf, &end);
        if (end != buf + n || !std::isfinite(v)) return false;
        *out = v;
        return true;
    }
    // the rest of the line, leading blanks skipped, trailing line-end
    // characters dropped
    void rest(char* out, int dim)
    {
        while (*p == ' ' || *p == '\t') ++p;
        size_t n = std::strlen(p);
        while (n > 0 && (p[n - 1] == '\r' || p[n - 1] == '\n')) --n;
        if (n > size_t(dim - 1)) n = size_t(dim - 1);
        std::memcpy(out, p, n);
        out[n] = 0;
    }
};

// One entry line after its record type into entry n; false when it does not
// scan.
bool scan_entry(line_scan& s, int32_t n)
{
    const char* w;
    size_t len;
    int32_t date, ldg;
    float tot, ngt, ins, xct;
    char dep[MSC_APT_ID_LEN], arr[MSC_APT_ID_LEN], tail[MSC_TAIL_LEN];
    if (!s.integer(&date)) return false;
    if (!s.word(&w, &len)) return false;
    word_in(dep, MSC_APT_ID_LEN, w, len);
    if (!s.word(&w, &len)) return false;
    word_in(arr, MSC_APT_ID_LEN, w, len);
    if (!s.integer(&ldg) || !s.number(&tot) || !s.number(&ngt) || !s.number(&ins) || !s.number(&xct)) return false;
    if (!s.word(&w, &len)) return false;
    word_in(tail, MSC_TAIL_LEN, w, len);
    msc.log_date[n] = date;
    std::memcpy(msc.log_dep[n], dep, sizeof dep);
    std::memcpy(msc.log_arr[n], arr, sizeof arr);
    msc.log_ldg[n] = ldg;
    msc.log_tot[n] = tot;
    msc.log_ngt[n] = ngt;
    msc.log_ins[n] = ins;
    msc.log_xct[n] = xct;
    std::memcpy(msc.log_tail[n], tail, sizeof tail);
    s.rest(msc.log_acf[n], MSC_ACF_LEN);
    return true;
}

}  // namespace

// ------------------------------------------------------------ dates
int32_t logbook_pack_date(int32_t year, int32_t month, int32_t day)
{
    return (year - 2000) * 10000 + month * 100 + day;
}

int32_t logbook_date_of(std::time_t when)
{
    std::tm t{};
    if (!localtime_r(&when, &t)) return 0;
    return logbook_pack_date(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

int32_t logbook_today() { return logbook_date_of(std::time(nullptr)); }

void logbook_set_date_source(int32_t (*today)()) { g_date_source = today ? today : logbook_today; }

// ------------------------------------------------------------ logbook
void logbook_entry()
{
    int32_t n = msc.log_num;
    if (n >= MSC_LOG_DIM) return;  // the table is full: this flight is not logged
    if (n < 0 || msc.log_tot[n] > 0.05f) {
        if (n + 1 >= MSC_LOG_DIM) {
            full_notice();
            msc.log_num = MSC_LOG_DIM;
            return;
        }
        n = ++msc.log_num;
    }
    fill_entry(n);
}

void logbook_clear()
{
    msc.log_num = 0;
    std::memset(msc.log_date, 0, sizeof msc.log_date);
    std::memset(msc.log_tail, 0, sizeof msc.log_tail);
    std::memset(msc.log_acf, 0, sizeof msc.log_acf);
    std::memset(msc.log_dep, 0, sizeof msc.log_dep);
    std::memset(msc.log_arr, 0, sizeof msc.log_arr);
    std::memset(msc.log_ldg, 0, sizeof msc.log_ldg);
    std::memset(msc.log_tot, 0, sizeof msc.log_tot);
    std::memset(msc.log_ngt, 0, sizeof msc.log_ngt);
    std::memset(msc.log_ins, 0, sizeof msc.log_ins);
    std::memset(msc.log_xct, 0, sizeof msc.log_xct);
    g_keep_file = false;
    g_full_shown = false;
    logbook_entry();
}

void logbook_write()
{
    if (g_keep_file) {
        xer << "logbook_write: " << g_keep_why << "; it is left as it is\n";
        return;
    }
    char path[MNW_PATH_LEN];
    if (!log_file_path(path, sizeof path)) return;
    if (!ouf_open(path, 0, k_log_version)) return;
    const int32_t last = intmin2(msc.log_num, MSC_LOG_DIM - 1);
    for (int32_t n = 0; n <= last; ++n) {
        char dep[MSC_APT_ID_LEN], arr[MSC_APT_ID_LEN], tail[MSC_TAIL_LEN];
        word_out(dep, sizeof dep, msc.log_dep[n], sizeof msc.log_dep[n] - 1);
        word_out(arr, sizeof arr, msc.log_arr[n], sizeof msc.log_arr[n] - 1);
        word_out(tail, sizeof tail, msc.log_tail[n], sizeof msc.log_tail[n] - 1);
        char acf[MSC_ACF_LEN];
        copy_bounded(acf, MSC_ACF_LEN, msc.log_acf[n], MSC_ACF_LEN);
        for (char* c = acf; *c; ++c)
            if (*c == '\n' || *c == '\r') *c = ' ';
        char line[300];
        std::snprintf(line, sizeof line, "2   %6d  %s  %s  %2d  %4.1f  %4.1f  %4.1f  %4.1f  %s  %s\n",
                      int(intlim(msc.log_date[n], 0, 999999)), dep, arr, int(msc.log_ldg[n]), double(msc.log_tot[n]),
                      double(msc.log_ngt[n]), double(msc.log_ins[n]), double(msc.log_xct[n]), tail, acf);
        ouf << line;
    }
    ouf << "99\n";
    ouf_close();
}

void logbook_read()
{
    msc.log_num = -1;
    g_keep_file = false;
    g_full_shown = false;
    char path[MNW_PATH_LEN];
    if (!log_file_path(path, sizeof path)) return;
    // the header letter first, then the version line scanned here: a file
    // cut inside its header is no logbook (one line in "Error.out"); another
    // version gets the file layer's wrong-version alert
    if (!inf_open(path, 0, 0, 0)) {
        inf_close();
        return;
    }
    char line[MNW_PATH_LEN];
    {
        line_scan s{line};
        int32_t version = 0;
        if (!strscan(line, sizeof line) || !s.integer(&version)) {
            inf_close();
            xer << "logbook_read: the header of " << path << " is cut short or garbled\n";
            keep_damaged(path, "Its header is cut short or garbled.");
            return;
        }
        if (version != k_log_version) {
            inf_close();
            inf_open(path, 0, k_log_version, 1);
            inf_close();
            return;
        }
    }
    while (strscan(line, sizeof line)) {
        line_scan s{line};
        const char* w;
        size_t len;
        if (!s.word(&w, &len)) continue;  // a blank line
        s.p = w;
        int32_t type;
        if (!s.integer(&type)) {
            xer << "logbook_read: a line that does not scan ends the logbook " << path << ": " << line << "\n";
            keep_damaged(path, "One of its lines does not read as an entry (see error.out).");
            break;
        }
        if (type != 2) break;
        if (msc.log_num + 1 >= MSC_LOG_DIM) {
            g_keep_file = true;
            g_keep_why = "the logbook holds more entries than Avimber takes";
            full_notice();
            break;
        }
        if (!scan_entry(s, msc.log_num + 1)) {
            xer << "logbook_read: a line that does not scan ends the logbook " << path << ": " << line << "\n";
            keep_damaged(path, "One of its lines does not read as an entry (see error.out).");
            break;
        }
        ++msc.log_num;
    }
    inf_close();
}

// ------------------------------------------------------------ flight-plan file
namespace {

// The plan as it lies in the file, read into a copy first.
struct fms_image {
    int32_t next, disp;
    int32_t type[NAV_FMS_DIM];
    char idstr[NAV_FMS_DIM][NAV_FMS_ID_LEN];
    int32_t index[NAV_FMS_DIM];
    char altstr[NAV_FMS_DIM][NAV_FMS_ALT_LEN];
    float lat[NAV_FMS_DIM];
    float lon[NAV_FMS_DIM];
};

void fms_notice()
{
    MACIBM_alert(0, "I could not deal with this flight plan file!", "", "", "", 15);
}

// The fields in file order: bytes and the size of one value (4 for
// numbers, 1 for text).
struct fms_field {
    void* at;
    int32_t bytes, unit;
};

template <class F>
void fms_fields(fms_image& m, F&& each)
{
    const fms_field f[] = {
        {&m.next, 4, 4},
        {&m.disp, 4, 4},
        {m.type, int32_t(sizeof m.type), 4},
        {m.idstr, int32_t(sizeof m.idstr), 1},
        {m.index, int32_t(sizeof m.index), 4},
        {m.altstr, int32_t(sizeof m.altstr), 1},
        {m.lat, int32_t(sizeof m.lat), 4},
        {m.lon, int32_t(sizeof m.lon), 4},
    };
    for (const fms_field& x : f) each(x);
}

bool fms_kind_ok(int32_t t) { return t == 0 || t == 1 || t == 2 || t == 3 || t == 11 || t == 13; }

// The highest index of an entry kind's world table; -2 for kinds without one.
int32_t fms_table_max(int32_t kind)
{
    if (kind == 1) return intmin2(apt_wrl_max, APT_WRL_DIM - 1);
    if (kind == 2 || kind == 3) return intmin2(nav_wrl_max, NAV_WRL_DIM - 1);
    if (kind == 11) return intmin2(fix_wrl_max, FIX_WRL_DIM - 1);
    return -2;
}

// Mends what the panel would use as indices; logs each emptied entry.
void fms_mend(fms_image& m, const char* path)
{
    if (m.next < 0 || m.next >= NAV_FMS_DIM) m.next = 0;
    if (m.disp < 0 || m.disp >= NAV_FMS_DIM) m.disp = 0;
    for (int k = 0; k < NAV_FMS_DIM; ++k) {
        m.idstr[k][NAV_FMS_ID_LEN - 1] = 0;
        m.altstr[k][NAV_FMS_ALT_LEN - 1] = 0;
        if (!fms_kind_ok(m.type[k])) m.type[k] = 0;
        const int32_t top = fms_table_max(m.type[k]);
        if (top == -2 || (m.index[k] >= 0 && m.index[k] <= top)) continue;
        int found = 0;
        if (get_index_from_id(m.idstr[k], m.type[k], &found) && found >= 0 && found <= top) {
            m.index[k] = found;
            continue;
        }
        xer << "save_load_fms_plan: entry " << k << " (" << m.idstr[k] << ") of " << path
            << " is not in the world tables; emptied\n";
        m.type[k] = 0;
        std::memset(m.idstr[k], 0, sizeof m.idstr[k]);
        m.index[k] = 0;
        std::memset(m.altstr[k], 0, sizeof m.altstr[k]);
        m.lat[k] = 0.0f;
        m.lon[k] = 0.0f;
    }
}

void fms_to_nav(const fms_image& m)
{
    nav.fms_next = m.next;
    nav.fms_disp = m.disp;
    std::memcpy(nav.fms_type, m.type, sizeof m.type);
    std::memcpy(nav.fms_idstr, m.idstr, sizeof m.idstr);
    std::memcpy(nav.fms_index, m.index, sizeof m.index);
    std::memcpy(nav.fms_altstr, m.altstr, sizeof m.altstr);
    std::memcpy(nav.fms_lat, m.lat, sizeof m.lat);
    std::memcpy(nav.fms_lon, m.lon, sizeof m.lon);
}

fms_image fms_from_nav()
{
    fms_image m;
    m.next = nav.fms_next;
    m.disp = nav.fms_disp;
    std::memcpy(m.type, nav.fms_type, sizeof m.type);
    std::memcpy(m.idstr, nav.fms_idstr, sizeof m.idstr);
    std::memcpy(m.index, nav.fms_index, sizeof m.index);
    std::memcpy(m.altstr, nav.fms_altstr, sizeof m.altstr);
    std::memcpy(m.lat, nav.fms_lat, sizeof m.lat);
    std::memcpy(m.lon, nav.fms_lon, sizeof m.lon);
    return m;
}

}  // namespace

int32_t fms_plan_read(char* path)
{
    if (!inf_open(path, k_fms_use, k_fms_version, 1)) {
        inf_close();
        return 0;
    }
    static fms_image m;  // 17 kB: kept off the stack
    bool whole = true;
    fms_fields(m, [&](const fms_field& f) {
        if (inf_read_bytes(f.at, f.bytes) != f.bytes) whole = false;
        if (rev_inf_bin && f.unit == 4) {
            auto* b = static_cast<unsigned char*>(f.at);
            for (int32_t k = 0; k < f.bytes; k += 4) rev_byte_order4(b + k);
        }
    });
    inf_close();
    if (!whole) {
        xer << "save_load_fms_plan: " << path << " is cut short\n";
        return 0;
    }
    fms_mend(m, path);
    fms_to_nav(m);
    return 1;
}

int32_t fms_plan_write(char* path)
{
    if (!ouf_open(path, k_fms_use, k_fms_version)) return -1;
    static fms_image m;
    m = fms_from_nav();
    bool whole = true;
    fms_fields(m, [&](const fms_field& f) { whole = ouf_write_bytes(f.at, f.bytes) && whole; });
    return ouf_close() && whole ? 1 : 0;
}

void save_load_fms_plan(int32_t which)
{
    if (which != 998 && which != 999) return;
    char name[MNW_PATH_LEN] = "Unitled.FMS";
    char path[MNW_PATH_LEN] = "Unitled.FMS";
    if (!MACIBM_opensave(which, k_fms_use, name, path)) return;

    if (which == 998) {
        if (!fms_plan_read(path)) fms_notice();
        return;
    }

    if (fms_plan_write(path) < 0) fms_notice();
}
