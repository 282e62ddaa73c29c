// The flying model of a converted record: finite wings, propeller discs,
// bodies and inertia, slats, downwash.
#include "INITPLN.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "INITPLN_internal.h"
#include "KQ_FILE_acf.h"
#include "KQ_FILE_check.h"
#include "KQ_FOILS.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PARTS.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"
#include "platform.h"

namespace {

// ---------------------------------------------------------------- report
// Numbers of the build-up report: fixed point, a minimum width and a number
// of decimals.
struct bu_num {
    char s[64];
    // snprintf cuts a number too wide for the buffer instead of running past it. The text is made
    // here, so the stream's own width and precision settings stay untouched.
    bu_num(double v, int width, int decimals) { std::snprintf(s, sizeof s, "%*.*f", width, decimals, v); }
    bu_num(int v, int width) { std::snprintf(s, sizeof s, "%*d", width, v); }
};
std::ostream& operator<<(std::ostream& o, const bu_num& n) { return o << n.s; }

inline const char* bu_name(int en)
{
    // One static buffer serves all calls, so the pointer holds a name until the next call
    // overwrites it. The precision in the format stops the copy at ACF_NAME_LEN even when the
    // stored name fills its field without a terminator.
    static char name[ACF_NAME_LEN + 1];
    std::snprintf(name, sizeof name, "%.*s", ACF_NAME_LEN, partname[intlim(en, 0, ACF_PART_DIM - 1)]);
    return name;
}

// Only the user's aircraft reports its build-up.
inline bool bu_report(int p) { return p == 0; }

// A design that cannot be built: the design check's serious-problem alert
// (the program ends after OK), or another aircraft's slot left empty.
void bu_design_fail(int p, const char* s1, const char* s2, const char* s3)
{
    char s4[str_dim];
    std::snprintf(s4, sizeof s4, "Fix this problem in Frameforge. The plane in question is: %.*s", 400,
                  set.plane_path[p]);
    // For another aircraft control comes back here with the slot given up, so the caller has to
    // stop building at once. The callers in this part of the build return straight after reporting
    // a failure.
    acf_build_fail(p, s1, s2, s3, s4);
}

}  // namespace

// Design test n failed: its alert.
void bu_test_fail(int p, int n) { bu_design_fail(p, ck_text[n].s1, ck_text[n].s2, ck_text[n].s3); }

namespace {

// The count is limited to the array size, so loops over elements stay inside the per-element
// arrays even when the record holds a wild number.
inline int bu_els(const acft_struct& a, int en) { return intlim(a.els[en], 0, ACF_ELEM_DIM); }

// Rounding can push a ratio of two lengths slightly past 1, where asin has no result; the limit
// turns that into exactly 90 degrees.
inline float bu_asin_deg(float ratio) { return std::asin(fltlim(ratio, -1.0f, 1.0f)) * con.radtodeg; }

struct bu_pt {
    float x, y, z;
};
// el counts elements outward from the root: 0 is the root, the element count is the tip, and j +
// 0.5 is the middle of element j.
inline bu_pt bu_base(int p, int en, float el)
{
    return {get_el_base_loc(p, en, el, 'X'), get_el_base_loc(p, en, el, 'Y'), get_el_base_loc(p, en, el, 'Z')};
}
inline bool bu_near(const bu_pt& a, const bu_pt& b, float tol)
{
    // The distance is tested on each axis by itself, so the region is a box and not a sphere. The
    // comparison is strict: a tolerance of zero matches nothing, not even two equal points.
    return fastfabs(a.x - b.x) < tol && fastfabs(a.y - b.y) < tol && fastfabs(a.z - b.z) < tol;
}

// ---------------------------------------------------------------- Oswald table
constexpr int ose_AR = 5, ose_W = 3, ose_S = 6, ose_T = 8;
// The four axes must stay in ascending order, and their lengths and order must match the
// dimensions of ose_tab, because ose_bracket turns a position on an axis directly into a table
// index.
constexpr float ose_AR_at[ose_AR] = {1, 5, 10, 25, 60};
constexpr float ose_W_at[ose_W] = {0, 2, 5};
constexpr float ose_S_at[ose_S] = {-40, -25, 0, 25, 40, 70};
constexpr float ose_T_at[ose_T] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.7f, 1};

