// The border layers of the region's cells and the node normals, as
// prep_border_texes leaves them for a grid of grass with small patches set
// around single cells: the fourteen corner patterns, diagonal pairs split
// or kept by the wet nodes around them and by the body id, water never a
// layer, codes that name one texture plain, and straight-up normals on the
// grid's last row and column. No texture is loaded (the list is given no
// textures to load: the border decisions do not depend on it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "KQ_MAP_TEX.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_world.h"
#include "testkit.h"

namespace {

// land-use codes and the textures they take
constexpr int LAKE = 14, SEA = 15, GRASS = 0, GRASS2 = 5, FOREST = 40, CROPS = 48, DESERT = 64;
constexpr int T_LAKE = 0, T_SEA = 1, T_GRASS = 2, T_FOREST = 3, T_CROPS = 4, T_DESERT = 5;
constexpr int E = 9999;

int mask_id(int t, int p) { return 3999 + 14 * t + p; }

void reset_grid()
{
    std::memset(&con, 0, sizeof con);
    for (int c = 0; c < CON_LAND_USE_DIM; ++c) con.tex_of_use[c] = T_GRASS;
    con.tex_of_use[LAKE] = T_LAKE;
    con.tex_of_use[SEA] = T_SEA;
    con.tex_of_use[FOREST] = T_FOREST;
    con.tex_of_use[CROPS] = T_CROPS;
    con.tex_of_use[DESERT] = T_DESERT;
    con.tex_is_water[T_LAKE] = con.tex_is_water[T_SEA] = 1;
    con.num_land_texes = 0;  // nothing to load
    mnw.planet = 0;
    for (int i = 0; i < REGN_I_DIM; ++i)
        for (int j = 0; j < REGN_J_DIM; ++j) {
            planexyz[i][j][0] = 100.0f * float(i);
            planexyz[i][j][1] = 0.0f;
            planexyz[i][j][2] = -100.0f * float(j);
            landuse[i][j] = GRASS;
            ter_body_id[i][j] = 0;
        }
}

// Cell (i, j): corner codes a, b, c, d and the body id of node (i, j).
void put_cell(int i, int j, int a, int b, int c, int d, int body)
{
    landuse[i][j] = a;
    landuse[i][j + 1] = b;
    landuse[i + 1][j + 1] = c;
    landuse[i + 1][j] = d;
    ter_body_id[i][j] = body;
}

struct cell_case {
    const char* name;
    int a, b, c, d, body;
    std::vector<std::pair<int, int>> wet;  // extra sea nodes, offsets from (i, j)
    int plot;
    int tex[4], alpha[4];
};

}  // namespace

TEST(Borders, PatternOfEveryCornerSet)
{
    // e = 7; corners holding it, in the order a, b, c, d
    struct row { int a, b, c, d, pattern; };
    const row rows[] = {
        {7, 0, 0, 7, 1},  {7, 7, 0, 0, 2},  {0, 7, 7, 0, 3},  {0, 0, 7, 7, 4},  {0, 0, 7, 0, 5},
        {0, 0, 0, 7, 6},  {7, 0, 0, 0, 7},  {0, 7, 0, 0, 8},  {7, 7, 0, 7, 9},  {7, 7, 7, 0, 10},
        {0, 7, 7, 7, 11}, {7, 0, 7, 7, 12}, {0, 7, 0, 7, 13}, {7, 0, 7, 0, 14},
    };
    for (const row& r : rows) EXPECT_EQ(which_border_index(r.a, r.b, r.c, r.d, 7), r.pattern) << r.pattern;
}

TEST(BordersDeathTest, NoCornerOrEveryCornerIsAnAlert)
{
    EXPECT_EXIT(which_border_index(1, 2, 3, 4, 9), testing::ExitedWithCode(1), "");
    EXPECT_EQ(testkit::log_tail(4)[0], "Trying to do a border on a poly that does not have that texture!");
    EXPECT_EXIT(which_border_index(9, 9, 9, 9, 9), testing::ExitedWithCode(1), "");
    EXPECT_EQ(testkit::log_tail(4)[0], "Trying to do a border on a poly that has that texture for every node!");
}

