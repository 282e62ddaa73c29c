// The packed codes of the world files and the line routines of the airport and navaid lists.
#include "KQ_FILE_nav.h"

#include <cstring>
#include <iomanip>

#include "KQ_FILE.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"

// ------------------------------------------------------------ packed codes

void code_to_lat_lon(int code, float* lat, float* lon, float lat0, float lon0)
{
    const float step = float(1.0 / 9999.0);
    const int H = code / 10000;
    const int L = code % 10000;
    *lat = lat0 + float(H) * step;
    *lon = lon0 + float(L) * step;
}

namespace {

// Today's land use of an old (version 6) land-use class.
int old_land_use(int U)
{
    switch (U) {
    case 0: case 10: case 11: case 12: return 7;
    case 1: case 7: case 8: case 9: return 3;
    case 2: return 15;
    case 3: case 4: case 5: case 13: case 14: case 15: return 1;
    case 6: return 19;
    default: break;
    }
    if (U >= 2000) return U - 1000;
    // the square being read: a custom one is refused, the program's own ends the program
    inf_alert("Bad land-use type!", "I have found an old ENV file with a bad land-use type in it!",
              "Stop using old ENV files!", "");
    return 15;
}

}  // namespace

void code_to_state(int* use, float st[4][2], int* C, int* A, int* B, int* body, int state, int version)
{
    int rest = state;
    const int a = rest / 100000000;
    rest -= a * 100000000;
    const int b = rest / 10000000;
    rest -= b * 10000000;
    const int c = rest / 1000000;
    rest -= c * 1000000;

    int R = 0;
    int U = 0;
    if (version == 6) {
        if (rest >= 200000) rest -= 200000;
        if (rest >= 100000) rest -= 100000;
        for (int r = 4; r >= 1; --r) {
            if (rest >= r * 10000) {
                R = r;
                rest -= r * 10000;
                break;
            }
        }
        U = old_land_use(rest);
    } else {
        R = rest / 100000;
        U = rest - R * 100000;
    }

    *body = a * 100 + b * 10 + c;
    const float step = 1.0f / float(c + 1);
    float s0 = 0.0f, t0 = 0.0f;
    switch (R) {
    case 4: s0 = float(a) * step;     t0 = float(b) * step;     break;
    case 3: s0 = float(c - b) * step; t0 = float(a) * step;     break;
    case 2: s0 = float(c - a) * step; t0 = float(c - b) * step; break;
    case 1: s0 = float(b) * step;     t0 = float(c - a) * step; break;
    default: break;
    }
    if (R >= 1 && R <= 4) {
        const float s1 = s0 + step, t1 = t0 + step;
        // corners in the order (i, j), (i, j+1), (i+1, j+1), (i+1, j)
        const float turned[5][4][2] = {
            {},
            {{s0, t1}, {s1, t1}, {s1, t0}, {s0, t0}},
            {{s1, t1}, {s1, t0}, {s0, t0}, {s0, t1}},
            {{s1, t0}, {s0, t0}, {s0, t1}, {s1, t1}},
            {{s0, t0}, {s0, t1}, {s1, t1}, {s1, t0}},
        };
        for (int k = 0; k < 4; ++k) {
            st[k][0] = turned[R][k][0];
            st[k][1] = turned[R][k][1];
        }
    }

    *use = U;
    if (U < 1000) {
        *A = 0;
        *B = 0;
        *C = 0;
    } else {
        *A = a;
        *B = b;
        *C = c;
        *body = 0;
    }
}

namespace {

// Surface S (1..12) and its texture.
constexpr int k_surface_tex[13] = {RWY_TEX_ASPHALT, 112, 113, 114, 115, 116, 117, 118, 119, 120, 108, 109, 121};

// One end's three-digit group into its kinds; a 0 digit leaves the kind at 1.
void end_kinds(int group, int* vasi, int* lights, int* appr)
{
    for (int k = 3; k >= 0; --k) {
        if (group >= (k + 1) * 100) {
            *vasi = k;
            group -= (k + 1) * 100;
            break;
        }
    }
    for (int k = 5; k >= 0; --k) {
        if (group >= (k + 1) * 10) {
            *lights = k;
            group -= (k + 1) * 10;
            break;
        }
    }
    for (int k = 5; k >= 0; --k) {
        if (group >= k + 1) {
            *appr = k;
            break;
        }
    }
}

}  // namespace