// [aspect ratio][washout][sweep][taper]. The rows of the classic chart for
// an untwisted, unswept wing at every aspect ratio, and the rows at aspect
// ratio 10 swept -40 and 70 degrees or washed out 5 degrees, are the chart's
// own; every other row adds to the unswept, untwisted row of its aspect
// ratio the change that sweep and washout make at aspect ratio 10, taken in
// proportion to (1 - cos sweep) and to the washout and scaled by
// sqrt(AR / 10) (at most 1.25), plus a sweep-washout cross term fitted to
// the chart's row at aspect ratio 60, washout 5, sweep 70; limited to
// 0.5 .. 0.999 and rounded to three decimals.
const float ose_tab[ose_AR][ose_W][ose_S][ose_T] = {
    {  // aspect ratio 1
        {  // washout 0
            {0.931f, 0.943f, 0.952f, 0.959f, 0.965f, 0.970f, 0.978f, 0.986f},  // sweep -40
            {0.956f, 0.967f, 0.970f, 0.973f, 0.976f, 0.978f, 0.981f, 0.984f},  // sweep -25
            {0.972f, 0.982f, 0.983f, 0.983f, 0.983f, 0.983f, 0.983f, 0.983f},  // sweep 0
            {0.973f, 0.983f, 0.983f, 0.981f, 0.979f, 0.977f, 0.975f, 0.972f},  // sweep 25
            {0.974f, 0.984f, 0.982f, 0.978f, 0.973f, 0.969f, 0.962f, 0.955f},  // sweep 40
            {0.978f, 0.988f, 0.980f, 0.968f, 0.955f, 0.944f, 0.924f, 0.905f},  // sweep 70
        },
        {  // washout 2
            {0.919f, 0.931f, 0.941f, 0.951f, 0.959f, 0.966f, 0.978f, 0.991f},  // sweep -40
            {0.944f, 0.954f, 0.960f, 0.965f, 0.970f, 0.974f, 0.981f, 0.989f},  // sweep -25
            {0.960f, 0.970f, 0.973f, 0.975f, 0.977f, 0.979f, 0.983f, 0.987f},  // sweep 0
            {0.961f, 0.970f, 0.972f, 0.973f, 0.974f, 0.976f, 0.978f, 0.980f},  // sweep 25
            {0.961f, 0.970f, 0.971f, 0.971f, 0.970f, 0.970f, 0.970f, 0.969f},  // sweep 40
            {0.963f, 0.971f, 0.968f, 0.963f, 0.958f, 0.953f, 0.945f, 0.936f},  // sweep 70
        },
        {  // washout 5
            {0.901f, 0.913f, 0.926f, 0.938f, 0.950f, 0.960f, 0.978f, 0.998f},  // sweep -40
            {0.926f, 0.936f, 0.945f, 0.953f, 0.961f, 0.968f, 0.981f, 0.995f},  // sweep -25
            {0.943f, 0.951f, 0.957f, 0.963f, 0.968f, 0.974f, 0.983f, 0.994f},  // sweep 0
            {0.942f, 0.950f, 0.956f, 0.962f, 0.967f, 0.973f, 0.982f, 0.992f},  // sweep 25
            {0.942f, 0.949f, 0.954f, 0.960f, 0.966f, 0.971f, 0.981f, 0.990f},  // sweep 40
            {0.940f, 0.945f, 0.949f, 0.955f, 0.962f, 0.968f, 0.976f, 0.983f},  // sweep 70
        },
    },
    {  // aspect ratio 5
        {  // washout 0
            {0.819f, 0.882f, 0.914f, 0.937f, 0.953f, 0.964f, 0.982f, 0.994f},  // sweep -40
            {0.874f, 0.933f, 0.956f, 0.969f, 0.978f, 0.982f, 0.988f, 0.989f},  // sweep -25
            {0.911f, 0.968f, 0.984f, 0.991f, 0.994f, 0.994f, 0.993f, 0.986f},  // sweep 0
            {0.913f, 0.970f, 0.983f, 0.986f, 0.985f, 0.982f, 0.974f, 0.961f},  // sweep 25
            {0.916f, 0.973f, 0.982f, 0.979f, 0.972f, 0.963f, 0.946f, 0.924f},  // sweep 40
            {0.924f, 0.981f, 0.978f, 0.958f, 0.932f, 0.906f, 0.862f, 0.811f},  // sweep 70
        },
        {  // washout 2
            {0.793f, 0.854f, 0.891f, 0.918f, 0.940f, 0.956f, 0.982f, 0.999f},  // sweep -40
            {0.848f, 0.906f, 0.933f, 0.951f, 0.964f, 0.974f, 0.988f, 0.999f},  // sweep -25
            {0.885f, 0.941f, 0.961f, 0.973f, 0.981f, 0.986f, 0.993f, 0.996f},  // sweep 0
            {0.886f, 0.941f, 0.959f, 0.969f, 0.975f, 0.977f, 0.981f, 0.980f},  // sweep 25
            {0.887f, 0.941f, 0.957f, 0.963f, 0.966f, 0.965f, 0.963f, 0.955f},  // sweep 40
            {0.891f, 0.943f, 0.950f, 0.946f, 0.938f, 0.928f, 0.909f, 0.881f},  // sweep 70
        },
        {  // washout 5
            {0.753f, 0.813f, 0.856f, 0.891f, 0.920f, 0.943f, 0.982f, 0.999f},  // sweep -40
            {0.808f, 0.865f, 0.898f, 0.924f, 0.944f, 0.961f, 0.988f, 0.999f},  // sweep -25
            {0.845f, 0.899f, 0.926f, 0.946f, 0.961f, 0.973f, 0.993f, 0.999f},  // sweep 0
            {0.845f, 0.897f, 0.923f, 0.943f, 0.959f, 0.971f, 0.991f, 0.999f},  // sweep 25
            {0.843f, 0.894f, 0.919f, 0.940f, 0.956f, 0.968f, 0.988f, 0.999f},  // sweep 40
            {0.840f, 0.885f, 0.908f, 0.929f, 0.946f, 0.960f, 0.978f, 0.986f},  // sweep 70
        },
    },
    {  // aspect ratio 10
        {  // washout 0
            {0.734f, 0.825f, 0.879f, 0.914f, 0.938f, 0.953f, 0.970f, 0.975f},  // sweep -40
            {0.812f, 0.898f, 0.938f, 0.960f, 0.973f, 0.978f, 0.980f, 0.968f},  // sweep -25
            {0.864f, 0.947f, 0.978f, 0.991f, 0.996f, 0.995f, 0.986f, 0.964f},  // sweep 0
            {0.867f, 0.950f, 0.977f, 0.984f, 0.984f, 0.977f, 0.960f, 0.929f},  // sweep 25
            {0.871f, 0.953f, 0.975f, 0.974f, 0.965f, 0.951f, 0.920f, 0.876f},  // sweep 40
            {0.883f, 0.965f, 0.970f, 0.944f, 0.909f, 0.871f, 0.801f, 0.716f},  // sweep 70
        },
        {  // washout 2
            {0.697f, 0.786f, 0.846f, 0.888f, 0.919f, 0.941f, 0.970f, 0.989f},  // sweep -40
            {0.775f, 0.859f, 0.906f, 0.935f, 0.954f, 0.966f, 0.980f, 0.982f},  // sweep -25
            {0.827f, 0.908f, 0.945f, 0.965f, 0.977f, 0.983f, 0.986f, 0.978f},  // sweep 0
            {0.828f, 0.909f, 0.943f, 0.960f, 0.969f, 0.971f, 0.969f, 0.955f},  // sweep 25
            {0.830f, 0.909f, 0.940f, 0.952f, 0.956f, 0.954f, 0.944f, 0.920f},  // sweep 40
            {0.835f, 0.911f, 0.930f, 0.928f, 0.917f, 0.901f, 0.867f, 0.815f},  // sweep 70
        },
        {  // washout 5
            {0.641f, 0.728f, 0.797f, 0.850f, 0.891f, 0.923f, 0.970f, 0.999f},  // sweep -40
            {0.719f, 0.801f, 0.856f, 0.896f, 0.926f, 0.948f, 0.980f, 0.999f},  // sweep -25
            {0.771f, 0.850f, 0.896f, 0.927f, 0.949f, 0.965f, 0.986f, 0.999f},  // sweep 0
            {0.770f, 0.847f, 0.892f, 0.924f, 0.946f, 0.962f, 0.983f, 0.994f},  // sweep 25
            {0.769f, 0.843f, 0.887f, 0.918f, 0.942f, 0.959f, 0.979f, 0.987f},  // sweep 40
            {0.764f, 0.830f, 0.870f, 0.903f, 0.929f, 0.947f, 0.965f, 0.964f},  // sweep 70
        },
    },
    {  // aspect ratio 25
        {  // washout 0
            {0.643f, 0.756f, 0.834f, 0.882f, 0.909f, 0.922f, 0.927f, 0.907f},  // sweep -40
            {0.740f, 0.847f, 0.908f, 0.939f, 0.953f, 0.954f, 0.939f, 0.899f},  // sweep -25
            {0.805f, 0.908f, 0.958f, 0.978f, 0.982f, 0.975f, 0.947f, 0.893f},  // sweep 0
            {0.808f, 0.911f, 0.957f, 0.970f, 0.967f, 0.953f, 0.914f, 0.849f},  // sweep 25
            {0.813f, 0.916f, 0.954f, 0.957f, 0.943f, 0.920f, 0.865f, 0.783f},  // sweep 40
            {0.829f, 0.931f, 0.948f, 0.919f, 0.873f, 0.820f, 0.716f, 0.583f},  // sweep 70
        },
        {  // washout 2
            {0.596f, 0.707f, 0.793f, 0.850f, 0.886f, 0.907f, 0.927f, 0.924f},  // sweep -40
            {0.693f, 0.798f, 0.867f, 0.907f, 0.929f, 0.939f, 0.939f, 0.916f},  // sweep -25
            {0.759f, 0.860f, 0.917f, 0.946f, 0.958f, 0.960f, 0.947f, 0.911f},  // sweep 0
            {0.760f, 0.860f, 0.914f, 0.939f, 0.948f, 0.945f, 0.926f, 0.882f},  // sweep 25
            {0.762f, 0.861f, 0.910f, 0.929f, 0.932f, 0.924f, 0.894f, 0.838f},  // sweep 40
            {0.769f, 0.863f, 0.898f, 0.899f, 0.883f, 0.858f, 0.798f, 0.707f},  // sweep 70
        },
        {  // washout 5
            {0.526f, 0.634f, 0.732f, 0.802f, 0.851f, 0.885f, 0.927f, 0.951f},  // sweep -40
            {0.624f, 0.726f, 0.806f, 0.859f, 0.894f, 0.916f, 0.939f, 0.942f},  // sweep -25
            {0.689f, 0.787f, 0.856f, 0.898f, 0.923f, 0.938f, 0.947f, 0.937f},  // sweep 0
            {0.688f, 0.783f, 0.851f, 0.894f, 0.920f, 0.934f, 0.943f, 0.931f},  // sweep 25
            {0.686f, 0.778f, 0.844f, 0.887f, 0.914f, 0.929f, 0.938f, 0.921f},  // sweep 40
            {0.680f, 0.762f, 0.823f, 0.868f, 0.898f, 0.915f, 0.921f, 0.893f},  // sweep 70
        },
    },
    {  // aspect ratio 60
        {  // washout 0
            {0.604f, 0.726f, 0.811f, 0.858f, 0.878f, 0.881f, 0.862f, 0.815f},  // sweep -40
            {0.701f, 0.817f, 0.885f, 0.915f, 0.922f, 0.913f, 0.874f, 0.807f},  // sweep -25
            {0.766f, 0.878f, 0.935f, 0.954f, 0.951f, 0.934f, 0.882f, 0.801f},  // sweep 0
            {0.769f, 0.881f, 0.934f, 0.946f, 0.936f, 0.912f, 0.849f, 0.757f},  // sweep 25
            {0.774f, 0.886f, 0.931f, 0.933f, 0.912f, 0.879f, 0.800f, 0.691f},  // sweep 40
            {0.790f, 0.901f, 0.925f, 0.895f, 0.842f, 0.779f, 0.651f, 0.500f},  // sweep 70
        },
        {  // washout 2
            {0.557f, 0.677f, 0.770f, 0.826f, 0.855f, 0.867f, 0.862f, 0.832f},  // sweep -40
            {0.654f, 0.768f, 0.844f, 0.883f, 0.898f, 0.898f, 0.874f, 0.824f},  // sweep -25
            {0.720f, 0.830f, 0.894f, 0.922f, 0.927f, 0.919f, 0.882f, 0.819f},  // sweep 0
            {0.721f, 0.830f, 0.891f, 0.915f, 0.917f, 0.904f, 0.861f, 0.790f},  // sweep 25
            {0.723f, 0.831f, 0.887f, 0.905f, 0.901f, 0.883f, 0.829f, 0.746f},  // sweep 40
            {0.730f, 0.833f, 0.875f, 0.875f, 0.852f, 0.817f, 0.733f, 0.615f},  // sweep 70
        },
        {  // washout 5
            {0.500f, 0.604f, 0.709f, 0.778f, 0.820f, 0.844f, 0.862f, 0.859f},  // sweep -40
            {0.585f, 0.696f, 0.783f, 0.835f, 0.863f, 0.875f, 0.874f, 0.850f},  // sweep -25
            {0.650f, 0.757f, 0.833f, 0.874f, 0.892f, 0.897f, 0.882f, 0.845f},  // sweep 0
            {0.649f, 0.753f, 0.828f, 0.870f, 0.889f, 0.893f, 0.878f, 0.839f},  // sweep 25
            {0.647f, 0.748f, 0.821f, 0.863f, 0.883f, 0.888f, 0.873f, 0.829f},  // sweep 40
            {0.641f, 0.732f, 0.800f, 0.844f, 0.867f, 0.874f, 0.856f, 0.801f},  // sweep 70
        },
    },
};

