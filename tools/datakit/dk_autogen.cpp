// What the scene scatters over the land-use textures: the scatter files beside
// the town, forest and farmland textures, the generated objects they name
// ("Resources/AutoGen objects") with their day and lit textures
// ("Resources/AutoGen textures"), and the scene pictures those items are
// drawn with: the vehicle strips, the movie sheet, the tree atlas and the
// six forest layers.
#include <cmath>
#include <cstdio>
#include <string>

#include "datakit.h"
#include "dk_canvas.h"

namespace {

// A small deterministic noise 0..1.
double h01(int x, int y, int seed)
{
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u + unsigned(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

std::string num(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// ---------------------------------------------------------------- object files
// Elements in the object file layout (version 2): a quadrilateral's vertices
// 1 to 4 are its top right, bottom right, bottom left and top left seen from
// outside (drawn 3, 4, 1, 2); a flat roof's are north-east, south-east,
// south-west and north-west. x east, y up, z south.
struct v3 { double x, y, z; };

std::string vtx(v3 v) { return num(v.x) + " " + num(v.y) + " " + num(v.z) + "\n"; }

std::string quad(int kind, double s1, double s2, double t1, double t2, v3 a, v3 b, v3 c, v3 d)
{
    return std::to_string(kind) + " " + num(s1) + " " + num(s2) + " " + num(t1) + " " + num(t2) + "\n" + vtx(a) +
           vtx(b) + vtx(c) + vtx(d);
}

std::string tri(double s1, double s2, double t1, double t2, v3 a, v3 b, v3 c)
{
    return "3 " + num(s1) + " " + num(s2) + " " + num(t1) + " " + num(t2) + "\n" + vtx(a) + vtx(b) + vtx(c);
}

std::string point(int r, int g, int b, v3 p)
{
    return "1 " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + "\n" + vtx(p);
}

// Four walls of a box (hx by hz half sizes, from y0 to y1, centred on cx,
// cz) as one strip of five pairs, counter-clockwise seen from above so that
// they face outwards; texture s0..s1 round the box, t0..t1 up.
std::string walls(double cx, double cz, double hx, double hz, double y0, double y1, double s0, double s1, double t0,
                  double t1)
{
    const double sx[5] = {-1, 1, 1, -1, -1}, sz[5] = {1, 1, -1, -1, 1};
    std::string out = "-5\n";
    for (int k = 0; k < 5; ++k) {
        const double x = cx + sx[k] * hx, z = cz + sz[k] * hz, s = s0 + (s1 - s0) * k / 4.0;
        out += num(x) + " " + num(y0) + " " + num(z) + " " + num(x) + " " + num(y1) + " " + num(z) + " " + num(s) +
               " " + num(s) + " " + num(t0) + " " + num(t1) + "\n";
    }
    return out;
}

// A flat roof (kind 4, or 5 to land on) over the box.
std::string flat_roof(int kind, double cx, double cz, double hx, double hz, double y, double s1, double s2, double t1,
                      double t2)
{
    return quad(kind, s1, s2, t1, t2, {cx + hx, y, cz - hz}, {cx + hx, y, cz + hz}, {cx - hx, y, cz + hz},
                {cx - hx, y, cz - hz});
}

// A pitched roof along x over a box of half sizes hx, hz from eave height e
// to ridge r, with its two gables; roof texture s 0.5..1 over t0..t1, gables
// from the walls' rectangle.
std::string pitched_roof(double hx, double hz, double e, double r, double t0, double t1)
{
    const double ox = hx + 0.4, oz = hz + 0.5;
    std::string out;
    out += quad(4, 0.5, 1.0, t0, t1, {ox, r, 0}, {ox, e, oz}, {-ox, e, oz}, {-ox, r, 0});      // south slope
    out += quad(4, 0.5, 1.0, t0, t1, {-ox, r, 0}, {-ox, e, -oz}, {ox, e, -oz}, {ox, r, 0});    // north slope
    out += tri(0.0, 0.25, t0, t0 + 0.1, {hx, e, hz}, {hx, r, 0}, {hx, e, -hz});               // east gable
    out += tri(0.0, 0.25, t0, t0 + 0.1, {-hx, e, -hz}, {-hx, r, 0}, {-hx, e, hz});            // west gable
    return out;
}

std::string object_file(const std::string& tex, const std::string& elements)
{
    return "I\n2 version\n" + tex + "   day texture; the lit one adds LIT\n" + elements + "99\n";
}

bool objects(const std::string& dir)
{
    struct obj { const char* name; std::string text; };
    const obj files[] = {
        // houses: the scatter file's object and its alternative
        {"house1", object_file("houses", walls(0, 0, 5, 4, 0, 3, 0, 0.5, 0, 0.5) + pitched_roof(5, 4, 3, 5.5, 0, 0.5) +
                                             point(10, 8, 5, {0, 2.4, 4.3}))},
        {"house2", object_file("houses", walls(0, 0, 6, 4.5, 0, 5.5, 0, 0.5, 0.5, 1) +
                                             pitched_roof(6, 4.5, 5.5, 8, 0.5, 1) + point(10, 8, 5, {2, 2.4, 4.8}))},
        // a parking deck whose roof aircraft can land on
        {"garage", object_file("garage", walls(0, 0, 15, 20, 0, 12, 0, 1, 0, 0.5) +
                                             flat_roof(5, 0, 0, 15, 20, 12, 0, 1, 0.5, 1) +
                                             point(99, 99, 99, {15, 12.5, 20}) + point(99, 99, 99, {-15, 12.5, -20}))},
        // a workshop with a chimney that smokes
        {"factory", object_file("factory", walls(0, 0, 10, 7.5, 0, 6, 0, 0.5, 0, 0.5) +
                                               flat_roof(4, 0, 0, 10, 7.5, 6, 0.5, 1, 0, 0.5) +
                                               walls(6, -3, 1, 1, 0, 25, 0.5, 1, 0.5, 1) +
                                               quad(6, 0.5, 0.6, 0.5, 0.6, {7, 25, -4}, {7, 25, -2}, {5, 25, -2},
                                                    {5, 25, -4}))},
        // a drive-in cinema's screen, facing south, with a traffic light at the gate
        {"drive_in", object_file("drive_in", quad(8, 0, 1, 0.25, 1, {10, 11, 0}, {10, 3, 0}, {-10, 3, 0}, {-10, 11, 0}) +
                                                 quad(4, 0, 1, 0, 0.25, {-10, 11, -0.3}, {-10, 3, -0.3}, {10, 3, -0.3},
                                                      {10, 11, -0.3}) +
                                                 walls(-8, -0.15, 0.2, 0.2, 0, 3, 0, 0.1, 0, 0.2) +
                                                 walls(8, -0.15, 0.2, 0.2, 0, 3, 0, 0.1, 0, 0.2) +
                                                 point(97, 97, 97, {0, 4, 40}))},
        // a barn on the farmland
        {"barn", object_file("farm", walls(0, 0, 10, 6, 0, 6, 0, 0.5, 0, 0.5) + pitched_roof(10, 6, 6, 10, 0, 0.5))},
    };
    for (const obj& o : files)
        if (!dk_write_text(dir + o.name + ".obj", o.text)) return false;
    return true;
}

// ---------------------------------------------------------------- object textures
// Day pictures (walls on the left half, roofs on the right) and their lit
// twins (black but for the windows and lamps).
void windows(canvas& cv, double s0, double t0, double w, double h, int cols, int rows, rgb c, int seed, bool lit)
{
    const double dw = w / cols, dh = h / rows;
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j) {
            const bool on = h01(i, j, seed) > 0.45;
            if (lit && !on) continue;
            cv.fill_rect(s0 + i * dw + dw * 0.25, t0 + j * dh + dh * 0.3, dw * 0.5, dh * 0.45, c);
        }
}

bool object_textures(const std::string& dir)
{
    const rgb dark = {0, 0, 0}, lamp = {1.0, 0.85, 0.5};
    for (int lit = 0; lit < 2; ++lit) {
        const std::string sfx = lit ? "LIT" : "";
        {
            canvas cv(256, 256);  // houses: two wall and two roof colours
            cv.fill_rect(0, 0, 256, 256, dark);
            if (!lit) {
                cv.fill_rect(0, 0, 128, 128, {0.85, 0.80, 0.68});
                cv.fill_rect(0, 128, 128, 128, {0.75, 0.62, 0.50});
                cv.fill_rect(128, 0, 128, 128, {0.55, 0.22, 0.16});
                cv.fill_rect(128, 128, 128, 128, {0.30, 0.30, 0.34});
                for (int k = 0; k < 16; ++k) cv.line(128, k * 16.0, 256, k * 16.0, {0.2, 0.1, 0.08}, 1.5);
            }
            windows(cv, 0, 0, 128, 128, 4, 2, lit ? lamp : rgb{0.25, 0.35, 0.45}, 11, lit);
            windows(cv, 0, 128, 128, 128, 4, 3, lit ? lamp : rgb{0.25, 0.35, 0.45}, 12, lit);
            if (!write_bmp(cv, dir + "houses" + sfx, 0)) return false;
        }
        {
            canvas cv(128, 128);  // the parking deck: concrete bands and openings, a marked deck
            cv.fill_rect(0, 0, 128, 128, dark);
            if (!lit) {
                cv.fill_rect(0, 0, 128, 64, {0.62, 0.62, 0.60});
                cv.fill_rect(0, 64, 128, 64, {0.40, 0.40, 0.42});
                for (int k = 1; k < 8; ++k) cv.line(k * 16.0, 66, k * 16.0, 126, {0.9, 0.9, 0.9}, 1.0);
                cv.fill_rect(60, 90, 8, 8, {0.9, 0.8, 0.1});
            }
            for (int b = 0; b < 3; ++b) cv.fill_rect(0, 6 + b * 20.0, 128, 8, lit ? rgb{0.6, 0.55, 0.4} : rgb{0.15, 0.15, 0.16});
            if (!write_bmp(cv, dir + "garage" + sfx, 0)) return false;
        }
        {
            canvas cv(128, 128);  // the workshop: corrugated walls, tar roof, brick chimney
            cv.fill_rect(0, 0, 128, 128, dark);
            if (!lit) {
                cv.fill_rect(0, 0, 64, 64, {0.55, 0.58, 0.60});
                for (int k = 0; k < 16; ++k) cv.line(k * 4.0, 0, k * 4.0, 64, {0.45, 0.48, 0.5}, 1.0);
                cv.fill_rect(64, 0, 64, 64, {0.18, 0.18, 0.2});
                cv.fill_rect(64, 64, 64, 64, {0.55, 0.28, 0.2});
                cv.fill_rect(0, 64, 64, 64, {0.4, 0.4, 0.42});
            }
            windows(cv, 0, 0, 64, 64, 4, 1, lit ? lamp : rgb{0.2, 0.25, 0.3}, 13, lit);
            if (!write_bmp(cv, dir + "factory" + sfx, 0)) return false;
        }
        {
            canvas cv(128, 128);  // the drive-in: a pale screen, its dark back and posts
            cv.fill_rect(0, 0, 128, 128, dark);
            if (!lit) {
                cv.fill_rect(0, 32, 128, 96, {0.85, 0.85, 0.82});
                cv.fill_rect(0, 0, 128, 32, {0.3, 0.3, 0.3});
            }
            if (!write_bmp(cv, dir + "drive_in" + sfx, 0)) return false;
        }
        {
            canvas cv(128, 128);  // the barn: red boards, grey roof
            cv.fill_rect(0, 0, 128, 128, dark);
            if (!lit) {
                cv.fill_rect(0, 0, 64, 128, {0.6, 0.15, 0.1});
                for (int k = 0; k < 8; ++k) cv.line(k * 8.0, 0, k * 8.0, 128, {0.45, 0.1, 0.08}, 1.0);
                cv.fill_rect(64, 0, 64, 128, {0.45, 0.45, 0.48});
            }
            cv.fill_rect(24, 8, 16, 24, lit ? rgb{0.5, 0.4, 0.2} : rgb{0.3, 0.08, 0.05});
            if (!write_bmp(cv, dir + "farm" + sfx, 0)) return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- scatter files
// Positions as ratios across one texture tile.
std::string town_scatter()
{
    std::string s = "I\n1 version\n";
    s += "com The town: houses (each with an alternative), a parking deck, a workshop and a drive-in,\n";
    s += "com street lights and parked cars along a ring road with moving cars.\n";
    for (int k = 0; k < 10; ++k) {
        const double x = 0.06 + 0.88 * h01(k, 1, 71), z = 0.06 + 0.88 * h01(k, 2, 71);
        const int psi = int(h01(k, 3, 71) * 4) * 90;
        s += "obj " + num(std::round(x * 1000) / 1000) + " " + num(std::round(z * 1000) / 1000) + " 0.02 0.8 " +
             std::to_string(psi) + " house1\n";
        s += "ran house2\n";
    }
    s += "obj 0.5 0.5 0 1 0 garage\n";
    s += "obj 0.3 0.7 0.01 1 90 factory\n";
    s += "obj 0.7 0.3 0 1 0 drive_in\n";
    // the ring road and its lights and parked cars
    const double ring[4][2] = {{0.15, 0.15}, {0.85, 0.15}, {0.85, 0.85}, {0.15, 0.85}};
    for (int k = 0; k < 4; ++k)
        s += std::string(k < 3 ? "roa " : "ret ") + num(ring[k][0]) + " " + num(ring[k][1]) + " 0 1\n";
    for (int k = 0; k < 16; ++k) {
        const int side = k / 4;
        const double f = 0.15 + 0.7 * ((k % 4) + 0.5) / 4.0;
        const double x = side == 0 ? f : side == 1 ? 0.87 : side == 2 ? f : 0.13;
        const double z = side == 0 ? 0.13 : side == 1 ? f : side == 2 ? 0.87 : f;
        s += "lit " + num(x) + " " + num(z) + " 0 0.9 8 10 9 7\n";
        s += "car " + num(x + (side % 2 ? 0.01 : 0)) + " " + num(z + (side % 2 ? 0 : 0.01)) + " 0.005 0.6 " +
             std::to_string(side % 2 ? 0 : 90) + "\n";
    }
    for (int k = 0; k < 12; ++k)
        s += "tre " + num(0.05 + 0.9 * h01(k, 4, 73)) + " " + num(0.05 + 0.9 * h01(k, 5, 73)) + " 0.03 0.7 " +
             std::to_string(k % 8) + "\n";
    s += "end\n";
    return s;
}

std::string forest_scatter()
{
    std::string s = "I\n1 version\ncom Forest: canopy layers and trees between them.\n";
    for (int k = 0; k < 8; ++k)
        s += "for " + num(0.15 + 0.7 * h01(k, 1, 81)) + " " + num(0.15 + 0.7 * h01(k, 2, 81)) + " 0.2 0.9 " +
             std::to_string(k % 4) + "\n";
    for (int k = 0; k < 60; ++k)
        s += "tre " + num(0.02 + 0.96 * h01(k, 3, 81)) + " " + num(0.02 + 0.96 * h01(k, 4, 81)) + " 0.02 0.85 " +
             std::to_string(k % 4 * 2) + "\n";
    s += "end\n";
    return s;
}

std::string farm_scatter()
{
    std::string s = "I\n1 version\ncom Farmland: barns, a few houses and rows of trees.\n";
    s += "obj 0.3 0.3 0.05 0.9 0 barn\n";
    s += "obj 0.75 0.6 0.05 0.6 90 barn\n";
    s += "obj 0.35 0.36 0.01 0.7 0 house1\nran house2\n";
    for (int k = 0; k < 30; ++k) s += "tre " + num(0.05 + 0.03 * k) + " 0.5 0.005 0.8 " + std::to_string(1 + 2 * (k % 4)) + "\n";
    s += "lit 0.32 0.33 0 1 6 10 9 7\n";
    s += "end\n";
    return s;
}

bool scatter_files(const std::string& terrain)
{
    struct scatter { const char* set; const char* file; std::string text; };
    const scatter files[] = {{"urban", "urban", town_scatter()}, {"forest", "forest", forest_scatter()}, {"crops", "crops", farm_scatter()}};
    for (const scatter& sp : files)
        for (const char* box : {"-90+90 -180+180", "+33+35 -118-116"}) {
            const std::string folder = terrain + sp.set + " " + box + "/";
            if (!dk_make_dir(folder)) return false;
            if (!dk_write_text(folder + sp.file + "0_000.txt", sp.text)) return false;
        }
    return true;
}

// ---------------------------------------------------------------- scene pictures
// The vehicles: six strips of 34 rows, a side view each with s from the
// front (0) to the rear (1) and t up the body: four liveries, the police
// car and the fire engine.
bool vehicles(const std::string& path)
{
    canvas cv(256, 256);
    cv.fill_rect(0, 0, 256, 256, {0.1, 0.1, 0.1});
    const rgb paint[6] = {{0.75, 0.1, 0.1}, {0.9, 0.9, 0.9}, {0.12, 0.22, 0.6}, {0.15, 0.4, 0.2},
                          {0.92, 0.92, 0.95}, {0.8, 0.08, 0.06}};
    for (int k = 0; k < 6; ++k) {
        const double t0 = 34.0 * k;
        cv.clip_rect(0, t0, 256, 34);
        cv.fill_rect(0, t0, 256, 33, paint[k]);
        if (k < 5) {
            // glass between the pillars of the upper body
            cv.fill_rect(256 * 0.20, t0 + 20, 256 * 0.55, 9, {0.15, 0.2, 0.3});
            cv.fill_rect(256 * 0.44, t0 + 20, 5, 9, paint[k]);
        } else {
            cv.fill_rect(256 * 0.02, t0 + 17, 256 * 0.28, 12, {0.15, 0.2, 0.3});  // the cab
            cv.fill_rect(256 * 0.36, t0 + 12, 256 * 0.6, 3, {0.95, 0.95, 0.95});  // the ladder's stripe
        }
        if (k == 4) cv.fill_rect(256 * 0.3, t0 + 8, 256 * 0.4, 7, {0.05, 0.05, 0.1});  // police doors
        for (double w : {0.2, 0.8}) {
            cairo_arc(cv.cr, 256 * w, cv.y(t0 + 3), 6, 0, 2 * M_PI);
            cv.colour({0.05, 0.05, 0.05});
            cairo_fill(cv.cr);
        }
        cv.unclip();
    }
    return write_bmp(cv, path, 0);
}

// Seven-segment digit d with its lower left corner at (s, t), h high.
void digit(canvas& cv, int d, double s, double t, double h, rgb c)
{
    static const int seg[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const double w = h * 0.5, th = h * 0.12;
    const struct { double s, t, dw, dh; } r[7] = {
        {s, t + h - th, w, th},         {s + w - th, t + h / 2, th, h / 2}, {s + w - th, t, th, h / 2},
        {s, t, w, th},                  {s, t, th, h / 2},                  {s, t + h / 2, th, h / 2},
        {s, t + h / 2 - th / 2, w, th},
    };
    for (int k = 0; k < 7; ++k)
        if (seg[d] & (1 << k)) cv.fill_rect(r[k].s, r[k].t, r[k].dw, r[k].dh, c);
}

// The movie: 35 numbered frames of 204 x 146 on a 1024 x 1024 sheet, frame
// f in column f mod 5 and row f / 5 from the bottom; a ball crosses the
// screen as the frames run.
bool movie(const std::string& path)
{
    canvas cv(1024, 1024);
    cv.fill_rect(0, 0, 1024, 1024, {0, 0, 0});
    for (int f = 0; f < 35; ++f) {
        const double s0 = 204.0 * (f % 5), t0 = 146.0 * (f / 5);
        cv.fill_rect(s0 + 2, t0 + 2, 200, 142, {0.1 + 0.02 * (f % 7), 0.15, 0.35});
        cv.fill_rect(s0 + 2, t0 + 2, 200, 30, {0.2, 0.5, 0.15});
        const double bx = s0 + 20 + 160.0 * f / 34.0, by = t0 + 40 + 80 * std::fabs(std::sin(f * 0.35));
        cairo_arc(cv.cr, bx, cv.y(by), 12, 0, 2 * M_PI);
        cv.colour({1.0, 0.85, 0.2});
        cairo_fill(cv.cr);
        digit(cv, (f + 1) / 10, s0 + 150, t0 + 100, 36, {1, 1, 1});
        digit(cv, (f + 1) % 10, s0 + 174, t0 + 100, 36, {1, 1, 1});
    }
    return write_bmp(cv, path, 0);
}

// A crown blob lit from the upper left, for pictures whose brightness is
// their coverage (light on black).
void crown(canvas& cv, double s, double t, double r, rgb c)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(s - r * 0.3, cv.y(t + r * 0.3), r * 0.1, s, cv.y(t), r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r * 1.3, c.g * 1.3, c.b * 1.3, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.8, c.r, c.g, c.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cv.cr, p);
    cairo_arc(cv.cr, s, cv.y(t), r, 0, 2 * M_PI);
    cairo_fill(cv.cr);
    cairo_pattern_destroy(p);
}

// The tree atlas: eight trees in four columns and two rows, on black (the
// loader takes their brightness as coverage).
bool tree_atlas(const std::string& path)
{
    canvas cv(256, 256);
    cv.fill_rect(0, 0, 256, 256, {0, 0, 0});
    const rgb leaf[8] = {{0.35, 0.75, 0.3}, {0.45, 0.8, 0.35}, {0.3, 0.65, 0.3}, {0.55, 0.8, 0.3},
                         {0.4, 0.7, 0.35}, {0.7, 0.75, 0.3}, {0.35, 0.6, 0.3}, {0.5, 0.85, 0.4}};
    for (int k = 0; k < 8; ++k) {
        const double s0 = 64.0 * (k % 4), t0 = 128.0 * (k / 4);
        cv.fill_rect(s0 + 29, t0, 6, 50, {0.6, 0.45, 0.3});
        if (k % 2 == 0) {
            cairo_move_to(cv.cr, s0 + 6, cv.y(t0 + 24));
            cairo_line_to(cv.cr, s0 + 58, cv.y(t0 + 24));
            cairo_line_to(cv.cr, s0 + 32, cv.y(t0 + 124));
            cairo_close_path(cv.cr);
            cv.colour(leaf[k]);
            cairo_fill(cv.cr);
        } else {
            for (int b = 0; b < 6; ++b)
                crown(cv, s0 + 18 + 28 * h01(b, k, 91), t0 + 60 + 45 * h01(b, k, 92), 15, leaf[k]);
        }
    }
    return write_bmp(cv, path, 0);
}

// One forest layer: four quarters (forest types 0 to 3), each crowns seen
// from above; the higher a layer, the fewer and smaller its crowns. Layer
// 0 is the shadow (brightness as coverage), the others are keyed.
bool forest_layer(const std::string& path, int L)
{
    canvas cv(256, 256);
    if (L == 0) cv.fill_rect(0, 0, 256, 256, {0, 0, 0});
    const rgb tone[4] = {{0.14, 0.32, 0.12}, {0.18, 0.38, 0.14}, {0.12, 0.28, 0.16}, {0.26, 0.36, 0.12}};
    for (int q = 0; q < 4; ++q) {
        const double s0 = 128.0 * (q % 2), t0 = 128.0 * (q / 2);
        const int count = 40 - 6 * L + 4 * q;
        const double r = 16.0 - 2.0 * L;
        cv.clip_rect(s0, t0, 128, 128);
        for (int k = 0; k < count; ++k) {
            const double s = s0 + 8 + 112 * h01(k, q, 100 + L % 3), t = t0 + 8 + 112 * h01(k, q + 4, 100 + L % 3);
            if (L == 0) {
                crown(cv, s, t, r + 6, {0.5, 0.5, 0.5});
            } else {
                const double lift = 1.0 + 0.08 * L;
                crown(cv, s, t, r, {tone[q].r * lift, tone[q].g * lift, tone[q].b * lift});
            }
        }
        cv.unclip();
    }
    return write_bmp(cv, path, L == 0 ? 0 : 128);
}

}  // namespace

bool dk_autogen(const std::string& root)
{
    const std::string objs = root + "Resources/AutoGen objects/", texs = root + "Resources/AutoGen textures/";
    const std::string bmp = root + "Resources/bitmaps/";
    if (!dk_make_dir(objs) || !dk_make_dir(texs) || !dk_make_dir(bmp + "world/roads/") ||
        !dk_make_dir(bmp + "world/trees/"))
        return false;
    if (!objects(objs) || !object_textures(texs) || !scatter_files(bmp + "terrain/")) return false;
    if (!vehicles(bmp + "world/roads/cars") || !movie(bmp + "world/movie") || !tree_atlas(bmp + "world/trees/tree_side"))
        return false;
    for (int L = 0; L < 6; ++L)
        if (!forest_layer(bmp + "world/trees/Tree1_" + std::to_string(L) + "_0", L)) return false;
    return true;
}
