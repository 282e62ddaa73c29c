// General start-up loads of the simulator.
#include "INITGEN.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_BITMAP.h"
#include "KQ_FILE.h"
#include "KQ_MATH_FUN.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"

float star_xyz[STAR_DIM][3];
float carr_pxyz[CARR_P_DIM][2][3];
float carr_lxyz[CARR_L_DIM][3];
float frig_pxyz[FRIG_P_DIM][2][3];
float offp_pxyz[OFFP_P_DIM][2][3];
float oilr_pxyz[OILR_P_DIM][2][3];

void load_geo(float x, float y, float z, float* point)
{
    point[0] = x;
    point[1] = y;
    point[2] = z;
}

namespace {

constexpr float pi = 3.14159265358979f;
constexpr int chatter_lo = 45;     // radio chatter buffers 45..94
constexpr int chatter_picks = 100; // picks of one buffer before giving up

// One entry of a shape: its lower and upper point.
void geo_pair(float (&e)[2][3], float x0, float y0, float z0, float x1, float y1, float z1)
{
    load_geo(x0, y0, z0, e[0]);
    load_geo(x1, y1, z1, e[1]);
}

// Four entries from `first` on: the corners (-x, z1), (-x, z2), (+x, z2),
// (+x, z1) of a block, lower at xl, yl, zl1/zl2 and upper at xu, yu, zu1/zu2.
void geo_block(float (*e)[2][3], int first, float xl, float yl, float zl1, float zl2, float xu, float yu,
               float zu1, float zu2)
{
    const float sx[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
    const float zl[4] = {zl1, zl2, zl2, zl1};
    const float zu[4] = {zu1, zu2, zu2, zu1};
    for (int c = 0; c < 4; c++) geo_pair(e[first + c], sx[c] * xl, yl, zl[c], sx[c] * xu, yu, zu[c]);
}

// Four entries from `first` on: a box of half-sizes hx, hz around (xc, zc)
// from y0 (sizes scaled by s0) to y1 (scaled by s1), corners (-x, +z),
// (-x, -z), (+x, -z), (+x, +z).
void geo_box(float (*e)[2][3], int first, float hx, float hz, float y0, float y1, float xc, float zc, float s0,
             float s1)
{
    const float sx[4] = {-1.0f, -1.0f, 1.0f, 1.0f};
    const float sz[4] = {1.0f, -1.0f, -1.0f, 1.0f};
    for (int c = 0; c < 4; c++)
        geo_pair(e[first + c], xc + sx[c] * hx * s0, y0, zc + sz[c] * hz * s0, xc + sx[c] * hx * s1, y1,
                 zc + sz[c] * hz * s1);
}

// Lights first..last evenly from a to b, both ends on the line's ends.
void geo_light_line(int first, int last, const float (&a)[3], const float (&b)[3])
{
    for (int i = first; i <= last; i++) {
        const float t = float(i - first) / float(last - first);
        load_geo(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t, carr_lxyz[i]);
    }
}

void init_carrier()
{
    static const float hull[24][6] = {
        {-8, -10, 140, -15, 10, 155},   {-16, -10, 100, -18, 10, 140}, {-16, -10, 0, -18, 10, -60},
        {0, -10, -140, 0, 10, -145},    {16, -10, 0, 18, 10, -60},     {16, -10, 100, 18, 10, 140},
        {8, -10, 140, 15, 10, 155},     {-18, 10, 140, -18, 18, 140},  {-18, 10, -60, -18, 18, -75},
        {0, 10, -145, 0, 18, -152},     {18, 10, -60, 18, 18, -75},    {18, 10, 140, 18, 18, 140},
        {-19, 18, 160, -19, 21, 160},   {-19, 18, -56, -19, 21, -56},  {-15, 18, -154, -15, 21, -154},
        {15, 18, -154, 15, 21, -154},   {20, 18, -62, 20, 21, -62},    {20, 18, 154, 20, 21, 154},
        {-19, 18, 112, -19, 21, 112},   {-35, 18, 80, -35, 21, 80},    {-35, 18, -51, -35, 21, -51},
        {19, 18, 98, 19, 21, 98},       {36, 18, -39, 36, 21, -39},    {36, 18, 98, 36, 21, 98},
    };
    for (int k = 0; k < 24; k++)
        geo_pair(carr_pxyz[k], hull[k][0], hull[k][1], hull[k][2], hull[k][3], hull[k][4], hull[k][5]);

    // the island: seven tiers of four corners, lower point only
    static const float tier[7][3] = {{0, 6, 10},    {3.51f, 6, 10}, {5.97f, 8, 12},   {13.71f, 8, 12},
                                     {15, 6, 10},   {15, 0.4f, 0.4f}, {30, 0.4f, 0.4f}};
    for (int t = 0; t < 7; t++) {
        const float y = 21.0f + tier[t][0], b = tier[t][1], c = tier[t][2];
        load_geo(28 - b, y, 11 + c, carr_pxyz[24 + 4 * t][0]);
        load_geo(28 - b, y, 11 - c, carr_pxyz[25 + 4 * t][0]);
        load_geo(28 + b, y, 11 - c, carr_pxyz[26 + 4 * t][0]);
        load_geo(28 + b, y, 11 + c, carr_pxyz[27 + 4 * t][0]);
    }

    // deck lights: the angled deck's port edge, its centre line, its
    // starboard edge, then the landing-aid row
    const float p0[3] = {-10.5f, 21, 158.73f}, p1[3] = {-35, 21, -46};
    const float s0[3] = {13, 21, 154.94f}, s1[3] = {-18.39f, 21, -71};
    geo_light_line(0, 19, p0, p1);
    geo_light_line(41, 62, s0, s1);
    // the centre line runs from index 20 toward index 41, so light 40 stands
    // one step short of the far midpoint
    for (int i = 20; i <= 40; i++) {
        const float t = float(i - 20) / 21.0f;
        float m0[3], m1[3];
        for (int a = 0; a < 3; a++) {
            m0[a] = 0.5f * (p0[a] + s0[a]);
            m1[a] = 0.5f * (p1[a] + s1[a]);
        }
        load_geo(m0[0] + (m1[0] - m0[0]) * t, m0[1] + (m1[1] - m0[1]) * t, m0[2] + (m1[2] - m0[2]) * t,
                 carr_lxyz[i]);
    }
    for (int i = 63; i < 70; i++) load_geo(-35.0f + float(i - 66) * 1.5f, 23, 76, carr_lxyz[i]);
}

void init_frigate()
{
    static const float hull[7][6] = {
        {-12, -6, 82, -12, 6, 84}, {-15, -6, 70, -15, 6, 70}, {-15, -7, 70, -15, 7, 70},
        {-15, -7, 40, -15, 7, 40}, {-15, -8, 40, -15, 8, 40}, {-15, -8, -50, -15, 8, -60},
        {0, -10, -90, 0, 10, -100},
    };
    for (int k = 0; k < 7; k++)
        geo_pair(frig_pxyz[k], hull[k][0], hull[k][1], hull[k][2], hull[k][3], hull[k][4], hull[k][5]);
    for (int k = 0; k < 6; k++) {  // 7..12 mirror 5 down to 0
        const float(&h)[6] = hull[5 - k];
        geo_pair(frig_pxyz[7 + k], -h[0], h[1], h[2], -h[3], h[4], h[5]);
    }
    // xl, yl, xu, yu, lower z1, z2, upper z1, z2
    static const float blk[7][8] = {
        {11, 8, 10, 15, 35, 5, 30, 5},       {7, 15, 6, 21, 25, 10, 23, 10},
        {11, 8, 10, 15, -5, -45, -5, -40},   {7, 15, 6, 24, -20, -35, -20, -33},
        {1, 24, 0.5f, 50, -25, -27, -19.5f, -20.5f}, {4, 21, 3, 28, 20, 12.3f, 20, 15},
        {5, 15, 3, 28, -8, -18, -8, -13},
    };
    for (int b = 0; b < 7; b++)
        geo_block(frig_pxyz, 13 + 4 * b, blk[b][0], blk[b][1], blk[b][4], blk[b][5], blk[b][2], blk[b][3],
                  blk[b][6], blk[b][7]);
}

void init_platform()
{
    // the deck
    static const float deck[4][6] = {
        {-11, 59, 76, -12, 60, 77}, {-11, 59, 54, -12, 60, 53}, {11, 59, 54, 12, 60, 53}, {11, 59, 76, 12, 60, 77}};
    for (int c = 0; c < 4; c++)
        geo_pair(offp_pxyz[c], deck[c][0], deck[c][1], deck[c][2], deck[c][3], deck[c][4], deck[c][5]);
    // the structure and the mast: corners (x, z) from y0 to y1
    static const float corner[3][4][2] = {{{-5, 75}, {-40, -40}, {40, -40}, {5, 75}},
                                          {{-19, 19}, {-19, -19}, {19, -19}, {19, 19}},
                                          {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}}};
    static const float ys[3][2] = {{45, 54}, {54, 61}, {61, 165}};
    for (int b = 0; b < 3; b++)
        for (int c = 0; c < 4; c++)
            geo_pair(offp_pxyz[4 + 4 * b + c], corner[b][c][0], ys[b][0], corner[b][c][1], corner[b][c][0],
                     ys[b][1], corner[b][c][1]);
}

void init_oil_rig()
{
    // hx, hz, y0, y1, xc, zc
    static const float box[25][6] = {
        {50, 50, 95, 110, 0, 0},      {70, 70, 55, 65, 0, 0},       {70, 70, 85, 95, 0, 0},
        {58, 58, 105, 106, 0, 0},     {2, 2, 0, 210, 0, 0},         {14, 14, 95, 97, 0, 90},
        {5, 5, 110, 120, 35, 35},     {5, 5, 112, 122, 35, 5},      {10, 10, 110, 135, -35, 35},
        {12, 30, 110, 112, 35, -5},   {9, 9, 110, 125, 35, -35},    {14, 14, 110, 130, -35, -35},
        {15, 15, 120, 121, -35, 35},  {15, 15, 130, 131, -35, 35},  {1.5f, 28, 90, 96, -10, 76},
        {1.5f, 28, 90, 96, 10, 76},   {58, 58, 100, 101, 0, 0},     {10, 10, 110, 123, 0, 35},
        {12, 12, 115, 116, 0, 35},    {12, 12, 120, 121, 0, 35},    {65, 65, 70, 71, 0, 0},
        {65, 65, 78, 79, 0, 0},       {5, 5, 110, 120, -35, 0},     {20, 60, 65, 85, -30, 0},
        {20, 60, 65, 85, 30, 0},
    };
    for (int k = 0; k < 25; k++) {
        const float s0 = (k == 5) ? 0.95f : 1.0f;
        const float s1 = (k == 6 || k == 7 || k == 22) ? 0.75f : 1.0f;
        geo_box(oilr_pxyz, 4 * k, box[k][0], box[k][1], box[k][2], box[k][3], box[k][4], box[k][5], s0, s1);
    }
}

// One character of the key map file: a carriage return followed by a line
// feed reads as the line feed.
int key_char(std::ifstream& s)
{
    int c = s.get();
    if (c == '\r' && s.peek() == '\n') c = s.get();
    return c;
}

}  // namespace