void code_to_lgts(int* tex, int vasi[2], int lights[2], int appr[2], int code)
{
    for (int e = 0; e < 2; ++e) vasi[e] = lights[e] = appr[e] = 1;
    *tex = RWY_TEX_ASPHALT;
    const int S = code / 1000000;
    for (int s = 1; s <= 12; ++s) {
        if (S == s) {
            *tex = k_surface_tex[s];
            code -= s * 1000000;
            break;
        }
    }
    end_kinds((code / 1000) % 1000, &vasi[0], &lights[0], &appr[0]);
    end_kinds(code % 1000, &vasi[1], &lights[1], &appr[1]);
}

int lgts_to_code(int tex, int vasi[2], int lights[2], int appr[2])
{
    int code = 0;
    for (int s = 1; s <= 12; ++s) {
        if (k_surface_tex[s] == tex) {
            code = s * 1000000;
            break;
        }
    }
    const int weight[2] = {1000, 1};
    for (int e = 0; e < 2; ++e)
        code += weight[e] * ((vasi[e] + 1) * 100 + (lights[e] + 1) * 10 + (appr[e] + 1));
    return code;
}

int landuse_to_tex(int use)
{
    if (use >= 0 && use < CON_LAND_USE_DIM) return con.tex_of_use[use];
    return use;
}

// ------------------------------------------------------------ airport and navaid lines

namespace {

// One number right-aligned in `width` with `prec` decimals (none at all for
// 0); the stream stays in fixed notation and keeps its precision.
void put_num(double v, int width, int prec)
{
    const std::streamsize keep = ouf.precision(prec);
    ouf << std::setw(width) << v;
    ouf.precision(keep);
}

// A heading wrapped once into 0..360.
float wrap_once(float h)
{
    if (h < 0.0f) return h + 360.0f;
    if (h > 360.0f) return h - 360.0f;
    return h;
}

// The last line read had a name longer than the characters kept.
bool g_name_cut = false;

// Identifier: four characters, blanks included, after the blanks and line
// ends before it; the character after it is dropped. Name: the rest of the
// line, FIO_NAME_KEPT characters kept (name is char[40]).
void read_id_name(char* id, char* name)
{
    wrdscan(id, 5, 1);
    char line[str_dim];
    strscan(line, str_dim);
    const size_t n = strnlen(line, str_dim - 1);
    const size_t kept = n < size_t(FIO_NAME_KEPT) ? n : size_t(FIO_NAME_KEPT);
    std::memcpy(name, line, kept);
    name[kept] = 0;
    g_name_cut = n > kept;
}

// Identifier as the reader takes it: its characters from the start of the
// field, blanks after them up to four, then the separator. A shorter
// identifier written right-aligned would lose its first letter to the
// reader's blank skipping and the name's first letter to its separator.
void write_id_name(const char* id, const char* name)
{
    const size_t len = strnlen(id, 4);
    ouf.write(id, std::streamsize(len));
    for (size_t k = len; k < 4; ++k) ouf << ' ';
    ouf << ' ' << name << '\n';
}

}  // namespace

int fio_name_cut() { return g_name_cut ? 1 : 0; }

namespace {

// A number of a list's line, which must end its field: a letter within it
// is told with the field it stands in, not the next one
float list_flt(const char* label)
{
    const float v = fltscan(label);
    scan_field_end(label);
    return v;
}

int32_t list_int(const char* label)
{
    const int32_t v = intscan(label);
    scan_field_end(label);
    return v;
}

}  // namespace

void fio_apt_line(float* h, int* twr, int* bld, char* id, char* name, int flag)
{
    if (flag) {
        *h = list_flt("scan apt apt_h");
        *twr = list_int("scan apt apt_twr");
        *bld = list_int("scan apt apt_bld");
        read_id_name(id, name);
        return;
    }
    ouf << "1 ";
    put_num(*h, 6, 0);
    ouf << ' ' << (*twr ? 1 : 0) << ' ' << (*bld ? 1 : 0) << ' ';
    write_id_name(id, name);
}