// The bracket of x on an axis: lo and lo + 1.
template <int N>
int ose_bracket(const float (&at)[N], float x)
{
    // Starting at 1 and stopping at N - 1 keeps both ends of the bracket inside the axis. Aspect
    // ratio 8 passes 5 and stops at 10, giving index 1; 100 stops at the last entry and gives
    // index 3, the bracket 25 to 60.
    int k = 1;
    while (x > at[k] && k < N - 1) ++k;
    return k - 1;
}

}  // namespace

float ret_e(float AR, float washout, float sweep, float taper)
{
    // Sixteen table values surround the point, two on each axis. The loops fold them away one axis
    // at a time, first taper, then sweep, then washout, and the return statement blends the last
    // two along aspect ratio.
    const int a = ose_bracket(ose_AR_at, AR), w = ose_bracket(ose_W_at, washout);
    const int s = ose_bracket(ose_S_at, sweep), t = ose_bracket(ose_T_at, taper);
    float by_w[2];
    for (int i = 0; i < 2; ++i) {
        float by_s[2];
        for (int j = 0; j < 2; ++j) {
            float by_t[2];
            for (int k = 0; k < 2; ++k) {
                const float* row = ose_tab[a + i][w + j][s + k];
                // For aspect ratio 10 with no washout or sweep, taper 0.45 falls between the
                // columns 0.4 and 0.5, so the result lies between 0.996 and 0.995.
                by_t[k] = interp(ose_T_at[t], row[t], ose_T_at[t + 1], row[t + 1], taper, 0);
            }
            by_s[j] = interp(ose_S_at[s], by_t[0], ose_S_at[s + 1], by_t[1], sweep, 0);
        }
        by_w[i] = interp(ose_W_at[w], by_s[0], ose_W_at[w + 1], by_s[1], washout, 0);
    }
    return interp(ose_AR_at[a], by_w[0], ose_AR_at[a + 1], by_w[1], AR, 0);
}

// ---------------------------------------------------------------- finite wings