void init_gen_stars()
{
    for (int s = 0; s < STAR_DIM; s++) {
        const float psi = fltrand(0.0f, 2.0f * pi);
        const float r = fltrand(-1.0f, 1.0f);
        const float the = signsqr(r) * pi / 2.0f;
        load_geo(STAR_RADIUS * std::sin(psi) * std::cos(the), STAR_RADIUS * std::sin(the),
                 STAR_RADIUS * std::cos(psi) * std::cos(the), star_xyz[s]);
    }
}

void init_gen_shapes()
{
    init_carrier();
    init_frigate();
    init_platform();
    init_oil_rig();
}

int init_gen_key_map(const char* path)
{
    char p[500];
    snprintf(p, sizeof p, "%s", path);
    const int opened = inf_open(p, 0, 1, 1);
    if (opened) {
        std::ifstream& s = inf[inf_use];
        for (int i = 0; i < SET_KEY_DIM; i++) {
            const int c = key_char(s);
            set.key_map[i] = char(c == EOF ? 0xFF : c);  // past the end: the end-of-file byte
            if (c == EOF || c == '\n' || c == '\r' || c == x_eln) continue;  // a blank line
            for (int r = key_char(s); r != EOF && r != '\n' && r != '\r' && r != x_eln; r = key_char(s)) {
            }
        }
    }
    inf_close();
    return opened;
}

