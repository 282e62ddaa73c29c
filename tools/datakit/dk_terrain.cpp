// The terrain data of "Resources/bitmaps": the sixteen sea frames, the
// land-use list and each land-use texture with its four blend masks, in its
// set's whole-world folder and, for the land textures, in a regional folder
// around KSBD.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "KQ_MAP_TEX.h"
#include "datakit.h"
#include "platform.h"

namespace {

struct picture {
    int w, h;
    std::vector<unsigned char> rgb;  // bottom row first
    picture(int w_, int h_) : w(w_), h(h_), rgb(size_t(w_) * size_t(h_) * 3) {}
    void set(int x, int y, double r, double g, double b)
    {
        unsigned char* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
        p[0] = (unsigned char)std::lround(std::fmin(std::fmax(r, 0.0), 1.0) * 255.0);
        p[1] = (unsigned char)std::lround(std::fmin(std::fmax(g, 0.0), 1.0) * 255.0);
        p[2] = (unsigned char)std::lround(std::fmin(std::fmax(b, 0.0), 1.0) * 255.0);
    }
};

bool save(const picture& p, const std::string& path)
{
    if (plat_write_bmp24(path.c_str(), p.w, p.h, p.rgb.data())) return true;
    std::fprintf(stderr, "datakit: cannot write %s\n", path.c_str());
    return false;
}

// A small deterministic noise for the texture grain.
double grain(int x, int y, int seed)
{
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u + unsigned(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// Sixteen frames of the animated sea, 64 x 64 each.
bool sea_frames(const std::string& dir)
{
    const std::string sea = dir + "terrain/water -90+90 -180+180/";
    if (!dk_make_dir(sea)) return false;
    for (int f = 1; f <= 16; ++f) {
        picture p(64, 64);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const double w = 0.5 + 0.5 * std::sin((double(x) + double(y) * 0.5) * 0.196 + double(f) * 0.3927);
                p.set(x, y, 0.05 + 0.05 * w, 0.20 + 0.10 * w, 0.40 + 0.15 * w);
            }
        char name[32];
        std::snprintf(name, sizeof name, "sea%02d.BMP", f % 100);
        if (!save(p, sea + name)) return false;
    }
    return true;
}

struct land_texture { const char* set; const char* file; double r, g, b; };

// The textures of the land-use list; water first.
const land_texture k_textures[] = {
    {"water", "lake", 0.10, 0.25, 0.45},    {"water", "sea", 0.06, 0.20, 0.42},
    {"grass", "grass", 0.35, 0.55, 0.22},   {"forest", "forest", 0.16, 0.36, 0.14},
    {"crops", "crops", 0.62, 0.58, 0.30},   {"urban", "urban", 0.55, 0.53, 0.50},
    {"desert", "sand", 0.80, 0.70, 0.48},   {"rock", "rock", 0.48, 0.44, 0.40},
    {"snow", "snow", 0.92, 0.93, 0.96},     {"marsh", "marsh", 0.34, 0.42, 0.28},
};
constexpr int k_texture_dim = int(sizeof k_textures / sizeof k_textures[0]);

std::string base_name(const land_texture& t) { return std::string(t.set) + " -90+90 -180+180:" + t.file; }

// Which texture each land-use code of the list takes: 14 inland water and
// 15 sea, the others by kind; 80 to 83 are the urban variants and 84 the
// ground under runways, all on the urban texture.
int texture_of_code(int code)
{
    if (code == 14) return 0;
    if (code == 15) return 1;
    if (code >= 40 && code < 48) return 3;   // forests
    if (code >= 48 && code < 56) return 4;   // crops
    if (code >= 56 && code < 64) return 5;   // towns
    if (code >= 80 && code <= 84) return 5;  // urban variants and airport ground
    if (code >= 64 && code < 68) return 6;   // deserts
    if (code >= 68 && code < 72) return 7;   // rock
    if (code >= 72 && code < 76) return 8;   // snow and ice
    if (code >= 76 && code < 80) return 9;   // wetlands
    return 2;
}

bool land_use_list(const std::string& dir)
{
    std::string out = "I\n3 version\n";
    out += "Land-use list: one line per land-use code.\n";
    out += "Each line: a word, the land-use code and the texture's base name.\n";
    out += "Lines that name the same texture share it.\n";
    out += "Water types (codes 14 and 15) come first.\n";
    out += "\n";
    // exactly 80 entries: water first, then the land codes 0 to 79 but 59
    // to 63, then the urban variants 80 to 83 and the airport ground 84
    std::vector<int> codes = {14, 15};
    for (int c = 0; c < 80; ++c)
        if (!landuse_is_water(c) && (c < 59 || c > 63)) codes.push_back(c);
    for (int c = 80; c <= 84; ++c) codes.push_back(c);
    if (codes.size() != 80) {
        std::fprintf(stderr, "datakit: the land-use list has %zu entries, not 80\n", codes.size());
        return false;
    }
    for (int c : codes) out += "use " + std::to_string(c) + " " + base_name(k_textures[texture_of_code(c)]) + "\n";
    return dk_write_text(dir + "terrain/land_use.txt", out);
}

// Value noise that repeats every `period` pixels in x and y, on a lattice of
// `cells` cells per period, 0..1: a colour bitmap built from it tiles
// without a seam.
double tile_noise(int x, int y, int period, int cells, int seed)
{
    const double cell = double(period) / double(cells);
    const double fx = double(x) / cell, fy = double(y) / cell;
    const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    const double u = fx - x0, v = fy - y0;
    const double su = u * u * (3 - 2 * u), sv = v * v * (3 - 2 * v);
    auto at = [&](int i, int j) { return grain(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
    const double a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * su) * (1 - sv) + (c + (d - c) * su) * sv;
}

// The box of the regional variant folders: it holds KSBD (34.1 N, 117.2 W).
constexpr const char* k_region_box = "+33+35 -118-116";

// A texture's colour picture, 128 x 128, tiling in both directions; the
// regional variant is tinted warmer and drier (red up, green and blue down)
// so that the folder the simulator chose shows in its pictures.
picture colour_picture(const land_texture& lt, int t, bool regional)
{
    picture p(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const double n = 0.80 + 0.25 * tile_noise(x, y, 128, 8, t) + 0.15 * grain(x, y, t);
            double r = lt.r * n, g = lt.g * n, b = lt.b * n;
            if (regional) {
                r = r * 1.25 + 0.10;
                g = g * 0.80;
                b = b * 0.60;
            }
            p.set(x, y, r, g, b);
        }
    return p;
}

// The alpha of one mask piece at (s, t) across the cell (s from corner a to
// d, t from a to b) for the corners that carry the layer: each corner's
// weight blended over the cell and sharpened toward the middle.
double mask_alpha(double s, double t, bool a, bool b, bool c, bool d)
{
    const double v = (a ? (1 - s) * (1 - t) : 0) + (b ? (1 - s) * t : 0) + (c ? s * t : 0) + (d ? s * (1 - t) : 0);
    const double k = std::fmin(std::fmax((v - 0.2) / 0.6, 0.0), 1.0);
    return k * k * (3 - 2 * k);
}

// The four mask bitmaps of a texture; each piece at its place of the
// pattern table: _C1 (a d) (a b) (b c) (c d), _C2 (c) (d) (a) (b), _C3
// (a b d) (a b c) (b c d) (a c d), each at the quadrants (0, 0) (0, h)
// (h, h) (h, 0) by first column and row, and _C4 (b d) left, (a c) right.
// _C1 to _C3 are 64 x 64, _C4 128 x 64; rows bottom first.
bool masks(const std::string& stem)
{
    struct piece { int col, row; bool a, b, c, d; };
    const piece quads[3][4] = {
        {{0, 0, 1, 0, 0, 1}, {0, 32, 1, 1, 0, 0}, {32, 32, 0, 1, 1, 0}, {32, 0, 0, 0, 1, 1}},
        {{0, 0, 0, 0, 1, 0}, {0, 32, 0, 0, 0, 1}, {32, 32, 1, 0, 0, 0}, {32, 0, 0, 1, 0, 0}},
        {{0, 0, 1, 1, 0, 1}, {0, 32, 1, 1, 1, 0}, {32, 32, 0, 1, 1, 1}, {32, 0, 1, 0, 1, 1}},
    };
    for (int m = 1; m <= 4; ++m) {
        const int h = 64, w = m == 4 ? 128 : 64, side = m == 4 ? 64 : 32;
        picture k(w, h);
        const piece diag[2] = {{0, 0, 0, 1, 0, 1}, {64, 0, 1, 0, 1, 0}};
        const int count = m == 4 ? 2 : 4;
        for (int q = 0; q < count; ++q) {
            const piece& pc = m == 4 ? diag[q] : quads[m - 1][q];
            for (int r = 0; r < side; ++r)
                for (int c = 0; c < side; ++c) {
                    const double s = (c + 0.5) / side, t = (r + 0.5) / side;
                    const double a = mask_alpha(s, t, pc.a, pc.b, pc.c, pc.d);
                    k.set(pc.col + c, pc.row + r, a, a, a);
                }
        }
        if (!save(k, stem + "_C" + std::to_string(m) + ".BMP")) return false;
    }
    return true;
}

// Each texture's colour picture and its four masks in its set's whole-world
// folder, and for every land texture a regional variant in the box around
// KSBD; the sea frames stand for the water textures.
bool land_textures(const std::string& dir)
{
    for (int t = 0; t < k_texture_dim; ++t) {
        const land_texture& lt = k_textures[t];
        for (int regional = 0; regional < 2; ++regional) {
            if (regional && std::string(lt.set) == "water") continue;
            const std::string box = regional ? k_region_box : "-90+90 -180+180";
            const std::string folder = dir + "terrain/" + lt.set + " " + box + "/";
            if (!dk_make_dir(folder)) return false;
            const std::string stem = folder + lt.file + "0_000";
            if (!save(colour_picture(lt, t, regional != 0), stem + ".BMP")) return false;
            if (!masks(stem)) return false;
        }
    }
    return true;
}

}  // namespace

bool dk_terrain(const std::string& root)
{
    const std::string dir = root + "Resources/bitmaps/";
    return sea_frames(dir) && land_use_list(dir) && land_textures(dir);
}
