// The stock aircraft's panels as a pilot sees them: one of the data kit's
// designs started on the trainer start (KSBD's runway, local noon on a
// fixed clock, engines running), a shot of its panel, and the checks that
// read the faces of its layout in that shot.
//
// Usage, in a test of the running simulator:
//
//     stock_panel::run_data r = stock_panel::shoot(testkit::here("twin panel"), stock_panel::k_twin);
//     ASSERT_TRUE(r.ok) << r.why;
//     const acft_struct& a = r.acf();  // the design as its file stores it (slot 1)
//     // every slot's face shows its edge whole: no later face covers it
//     EXPECT_GE(stock_panel::outline_shown(r.shot, a, slot), 0.97);
//
// A face lies on the panel as the panel picture pastes it: its bitmap from
// "Resources/bitmaps/" (the type's ins_path row) with its lower left corner
// at the slot's centre less half its size, rounded down; pure magenta left
// out, later slots over earlier ones. At noon the panel shows the bitmap's
// colours a few percent darker.
#ifndef STOCK_PANEL_H
#define STOCK_PANEL_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "KQ_FILE_acf.h"
#include "KQ_TYPES_acft.h"
#include "runkit.h"
#include "testkit.h"
#include "trainer_start.h"

namespace stock_panel {

struct design {
    const char* path;  // below the program folder's "Aircraft"
    const char* name;
};
inline constexpr design k_twin = {"General Aviation/Quenmark Twin/Twin.acf", "Twin.acf"};
inline constexpr design k_airliner = {"Heavy Metal/Quenmark Airliner/Airliner.acf", "Airliner.acf"};
inline constexpr design k_business_jet = {"Business Jets/Quenmark Business Jet/BusinessJet.acf", "BusinessJet.acf"};
inline constexpr design k_helicopter = {"Helicopters/Quenmark Helicopter/Helicopter.acf", "Helicopter.acf"};

inline std::string path_of(const design& d) { return std::string(QUENMARK_PROGRAM_FOLDER "Aircraft/") + d.path; }

struct run_data {
    bool ok = false;
    std::string why;
    testkit::shot_image shot;
    // the design read into aircraft slot 1
    const acft_struct& acf() const { return pln[1]; }
};

// Runs the simulator on the design in a folder of its own (made afresh) and
// takes the shot 30 frames in; the design is read into slot 1.
inline run_data shoot(const std::string& dir, const design& d)
{
    namespace fs = std::filesystem;
    run_data r;
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string acf = path_of(d);
    const std::string prefs = trainer_start::write(dir + "/prefs", 20.0f * 3600.0f, acf.c_str(), d.name);
    if (prefs.empty()) {
        r.why = "the start's preference files were not written";
        return r;
    }
    const testkit::run_result run = testkit::run_sim_script(dir, "30 shot " + dir + "/a.bmp\n31 quit\n", prefs);
    if (run.killed || !run.exited || run.status != 0) {
        r.why = "the simulator did not end normally: " + run.err;
        return r;
    }
    if (!testkit::read_shot(dir + "/a.bmp", &r.shot)) {
        r.why = "no shot";
        return r;
    }
    if (read_acf_struct(1, acf.c_str()) != 1) {
        r.why = "the design does not read: " + acf;
        return r;
    }
    r.ok = true;
    return r;
}

// The face bitmap of instrument type t.
inline bool read_face(int t, testkit::shot_image* f)
{
    if (t < 0 || t >= INS_TYPE_DIM) return false;
    std::string row(ins_path[t]);
    for (char& c : row)
        if (c == ':') c = '/';
    return testkit::read_shot(QUENMARK_PROGRAM_FOLDER "Resources/bitmaps/" + row + ".BMP", f);
}

inline bool is_magenta(const std::vector<int>& p) { return p[0] == 255 && p[1] == 0 && p[2] == 255; }

// The share of the outline of slot s's face (its pixels that are not
// magenta and touch magenta or the bitmap's edge) that the shot shows in
// the face's own colours: 1 for a face no other face or live drawing
// covers at its edge; -1 when the face does not read or has no outline on
// the picture.
inline double outline_shown(const testkit::shot_image& shot, const acft_struct& a, int s)
{
    testkit::shot_image f;
    if (s < 0 || s >= ACF_INS_DIM || !read_face(a.ins_type[s], &f)) return -1;
    const int x0 = int(std::floor(a.ins_x[s] - a.ins_delx[s] * a.ins_size[s] / 2.0f));
    const int y0 = int(std::floor(a.ins_y[s] - a.ins_dely[s] * a.ins_size[s] / 2.0f));
    int n = 0, same = 0;
    for (int j = 0; j < f.h; ++j)
        for (int i = 0; i < f.w; ++i) {
            const std::vector<int> c = f.at(i, j);
            if (is_magenta(c)) continue;
            bool edge = i == 0 || j == 0 || i == f.w - 1 || j == f.h - 1;
            edge = edge || is_magenta(f.at(i + 1, j)) || is_magenta(f.at(i - 1, j)) || is_magenta(f.at(i, j + 1)) ||
                   is_magenta(f.at(i, j - 1));
            if (!edge) continue;
            const std::vector<int> q = shot.at(x0 + i, y0 + j);
            if (q[0] < 0) continue;
            ++n;
            bool ok = true;
            for (int k = 0; k < 3; ++k) ok = ok && std::abs(q[k] - c[k]) <= 12 + c[k] / 16;
            same += ok;
        }
    return n > 0 ? double(same) / n : -1;
}

// The needle angle (degrees clockwise from twelve o'clock) of an airspeed
// dial for a speed in its unit: the fixed faces by their three-segment
// laws, the adaptive faces by their scale from the design speeds (0 to 330
// degrees from lo to hi, lo rounded to the major tick step of the span).
struct asi_law {
    int type = -1;
    double lo = 0, hi = 1;

