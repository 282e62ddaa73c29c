// Airfoils: the coefficient curves, their tables, and the airfoil file.
#include "KQ_FOILS.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "KQ_FILE.h"
#include "KQ_FILE_acf.h"
#include "KQ_MATH_FUN.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "platform.h"

namespace {

constexpr float k_deg = 3.14159265358979f / 180.0f;
constexpr float k_rev_lift = 0.5f;  // lift ratio of reversed flow
constexpr float k_rev_drag = 4.0f;  // drag factor of reversed flow

// pow for the curve shapes: a base that sane parameters keep at or above zero
// is held there, so a stray parameter set gives a flat curve, not NaN.
float shape_pow(float base, float e)
{
    if (!(base > 0.0f)) return (e > 0.0f) ? 0.0f : 1.0f;
    return std::pow(base, e);
}

bool slot_ok(int p, int part, int i, int j)
{
    return p >= 0 && p < ACF_PLN_DIM && part >= 0 && part < ACF_PART_DIM && (i == 0 || i == 1) &&
           (j == 0 || j == 1);
}

}  // namespace

float ret_alpha(int n)
{
    const int m = n - 360;
    if (m < -200) return (float)(m + 180);
    if (m > 200) return (float)(m - 180);
    return (float)m * 0.1f;
}

float ret_cl(float alpha, int p, int part, int i, int j)
{
    if (!slot_ok(p, part, i, j)) return 0.0f;
    const airf_struct& a = afl[p];
    const float clM = a.clM[part][i][j], clB = a.clB[part][i][j];
    const float CLn = clB - 10.0f * clM;
    const float CLp = clB + 10.0f * clM;
    const float S = a.Lstall - CLp;
    if (alpha >= -20.0f && alpha <= -10.0f) {
        if (alpha < a.almin)
            return 2.0f * clB - a.Lstall + a.Ldrop1 +
                   a.Ldrop2 * shape_pow((a.almin - alpha) / (a.almin + 20.0f), a.Lpowstl);
        return CLn + S * (shape_pow((a.almin - alpha) / (a.almin + 10.0f), a.Lpow) - 1.0f);
    }
    if (alpha >= -10.0f && alpha <= 10.0f) return clM * alpha + clB;
    if (alpha >= 10.0f && alpha <= 20.0f) {
        if (alpha < a.almax)
            return CLp - S * (shape_pow((a.almax - alpha) / (a.almax - 10.0f), a.Lpow) - 1.0f);
        return a.Lstall - a.Ldrop1 - a.Ldrop2 * shape_pow((a.almax - alpha) / (a.almax - 20.0f), a.Lpowstl);
    }
    return 0.0f;
}

float ret_cd(float alpha, int p, int part, int i, int j)
{
    if (!slot_ok(p, part, i, j)) return 0.0f;
    const airf_struct& a = afl[p];
    const float clM = a.clM[part][i][j], clB = a.clB[part][i][j];
    const float a0 = (a.DminCL - clB) / clM;
    float cd = a.Dmin + (a.Dal10 - a.Dmin) * shape_pow(std::fabs((alpha - a0) / (10.0f - a0)), a.Dpow);
    if (a.Bwidth > 0.0f && a.Bdepth > 0.0f && a.Bpower > 0.0f) {
        const float h = 0.5f * a.Bwidth / clM;
        const float w = a.Bwidth / clM;
        const float c = (a.Bloc - clB) / clM;
        const float d = std::fabs(alpha - c);
        if (d >= h && d <= w)
            cd -= 0.5f * a.Bdepth * shape_pow((w - d) / h, a.Bpower);
        else if (d < h)
            cd -= 0.5f * a.Bdepth + 0.5f * a.Bdepth * shape_pow((h - d) / h, 1.0f / a.Bpower);
    }
    return cd;
}

float ret_cm(float alpha, int p)
{
    if (p < 0 || p >= ACF_PLN_DIM) return 0.0f;
    const airf_struct& a = afl[p];
    if (alpha >= -20.0f && alpha <= a.cmal2) return interp(-20.0f, a.cm1, a.cmal2, a.cm2, alpha, 1);
    if (alpha >= a.cmal2 && alpha <= a.cmal3) return interp(a.cmal2, a.cm2, a.cmal3, a.cm3, alpha, 1);
    if (alpha >= a.cmal3 && alpha <= 20.0f) return interp(a.cmal3, a.cm3, 20.0f, a.cm4, alpha, 1);
    return 0.0f;
}