namespace {

// Every foil part the aircraft has must have elements, a span and a root
// chord before anything divides by them.
bool fw_check_parts(int p)
{
    const acft_struct& a = pln[p];
    // The whole aircraft is checked before the first part is built, so a bad part is reported
    // before any wing has been worked out from the record.
    for (int i = 0; i < ACF_FOIL_PART_DIM; ++i) {
        if (!have_this_part(p, i, 4)) continue;
        char s3[str_dim];
        std::snprintf(s3, sizeof s3, "The part in question is the %s.", bu_name(i));
        if (a.els[i] < 1 || a.els[i] > ACF_ELEM_DIM) {
            bu_design_fail(p, "This aircraft has a flying surface that is not cut into any elements!",
                           "Every wing, stabilizer, pylon, propeller or rotor needs 1 to 10 elements!", s3);
            return false;
        }
        // The comparison is written as a negation so that a value that is not a number fails as
        // well; the plain form, semilen at or below the limit, would let it through.
        if (!(a.semilen_SEG[i] > 0.001f)) {
            bu_design_fail(p, "This aircraft has a flying surface with a semi-length of zero!",
                           "You cannot have a wing with no span! IMPOSSIBLE!", s3);
            return false;
        }
        // The root chord is later the divisor of the taper ratio and so needs a real size. The tip
        // chord may be zero, which is a pointed wing.
        if (!(a.Croot[i] >= 0.01f) || !(a.Ctip[i] >= 0.0f)) {
            bu_test_fail(p, 33);
            return false;
        }
    }
    return true;
}

const char* const fw_foil_label[4] = {"   root lo Re: alphamax=", "   root hi Re: alphamax=",
                                      "   tip  lo Re: alphamax=", "   tip  hi Re: alphamax="};

void fw_airfoils(int p, int i)
{
    acft_struct& a = pln[p];
    airf_struct& f = afl[p];
    float stall[4] = {0, 0, 0, 0};
    const char* const foils[4] = {a.Rafl0[i], a.Rafl1[i], a.Tafl0[i], a.Tafl1[i]};
    for (int k = 0; k < 4; ++k) {
        // k / 2 selects root or tip and k % 2 the low or high Reynolds number, so k = 2 is the
        // tip's low one. The stall angle of each airfoil comes back through the last argument.
        load_foil_for_part(foils[k], p, i, k / 2, k % 2, &stall[k]);
        if (acf_slot_empty(p)) return;  // a missing airfoil: the slot was given up
    }
    for (int rt = 0; rt < 2; ++rt) {
        // Two airfoils at practically the same Reynolds number leave no interval to blend across.
        // They are spread to 0 and 99.9, and the report further down prints these replaced values.
        if (fastfabs(f.re_num[i][rt][0] - f.re_num[i][rt][1]) < 0.01f) {
            f.re_num[i][rt][0] = 0.0f;
            f.re_num[i][rt][1] = 99.9f;
        }
    }
    // This is still the airfoils' own stall angle, a plain mean of the four: 16, 17, 15 and 16
    // give 16 degrees. fw_part later raises it for the finite span.
    a.alpha_max[i] = (stall[0] + stall[1] + stall[2] + stall[3]) * 0.25f;

    if (!bu_report(p)) return;
    const char* names[4] = {a.Rafl0[i], a.Rafl1[i], a.Tafl0[i], a.Tafl1[i]};
    cyc << "Finite-Wing & Element Build-Up for " << bu_name(i) << ":\n";
    for (int k = 0; k < 4; ++k) {
        const int rt = k / 2, re = k % 2;
        cyc << fw_foil_label[k] << bu_num(stall[k], 7, 2) << " deg, trat=" << bu_num(f.t_rat[i][rt][re], 7, 4)
            << ", Re=" << bu_num(f.re_num[i][rt][re], 7, 4) << " meg for " << std::string(names[k], strnlen(names[k], ACF_NAME_LEN))
            << ".\n";
    }
}

void fw_elements(int p, int i)
{
    acft_struct& a = pln[p];
    const int els = bu_els(a, i);
    const float n = float(els);
    const float cs = std::cos(a.sweep1[i] * con.degtorad);
    for (int j = 0; j < els; ++j) {
        // c1 and c2 are the chords at the inner and outer edge of element j, taken from a straight
        // taper between root and tip.
        const float c1 = a.Croot[i] + (a.Ctip[i] - a.Croot[i]) * float(j) / n;
        const float c2 = a.Croot[i] + (a.Ctip[i] - a.Croot[i]) * float(j + 1) / n;
        // Root 2, tip 1, semi-length 5 and five elements without sweep give element 0 the chords 2
        // and 1.8, so an area of 1.9. The cosine narrows the strip when the wing is swept.
        a.s[i][j] = a.semilen_SEG[i] * cs * (c1 + c2) * 0.5f / n;
        // This is the mean aerodynamic chord of a tapered strip; chords 2 and 1.8 give about
        // 1.902. The test avoids dividing by zero when both edges have no chord.
        a.mac[i][j] = (c1 + c2 > 0.0f) ? 2.0f / 3.0f * (c1 + c2 - c1 * c2 / (c1 + c2)) : 0.0f;
        if (bu_report(p))
            cyc << "   Element #" << bu_num(j, 2) << ": S=" << bu_num(a.s[i][j], 7, 2)
                << " sqr mtrs, MAC=" << bu_num(a.mac[i][j], 7, 2)
                << " mtrs, radial arm=" << bu_num(get_el_base_loc(0, i, float(j) + 0.5f, 'X'), 7, 2)
                << " mtrs, incidence=" << bu_num(a.anginc[i][j], 7, 2) << " deg.\n";
    }
}

// The planform of part i joined with the segments that continue it.
struct fw_plan {
    // R and T are the root and tip points and cr and ct the chords there. They start as the part's
    // own and move outward or inward to a neighbour's end when fw_join attaches one.
    bu_pt R, T;
    float cr, ct;
};

fw_plan fw_join(int p, int i)
{
    acft_struct& a = pln[p];
    fw_plan w{bu_base(p, i, 0.0f), bu_base(p, i, float(bu_els(a, i))), a.Croot[i], a.Ctip[i]};
    // The joined length restarts from the part's own length on every build, since the loop below
    // adds neighbours to it and would otherwise keep growing an earlier sum.
    a.semilen_JND[i] = a.semilen_SEG[i];
    if (i < 8 || i > 19) return w;
    // Neighbours are matched against the part's own ends, not the ends already extended. In a
    // chain of three segments the middle one therefore takes in both others, while an outer one
    // takes in just the segment it touches.
    const bu_pt own_root = w.R, own_tip = w.T;
    for (int k = 8; k <= 19; ++k) {
        if (k == i || !have_this_part(p, k, 4)) continue;
        // Segments whose dihedral differs by 45 degrees or more stay separate, so an upright tip
        // fin does not lengthen the wing it stands on.
        if (!(fastfabs(a.dihed1[k] - a.dihed1[i]) < 45.0f)) continue;
        const bu_pt k_root = bu_base(p, k, 0.0f), k_tip = bu_base(p, k, float(bu_els(a, k)));
        bool joined = false;
        // The gap allowed is a tenth of the tip chord at the joint: a 1 m chord accepts 0.1 m on
        // each axis. A pointed tip gives a tolerance of zero and cannot be continued.
        if (bu_near(k_root, own_tip, 0.1f * a.Ctip[i])) {
            w.T = k_tip;
            w.ct = a.Ctip[k];
            a.semilen_JND[i] += a.semilen_SEG[k];
            joined = true;
        }
        // This is the other direction, where part k lies inboard and its tip meets this root. Part
        // k then supplies the root point and root chord, and its tip chord sets the tolerance.
        if (bu_near(k_tip, own_root, 0.1f * a.Ctip[k])) {
            w.R = k_root;
            w.cr = a.Croot[k];
            a.semilen_JND[i] += a.semilen_SEG[k];
            joined = true;
        }
        if (joined && bu_report(p))
            cyc << "   NOTE! I AM JOINING " << bu_name(i) << " TO " << bu_name(k)
                << " TO FORM ONE CONTINUOUS WING!\n";
    }
    return w;
}

// Interference of a biplane's wings: the e of part i from the last wing
// stacked with it.
void fw_biplane(int p, int i)
{
    acft_struct& a = pln[p];
    if (i < 8 || i > 15) return;
    for (int k = 8; k <= 15; ++k) {
        if (!have_this_part(p, k, 4)) continue;
        // G is the vertical gap. The part itself has a gap of zero and fails the test for a
        // minimum gap below, which is why the loop needs no separate check for k == i.
        const float G = fastfabs(a.Yarm[i] - a.Yarm[k]);
        const float dx = fastfabs(a.Xarm[i] - a.Xarm[k]), ds = fastfabs(a.semilen_SEG[i] - a.semilen_SEG[k]);
        // A pair counts as stacked when its roots are less than a tip chord apart sideways, its
        // semi-lengths differ by less than two tip chords, the gap exceeds a tenth of a tip chord
        // and the fore-and-aft stagger is smaller than the gap.
        if (!(dx < a.Ctip[i] && dx < a.Ctip[k])) continue;
        if (!(ds < 2.0f * a.Ctip[i] && ds < 2.0f * a.Ctip[k])) continue;
        if (!(G > 0.1f * a.Ctip[i] && G > 0.1f * a.Ctip[k])) continue;
        if (!(fastfabs(a.Zarm[i] - a.Zarm[k]) < G)) continue;
        const float r = G / (a.semilen_SEG[i] + a.semilen_SEG[k]);
        // sigma is the interference between the wings, from the gap over the sum of both
        // semi-lengths. Two 5 m wings 1.5 m apart give r = 0.15 and sigma of about 0.554; a
        // vanishing gap tends to 0.9962.
        const float sigma = 0.9962f - 4.896f * r + 17.98f * r * r - 37.8f * r * r * r + 31.0f * r * r * r * r;
        float mu = a.semilen_SEG[i] / a.semilen_SEG[k];
        // The length ratio is turned over when above 1, so the result does not depend on which of
        // the two wings is part i.
        if (mu > 1.0f) mu = 1.0f / mu;
        const float den = 1.0f + 2.0f * sigma * mu + mu * mu;
        // This replaces the e found by ret_e, so fw_biplane has to run after it. Equal wings with
        // sigma 0.554 give 2 / 3.109, or about 0.643.
        if (den > 0.0f) a.e[i] = 2.0f * mu * mu / den;
        if (bu_report(p)) cyc << "   Applying biplane interference factor to Oswalds Efficiency!\n";
    }
}

// The order of the steps matters: the airfoils supply the stall angle and lift slope, the joined
// planform gives sweep, taper and aspect ratio, these give e, and e with the lift slope gives the
// final corrections. Moving a step up would make it read values from before this build.
void fw_part(int p, int i)
{
    acft_struct& a = pln[p];
    const airf_struct& f = afl[p];
    fw_airfoils(p, i);
    if (acf_slot_empty(p)) return;
    a.sweepnow[i] = a.sweep1[i];
    a.dihednow[i] = a.dihed1[i];
    fw_elements(p, i);

    const fw_plan w = fw_join(p, i);
    const float L = pythag(w.T.x - w.R.x, w.T.y - w.R.y, w.T.z - w.R.z);
    // The sweep comes from the joined end points, so it spans all attached segments. Ends 8.66
    // apart sideways and 5 fore and aft are 10 apart and give 30 degrees. A negligible length
    // counts as unswept.
    const float S = L > 1e-6f ? bu_asin_deg((w.T.z - w.R.z) / L) : 0.0f;
    // The end points lie on the quarter-chord line, and smaller z is further forward, so taking
    // off a quarter of the chord gives the leading edge.
    const bu_pt le_r{w.R.x, w.R.y, w.R.z - 0.25f * w.cr}, le_t{w.T.x, w.T.y, w.T.z - 0.25f * w.ct};
    const float L2 = pythag(le_t.x - le_r.x, le_t.y - le_r.y, le_t.z - le_r.z);
    const float SLE = L2 > 1e-6f ? bu_asin_deg((le_t.z - le_r.z) / L2) : 0.0f;
    const float cosS = std::cos(S * con.degtorad);
    // This is the full span across the flow over the mean chord. A joined semi-length of 5 with
    // chords 2 and 1 and no sweep gives 10 / 1.5, about 6.67.
    a.AR[i] = 2.0f * a.semilen_JND[i] * cosS / ((w.cr + w.ct) * 0.5f);
    const float TR = w.ct / w.cr;
    // The factor runs from 0 to 1. A leading edge swept 32.5 degrees with taper 0.5 gives (0.5 *
    // 0.5) squared, or 0.0625. Forward sweep, or a tip chord at least as long as the root, gives
    // 0.
    a.delta_fac[i] = sqr(fltlim(SLE / 65.0f, 0.0f, 1.0f) * fltlim(1.0f - TR, 0.0f, 1.0f));

    const int last = bu_els(a, i) - 1;
    // Washout is positive when the tip element has less incidence than the root element, and it
    // covers this part alone, not the joined segments. Parts 0 to 7 enter the table untwisted.
    const float W = (i < 8) ? 0.0f : a.anginc[i][0] - a.anginc[i][last];
    a.e[i] = ret_e(a.AR[i], W, S, TR);
    fw_biplane(p, i);
    // A lift fan gets e = 1 and ten times its aspect ratio, which brings its blades close to the
    // 2-D lift slope. This must come before F is worked out. The index test comes first because
    // en_type is kept per engine.
    if (i < ACF_ENGN_DIM && a.en_type[i] == EN_TYPE_LIFT_FAN) {
        a.e[i] = 1.0f;
        a.AR[i] *= 10.0f;
    }

    // The mean of the four airfoils' lift slopes, changed from per degree to per radian as the
    // finite-wing formula below expects.
    const float a0 = (f.clM[i][0][0] + f.clM[i][0][1] + f.clM[i][1][0] + f.clM[i][1][1]) * 0.25f * con.radtodeg;
    const float span_eff = con.pi * a.e[i] * a.AR[i];
    // a wing with no span across the flow keeps no lift slope
    const float F = span_eff > 1e-6f ? 1.0f / (1.0f + a0 / span_eff) : 0.0f;
    // The loss 1 - F is split between a smaller angle of attack and a smaller lift coefficient.
    // For F = 0.767 the two factors are about 0.842 and 0.926, and their product 0.779 stays close
    // to F.
    a.al_D_al0[i] = 1.0f - 0.68f * (1.0f - F);
    a.cl_D_cl0[i] = 1.0f - 0.32f * (1.0f - F);
    a.cm_D_cm0[i] = (a.AR[i] + 2.0f * cosS > 0.0f) ? cosS * cosS * a.AR[i] / (a.AR[i] + 2.0f * cosS) : 0.0f;
    // The airfoil data is read at a reduced angle, so the wing itself stalls later: 16 degrees
    // over 0.842 is about 19. The statement changes alpha_max in place and relies on fw_airfoils
    // having just set it.
    a.alpha_max[i] /= a.al_D_al0[i];
    // A record without a warning angle gets one 4 degrees below the stall angle of part 8, which
    // must already hold its finite-wing value here. An angle given in the record is kept.
    if (i == 8 && fastfabs(a.stall_warn_alpha) < 0.01f) a.stall_warn_alpha = a.alpha_max[8] - 4.0f;

    if (!bu_report(p)) return;
    const char* only_oe_df = " mtrs. (for purposes of Oswalds Efficiency and Delta-Wing factor determination only)\n";
    const char* only_ar = ".      (for purposes of Oswalds Efficiency and Delta-Wing factor determination only)\n";
    cyc << "   After any wing-joining, our semi-length        is " << bu_num(a.semilen_JND[i], 8, 2) << only_oe_df;
    cyc << "   After any wing-joining, our root chord         is " << bu_num(w.cr, 8, 2) << only_oe_df;
    cyc << "   After any wing-joining, our tip chord          is " << bu_num(w.ct, 8, 2) << only_oe_df;
    cyc << "   After any wing-joining, our leading-edge sweep is " << bu_num(SLE, 8, 2)
        << " deg.  (for purposes of                        Delta-Wing factor determination only)\n";
    cyc << "   After any wing-joining, our mean aero    sweep is " << bu_num(S, 8, 2)
        << " deg.  (for purposes of Oswalds Efficiency                       determination only)\n";
    cyc << "   After any wing-joining, our aspect ratio       is " << bu_num(a.AR[i], 8, 2) << only_ar;
    cyc << "   After any wing-joining, our taper ratio        is " << bu_num(TR, 8, 2) << only_ar;
    cyc << "   Oswalds efficiency is therefore " << bu_num(a.e[i], 7, 4) << ", for lift-slope reduction to "
        << bu_num(100.0f * F, 4, 2) << "% of the 2-D value.\n";
    cyc << "   We will accomplish this by:\n";
    cyc << "      using coefficient data at an angle of attack that is " << bu_num(100.0f * a.al_D_al0[i], 4, 2)
        << "% of actual (stall alpha=" << bu_num(a.alpha_max[i], 7, 2) << " deg),\n";
    cyc << "      and reducing airfoil lift coefficients to            " << bu_num(100.0f * a.cl_D_cl0[i], 4, 2)
        << "% of their 2-D value.\n";
    cyc << "      Based on AR and sweep, cm change is to               " << bu_num(100.0f * a.cm_D_cm0[i], 4, 2)
        << "% of the 2-D value.\n";
    cyc << "      Based on AR and TR, aerodynamic center is moved      " << bu_num(100.0f * a.delta_fac[i], 4, 2)
        << "% of the way from the the 25% chord to the 50% chord.\n\n";
}

}  // namespace