TEST(Borders, CellLayersOfTheRegion)
{
    reset_grid();
    const std::vector<cell_case> cases = {
        // grass on b and d over a sea base, body id 0: four wet nodes in the
        // 3 x 3 block (a, c and two more) split it into two single corners
        {"diagonal_split", SEA, GRASS, SEA, GRASS, 0, {{-1, -1}, {-1, 0}}, 4000,
         {T_SEA, T_GRASS, T_GRASS, E}, {T_SEA, mask_id(T_GRASS, 8), mask_id(T_GRASS, 6), E}},
        // five wet nodes: the pair joins across the cell
        {"diagonal_kept", SEA, GRASS, SEA, GRASS, 0, {{-1, -1}, {-1, 0}, {-1, 1}}, 4000,
         {T_SEA, T_GRASS, E, E}, {T_SEA, mask_id(T_GRASS, 13), E, E}},
        // a base on a and c in body 3: layer 1 takes the pattern b d
        {"body3_forces_13", SEA, GRASS, SEA, FOREST, 3, {}, 4000,
         {T_SEA, T_GRASS, T_FOREST, E}, {T_SEA, mask_id(T_GRASS, 13), mask_id(T_FOREST, 6), E}},
        // four textures: three layers of one corner each over the lowest
        {"four_textures", CROPS, GRASS, FOREST, DESERT, 0, {}, 4000,
         {T_GRASS, T_FOREST, T_CROPS, T_DESERT},
         {T_GRASS, mask_id(T_FOREST, 5), mask_id(T_CROPS, 7), mask_id(T_DESERT, 6)}},
        // lake, sea and grass: the sea is no layer, the grass moves down
        {"water_never_a_layer", LAKE, SEA, GRASS, GRASS, 0, {}, 4000,
         {T_LAKE, T_GRASS, E, E}, {T_LAKE, mask_id(T_GRASS, 4), E, E}},
        // inland water meeting sea: plain, in the lower water texture
        {"lake_and_sea_plain", SEA, SEA, LAKE, LAKE, 0, {}, T_LAKE, {T_LAKE, E, E, E}, {T_LAKE, E, E, E}},
        // one texture through different codes: plain, never written
        {"one_texture_plain", GRASS, GRASS2, 1, 9, 0, {}, T_GRASS, {-1, -1, -1, -1}, {-1, -1, -1, -1}},
        // a custom texture on a corner: the cell keeps corner a's code
        {"custom_corner", 1000, GRASS, FOREST, GRASS, 0, {}, 1000, {-1, -1, -1, -1}, {-1, -1, -1, -1}},
    };
    // each case at its own cell, far enough apart that no two share a node
    for (size_t k = 0; k < cases.size(); ++k) {
        const cell_case& c = cases[k];
        const int i = 10 + 6 * int(k), j = 20;
        put_cell(i, j, c.a, c.b, c.c, c.d, c.body);
        for (auto [di, dj] : c.wet) landuse[i + di][j + dj] = SEA;
        for (int l = 0; l < 4; ++l) BORD_planetex[i][j][l] = BORD_alphatex[i][j][l] = -1;
    }
    prep_border_texes();
    for (size_t k = 0; k < cases.size(); ++k) {
        const cell_case& c = cases[k];
        const int i = 10 + 6 * int(k), j = 20;
        EXPECT_EQ(PLOT_planetex[i][j], c.plot) << c.name;
        for (int l = 0; l < 4; ++l) {
            EXPECT_EQ(BORD_planetex[i][j][l], c.tex[l]) << c.name << " layer " << l;
            EXPECT_EQ(BORD_alphatex[i][j][l], c.alpha[l]) << c.name << " layer " << l;
        }
        if (c.plot == 4000) {
            const float st[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            EXPECT_EQ(std::memcmp(planest[i][j], st, sizeof st), 0) << c.name;
        }
    }
    // a plain grass cell far from every case
    EXPECT_EQ(PLOT_planetex[200][200], T_GRASS);
}

TEST(Borders, NormalsTiltAgainstTheSlopeAndStandUpAtTheLastRowAndColumn)
{
    reset_grid();
    // ground rising 10 m per 100 m eastward; heights count four times
    for (int i = 0; i < REGN_I_DIM; ++i)
        for (int j = 0; j < REGN_J_DIM; ++j) planexyz[i][j][1] = 10.0f * float(i);
    prep_border_texes();
    // u = (100, 40, 0), v = (0, 0, -100): u x v = (-4000, 10000, 0)
    const float len = std::sqrt(4000.0f * 4000.0f + 10000.0f * 10000.0f);
    const int im = regn_imax[0], jm = regn_jmax[0];
    for (auto [i, j] : std::vector<std::pair<int, int>>{{0, 0}, {100, 50}, {im - 1, jm - 1}}) {
        EXPECT_NEAR(planenrml[i][j][0], -4000.0f / len, 1e-5f) << i << " " << j;
        EXPECT_NEAR(planenrml[i][j][1], 10000.0f / len, 1e-5f) << i << " " << j;
        EXPECT_NEAR(planenrml[i][j][2], 0.0f, 1e-5f) << i << " " << j;
    }
    for (auto [i, j] : std::vector<std::pair<int, int>>{{im, 0}, {im, jm}, {0, jm}, {im - 1, jm}}) {
        EXPECT_EQ(planenrml[i][j][0], 0.0f) << i << " " << j;
        EXPECT_EQ(planenrml[i][j][1], 1.0f) << i << " " << j;
        EXPECT_EQ(planenrml[i][j][2], 0.0f) << i << " " << j;
    }
}