void generate_cl_cd_cm(int p, int part, int i, int j)
{
    if (!slot_ok(p, part, i, j)) return;
    float* cl = afl[p].cl[part][i][j];
    float* cd = afl[p].cd[part][i][j];
    float* cm = afl[p].cm[part][i][j];
    std::memset(cl, 0, sizeof(float) * AFL_ALPHA_DIM);
    std::memset(cd, 0, sizeof(float) * AFL_ALPHA_DIM);
    std::memset(cm, 0, sizeof(float) * AFL_ALPHA_DIM);

    const float CL20 = ret_cl(20.0f, p, part, i, j), CLm20 = ret_cl(-20.0f, p, part, i, j);
    const float CD20 = ret_cd(20.0f, p, part, i, j), CDm20 = ret_cd(-20.0f, p, part, i, j);
    const float CM20 = ret_cm(20.0f, p), CMm20 = ret_cm(-20.0f, p);
    // a quarter sine wave over 25 degrees from the start of its range
    auto quarter = [](float from_start) { return std::sin(from_start * 90.0f * 0.04f * k_deg); };
    auto in = [](float a, float lo, float hi) { return a >= lo && a <= hi; };

    for (int n = 0; n < AFL_ALPHA_DIM; ++n) {
        const float a = ret_alpha(n);

        // lift: later ranges overwrite earlier ones at a shared end
        if (in(a, -20.0f, 20.0f)) cl[n] = ret_cl(a, p, part, i, j);
        if (in(a, -180.0f, -160.0f)) cl[n] = k_rev_lift * ret_cl(a + 180.0f, p, part, i, j);
        if (in(a, -160.0f, -135.0f)) cl[n] = 0.5f * CL20 + (1.17f - 0.5f * CL20) * quarter(a + 160.0f);
        if (in(a, -135.0f, -45.0f)) cl[n] = 1.17f * std::sin(2.0f * a * k_deg);
        if (in(a, -45.0f, -20.0f)) cl[n] = CLm20 + (CLm20 + 1.17f) * quarter(a + 20.0f);
        if (in(a, 20.0f, 45.0f)) cl[n] = CL20 + (1.17f - CL20) * quarter(a - 20.0f);
        if (in(a, 45.0f, 135.0f)) cl[n] = 1.17f * std::sin(2.0f * a * k_deg);
        if (in(a, 135.0f, 160.0f)) cl[n] = 0.5f * CLm20 + (0.5f * CLm20 + 1.17f) * quarter(a - 160.0f);
        if (in(a, 160.0f, 180.0f)) cl[n] = k_rev_lift * ret_cl(a - 180.0f, p, part, i, j);

        if (in(a, -20.0f, 20.0f)) {
            cd[n] = ret_cd(a, p, part, i, j);
            cm[n] = ret_cm(a, p);
            continue;
        }
        // drag around the rest of the circle, folded onto -90..90
        const float k = (std::fabs(a) > 90.0f) ? k_rev_drag : 1.0f;
        float f = a;
        if (a > 90.0f) f = 180.0f - a;
        if (a < -90.0f) f = -180.0f - a;
        if (in(a, -180.0f, -160.0f) || in(a, 160.0f, 180.0f)) {
            cd[n] = k * ret_cd(f, p, part, i, j);
        } else {
            float B;
            if (f < 0.0f)
                B = k * CDm20 + (1.28f - k * CDm20) * sqr((f + 20.0f) / 70.0f);
            else
                B = k * CD20 + (1.28f - k * CD20) * sqr((f - 20.0f) / 70.0f);
            const float af = std::fabs(f);
            cd[n] = B + (1.28f * std::sin(af * k_deg) - B) * (af - 20.0f) / 70.0f;
        }
        const float M = -0.25f * cd[n] * std::sin(a * k_deg);
        cm[n] = interp(20.0f, (a < 0.0f) ? CMm20 : CM20, 45.0f, M, std::fabs(a), 0);
    }
}

