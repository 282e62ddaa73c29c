// Placed objects and the items scattered over the land-use textures: the
// texture scatter files read into spe, and the scene pass that draws the
// masters near the view and, cell by cell around the drawn window's centre,
// the generated objects, lights, trees, vehicles and forests of each cell's
// texture scatter file, and moves the vehicles along the scatter files' roads
// (plot_cus_spec is declared with the scene's layers in KQ_TYPES_scene.h).
#ifndef SCN_CUS_SCATTER_H
#define SCN_CUS_SCATTER_H

#include "KQ_MATH_FUN.h"
#include "KQ_HOOKS.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"

// 1 while the night light maps of the objects are drawn this frame.
extern int lite_mapping;

// Reads the texture scatter file at path into slot t of spe (a missing file
// leaves the slot empty).
// (grab_tex_specs: one of the shell's hooks, KQ_HOOKS.h)

// 1 with the scatter slot in t when cell (i, j) takes scatter items: drawn this
// frame, no border layers and no custom texture.
int use_poly(int i, int j, int* t);
// The colour of a light point by its colour code at a master's (px, pz);
// 1 when it shows at this moment.
int set_rgb_from_codes(float px, float pz, float* r, float* g, float* b);

void plot_an_obj_polys(int obj, float x, float y, float z, float psi);
void plot_an_obj_lines(int obj, float x, float y, float z, float psi);
void plot_an_obj_points(int obj, float x, float y, float z, int psi);

// ------------------------------------------------------------ the scatter
// The lists of a scatter slot.
enum cus_list { CUS_OBJ, CUS_TRE, CUS_FOR, CUS_LIT, CUS_CAR, CUS_ROA };

// The density limited to 0..5, and the stride through a list (1 at 5).
int cus_density();
int cus_step();
// The cells the scatter visits: i1 <= i < i2, j1 <= j < j2.
void cus_window(int* i1, int* i2, int* j1, int* j2);
// The chance test of an entry with the product seed P.
int cus_passes(float chance, int P);
// The scene position of the ratios (rx, rz) of cell (i, j).
void cus_position(int i, int j, float rx, float rz, float* x, float* z);
// The object shown by object entry n of slot t with the product seed P.
int cus_pick(int t, int n, int P);
// How far the scatter lights are raised, m: 1 + 0.02 x the eye's height over
// the ground.
float cus_light_lift();
// Texture quarter (s0, t0) of forest type typ (limited to 0..3).
void cus_forest_st(int typ, float* s0, float* t0);
// The movie sheet's frame at elapsed seconds: s0, t0, s1, t1.
void cus_movie_st(float elapsed, float st[4]);
// When the movie's frame shown at elapsed seconds gives way to the next.
float cus_movie_frame_ends(float elapsed);
// Moves the vehicle of road point n of slot t by one frame of prd seconds.
void cus_road_move(int t, int n, float prd);
// Light point (ox, oy, oz) of an object at (x, y, z) turned by whole degrees psi.
void cus_point_xyz(float ox, float oy, float oz, float x, float y, float z, int psi, float out[3]);
// The landing test of landing quadrilateral p of an object at (x, y, z)
// turned by psi: 1 when the user's aircraft is over it (env then tells so).
int cus_landing_test(int p, float x, float y, float z, float psi);

// Calls f(i, j, t, n, P, S) for every entry of `list` that the scatter
// shows this frame: the window's cells that take scatter items (no trees,
// vehicles, forests or roads on airport cells), every step-th entry, and
// for all lists but the roads only entries that pass their chance test.
template <class F>
void cus_visit(int list, F&& f)
{
    if (cus_density() == 0) return;
    const int step = cus_step();
    int i1, i2, j1, j2;
    cus_window(&i1, &i2, &j1, &j2);
    for (int i = i1; i < i2; ++i) {
        for (int j = j1; j < j2; ++j) {
            int t = 0;
            if (!use_poly(i, j, &t) || t < 0 || t >= SPE_TEX_DIM) continue;
            if (list != CUS_OBJ && list != CUS_LIT && is_apt[i][j]) continue;
            int count = 0;
            const float* chance = nullptr;
            switch (list) {
                case CUS_OBJ: count = spe.obj_max[t]; chance = spe.obj_chance[t]; break;
                case CUS_TRE: count = spe.tre_max[t]; chance = spe.tre_chance[t]; break;
                case CUS_FOR: count = intmin2(spe.for_max[t], SPE_FOR_DIM); chance = spe.for_chance[t]; break;
                case CUS_LIT: count = spe.lit_max[t]; chance = spe.lit_chance[t]; break;
                case CUS_CAR: count = spe.car_max[t]; chance = spe.car_chance[t]; break;
                default: count = spe.roa_max[t]; break;
            }
            count = intmin2(count, SPE_ENT_DIM);
            for (int n = 0; n < count; n += step) {
                const int P = i * j + n, S = i + j + n;
                if (chance && !cus_passes(chance[n], P)) continue;
                f(i, j, t, n, P, S);
            }
        }
    }
}

#endif
