// Road vehicles: body tables built once, the per-frame list and its drawing.
#include "SCN_CARS.h"

#include <GL/gl.h>
#include <cmath>

#include "KQ_GRAPH.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"

float dat_vett0[CAR_GEO_DIM], dat_vett1[CAR_GEO_DIM], dat_vett2[CAR_GEO_DIM], dat_vett3[CAR_GEO_DIM];
float dat_vett4[CAR_GEO_DIM], dat_vett5[CAR_GEO_DIM], dat_vett6[CAR_GEO_DIM], dat_vett7[CAR_GEO_DIM];
float dat_cop[CAR_GEO_DIM], dat_fire[CAR_GEO_DIM];

// Only entries below this index belong to the current frame; whatever lies above it in the arrays
// is left over from earlier frames.
int32_t car_max_index = 0;
int32_t car_type[CAR_LIST_DIM];
float car_xyzpsidissqr[CAR_LIST_DIM][5];
signed char car_moving[CAR_LIST_DIM];

// flash1 and flash2 start opposite and plot_cars turns them over together, so one is 1 while the
// other is 0.
int flash0 = 0, flash1 = 0, flash2 = 1, flash3 = 0;

namespace {

constexpr float k_d2r = float(kq_pi / 180.0);

// Indexed by vehicle type, so the order matters: dat_cop must stay at 8 and dat_fire at 9.
float* const k_tables[CAR_TYPE_DIM] = {dat_vett0, dat_vett1, dat_vett2, dat_vett3, dat_vett4,
                                       dat_vett5, dat_vett6, dat_vett7, dat_cop,   dat_fire};

// The six profiles of a body shape, front (0) to rear (9): stations along
// the length, heights and widths, lower and upper outline.
struct car_shape {
    float lo_sta[10], lo_hgt[10], up_sta[10], up_hgt[10], lo_wid[10], up_wid[10];
    float height, width, length;
};

// The car's stations and heights are in drawing units (50.4 long, 13.5 high).
constexpr car_shape k_car = {
    {0, 6, 8, 11.5f, 13.1f, 37.4f, 39, 42.5f, 44.5f, 50.4f},
    {2.5f, 2, 0, 0, 1.6f, 1.6f, 0, 0, 2, 2.6f},
    {0.9f, 8, 18.9f, 23.4f, 29.2f, 36, 42, 47, 48.6f, 50.1f},
    {5.2f, 8.5f, 9, 11.6f, 13.5f, 13.3f, 11.7f, 9.8f, 9.7f, 9.6f},
    {0.9f, 1, 1, 1, 1, 1, 1, 1, 1, 0.9f},
    {0.9f, 1, 1, 1, 1, 1, 1, 1, 1, 0.9f},
    1.21158f, 1.86944f, 4.56438f};

// Unlike k_car, these stations and heights are already fractions of the length and height, so they
// must not be scaled again.
constexpr car_shape k_fire = {
    {0, 0.1f, 0.15f, 0.22f, 0.27f, 0.63f, 0.68f, 0.75f, 0.8f, 1},
    {0.2f, 0.2f, 0, 0, 0.2f, 0.2f, 0, 0, 0.2f, 0.2f},
    {0, 0.05f, 0.31f, 0.31f, 0.35f, 0.35f, 0.8f, 0.9f, 0.9f, 1},
    {0.5f, 1, 1, 0.3f, 0.3f, 0.9f, 0.9f, 0.9f, 0.3f, 0.3f},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
    2.5f, 2.4f, 11.0f};

// Body normals in the vehicle frame (x right, y up, z toward the rear).
constexpr float k_up[3] = {0, 1, 0}, k_north[3] = {0, 0, -1}, k_south[3] = {0, 0, 1};
constexpr float k_east[3] = {1, 0, 0}, k_west[3] = {-1, 0, 0};
// Roof slopes at 45 degrees; the length is about 0.99, close enough to a unit normal.
constexpr float k_Nroof[3] = {0, 0.7f, -0.7f}, k_Sroof[3] = {0, 0.7f, 0.7f};

bool overflow_logged = false;  // the full list is named in "Error.out" once per run

void vertex(const float* table, int v)
{
    // Five floats a vertex. The texture coordinate goes first because glVertex takes whichever
    // coordinate is current when it is called.
    const float* p = table + 5 * v;
    glTexCoord2f(p[3], p[4]);
    glVertex3f(p[0], p[1], p[2]);
}

}  // namespace

