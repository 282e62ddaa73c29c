// The default airfoils: the three files that a new aircraft names for its
// propellers, wings and tail, and a high-lift wing section for the trainer,
// written with the airfoil writer from curve parameters chosen here.
#include <cstdio>
#include <string>

#include "KQ_FOILS.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "datakit.h"

namespace {

struct foil_params {
    const char* name;
    float re_num, t_rat, mach_div, clM, clB;
    float Lpow, Lstall, Ldrop1, Lpowstl, Ldrop2;
    float Dmin, DminCL, Dal10, Dpow;
    float Bloc, Bwidth, Bdepth, Bpower;
    float cmal2, cmal3, cm1, cm2, cm3, cm4;
    float almin, almax;
};

const foil_params k_foils[] = {
    // a cambered, flat-bottomed section for propellers
    {"Clark-Y (good propeller).afl", 3.0f, 0.117f, 0.72f, 0.100f, 0.38f,
     1.5f, 1.45f, 0.12f, 1.3f, 0.70f,
     0.0072f, 0.30f, 0.0135f, 2.2f,
     0.0f, 0.0f, 0.0f, 2.0f,
     -8.0f, 14.0f, 0.02f, -0.08f, -0.07f, -0.11f,
     -13.5f, 14.0f},
    // a mildly cambered general-purpose wing section
    {"NACA 2412 (popular).afl", 6.0f, 0.12f, 0.74f, 0.104f, 0.22f,
     1.4f, 1.55f, 0.10f, 1.4f, 0.75f,
     0.0062f, 0.20f, 0.0118f, 2.3f,
     0.0f, 0.0f, 0.0f, 2.0f,
     -10.0f, 15.0f, 0.03f, -0.045f, -0.03f, -0.08f,
     -15.5f, 15.5f},
    // a cambered, thicker section of high maximum lift for slow wings
    {"NACA 4415 (high lift).afl", 6.0f, 0.15f, 0.70f, 0.105f, 0.45f,
     1.4f, 1.78f, 0.12f, 1.4f, 0.75f,
     0.0068f, 0.40f, 0.0125f, 2.3f,
     0.0f, 0.0f, 0.0f, 2.0f,
     -8.0f, 14.0f, 0.03f, -0.09f, -0.08f, -0.12f,
     -13.0f, 14.5f},
    // a thin symmetrical section for tails, pylons and fins
    {"NACA 0009 (symmetrical).afl", 6.0f, 0.09f, 0.78f, 0.108f, 0.0f,
     1.6f, 1.30f, 0.15f, 1.3f, 0.60f,
     0.0055f, 0.0f, 0.0125f, 2.4f,
     0.0f, 0.0f, 0.0f, 2.0f,
     -12.0f, 12.0f, 0.04f, 0.0f, 0.0f, -0.04f,
     -13.0f, 13.0f},
};

void put_params(const foil_params& f)
{
    airf_struct& a = afl[0];
    a.re_num[0][0][0] = f.re_num;
    a.t_rat[0][0][0] = f.t_rat;
    a.mach_div[0][0][0] = f.mach_div;
    a.clM[0][0][0] = f.clM;
    a.clB[0][0][0] = f.clB;
    a.Lpow = f.Lpow;
    a.Lstall = f.Lstall;
    a.Ldrop1 = f.Ldrop1;
    a.Lpowstl = f.Lpowstl;
    a.Ldrop2 = f.Ldrop2;
    a.Dmin = f.Dmin;
    a.DminCL = f.DminCL;
    a.Dal10 = f.Dal10;
    a.Dpow = f.Dpow;
    a.Bloc = f.Bloc;
    a.Bwidth = f.Bwidth;
    a.Bdepth = f.Bdepth;
    a.Bpower = f.Bpower;
    a.cmal2 = f.cmal2;
    a.cmal3 = f.cmal3;
    a.cm1 = f.cm1;
    a.cm2 = f.cm2;
    a.cm3 = f.cm3;
    a.cm4 = f.cm4;
    a.almin = f.almin;
    a.almax = f.almax;
}

}  // namespace

bool dk_airfoils(const std::string& root)
{
    for (const foil_params& f : k_foils) {
        put_params(f);
        generate_cl_cd_cm(0, 0, 0, 0);
        const std::string path = root + "Airfoils/" + f.name;
        char C_path[str_dim];
        if (!dk_c_path(path, C_path, 0)) return false;
        if (!write_out_foil(C_path, 0, 0, 0, 0)) {
            std::fprintf(stderr, "datakit: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}