// The airfoil editor supplies these (its state record); elsewhere nothing to do.
__attribute__((weak)) void APPLICATION_foil_new() {}
__attribute__((weak)) void APPLICATION_foil_read() {}
__attribute__((weak)) void APPLICATION_foil_written() {}

void reset_to_default()
{
    airf_struct& a = afl[0];
    a.re_num[0][0][0] = 4.5f;
    a.t_rat[0][0][0] = 0.1f;
    a.mach_div[0][0][0] = 0.75f;
    a.clM[0][0][0] = 0.102f;
    a.clB[0][0][0] = 0.25f;
    a.Lpow = 1.4f;
    a.Lstall = 1.6f;
    a.Ldrop1 = 0.1f;
    a.Lpowstl = 1.4f;
    a.Ldrop2 = 0.8f;
    a.Dmin = 0.0065f;
    a.DminCL = 0.2f;
    a.Dal10 = 0.0114f;
    a.Dpow = 2.3f;
    a.Bloc = 0.0f;
    a.Bwidth = 0.0f;
    a.Bdepth = 0.0f;
    a.Bpower = 2.0f;
    a.cmal2 = -10.0f;
    a.cmal3 = 16.0f;
    a.cm1 = 0.05f;
    a.cm2 = -0.05f;
    a.cm3 = -0.025f;
    a.cm4 = -0.075f;
    a.almin = -15.0f;
    a.almax = 15.0f;
    APPLICATION_foil_new();
    generate_cl_cd_cm(0, 0, 0, 0);
}

// ------------------------------------------------------------ the file
namespace {

// The per-airfoil values and the aircraft-wide parameters of one file, kept
// apart until the whole file has parsed.
struct foil_read {
    float re_num, t_rat, mach_div, clM, clB;
    float Lpow, Lstall, Ldrop1, Lpowstl, Ldrop2;
    float Dmin, DminCL, Dal10, Dpow;
    float Bloc, Bwidth, Bdepth, Bpower;
    float cmal2, cmal3, cm1, cm2, cm3, cm4;
    float almin, almax;
};

bool get_num(std::istream& in, float& v)
{
    double d;
    if (!(in >> d) || !std::isfinite(d)) return false;
    v = (float)d;
    return true;
}

void skip_line(std::istream& in)
{
    in.ignore(std::numeric_limits<std::streamsize>::max(), x_eln);
}

}  // namespace

int write_out_foil(char* path, int p, int part, int i, int j)
{
    if (!path || !slot_ok(p, part, i, j)) return 0;
    if (!ouf_open(path, 1, AFL_FILE_VERSION)) return 0;
    const airf_struct& a = afl[p];
    const float params[29] = {
        a.re_num[part][i][j], a.t_rat[part][i][j], a.mach_div[part][i][j], a.clM[part][i][j], a.clB[part][i][j],
        a.Lpow, a.Lstall, a.Ldrop1, a.Lpowstl, a.Ldrop2, a.Dmin, a.DminCL, a.Dal10, a.Dpow,
        a.DminCL, a.Dal10, a.Dpow,  // written twice; readers keep the second
        a.Bloc, a.Bwidth, a.Bdepth, a.Bpower, a.cmal2, a.cmal3, a.cm1, a.cm2, a.cm3, a.cm4, a.almin, a.almax,
    };
    char line[64];
    int ok = ouf_write_bytes("1234 device type code\n", 22);
    for (int k = 0; k < 29; ++k) {
        const int n = std::snprintf(line, sizeof line, (k == 0) ? "%.6f" : " %.6f", (double)params[k]);
        ok = ok && ouf_write_bytes(line, n);
    }
    ok = ok && ouf_write_bytes("\nalpha cl cd cm:\n", 17);
    for (int n = 0; n < AFL_ALPHA_DIM; ++n) {
        const int len = std::snprintf(line, sizeof line, "%6.1f %8.5f %8.5f %8.5f\n", (double)ret_alpha(n),
                                      (double)a.cl[part][i][j][n], (double)a.cd[part][i][j][n],
                                      (double)a.cm[part][i][j][n]);
        ok = ok && ouf_write_bytes(line, len);
    }
    if (!(ouf_close() && ok)) return 0;
    APPLICATION_foil_written();
    return 1;
}