void set_plane_finite_wings(int p)
{
    // Run this before the other steps: set_plane_slat_effect reads its stall angles,
    // set_plane_inertia its element areas and set_plane_downwash its aspect ratios.
    if (!ip_aircraft(p) || !fw_check_parts(p)) return;
    for (int i = 0; i < ACF_FOIL_PART_DIM; ++i)
        if (have_this_part(p, i, 4)) fw_part(p, i);
}

void set_plane_slat_effect(int p)
{
    if (!ip_aircraft(p)) return;
    acft_struct& a = pln[p];
    for (int i = 8; i <= 17; ++i) {
        // A factor of 1 means no effect and is set first, so a part that is missing, has no slats
        // or has no stall angle keeps it.
        a.slat_effect[i] = 1.0f;
        if (!have_this_part(p, i, 4)) continue;
        bool slats = false;
        // One slatted element is enough to give the whole part the effect.
        for (int j = 0; j < bu_els(a, i); ++j) slats = slats || a.slat[i][j] != 0;
        // a part that never stalls has no stall for slats to delay
        if (!slats || fastfabs(a.alpha_max[i]) < 0.01f) continue;
        // slat_inc is the number of degrees by which slats delay the stall: 8 on top of a stall
        // angle of 16 gives a factor of 1.5.
        a.slat_effect[i] = (a.slat_inc + a.alpha_max[i]) / a.alpha_max[i];
        if (bu_report(p))
            cyc << "For " << bu_name(i) << ":\n"
                << "Full slat deployment will cause coefficient data to spread out alpha-wise to "
                << bu_num(100.0f * a.slat_effect[i], 4, 2) << "% of original.\n"
                << "Full slat deployment will also change the lift coefficient by the same amount (keeping the lift "
                   "SLOPE the same).\n\n";
    }
}

// ---------------------------------------------------------------- propeller discs

