// The highway-in-the-sky display and the weapon TV guide: a perspective
// picture of the terrain grid, the region's runways and (on the display)
// the synthetic-vision guidance inside a rectangle of the panel, then back to
// the panel's 2-D drawing. The GL state the picture changes (depth function,
// fog, light 0, polygon offset, projection) is put back before the panel
// draws on.
#include "P_UPDATE_hits.h"

#include <GL/gl.h>

#include <cmath>

#include "KQ_GRAPH.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"
#include "KQ_PARTS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "P_UTILS.h"
#include "P_UTILS_input.h"
#include "P_UTILS_tapes.h"
#include "SCN_AIRPORTS.h"
#include "SCN_HUD.h"

// Draws a live 3-D view inside a panel slot, seen either from the aircraft, with flight symbols
// around it, or from a TV-guided weapon that the mouse can steer. update_HITS checks power,
// failure and arming, chooses the eye and hands it to picture, which saves the GL state, paints
// the backdrop, then terrain, runways and guidance, and restores the state. hits_instruments draws
// only after that, since it needs the panel's own 2-D projection. HITS_mode lasts between frames
// and can send the aircraft display to the moving map before any picture is begun.
int HITS_mode[2] = {0, 1};

namespace {

constexpr int k_failed = 6;
constexpr int k_fail_efis = 7;
constexpr int k_tex_land = 130;   // "world:HITS1"
constexpr int k_tex_water = 131;  // "world:HITS2"
// The steering pad in pixels from the slot origin: centre (0, -62), reaching 15 to each side. Full
// deflection comes 9 from the centre, so the outer 6 hold it there.
constexpr float k_steer_x = 0.0f, k_steer_y = -62.0f, k_steer_half = 15.0f, k_steer_gain = 9.0f;

// The backdrop's colours at the horizon and below, a little above it, and high up. k_low also
// tints the fog, so distant terrain fades into the horizon.
const float k_low[3] = {0.49f, 0.56f, 0.70f};
const float k_mid[3] = {0.28f, 0.42f, 0.70f};
const float k_high[3] = {0.14f, 0.21f, 0.35f};

// x, y, z place the camera, while px, pz and the cell i, j only choose which part of the region is
// drawn. For the aircraft these come from its own position, not from the camera's. Angles are in
// degrees, as glRotatef takes them.
struct eye_point {
    float x, y, z;
    float psi, the, phi;
    int i, j;
    float px, pz;
};

// The GL state the picture changes, as it was before.
struct saved_state {
    GLint depth_func;
    GLint fog_mode;
    GLfloat fog_col[4], fog_start, fog_end;
    GLfloat amb[4], dif[4], pos[4];
    void take()
    {
        glGetIntegerv(GL_DEPTH_FUNC, &depth_func);
        glGetIntegerv(GL_FOG_MODE, &fog_mode);
        glGetFloatv(GL_FOG_COLOR, fog_col);
        glGetFloatv(GL_FOG_START, &fog_start);
        glGetFloatv(GL_FOG_END, &fog_end);
        glGetLightfv(GL_LIGHT0, GL_AMBIENT, amb);
        glGetLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
        glGetLightfv(GL_LIGHT0, GL_POSITION, pos);  // eye coordinates
    }
    void give_back() const
    {
        glDepthFunc(GLenum(depth_func));
        glFogi(GL_FOG_MODE, fog_mode);
        glFogfv(GL_FOG_COLOR, fog_col);
        glFogf(GL_FOG_START, fog_start);
        glFogf(GL_FOG_END, fog_end);
        glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
        // glLightfv transforms a position by the current modelview matrix, but take() read it back
        // already in eye coordinates. The identity matrix keeps it from being transformed twice.
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glLightfv(GL_LIGHT0, GL_POSITION, pos);
        glPopMatrix();
    }
};

void backdrop_colour(const float* c) { OGL_setcolorRGBA(c[0], c[1], c[2], 1.0f, 0); }

// The sky and ground strip around the eye, before the heading turn: it
// fills the picture and sets its depth, so the scene behind leaves no trace.
void backdrop(float B1, float B2)
{
    OGL_setstate(3, 0, 5, 7, 9, 10, 12);
    glDepthFunc(GL_ALWAYS);
    // The strip is a tube along the x axis, open behind the eye. Its edges lie sqrt(20 * 20 + 8 *
    // 8), about 21.5 nm, from that axis, so at any pitch it stays nearer than the 25 nm passed to
    // OGL_viewport. The colour blends from k_low at y = 0 to k_mid 8 nm up and k_high 20 nm up.
    struct pt { float y, z; const float* c; };
    const pt k_pts[9] = {{-B2, B1, k_low},  {-B1, B2, k_low},  {-B1, -B2, k_low}, {-B2, -B1, k_low}, {0, -B1, k_low},
                         {B2, -B1, k_mid},  {B1, -B2, k_high}, {B1, B2, k_high},   {B2, B1, k_mid}};
    glBegin(GL_QUAD_STRIP);
    for (const pt& p : k_pts) {
        backdrop_colour(p.c);
        glVertex3f(2.0f * B1, p.y, p.z);
        glVertex3f(-2.0f * B1, p.y, p.z);
    }
    glEnd();
    glDepthFunc(GL_LEQUAL);
}

void node(int i, int j, float t)
{
    glNormal3fv(planenrml[i][j]);
    glTexCoord2f(float(i), t);
    glVertex3fv(planexyz[i][j]);
}

// Land (pass 0) or water (pass 1) cells of rows j1..j2-1, columns i1..i2, in
// strips along each row.
void terrain_pass(int pass, int i1, int j1, int i2, int j2)
{
    OGL_bindtex(pass == 0 ? k_tex_land : k_tex_water, 1);
    for (int j = j1; j < j2; ++j) {
        bool instrip = false;
        for (int i = i1; i <= i2; ++i) {
            const bool mine = (poly_is_wet(i, j) ? 1 : 0) == pass;
            if (!mine && !instrip) continue;
            if (!instrip) {
                glBegin(GL_TRIANGLE_STRIP);
                instrip = true;
            }
            // A column's two nodes close the cell before it and open its own, so they are also
            // sent for the first cell of the other kind. With cells 3 and 4 land and 5 water, pass
            // 0 sends columns 3, 4 and 5, which makes two quads, then ends the strip.
            node(i, j, 0.0f);
            node(i, j + 1, 1.0f);
            if (!mine) {
                glEnd();
                instrip = false;
            }
        }
        if (instrip) glEnd();
    }
}

void runways(float x1, float z1, float x2, float z2)
{
    // Runways lie on the terrain, and the offset keeps the two surfaces from fighting for depth.
    // It must be off again before the guidance is drawn.
    OGL_poly_offset(1);
    const int lcl_last = intmin2(apt_lcl_max, APT_LCL_DIM - 1);
    for (int k = 0; k <= lcl_last; ++k) {
        const int apt = apt_lcl_to_wrl[k];
        if (apt < 0 || apt >= APT_WRL_DIM) continue;
        const int lo = intmax2(apt_lo_ind[apt], 0);
        for (int r = intmin2(apt_hi_ind[apt], RWY_WRL_DIM - 1); r >= lo; --r) {
            if (rwy_numstr[r][0] == 'x') continue;
            const int g = rwy_geo_ind[r];
            if (!runway_strip_usable(g) || !runway_strip_near(g, x1, z1, x2, z2)) continue;
            plot_runway(apt, r, 0, 0, 0, 0, 0);
        }
    }
    OGL_poly_offset(0);
}

// The 3-D picture from eye e in the picture rectangle (x1, y1)-(x2, y2),
// scaled units of the slot.
void picture(const eye_point& e, float x1, float y1, float x2, float y2, bool guidance)
{
    const float nm = con.nmtomtrs;
    const float B1 = 20.0f * nm, B2 = 0.4f * B1;
    saved_state s{};
    s.take();

    int i1 = 0, j1 = 0, i2 = 0, j2 = 0;
    float bx1 = 0, bz1 = 0, bx2 = 0, bz2 = 0;
    // Converting a float beyond the int range is undefined, hence the limit of 2e9. The 11 nm
    // reach goes past the 8 nm where the fog is complete, which hides the edge of the drawn cells.
    get_view_dims(e.i, e.j, int(std::trunc(fltlim(e.px, -2e9f, 2e9f))), int(std::trunc(fltlim(e.pz, -2e9f, 2e9f))),
                  &i1, &j1, &i2, &j2, &bx1, &bz1, &bx2, &bz2, e.psi, 11.0f * nm);
    // the strips read nodes (i, j) and (i, j + 1)
    i1 = intlim(i1, 0, REGN_I_DIM - 1);
    i2 = intlim(i2, 0, REGN_I_DIM - 1);
    j1 = intlim(j1, 0, REGN_J_DIM - 1);
    j2 = intlim(j2, 0, REGN_J_DIM - 1);

    OGL_viewport(3, -1.0f, -1.0f, 1.0f, 1.0f, mnw.win_x + x1, mnw.win_y + y1, mnw.win_x + x2, mnw.win_y + y2,
                 0.001f * nm, 25.0f * nm, 1.0f);
    // GL applies the last call first: a vertex is moved to the eye, then turned by heading, pitch
    // and roll. The backdrop is drawn before the heading turn, so it tilts with the eye but always
    // lies ahead of it.
    glRotatef(e.phi, 0.0f, 0.0f, 1.0f);
    glRotatef(e.the, -1.0f, 0.0f, 0.0f);
    backdrop(B1, B2);
    glRotatef(e.psi, 0.0f, 1.0f, 0.0f);
    glTranslatef(-e.x, -e.y, -e.z);

    const float g = rgb_gload;
    const GLfloat fog[4] = {k_low[0] * g, k_low[1] * g, k_low[2] * g, 1.0f};
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, fog);
    glFogf(GL_FOG_START, 4.0f * nm);
    glFogf(GL_FOG_END, 8.0f * nm);
    const float c30 = std::cos(30.0f * float(kq_degtorad)), s30 = std::sin(30.0f * float(kq_degtorad));
    // The last 0 makes this a directional light, and the vector (0.43, 0.75, 0.5) has unit length.
    // Setting it after the eye's turns keeps the light fixed to the world.
    const GLfloat pos[4] = {s30 * c30, c30 * c30, s30, 0.0f};
    const GLfloat light[4] = {0.5f * g, 0.5f * g, 0.5f * g, 1.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, pos);
    glLightfv(GL_LIGHT0, GL_AMBIENT, light);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, light);
    OGL_setstate(2, 1, 4, 7, 9, 10, 12);
    OGL_setcolorINDEX(61, 1.0f);
    terrain_pass(0, i1, j1, i2, j2);
    terrain_pass(1, i1, j1, i2, j2);
    runways(bx1, bz1, bx2, bz2);
    if (guidance) plot_cool_hud(1);

    OGL_setstate(3, 0, 5, 7, 9, 11, 13);
    s.give_back();
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
}