void fio_rwy_line(float* lat, float* lon, char* num, float* hdng, float* len, float* disp, float* overrun,
                  float* width, int* code, int flag)
{
    if (flag) {
        *lat = list_flt("scan rwy rwy_lat");
        *lon = list_flt("scan rwy rwy_lon");
        for (int k = 0; k < 3; ++k) num[k] = chrscan("scan rwy rwy_numstr");
        num[3] = 0;
        *hdng = wrap_once(list_flt("scan rwy rwy_hdng"));
        *len = list_flt("scan rwy rwy_len");
        *disp = list_flt("scan rwy rwy_overun");
        *overrun = list_flt("scan rwy rwy_overun");
        *width = list_flt("scan rwy rwy_width");
        *code = list_int("scan rwy rwy_code");
        return;
    }
    ouf << "10 ";
    put_num(*lat, 11, 7);
    ouf << ' ';
    put_num(*lon, 12, 7);
    ouf << ' ' << num[0] << num[1] << num[2] << ' ';
    put_num(*hdng, 6, 2);
    ouf << ' ';
    put_num(*len, 5, 0);
    ouf << ' ';
    put_num(*disp, 9, 4);
    ouf << ' ';
    put_num(*overrun, 9, 4);
    ouf << ' ';
    put_num(*width, 4, 0);
    ouf << ' ' << std::setw(7) << *code << '\n';
}

namespace {

// A tower viewpoint or ramp start line: record number, position and one more
// number (a height or a heading), then a fixed text; reading skips the text.
void point_line(const char* rec, const char* const labels[3], float* lat, float* lon, float* v, bool wrap,
                const char* text, int flag)
{
    if (flag) {
        *lat = list_flt(labels[0]);
        *lon = list_flt(labels[1]);
        *v = list_flt(labels[2]);
        if (wrap) *v = wrap_once(*v);
        rln(labels[2]);
        return;
    }
    ouf << rec;
    put_num(*lat, 11, 7);
    ouf << ' ';
    put_num(*lon, 12, 7);
    ouf << ' ';
    put_num(*v, 6, 2);
    ouf << text << '\n';
}

}  // namespace

void fio_tower_line(float* lat, float* lon, float* dy, int flag)
{
    static const char* const labels[3] = {"fio_tower_line lat", "fio_tower_line lon", "fio_tower_line dy "};
    point_line("14 ", labels, lat, lon, dy, false, " Tower Viewpoint Location", flag);
}

void fio_start_line(float* lat, float* lon, float* hdng, int flag)
{
    static const char* const labels[3] = {"fio_start_line lat", "fio_start_line lon", "fio_start_line hdng"};
    point_line("15 ", labels, lat, lon, hdng, true, " Custom Starting Location", flag);
}

void fio_nav_line(int* type, float* lat, float* lon, float* h, int* frq, float* hdng, char* id, char* name,
                  int flag)
{
    if (flag) {
        *lat = list_flt("scan nav line");
        *lon = list_flt("scan nav line");
        *h = list_flt("scan nav line");
        *frq = list_int("scan nav line");
        *hdng = list_flt("scan nav line");
        if (*type != 6) *hdng = wrap_once(*hdng);
        read_id_name(id, name);
        return;
    }
    put_num(*type, 1, 0);
    ouf << ' ';
    put_num(*lat, 11, 7);
    ouf << ' ';
    put_num(*lon, 12, 7);
    ouf << ' ';
    put_num(*h, 8, 1);
    ouf << ' ' << std::setw(8) << *frq << ' ';
    put_num(*hdng, 7, 2);
    ouf << ' ';
    write_id_name(id, name);
}

void rwy_store(int32_t r, float lat, float lon, const char* num, float hdng, float len, float disp, float blast,
               float width, int32_t code)
{
    rwy_lat[r] = lat;
    rwy_lon[r] = lon;
    std::memcpy(rwy_numstr[r], num, RWY_NUM_LEN);
    rwy_hdng[r] = hdng;
    rwy_len[r] = len;
    rwy_disp[r] = disp;
    rwy_blast[r] = blast;
    rwy_width[r] = width;
    rwy_code[r] = code;
}