void init_gen_chatter()
{
    snprintf(wrk_path, sizeof wrk_path, "%s", rad_path);
    const int n = GetDirItems(15);
    if (n <= 0) MACIBM_alert(0, "Could not find ATC chatter files!", "I am searching ", rad_path, "", 16);
    const size_t folder_len = strnlen(wrk_path, sizeof wrk_path);
    for (int b = chatter_lo; b < SND_BUF_DIM; b++) {
        int k = intrand(0, n - 1);
        for (int picks = 1; g_is_folder[k]; picks++) {
            if (picks > chatter_picks)
                MACIBM_alert(0, "Could not find WAV files for radio chatter in the following path:", rad_path,
                             "Be sure there are WAV files here for ATC chatter!",
                             "They can be called anything you like, and may be any number of them.", 16);
            k = intrand(0, n - 1);
        }
        // the whole name from the entry's path: a long name is cut in g_file
        fill_buffer(b, g_path[k] + folder_len);
    }
}

void init_gen()
{
    mnw.sound_avail = init_sound();
    if (!mnw.sound_avail) {
        // how to go on without a sound card: OpenAL's silent output device;
        // the terminal gets it too, after whatever the sound library printed
        // there while it looked for a device
        static const char k_hint[] =
            "No sound device: to fly without sound, start Avimber with ALSOFT_DRIVERS=null in the environment,"
            " or put the line \"drivers = null\" under [general] in ~/.config/alsoft.conf.\n";
        xer << k_hint;
        xer.flush();
        std::fputs(k_hint, stderr);
        std::fflush(stderr);
        MACIBM_alert(0, "Sound init failure!", "I cannot init your computer's sound system.",
                     "This would indicate lack of a sound card or drivers for the sound card.",
                     "You need to fix this before flying Avimber", 16);
    }
    mnw.voice_avail = initspeechsynth();

    init_gen_stars();
    init_gen_shapes();
    init_all_car_geo();

    char path[sizeof key_path + 16];
    snprintf(path, sizeof path, "%sAvimber.txt", key_path);
    init_gen_key_map(path);

    get_sky_colors("skycolors");
    init_gen_chatter();

    init_gen_defaults();
}