void tv_steering(int w)
{
    if (!mnw.now_dragging) return;
    const float x = mnw.mx - mnw.win_x, y = mnw.my - mnw.win_y;
    if (std::fabs(x - k_steer_x) > k_steer_half || std::fabs(y - k_steer_y) > k_steer_half) return;
    // A mouse 4.5 right of the centre gives 0.5, and 12 right gives 1.33, limited to 1. The
    // elevator is negated, so a mouse above the centre gives a negative ratio. With no drag the
    // last values stay.
    wpn[0][w].rudd_rat = fltlim((x - k_steer_x) / k_steer_gain, -1.0f, 1.0f);
    wpn[0][w].elev_rat = -fltlim((y - k_steer_y) / k_steer_gain, -1.0f, 1.0f);
}

// The head-up symbols, HSI, vertical-speed tape and readouts around the
// display's picture.
void hits_instruments(float u)
{
    const flit_struct& f = flt[0];
    plot_nrml_hud(-113.0f * u, -26.0f * u, 114.0f * u, 154.0f * u, 1);
    // The HSI and the tape are placed by moving the drawing origin, which must be back before the
    // readouts below and before the caller goes on.
    const float save_x = mnw.win_x, save_y = mnw.win_y;
    mnw.win_y -= 76.0f * u;
    update_DG_HSI(0);
    mnw.win_x += 100.0f * u;
    OGL_fillrect(64, 1.0f, -12.0f * u, -50.0f * u, 24.0f * u, 100.0f * u);
    const float v = panel_shown(f.vh_ind * con.msctofpm * 0.01f);
    plot_clear_tape(61, 66, -11.0f * u, 10.0f * u, 0.0f, 50.0f * u, -999.0f, v, 1.0f, 5, 5.0f * u, 8, 0, 107);
    OGL_number(61, -25.0f * u, -3.0f * u, v, 2, 0, 1, 107);
    mnw.win_x = save_x;
    mnw.win_y = save_y;
    // Shown without a decimal point: 29.92 inHg reads 2992, or 29.92 * 33.857 = 1013 in metric.
    const float baro = nav.baro_set * (con.metric_press ? 33.85695187165775f : 100.0f);
    OGL_number(62, 88.0f * u, -22.0f * u, panel_shown(baro), 4, 0, 0, 107);
    OGL_string(72, -111.0f * u, -22.0f * u, "M=", 9999.0f, 107);
    OGL_number(72, -98.0f * u, -22.0f * u, panel_shown(f.machno), 5, 3, 0, 107);
}

}  // namespace