namespace {

// Airfoils read before, by the very bytes of their files. Loading aircraft
// reads the same few airfoil files again and again (four per flying surface,
// every surface of every aircraft with one or two airfoils), and parsing the
// 2884 numbers of a table is most of a read: a file whose bytes match a file
// read before takes that file's numbers without parsing. Only whole files up
// to k_memo_bytes are kept (every file the editor writes is about 25 KB), a
// few at a time, the oldest giving way.
constexpr int    k_memo_dim = 8;
constexpr size_t k_memo_bytes = 32 * 1024;

struct foil_memo {
    size_t size = 0;  // 0: an empty entry
    unsigned char bytes[k_memo_bytes];
    int32_t version = 0;
    foil_read r{};
    float cl[AFL_ALPHA_DIM], cd[AFL_ALPHA_DIM], cm[AFL_ALPHA_DIM];
};
foil_memo g_memo[k_memo_dim];
int g_memo_next = 0;  // the entry the next new file takes

// The bytes of the file read for the lookup; size 0 when the file is
// missing, empty or too long to keep.
unsigned char g_file_bytes[k_memo_bytes];
size_t g_file_size = 0;

// Reads the file whole into g_file_bytes; the entry with the same bytes, or
// null.
const foil_memo* memo_lookup(const char* path)
{
    g_file_size = 0;
    FILE* f = plat_fopen(path, "rb");
    if (!f) return nullptr;
    const size_t n = std::fread(g_file_bytes, 1, sizeof g_file_bytes, f);
    const bool whole = n < sizeof g_file_bytes || std::fgetc(f) == EOF;
    std::fclose(f);
    if (!whole || n == 0) return nullptr;
    g_file_size = n;
    for (const foil_memo& m : g_memo)
        if (m.size == n && std::memcmp(m.bytes, g_file_bytes, n) == 0) return &m;
    return nullptr;
}

// Keeps the numbers just parsed under the bytes memo_lookup read.
void memo_keep(int32_t version, const foil_read& r, const float* cl, const float* cd, const float* cm)
{
    if (g_file_size == 0) return;
    foil_memo& m = g_memo[g_memo_next];
    g_memo_next = (g_memo_next + 1) % k_memo_dim;
    m.size = g_file_size;
    std::memcpy(m.bytes, g_file_bytes, g_file_size);
    m.version = version;
    m.r = r;
    std::memcpy(m.cl, cl, sizeof m.cl);
    std::memcpy(m.cd, cd, sizeof m.cd);
    std::memcpy(m.cm, cm, sizeof m.cm);
}

// An airfoil's numbers into slot [part][i][j] of aircraft p and the
// aircraft-wide fields; the tables of the old versions come from the curves.
void foil_store(int p, int part, int i, int j, int32_t version, const foil_read& r, const float* cl,
                const float* cd, const float* cm, float* alpha_max)
{
    airf_struct& a = afl[p];
    a.re_num[part][i][j] = r.re_num;
    a.t_rat[part][i][j] = r.t_rat;
    a.mach_div[part][i][j] = r.mach_div;
    a.clM[part][i][j] = r.clM;
    a.clB[part][i][j] = r.clB;
    a.Lpow = r.Lpow;
    a.Lstall = r.Lstall;
    a.Ldrop1 = r.Ldrop1;
    a.Lpowstl = r.Lpowstl;
    a.Ldrop2 = r.Ldrop2;
    a.Dmin = r.Dmin;
    a.DminCL = r.DminCL;
    a.Dal10 = r.Dal10;
    a.Dpow = r.Dpow;
    a.Bloc = r.Bloc;
    a.Bwidth = r.Bwidth;
    a.Bdepth = r.Bdepth;
    a.Bpower = r.Bpower;
    a.cmal2 = r.cmal2;
    a.cmal3 = r.cmal3;
    a.cm1 = r.cm1;
    a.cm2 = r.cm2;
    a.cm3 = r.cm3;
    a.cm4 = r.cm4;
    a.almin = r.almin;
    a.almax = r.almax;
    if (version == 650 || version == 641) {
        std::memcpy(a.cl[part][i][j], cl, sizeof a.cl[part][i][j]);
        std::memcpy(a.cd[part][i][j], cd, sizeof a.cd[part][i][j]);
        std::memcpy(a.cm[part][i][j], cm, sizeof a.cm[part][i][j]);
    } else {
        generate_cl_cd_cm(p, part, i, j);
    }
    if (alpha_max) *alpha_max = a.almax;
    APPLICATION_foil_read();
}

// The reading itself: 1 read; 0 no such file; -FOIL_NOT_AIRFOIL there but
// not opened under an accepted version, or its third line not 1234 (with
// fatal, that ends the program); -FOIL_NO_PARSE its numbers or rows do not
// parse (with log, named in "Error.out").
int read_foil_file(const char* path, int p, int part, int i, int j, float* alpha_max, bool log, bool fatal)
{
    if (!path || !path[0] || !slot_ok(p, part, i, j)) return 0;
    char C_path[str_dim];
    if (std::strlen(path) >= sizeof C_path) return 0;
    std::snprintf(C_path, sizeof C_path, "%s", path);
    if (const foil_memo* m = memo_lookup(C_path)) {
        foil_store(p, part, i, j, m->version, m->r, m->cl, m->cd, m->cm, alpha_max);
        return 1;
    }
    static const int32_t versions[] = {650, 641, 363, 613};
    const int32_t version = inf_open_versions(C_path, 1, versions, 4);
    if (version == 0) {
        inf_close();
        return plat_exists(C_path) && !plat_is_dir(C_path) ? -FOIL_NOT_AIRFOIL : 0;
    }
    std::istream& in = inf[inf_use];

    long code = 0;
    if (!(in >> code) || code != AFL_DEVICE_CODE) {
        inf_close();
        if (fatal) MACIBM_alert(0, foil_fault_text(FOIL_NOT_AIRFOIL), "", "", "", 16);
        return -FOIL_NOT_AIRFOIL;
    }
    skip_line(in);

    foil_read r{};
    static float cl[AFL_ALPHA_DIM], cd[AFL_ALPHA_DIM], cm[AFL_ALPHA_DIM];
    bool ok = true;
    if (version == 650 || version == 641) {
        float extra;
        float* order[] = {&r.re_num, &r.t_rat, &r.mach_div, &extra, &r.clM, &r.clB,
                          &r.Lpow, &r.Lstall, &r.Ldrop1, &r.Lpowstl, &r.Ldrop2,
                          &r.Dmin, &r.DminCL, &r.Dal10, &r.Dpow, &r.DminCL, &r.Dal10, &r.Dpow,
                          &r.Bloc, &r.Bwidth, &r.Bdepth, &r.Bpower, &r.cmal2, &r.cmal3,
                          &r.cm1, &r.cm2, &r.cm3, &r.cm4, &r.almin, &r.almax};
        for (float* v : order) {
            if (v == &extra && version != 641) continue;  // only version 641 carries the extra number
            ok = ok && get_num(in, *v);
        }
        skip_line(in);  // the rest of the parameter line
        skip_line(in);  // "alpha cl cd cm:"
        for (int n = 0; ok && n < AFL_ALPHA_DIM; ++n) {
            float angle;
            ok = get_num(in, angle) && get_num(in, cl[n]) && get_num(in, cd[n]) && get_num(in, cm[n]);
        }
    } else {
        char word[str_dim];
        in.width(sizeof word);
        ok = (bool)(in >> word);
        in.width(0);
        float* order[] = {&r.t_rat, &r.re_num, &r.almin, &r.almax, &r.clB, &r.clM,
                          &r.Lpow, &r.Lstall, &r.Ldrop1, &r.Ldrop2, &r.Lpowstl,
                          &r.DminCL, &r.Dmin, &r.Dal10, &r.Dpow, &r.cmal2, &r.cmal3,
                          &r.cm1, &r.cm2, &r.cm3, &r.cm4, &r.Bwidth, &r.Bdepth, &r.Bpower, &r.Bloc};
        for (float* v : order) ok = ok && get_num(in, *v);
        skip_line(in);
        if (version == 613)
            ok = ok && get_num(in, r.mach_div);
        else
            r.mach_div = 0.75f;
    }
    inf_close();
    if (!ok) {
        if (log && xer.is_open()) {
            xer << foil_fault_text(FOIL_NO_PARSE) << "\n" << C_path << "\n";
            xer.flush();
        }
        return -FOIL_NO_PARSE;
    }

    memo_keep(version, r, cl, cd, cm);
    foil_store(p, part, i, j, version, r, cl, cd, cm, alpha_max);
    return 1;
}

}  // namespace