void set_plane_prop_discs(int p)
{
    if (!ip_aircraft(p)) return;
    acft_struct& a = pln[p];
    const airf_struct& f = afl[p];
    const int points = intlim(a.num_thrustpoints, 0, ACF_ENGN_DIM);
    for (int i = 0; i < points; ++i) {
        if (!have_this_part(p, i, 4)) continue;
        const int els = bu_els(a, i);
        if (bu_report(p))
            cyc << "The " << bu_name(i) << " DISC AREA is broken down into rings for propwash distribution as follows:\n";
        for (int j = 0; j < els; ++j) {
            // The X distance of an element's edges from the hub serves as its radius. Edges at 1
            // and 1.5 m give a ring of pi * 1.25, about 3.93 square meters.
            const float r1 = get_el_base_loc(p, i, float(j), 'X'), r2 = get_el_base_loc(p, i, float(j + 1), 'X');
            a.ringarea[i][j] = con.pi * (r2 * r2 - r1 * r1);
            if (bu_report(p))
                cyc << "   element number " << bu_num(j, 2) << " (lat arm="
                    << bu_num(get_el_base_loc(p, i, float(j) + 0.5f, 'X'), 7, 2)
                    << " mtrs):   ring area=" << bu_num(a.ringarea[i][j], 7, 2) << " square meters.\n";
        }
        // The full circle out to the tip. It includes the middle of the hub, so it exceeds the sum
        // of the rings when the first element starts away from the centre.
        a.discarea[i] = con.pi * sqr(get_el_base_loc(p, i, float(els), 'X'));
        if (bu_report(p))
            cyc << "                                         TOTAL DISC AREA=" << bu_num(a.discarea[i], 7, 2)
                << " square meters.\n\n";

        const float len = a.semilen_SEG[i];
        // Blade length times mean chord times mean thickness, the thickness being each airfoil's
        // ratio times its chord. Length 1, chords 0.15 and 0.1, ratios 0.12 and 0.1, two blades
        // and a rotor_mi_rat of 1 give about 6.33 kg.
        a.prop_mass[i] = len * (a.Croot[i] + a.Ctip[i]) * 0.5f *
                         (f.t_rat[i][0][0] * a.Croot[i] + f.t_rat[i][1][0] * a.Ctip[i]) * 0.5f * 0.67f *
                         a.num_blades[i] * 2700.0f * a.rotor_mi_rat;
        // The mass acts at 0.7071 of the length, which makes the inertia half of mass times length
        // squared: 6.33 kg on 1 m gives about 3.17 kg*m*m.
        a.miprop_rpm[i] = a.prop_mass[i] * sqr(0.7071f * len);
        if (bu_report(p))
            cyc << "Before any tip weights, the " << bu_name(i) << " weighs " << bu_num(a.prop_mass[i], 10, 2)
                << " kg, and the MI is " << bu_num(a.miprop_rpm[i], 10, 2) << " kg*m*m.\n";

        // These engine factors are applied before the tip weights are added, so the weights are
        // not multiplied by them.
        if (a.ac_type == 0 && !a.vectEQ) {
            if (a.en_type[i] == EN_TYPE_RECIP_CARB || a.en_type[i] == EN_TYPE_RECIP_INJECTED) a.miprop_rpm[i] *= 1.1f;
            if (a.en_type[i] == EN_TYPE_TURBINE) a.miprop_rpm[i] *= 2.0f;
        }
        // For ac_type 1 and 2 a single engine index gets tip weights, 0 and 1 respectively. One
        // kilogram on each of two 1 m blades adds 2 * 0.85 * 0.85 = 1.445 kg*m*m.
        if (a.ac_type == 0 || (a.ac_type == 1 && i == 0) || (a.ac_type == 2 && i == 1)) {
            a.miprop_rpm[i] += a.tip_weight * a.num_blades[i] * sqr(0.85f * len);
            if (bu_report(p))
                cyc << "The mass of " << bu_name(i) << "            tip weights is "
                    << bu_num(a.tip_weight * a.num_blades[i], 10, 2) << " kg total (all blades) centered at location "
                    << bu_num(0.85f * len, 10, 2) << " m.\n";
        }
        if (bu_report(p))
            cyc << "The SEMI-SPAN  of the blades is " << bu_num(len, 7, 2)
                << " m, and the moment of inertia in rotation about the HUB             (for RPM change)   is "
                << bu_num(a.miprop_rpm[i], 10, 2) << " kg*m*m.\n\n\n";

        // the engine's speed is integrated with this inertia
        if (!(a.miprop_rpm[i] > 0.0f)) {
            char s3[str_dim];
            std::snprintf(s3, sizeof s3, "The part in question is the %s.", bu_name(i));
            bu_design_fail(p, "This aircraft has a propeller or rotor with no mass to turn!",
                           "Its blades need a length, chords, airfoils with some thickness and a material "
                           "weight ratio above zero, or tip weights!",
                           s3);
            return;
        }
    }
}

// ---------------------------------------------------------------- bodies and inertia

float findarea(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3)
{
    const float ax = x2 - x1, ay = y2 - y1, az = z2 - z1;
    const float bx = x3 - x1, by = y3 - y1, bz = z3 - z1;
    // Half the length of the cross product of two edges, so the order of the corners does not
    // matter. Corners (0, 0, 0), (3, 0, 0) and (0, 4, 0) give 6.
    return 0.5f * pythag(ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx);
}

void get_MI_S_body(int p, int part, int is_wpn, float x0, float y0, float z0, float* frontal, float* side,
                   float* top, float* xc, float* yc, float* zc, float* Jxx, float* Jyy, float* Jzz,
                   float* total)
{
    // A bad slot or part returns with every output as the caller left it. Otherwise side, top, the
    // three J sums and total are added to, frontal keeps the larger value and the centroid is
    // overwritten, so the caller must clear the sums first.
    if (!ip_aircraft(p) || part < 0 || part >= ACF_PART_DIM) return;
    const acft_struct& a = pln[p];
    const int S = intlim(f_body_s_DIM(p, part, is_wpn), 0, ACF_STATION_DIM);
    const int R = intlim(f_body_r_DIM(part, is_wpn), 0, ACF_POINT_DIM);
    // Half of each station's points describe one side of the body, and the other side is its
    // mirror image. The factors of 2 on the section and the surface stand for that side.
    const int half = R / 2;
    const auto& X = a.body_X[part];
    const auto& Y = a.body_Y[part];
    const auto& Z = a.body_Z[part];

    for (int s = 1; s < S; ++s) {
        float A = 0.0f;
        for (int r = 1; r < half; ++r) {
            // Slices of the cross-section, with points running from top to bottom. A half width of
            // 0.5 over a height of 2 adds 2 * 0.5 * 2 = 2. The largest station becomes the frontal
            // area; station 0 is not measured.
            A += 2.0f * (X[s][r - 1] + X[s][r]) * 0.5f * (Y[s][r - 1] - Y[s][r]);
            // The mean fore-and-aft distance between this strip and the one on the previous
            // station. The side area drops strips that come out negative, while the top area takes
            // their size.
            const float dz = (Z[s][r] + Z[s][r - 1]) * 0.5f - (Z[s - 1][r] + Z[s - 1][r - 1]) * 0.5f;
            *side += fltlim(dz * ((Y[s - 1][r - 1] - Y[s - 1][r]) + (Y[s][r - 1] - Y[s][r])) * 0.5f, 0.0f, 9.9e9f);
            *top += fastfabs(dz * ((X[s - 1][r] - X[s - 1][r - 1]) + (X[s][r] - X[s][r - 1])) * 0.5f);
        }
        *frontal = fltmax2(*frontal, A);
    }

    // These sums belong to this body alone, whereas total goes on growing over the caller's
    // bodies, so the centroid cannot be taken from total. The lateral centroid needs no sum
    // because of the mirror symmetry.
    float sw = 0.0f, swy = 0.0f, swz = 0.0f;
    auto triangle = [&](int s1, int r1, int s2, int r2, int s3, int r3) {
        const float w = 2.0f * findarea(X[s1][r1], Y[s1][r1], Z[s1][r1], X[s2][r2], Y[s2][r2], Z[s2][r2], X[s3][r3],
                                        Y[s3][r3], Z[s3][r3]);
        // Adding the reference point makes the centre an arm from the CG, which the moment sums
        // need; the mesh points themselves are relative to the body.
        const float cx = (X[s1][r1] + X[s2][r2] + X[s3][r3]) / 3.0f + x0;
        const float cy = (Y[s1][r1] + Y[s2][r2] + Y[s3][r3]) / 3.0f + y0;
        const float cz = (Z[s1][r1] + Z[s2][r2] + Z[s3][r3]) / 3.0f + z0;
        *total += w;
        *Jxx += w * (cz * cz + cy * cy);
        *Jyy += w * (cz * cz + cx * cx);
        *Jzz += w * (cy * cy + cx * cx);
        sw += w;
        swy += w * cy;
        swz += w * cz;
    };
    for (int s = 0; s + 1 < S; ++s) {
        for (int r = 0; r + 1 < half; ++r) {
            // The four points between two stations form two triangles that share the diagonal from
            // (s, r) to (s + 1, r + 1), which covers a bent panel without a gap. Fewer than two
            // stations produce no triangles.
            triangle(s, r, s, r + 1, s + 1, r + 1);
            triangle(s, r, s + 1, r, s + 1, r + 1);
        }
    }
    *xc = x0;
    // a mesh without area has its centroid at its reference point
    *yc = sw > 0.0f ? swy / sw : y0;
    *zc = sw > 0.0f ? swz / sw : z0;

    // Weapons and other aircraft's bodies leave here, so neither the report nor the alert about a
    // missing frontal area concerns them. Their results are complete at this point.
    if (p != 0 || is_wpn) return;
    {
        const char* name = bu_name(part);
        cyc << "The frontal area of the " << name << " is " << bu_num(*frontal, 7, 2) << " square meters.\n";
        cyc << "The side    area of the " << name << " is " << bu_num(*side, 7, 2) << " square meters.\n";
        cyc << "The top     area of the " << name << " is " << bu_num(*top, 7, 2) << " square meters.\n";
        cyc << "The lateral      centroid of the " << name << " is at " << bu_num(*xc, 7, 2)
            << " meters from the CG, which is " << bu_num(*xc - x0, 7, 2)
            << " meters from the reference point of this body.\n";
        cyc << "The vertical     centroid of the " << name << " is at " << bu_num(*yc, 7, 2)
            << " meters from the CG, which is " << bu_num(*yc - y0, 7, 2)
            << " meters from the reference point of this body.\n";
        cyc << "The longitudinal centroid of the " << name << " is at " << bu_num(*zc, 7, 2)
            << " meters from the CG, which is " << bu_num(*zc - z0, 7, 2)
            << " meters from the reference point of this body.\n\n";
    }
    if (*frontal < 0.0001f)
        MACIBM_alert(0, "I have found a body with no frontal area!", "This is bad news for the math engine!",
                     "This is the body with no frontal area, which you must give some area or remove from the "
                     "plane in Frameforge:",
                     bu_name(part), 16);
}