// Builds 40 vertices: 0..19 are the lower ring, 20..39 the upper ring. Both rings use the same
// order, which plot_a_car_geo relies on to pair vertices by index alone.
void init_a_car_geo(float* table, int type)
{
    car_shape sh = k_car;
    for (int k = 0; k < 10; ++k) {
        sh.lo_sta[k] /= 50.4f;
        sh.up_sta[k] /= 50.4f;
        sh.lo_hgt[k] /= 13.5f;
        sh.up_hgt[k] /= 13.5f;
    }
    // This comes after the scaling loop, which would otherwise shrink the fire engine's fractions
    // a second time.
    if (type == 9) sh = k_fire;
    // Types 4..7 share the texture strips of 0..3, while 8 and 9 take strips 4 and 5. Strip 1 runs
    // from 34/256 to 67/256, leaving 1/256 free before strip 2 starts at 68/256.
    const int strip = type >= 4 ? type - 4 : type;
    const float T0 = 34.0f * float(strip) / 256.0f, T1 = (34.0f * float(strip) + 33.0f) / 256.0f;
    for (int ring = 0; ring < 2; ++ring) {
        const float* sta = ring ? sh.up_sta : sh.lo_sta;
        const float* hgt = ring ? sh.up_hgt : sh.lo_hgt;
        const float* wid = ring ? sh.up_wid : sh.lo_wid;
        for (int i = 0; i < 20; ++i) {
            // The ring runs front to rear on the right side, then rear to front on the left, so i
            // and 19 - i are the same station on opposite sides. For example 9 and 10 are both the
            // rear station.
            const int k = i < 10 ? i : 19 - i;
            const float side = i < 10 ? 0.5f : -0.5f;
            float* v = table + 5 * (20 * ring + i);
            v[0] = sh.width * wid[k] * side;
            v[1] = sh.height * hgt[k];
            // Centres the body on its origin with the front at negative z: a car's station 0 lands
            // at -2.28 and its station 1 at +2.28.
            v[2] = (sta[k] - 0.5f) * sh.length;
            v[3] = sta[k];
            v[4] = T0 + (T1 - T0) * hgt[k];
        }
    }
}

void init_all_car_geo()
{
    for (int t = 0; t < CAR_TYPE_DIM; ++t) init_a_car_geo(k_tables[t], t);
}

const float* car_geo_of(int type) { return k_tables[intlim(type, 0, CAR_TYPE_DIM - 1)]; }

void plot_a_car_geo(const float* table)
{
    // the sides: upper and lower rings in pairs, closed back to the front
    glBegin(GL_QUAD_STRIP);
    for (int k = 0; k < 20; ++k) {
        // A normal stays current until the next one is set, so these tests mark only the vertices
        // where the facing changes.
        if (k == 0) glNormal3fv(k_east);
        if (k == 9) glNormal3fv(k_south);
        if (k == 10) glNormal3fv(k_west);
        if (k == 18) glNormal3fv(k_north);
        vertex(table, 20 + k);
        vertex(table, k);
    }
    // Repeats the first pair of vertices to close the front; without it the body would be open
    // between the left and right sides.
    glNormal3fv(k_east);
    vertex(table, 20);
    vertex(table, 0);
    glEnd();
    // the roof: across the upper ring, left then right
    glBegin(GL_QUAD_STRIP);
    for (int j = 0; j < 10; ++j) {
        if (j == 0 || j == 5 || j == 8) glNormal3fv(k_up);
        if (j == 3) glNormal3fv(k_Nroof);
        if (j == 6) glNormal3fv(k_Sroof);
        // 39 - j and 20 + j are the left and right vertices of station j.
        vertex(table, 39 - j);
        vertex(table, 20 + j);
    }
    glEnd();
}

void car_reset()
{
    car_max_index = 0;
    // At night only the moving limit grows, since car_lights shows nothing for a parked vehicle
    // and one beyond body range would fill a list entry for no picture.
    if (scn.lite_rat_on > 0.0f) {
        scn.sqr_max_dis_moving = sqr_max_dis_lite;
        scn.sqr_max_dis_parked = sqr_max_dis_geo;
    } else {
        scn.sqr_max_dis_moving = sqr_max_dis_geo;
        scn.sqr_max_dis_parked = sqr_max_dis_geo;
    }
}

void car_spawn(int seed, float x, float y, float z, float psi, int moving)
{
    // Adding 1 before negating maps -1 to 0 and keeps the smallest int from overflowing.
    if (seed < 0) seed = -(seed + 1);  // callers pass 0 or more; keep any other seed in the table
    int type = seed % 10;
    // An emergency vehicle stays one only when the draw is 0.4 or less; otherwise it becomes an
    // ordinary car, seed 18 turning from type 8 into type 2.
    if ((type == 8 || type == 9) && flt_seedrand(0.0f, 1.0f, seed) > 0.4f) type = seed % 8;
    const float dx = x - con.view_xyz[0], dz = z - con.view_xyz[2];
    const float d2 = dx * dx + dz * dz;
    if (moving ? d2 > scn.sqr_max_dis_moving : d2 > scn.sqr_max_dis_parked) return;
    if (car_max_index < 0) car_max_index = 0;
    if (car_max_index >= CAR_LIST_DIM) {
        // a busy night passes the list: the rest wait for a later frame
        if (!overflow_logged) {
            overflow_logged = true;
            xer << "Too many cars! The vehicles beyond " << CAR_LIST_DIM << " are left out of their frames." << '\n';
            xer.flush();
            xer.clear();
        }
        return;
    }
    // The entry is claimed only after every rejection, so the list has no gaps.
    const int e = car_max_index++;
    car_type[e] = type;
    car_xyzpsidissqr[e][0] = x;
    car_xyzpsidissqr[e][1] = y;
    car_xyzpsidissqr[e][2] = z;
    car_xyzpsidissqr[e][3] = psi;
    car_xyzpsidissqr[e][4] = d2;
    car_moving[e] = moving ? 1 : 0;
}