int tv_guide_weapon()
{
    int in_flight = -1, loaded = -1;
    for (int w = 0; w < ACF_HARDPOINT_DIM; ++w) {
        if (!have_this_wepn(0, w + ACF_WPN_BODY_PART)) continue;
        if (wpn[0][w].type != 14 && wpn[0][w].type != 21) continue;
        // Slots run upwards and a later match replaces an earlier one. With 2, 5 and 9 loaded and
        // 2 and 5 firing, the result is 5.
        loaded = w;
        if (wpn[0][w].is_firing) in_flight = w;
    }
    return in_flight >= 0 ? in_flight : loaded;
}

void update_HITS(int index)
{
    index = intlim(index, 0, 1);
    const int t = ins_type;
    const bool is_bomb = t == 435;
    if (t != 191 && !is_bomb) return;
    if (!avio_working() || flt[0].fail_stat[k_fail_efis] == k_failed) return;
    if (is_bomb && !set.bombs_armed) return;
    const float u = ins_size;

    if (t == 191) {
        // Clicks are handled before the mode is used, so a press changes the picture in the same
        // frame.
        if (bool_but(-88, -150, 10, 0)) HITS_mode[index] = 0;
        if (bool_but(-54, -150, 10, 0)) HITS_mode[index] = 1;
        plot_INS_handle((HITS_mode[index] == 0 ? -88.0f : -54.0f) * u, -150.0f * u, 0);
        if (HITS_mode[index] == 1) {
            update_EFIS_map();
            return;
        }
    }
    int w = -1;
    if (is_bomb) {
        w = tv_guide_weapon();
        // There is no eye without a weapon, and -1 must not reach the wpn index below.
        if (w < 0) return;
    }
    eye_point e{};
    if (is_bomb) {
        const wepn_struct& p = wpn[0][w];
        e = {p.x, p.y, p.z, p.psi, p.the, p.phi, p.i, p.j, p.x, p.z};
    } else {
        const flit_struct& f = flt[0];
        e = {con.view_xyz[0], con.view_xyz[1], con.view_xyz[2], f.psi, f.the, f.phi, f.i, f.j, f.x, f.z};
    }
    if (is_bomb) picture(e, -62.0f * u, -42.0f * u, 62.0f * u, 52.0f * u, false);
    else picture(e, -83.0f * u, -10.0f * u, 83.0f * u, 138.0f * u, true);

    if (is_bomb) {
        tv_steering(w);
        return;
    }
    hits_instruments(u);
}