namespace {

void in_radii(const acft_struct& a, const char* ending, const char* last_ending)
{
    // The inertias are per unit mass, so their square root is a length in meters. Roll turns about
    // the fore-and-aft z axis and therefore uses Jzz, pitch Jxx and yaw Jyy.
    cyc << "   The radius of gyration in roll is  " << bu_num(std::sqrt(fltmax2(a.Jzz_unitmass, 0.0f)), 7, 2)
        << ending;
    cyc << "   The radius of gyration in pitch is " << bu_num(std::sqrt(fltmax2(a.Jxx_unitmass, 0.0f)), 7, 2)
        << ending;
    cyc << "   The radius of gyration in yaw is   " << bu_num(std::sqrt(fltmax2(a.Jyy_unitmass, 0.0f)), 7, 2)
        << last_ending;
}

// Engine mass in pounds from the design in the file's units.
float in_engine_lbs(const acft_struct& a, int e)
{
    const float hp = a.pmax * con.watttohp, lbf = a.tmax * con.ntntolbs;
    switch (a.en_type[e]) {
    case EN_TYPE_RECIP_CARB:
    case EN_TYPE_RECIP_INJECTED:
    case EN_TYPE_TURBINE_DIRECT: {
        // a shaft turbine without a manifold pressure weighs as at sea level
        const float boost = a.mpmax >= 0.01f ? std::pow(29.92f / a.mpmax, 1.5f) : 1.0f;
        return 1.75f * hp * boost;
    }
    case EN_TYPE_TURBINE: return 0.5f * hp;
    case EN_TYPE_JET:
    case EN_TYPE_FAN_JET: return 0.18f * lbf;
    case EN_TYPE_ROCKET:
    case EN_TYPE_TIP_ROCKET: return 0.01f * lbf;
    // Engine types not listed weigh nothing here and leave the inertia to the airframe alone.
    default: return 0.0f;
    }
}

}  // namespace

void set_plane_inertia(int p)
{
    if (!ip_aircraft(p)) return;
    acft_struct& a = pln[p];
    // The empty mass is a divisor further down, so zero, negative and not-a-number values all stop
    // the build here.
    if (!(a.m_empty >= 0.01f)) {
        bu_test_fail(p, 5);
        return;
    }
    const int engines = intlim(a.num_engines, 0, ACF_ENGN_DIM);
    for (int e = 0; e < engines; ++e) {
        // Piston engines must have a manifold pressure because in_engine_lbs would otherwise weigh
        // them with the fallback meant for a shaft turbine.
        if ((a.en_type[e] == EN_TYPE_RECIP_CARB || a.en_type[e] == EN_TYPE_RECIP_INJECTED) && a.mpmax < 0.01f) {
            bu_test_fail(p, 12);
            return;
        }
    }

    // get_MI_S_body adds to these three and to W, so they have to start from zero or a second
    // build would add to the first.
    a.Jxx_unitmass = a.Jyy_unitmass = a.Jzz_unitmass = 0.0f;
    float W = 0.0f;
    for (int en = 36; en <= 51; ++en) {
        if (!have_this_part(p, en, 4)) continue;
        // The areas are cleared for the same reason: side and top are added to, and frontal keeps
        // the larger of old and new.
        a.s[en][0] = a.s[en][1] = a.s[en][2] = 0.0f;
        get_MI_S_body(p, en, 0, a.Xarm[en], a.Yarm[en], a.Zarm[en], &a.s[en][0], &a.s[en][1], &a.s[en][2],
                      &a.X_body_aero[en], &a.Y_body_aero[en], &a.Z_body_aero[en], &a.Jxx_unitmass, &a.Jyy_unitmass,
                      &a.Jzz_unitmass, &W);
    }
    // Foil parts from 8 upward join the bodies in the same sums. Parts 0 to 7, the propellers, are
    // left out of this area.
    for (int en = 8; en < ACF_FOIL_PART_DIM; ++en) {
        if (!have_this_part(p, en, 4)) continue;
        for (int j = 0; j < bu_els(a, en); ++j) {
            const bu_pt c = bu_base(p, en, float(j) + 0.75f);
            const float w = 0.5f * a.s[en][j];
            a.Jxx_unitmass += w * (c.z * c.z + c.y * c.y);
            a.Jyy_unitmass += w * (c.z * c.z + c.x * c.x);
            a.Jzz_unitmass += w * (c.y * c.y + c.x * c.x);
            W += w;
        }
    }
    if (!(W > 0.0f)) {
        bu_design_fail(p, "This aircraft has no wetted area at all!",
                       "Without a fuselage, a body or a wing there is nothing to spread its mass over!",
                       "Give the aircraft a fuselage or a wing.");
        return;
    }
    // Dividing by the total weight W turns the sums into inertia per unit mass, as if the empty
    // mass were spread evenly over the weighted area.
    a.Jxx_unitmass /= W;
    a.Jyy_unitmass /= W;
    a.Jzz_unitmass /= W;
    if (bu_report(p)) {
        cyc << "Based on all wetted area:\n";
        in_radii(a, " meters when empty.\n", " meters when empty.\n\n");
    }

    float M = 0.0f, Ix = 0.0f, Iy = 0.0f, Iz = 0.0f;
    for (int e = 0; e < engines; ++e) {
        a.eng_mass[e] = in_engine_lbs(a, e) * con.lbstokgs;
        // Each engine enters as a point mass at its own arms, with no inertia of its own about its
        // centre.
        const float m = a.eng_mass[e], X = a.Xarm[e], Y = a.Yarm[e], Z = a.Zarm[e];
        M += m;
        Ix += m * (Y * Y + Z * Z);
        Iy += m * (X * X + Z * Z);
        Iz += m * (X * X + Y * Y);
    }
    // The cap leaves at least half the empty mass to the airframe, so its share in the averages
    // below cannot become negative with very heavy engines.
    M = fltlim(M, 0.0f, 0.5f * a.m_empty);
    // With 1000 kg empty, 300 kg of engines, an airframe value of 2 and Ix of 300, the result is
    // (700 * 2 + 300) / 1000 = 1.7.
    a.Jxx_unitmass = ((a.m_empty - M) * a.Jxx_unitmass + Ix) / a.m_empty;
    a.Jyy_unitmass = ((a.m_empty - M) * a.Jyy_unitmass + Iy) / a.m_empty;
    a.Jzz_unitmass = ((a.m_empty - M) * a.Jzz_unitmass + Iz) / a.m_empty;
    if (bu_report(p)) {
        cyc << "After considering the weight and location of the engines:\n";
        in_radii(a, " meters.\n", " meters.\n\n");
    }
    // The engines are included by now, so an axis fails just when neither area nor engines lie
    // away from it.
    if (!(a.Jxx_unitmass > 0.0f && a.Jyy_unitmass > 0.0f && a.Jzz_unitmass > 0.0f)) {
        bu_design_fail(p, "This aircraft has no moment of inertia about one of its axes!",
                       "All of its area and engines lie on one line through the CG!",
                       "Give the aircraft a fuselage or a wing that spreads its mass around the CG.");
        return;
    }
}

// ---------------------------------------------------------------- downwash

