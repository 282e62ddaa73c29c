// The weather-radar picture: texture 309, the precipitation over the whole
// loaded region in five colour levels, rebuilt from the region's weather
// grid, and drawn by the map displays, the map screen and the weather screen
// as one quad whose corners each caller projects itself.
#include <GL/gl.h>

#include <cstring>

#include "GENWRLD.h"
#include "KQ_BITMAP.h"
#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"

namespace {

constexpr int k_radar_tex = 309;
constexpr int k_levels = 5;
constexpr int k_first_colour = 49;  // palette entries 49..53 give levels 0..4

int raDIM = 0;
unsigned char rad_col[k_levels][3];

static_assert(256 * 256 * 4 <= scratch_array_dim, "the radar picture fits the scratch image");

// The level of a texel: trunc(f x w), kept within 0..4 whatever the weather
// records hold (situation files and network weather may carry amounts above
// 1, and a level past 4 would read past the colour table).
int radar_level(float f, float w)
{
    const float v = f * w;
    if (!(v > 0.0f)) return 0;
    if (v >= float(k_levels - 1)) return k_levels - 1;
    return int(v);
}

}  // namespace

void update_radar_tex()
{
    if (raDIM == 0) {
        raDIM = 256;
        for (int l = 0; l < k_levels; ++l)
            for (int c = 0; c < 3; ++c)
                rad_col[l][c] = (unsigned char)intlim(int(col_rgb[k_first_colour + l][c] * 255.0f), 0, 255);
    }
    const float del_col = (atm.rain + atm.tstm) * 0.5f * 4.99f;
    const int p = intlim(mnw.planet, 0, PLANET_DIM - 1);
    // the region's size in weather cells; the last column and row are never sampled
    const int max_i_used = intlim(lon_secs[p] * 128, 1, WXR_I_DIM);
    const int max_j_used = intlim(lat_secs[p] * 128, 1, WXR_J_DIM);
    unsigned char* img = scratch_array;
    for (int i = 0; i < raDIM; ++i) {
        const int gi = i * max_i_used / raDIM;
        for (int j = 0; j < raDIM; ++j) {
            const int gj = j * max_j_used / raDIM;
            const int L = radar_level(del_col, wxr[gi][gj]);
            unsigned char* t = img + (size_t(j) * size_t(raDIM) + size_t(i)) * 4;
            t[0] = rad_col[L][0];
            t[1] = rad_col[L][1];
            t[2] = rad_col[L][2];
            t[3] = L == 0 ? 0 : 255;
        }
    }
    OGL_load_tex("radar texture", k_radar_tex, 0, GL_RGBA, raDIM, raDIM, img);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

void plot_radar_tex(float x1_clip, float y1_clip, float x2_clip, float y2_clip, float x1_text, float y1_text,
                    float x2_text, float y2_text, float x3_text, float y3_text, float x4_text, float y4_text,
                    float alpha)
{
    OGL_scissors(x1_clip, y1_clip, x2_clip - x1_clip, y2_clip - y1_clip);
    OGL_2dquad(k_radar_tex, 61, alpha, x1_text, y1_text, 0.0f, 0.0f, x2_text, y2_text, 0.0f, 1.0f, x3_text, y3_text,
               1.0f, 1.0f, x4_text, y4_text, 1.0f, 0.0f, 1, 7, 8);
    OGL_scissors_end();
}