const char* foil_fault_text(int why)
{
    if (why == FOIL_NOT_AIRFOIL) return "This does not appear to be a valid Airfoil for Camberforge!";
    if (why == FOIL_NO_PARSE) return "This airfoil file does not parse:";
    return "An airfoil file could not be found! The airfoil paths I checked are:";
}

int read_in_foil(const char* path, int p, int part, int i, int j, float* alpha_max)
{
    return read_foil_file(path, p, part, i, j, alpha_max, true, true) > 0 ? 1 : 0;
}

int read_in_foil_quiet(const char* path, int p, int part, int i, int j, float* alpha_max)
{
    return read_foil_file(path, p, part, i, j, alpha_max, false, false) > 0 ? 1 : 0;
}

int find_foil_for_part(const char* name, const char* acf_path, int p, int part, int i, int j, float* alpha_max,
                       int quiet, char* first, char* second, char* bad, int* why)
{
    first[0] = second[0] = 0;
    if (bad) bad[0] = 0;
    if (why) *why = FOIL_MISSING;
    if (p < 0 || p >= ACF_PLN_DIM || part < 0 || part >= ACF_PART_DIM) return 0;
    // a file that is there but not read never ends the program: the first
    // such file is named in bad, and why it was not read in why
    auto read = [&](const char* path) {
        const int got = read_foil_file(path, p, part, i, j, alpha_max, quiet == 0, false);
        if (got < 0 && bad && !bad[0]) {
            std::snprintf(bad, str_dim, "%s", path);
            if (why) *why = -got;
        }
        return got > 0;
    };
    // the folder of the aircraft file: its path up to the last separator
    char folder[str_dim] = "";
    const char* path = acf_path ? acf_path : "";
    const size_t len = strnlen(path, str_dim);
    size_t cut = 0;
    for (size_t k = 0; k < len; ++k)
        if (path[k] == ':' || path[k] == '/' || path[k] == '\\') cut = k + 1;
    std::snprintf(folder, sizeof folder, "%.*sairfoils:", (int)cut, path);

    if (!acf_name_is_file(name, ACF_NAME_LEN)) return 0;
    if (cut > 0 && plat_join_name(folder, name, first, str_dim) && read(first)) return 1;
    return plat_join_name(afl_path, name, second, str_dim) && read(second) ? 1 : 0;
}

void load_foil_for_part(const char* name, int p, int part, int i, int j, float* alpha_max)
{
    if (p < 0 || p >= ACF_PLN_DIM || part < 0 || part >= ACF_PART_DIM) return;
    char first[str_dim], second[str_dim], bad[str_dim];
    int why = FOIL_MISSING;
    if (find_foil_for_part(name, set.plane_path[p], p, part, i, j, alpha_max, p != 0, first, second, bad, &why))
        return;
    // the user's design is given up for the default one, whatever kept
    // its airfoil from being read (a fatal alert would come back at every
    // start, the preference file keeping the design); another aircraft's
    // slot is left empty, the reason in the log
    const char* reason = foil_fault_text(why);
    if (why == FOIL_MISSING) {
        acf_build_refuse(p, reason, first, second, partname[part]);
        return;
    }
    if (p != 0) {
        acf_build_refuse(p, reason, bad, partname[part], "");
        return;
    }
    char which[str_dim];
    std::snprintf(which, sizeof which, "The plane in question is: %.*s", str_dim - 40, set.plane_path[0]);
    acf_build_refuse(0, reason, bad, which, "I will try the default plane now to see if I can get you flying instead.");
}