float interp9(float x0, float x1, float x2, float y0, float y1, float y2, float z0, float z1, float z2,
              float z3, float z4, float z5, float z6, float z7, float z8, float x, float y)
{
    const float xs[3] = {x0, x1, x2}, ys[3] = {y0, y1, y2};
    const float z[9] = {z0, z1, z2, z3, z4, z5, z6, z7, z8};
    // x0 to x2 must ascend and y0 to y2 must descend, with z stored row by row for y0, y1 and y2.
    // On the grid of findspecwash, AR 7 and TR 0.4 pick column 0 and row 1, so z3, z4, z6 and z7
    // are blended.
    const int c = x < x1 ? 0 : 1;
    const int r = y > y1 ? 0 : 1;
    const float lo = interp(xs[c], z[3 * r + c], xs[c + 1], z[3 * r + c + 1], x, 1);
    const float hi = interp(xs[c], z[3 * (r + 1) + c], xs[c + 1], z[3 * (r + 1) + c + 1], x, 1);
    return interp(ys[r], lo, ys[r + 1], hi, y, 1);
}

float findspecwash(float vsep, float lsep, float AR, float TR)
{
    // The limits keep odd layouts near the chart. Those for AR and TR reach a little past its
    // outer nodes, which are 6 to 12 and 1 to 0.2.
    vsep = fltlim(vsep, 0.0f, 1.0f);
    lsep = fltlim(lsep, 0.5f, 2.0f);
    AR = fltlim(AR, 3.0f, 15.0f);
    TR = fltlim(TR, 0.1f, 1.1f);
    auto chart = [AR, TR](const float (&g)[9]) {
        return interp9(6, 9, 12, 1, 0.5f, 0.2f, g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], g[8], AR, TR);
    };
    static const float A[9] = {6.2f, 4, 3, 8, 5.1f, 3.9f, 9.1f, 6.1f, 4.3f};
    static const float B[9] = {-5.25f, -3.5f, -2.51f, -8.17f, -5.33f, -4, -12, -7.38f, -5};
    static const float C[9] = {0.8f, 0.6f, 0.5f, 0.7f, 0.5f, 0.4f, 0.4f, 0.3f, 0.1f};
    static const float D[9] = {1.5f, 1.3f, 1, 1.5f, 1.1f, 0.7f, 1.4f, 1, 0.4f};
    // The downwash at a long separation of 0.6 falls in a straight line with vertical separation.
    // AR 9, TR 0.5 and vsep 0.3 give 5.1 - 5.33 * 0.3, about 3.5.
    const float W0 = fltlim(chart(A) + chart(B) * vsep, 0.0f, 10.0f);
    // K is the loss per semi-span of distance, blended from chart D at vsep 0 to chart C at 0.4.
    // The same example lies between 1.1 and 0.5, at 0.65.
    const float K = fltlim(interp(0.0f, chart(D), 0.4f, chart(C), vsep, 1), 0.0f, 10.0f);
    // A long separation of 1 takes 0.4 * 0.65 off 3.5 and leaves about 3.24; one between 0.5 and
    // 0.6 adds a little instead.
    return W0 - (lsep - 0.6f) * K;
}

namespace {

const char* const dw_label[5] = {"W1", "W2", "W3", "W4", "HS"};

// One half of a row of the downwash table: the flags of part a's elements
// for the five sources on its side, from element `first` stepping by `step`.
void dw_half(int p, int a, int first, int step)
{
    const acft_struct& r = pln[p];
    for (int n = 0, j = first; n < ACF_ELEM_DIM; ++n, j += step) {
        cyc << " ";
        // Missing elements print ten blanks, the width of five two-letter labels, so the columns
        // stay aligned between parts with different element counts.
        if (j >= bu_els(r, a)) {
            cyc << "          ";
            continue;
        }
        // Even part numbers form one side and odd ones the other; a & 1 picks the source on the
        // part's own side. For part 11 and k = 2 the source is part 13.
        for (int k = 0; k < 5; ++k) cyc << (r.in_downwash[a][8 + 2 * k + (a & 1)][j] ? dw_label[k] : "--");
    }
    cyc << " ";
}

}  // namespace

void set_plane_downwash(int p)
{
    if (!ip_aircraft(p)) return;
    acft_struct& r = pln[p];
    for (int a = 8; a <= 17; ++a) {
        if (!have_this_part(p, a, 4)) continue;
        for (int b = 8; b <= 17; ++b) {
            if (!have_this_part(p, b, 4)) continue;
            // Part b must lie strictly ahead of part a and on the same side. The strict comparison
            // also excludes a part from washing itself.
            if (!(r.Zarm[b] < r.Zarm[a]) || (a & 1) != (b & 1)) continue;
            // An element counts as washed when its midpoint lies between the lateral distances of
            // b's root and tip. Flags are set here and not cleared, so those read from the file
            // remain.
            const float xr = fastfabs(get_el_base_loc(p, b, 0.0f, 'X'));
            const float xt = fastfabs(get_el_base_loc(p, b, float(bu_els(r, b)), 'X'));
            for (int j = 0; j < bu_els(r, a); ++j)
                if (fltrange(fastfabs(get_el_base_loc(p, a, float(j) + 0.5f, 'X')), xr, xt))
                    r.in_downwash[a][b][j] = 1;
        }
    }
    // The steps below, including the spec_wash factors, are carried out for the user's aircraft;
    // other slots get just the flags.
    if (!bu_report(p)) return;

    cyc << "DOWNWASH SITUATION:  W1=wing 1\n"
        << "                     W2=wing 2\n"
        << "                     W3=wing 3\n"
        << "                     HS=horiz stab\n\n";
    for (int a = 8; a <= 16; a += 2) {
        if (!have_this_part(p, a, 4)) continue;
        cyc << bu_name(a) << ": ";
        // The first half runs from the outermost column in to the root and the second from the
        // root outward, so the printed row reads from tip to tip across the fuselage.
        dw_half(p, a, ACF_ELEM_DIM - 1, -1);
        cyc << "FUSE";
        dw_half(p, a + 1, 0, 1);
        cyc << "\n";
    }
    cyc << "\n";

    // the factors of the surfaces present (a flag read from the file for a
    // part the aircraft lacks has no span to measure by)
    for (int a = 8; a <= 17; ++a) {
        if (!have_this_part(p, a, 4)) continue;
        for (int b = 8; b <= 17; ++b) {
            if (!have_this_part(p, b, 4)) continue;
            bool flagged = false;
            for (int j = 0; j < bu_els(r, a); ++j) flagged = flagged || r.in_downwash[a][b][j] != 0;
            if (!flagged) continue;
            // Both separations are measured in semi-lengths of the washing part b, the unit in
            // which findspecwash limits them.
            const float vsep = fastfabs(r.Yarm[a] - r.Yarm[b]) / r.semilen_SEG[b];
            const float lsep = fastfabs(r.Zarm[a] - r.Zarm[b]) / r.semilen_SEG[b];
            const float TR = r.Ctip[b] / r.Croot[b];
            // There is one factor per washing part, so when b washes several surfaces the one with
            // the highest number is the one whose value stays.
            r.spec_wash[b] = findspecwash(vsep, lsep, r.AR[b], TR);
            // Root chords of 1.5 and 1 m overlap in this sense when the parts are less than 2.5 m
            // apart fore and aft. The halving follows the assignment above and so acts once per
            // pair.
            if (fastfabs(r.Zarm[a] - r.Zarm[b]) < fastfabs(r.Croot[a] + r.Croot[b])) {
                r.spec_wash[b] *= 0.5f;
                cyc << "The root chord of the " << bu_name(b) << " and the " << bu_name(a) << " overlap,\n";
                cyc << "so the downwash is halved from the " << bu_name(b) << " onto the " << bu_name(a) << ".\n\n";
            }
            cyc << "Based on the " << bu_name(b) << " AR of " << bu_num(r.AR[b], 7, 4) << ",\n";
            cyc << "                         TR of " << bu_num(TR, 7, 4) << ",\n";
            cyc << "                         long-separation of " << bu_num(lsep, 7, 4) << " semi-spans,\n";
            cyc << "                     and vert-separation of " << bu_num(vsep, 7, 4) << " semi-spans,\n";
            cyc << "the downwash of the " << bu_name(b) << " on the " << bu_name(a) << " will be "
                << bu_num(r.spec_wash[b], 7, 2) << " deg per coefficient of lift\n";
            cyc << "TIMES THE COSINE of the " << bu_name(b) << " sweep.\n\n";
        }
    }
}