    double angle(double v) const
    {
        if (type >= 74 && type <= 79) {
            struct face { double v[4], p[3], k[3], ang; };
            static const face k_faces[4] = {
                {{0, 40, 120, 200}, {1.2, 1.0, 0.85}, {0.75, 2.2, 1.425}, 0},
                {{0, 60, 140, 300}, {2.0, 0.95, 0.95}, {0.7, 1.625, 1.025}, 0},
                {{0, 60, 200, 400}, {1.2, 1.0, 0.86}, {0.4333, 1.1, 0.75}, 0},
                {{0, 60, 250, 450}, {1.2, 1.0, 0.86}, {0.1333, 1.2842, 0.45}, -8},
            };
            const face& f = k_faces[type == 74 ? 0 : type == 75 ? 1 : type <= 77 ? 2 : 3];
            double a = f.ang;
            for (int n = 0; n < 3; ++n) {
                if (v < f.v[n]) break;
                double r = (v - f.v[n]) / (f.v[n + 1] - f.v[n]);
                if (n < 2) r = std::clamp(r, 0.0, 1.0);
                a += (f.v[n + 1] - f.v[n]) * f.k[n] * std::pow(r, f.p[n]);
            }
            return std::clamp(a, 0.0, 360.0);
        }
        return std::clamp(mark_angle(v), 0.0, 330.0);
    }
    // an adaptive face's angle of a design speed's mark, extrapolated past
    // the scale's ends
    double mark_angle(double v) const { return (v - lo) / (hi - lo) * 330.0; }
    // knots per degree about v
    double knots_per_degree(double v) const { return 0.2 / std::max(1e-6, angle(v + 0.1) - angle(v - 0.1)); }
};

inline asi_law law_of(const acft_struct& a, int type)
{
    asi_law l;
    l.type = type;
    if (type < 80) return l;
    const double u = a.asi_kts ? 1.0 : 1.150779;  // statute miles per nautical mile
    double lo = a.vectEQ ? 0.0 : std::clamp(std::round((a.Vso * u - 20.0) / 10.0) * 10.0, 0.0, 9999.0);
    const double hi = std::clamp(std::round((a.Vne * u + 20.0) / 10.0) * 10.0, 0.0, 9999.0);
    // the major step of the span (whole speeds at 0 and 330 degrees)
    const double span = std::trunc(hi) - std::trunc(lo);
    static const double k_rows[][2] = {{8000, 2000}, {4000, 1000}, {2000, 500}, {800, 200}, {400, 100},
                                       {200, 50},    {80, 20},     {40, 10},    {20, 5},    {8, 2}};
    double major = 1;
    for (const auto& r : k_rows)
        if (span >= r[0]) {
            major = r[1];
            break;
        }
    lo = std::round(lo / major) * major;
    l.lo = lo;
    l.hi = std::max(hi, lo + 1.0);
    return l;
}

// The first slot holding type t from slot `from` on, -1 for none.
inline int slot_of(const acft_struct& a, int t, int from = 0)
{
    for (int s = from; s < ACF_INS_DIM; ++s)
        if (a.ins_type[s] == t) return s;
    return -1;
}

}  // namespace stock_panel

#endif