int car_body_in_range(int e)
{
    if (e < 0 || e >= car_max_index || e >= CAR_LIST_DIM) return 0;
    return car_xyzpsidissqr[e][4] < sqr_max_dis_geo ? 1 : 0;
}

int car_lights(int e, car_lite out[8])
{
    if (e < 0 || e >= car_max_index || e >= CAR_LIST_DIM || !car_moving[e]) return 0;
    const float* v = car_xyzpsidissqr[e];
    const float psi = v[3];
    const float s = std::sin(psi * k_d2r), c = std::cos(psi * k_d2r);
    const int type = car_type[e];
    int n = 0;
    auto put = [&](float a, float b, float h, float r, float g, float bl, float bright, float size) {
        // Turns the offset a (right) and b (toward the rear) by the heading, matching the rotation
        // plot_cars gives the body. At heading 90, b = -3 puts the light 3 m toward +x.
        out[n++] = {v[0] + a * c - b * s, v[1] + h, v[2] + a * s + b * c, r, g, bl, bright, size};
    };
    const bool fire = type == 9, cop = type == 8;
    const float F = fire ? -6.0f : -3.0f, R = fire ? 6.0f : 4.0f;
    if (fire) {
        // The two beacons sit on one diagonal and flash0 swaps them to the other; their sizes
        // follow flash1 and flash2, so one is large while the other is small.
        if (flash0 == 0) {
            put(0.8f, -3.0f, 3.0f, 1, 0.2f, 0.2f, 1, flash1 ? 3.0f : 1.0f);
            put(-0.8f, 4.5f, 3.0f, 1, 0.2f, 0.2f, 1, flash2 ? 3.0f : 1.0f);
        } else {
            put(-0.8f, -3.0f, 3.0f, 1, 0.2f, 0.2f, 1, flash2 ? 3.0f : 1.0f);
            put(0.8f, 4.5f, 3.0f, 1, 0.2f, 0.2f, 1, flash1 ? 3.0f : 1.0f);
        }
    }
    if (cop) put(flash0 ? -0.8f : 0.8f, 1.0f, 2.0f, 0.5f, 0.5f, 1, 1, flash1 ? 3.0f : 1.0f);
    // Wrapping keeps the comparison right across north: heading 10 seen along 350 gives 20, not
    // -340, so the tail lights show.
    const float r = fltwrap(psi - con.view_psi, -180.0f, 180.0f);
    if (fastfabs(r) > 90.0f) {
        // facing the viewer: headlights, one of them flashing on an emergency vehicle
        if (!(fire || cop) || flash3 == 1) put(0.8f, F, 1.0f, 1, 1, 1, 1, 1.0f);
        if (!(fire || cop) || flash3 == 0) put(-0.8f, F, 1.0f, 1, 1, 1, 1, 1.0f);
    } else {
        put(0.8f, R, 1.0f, 1, 0, 0, 0.5f, 1.0f);
        put(-0.8f, R, 1.0f, 1, 0, 0, 0.5f, 1.0f);
    }
    return n;
}

void plot_cars()
{
    // the flash flags turn over on the ticks of the frames that draw the
    // cars, and stand still while none is drawn: they keep no picture awake
    if (mnw.puff5) flash0 = 1 - flash0;
    if (mnw.puff20) {
        flash1 = 1 - flash1;
        flash2 = 1 - flash2;
    }
    if (mnw.puff10) flash3 = 1 - flash3;
    const int count = intlim(car_max_index, 0, CAR_LIST_DIM);
    if (count == 0) return;

    OGL_setstate(2, 1, 4, 7, 8, 10, 12);
    OGL_bindtex(129, 1);
    for (int e = 0; e < count; ++e) {
        if (!car_body_in_range(e)) continue;
        const float* v = car_xyzpsidissqr[e];
        glPushMatrix();
        glTranslatef(v[0], v[1], v[2]);
        // The axis points down because headings grow clockwise seen from above, while OpenGL turns
        // counter-clockwise about a positive axis.
        glRotatef(v[3], 0.0f, -1.0f, 0.0f);
        plot_a_car_geo(car_geo_of(car_type[e]));
        glPopMatrix();
    }

    if (!(scn.lite_rat_on > 0.0f)) return;
    util_point_lite_init(0);
    util_point_lite_setref(0, 0, 0, 0, 0, 0);
    car_lite l[8];
    // Runs over the whole list again, including vehicles too far away for a body, which appear as
    // lights alone.
    for (int e = 0; e < count; ++e) {
        const int n = car_lights(e, l);
        for (int k = 0; k < n; ++k)
            util_point_lite_draw(l[k].x, l[k].y, l[k].z, l[k].r, l[k].g, l[k].b, l[k].a, l[k].size, -1, e, 9);
    }
    util_point_lite_close();
}
