// The world editor's terrain and linear-feature panels on the square N34
// W118 laid out on a regular grid: the node tools (corner pinned, square
// grid from an anchor), texture application and rotation over blocks of
// polygons, the press that marks the square changed, the texture list's
// range; new chains, the add-point side rule, removal, the drag limit and a
// full list.
#include "KQ_MAP_PLOT.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WRL_EDIT.h"
#include "WRL_MAIN.h"
#include "WRL_MAP.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A reference, not a copy: what the tests write through it is what the editor's mouse and vector
// routines work with.
wrl_set_struct& es = terraforge::set;
namespace tf = terraforge;

// The square on its regular grid in terrain mode, zoomed so that its
// polygons are several pixels across, every node's window position set.
void square(float zoom = 20.0f, float os_x = -117.05f, float os_z = 34.0f)
{
    // Constants and start values come first, because the assignments that follow replace some of
    // them for the test.
    init_con_constants();
    tf::set_start_values();
    tf::set_one_square_region();
    mnw.planet = 0;
    mnw.menu_up = -1;
    es.edit_mode = 200;
    es.map_lat_file = 34.0f;
    es.map_lon_file = -118.0f;
    // The map box is 697 pixels wide and 645 high. The scale below is that height times the zoom,
    // so the two must be changed together.
    mnw.map_bound_x1 = 285.0f, mnw.map_bound_y1 = 52.0f, mnw.map_bound_x2 = 982.0f, mnw.map_bound_y2 = 697.0f;
    mnw.map_zoom = zoom;
    mnw.map_os_x = os_x;
    mnw.map_os_z = os_z;
    mnw.map_scale = 645.0f * zoom;
    // Nodes run to 150 and 200 inclusive, one more each way than the 150 x 200 polygons between
    // them. The map settings above must already be in place, since ret_x and ret_y turn each node
    // into a window position here.
    for (int i = 0; i <= 150; ++i)
        for (int j = 0; j <= 200; ++j) {
            tf::planelat[i][j] = 34.0f + float(j) / 200.0f;
            tf::planelon[i][j] = -118.0f + float(i) / 150.0f;
            planexyz[i][j][1] = 100.0f;
            // Land use 7 marks a polygon as untouched; the texture tests look for it just outside
            // the block they painted.
            landuse[i][j] = 7;
            tf::tex_polys[i][j] = tf::i_in[i][j] = tf::j_in[i][j] = 0;
            ::plotxyz[i][j][0] = tf::ret_x(tf::planelon[i][j], tf::planelat[i][j]);
            ::plotxyz[i][j][1] = tf::ret_y(tf::planelat[i][j]);
        }
    // Cleared last, so that a set flag can only come from the press under test.
    es.map_dirty = 0;
    mnw.now_dragging = mnw.mouse_clicked = mnw.delay_dragging = 0;
}

// The mouse at the centre of polygon (i, j).
void mouse_on_poly(int i, int j)
{
    // Averages two opposite corners, so square() must have filled the window positions and (i + 1,
    // j + 1) must still be a node.
    mnw.mx = (::plotxyz[i][j][0] + ::plotxyz[i + 1][j + 1][0]) * 0.5f;
    mnw.my = (::plotxyz[i][j][1] + ::plotxyz[i + 1][j + 1][1]) * 0.5f;
}

// Plays one frame of the mouse with the button down. first is true in the frame the button goes
// down; held_long lets a drag take effect. A drag is therefore press(true, false), a move of the
// mouse, then press(false, true).
void press(bool first, bool held_long)
{
    mnw.now_dragging = 1;
    mnw.mouse_clicked = first;
    mnw.delay_dragging = held_long;
    tf::ter_mouse();
}

}  // namespace

TEST(WrlTerrain, DraggingACornerNodeKeepsItOnTheCorner)
{
    square(20.0f, -117.05f, 34.0f);  // the south-east corner in view
    es.map_mode = 1;
    // Slightly inside the square from node (150, 0), which lies at 34, -117, so the press has to
    // pick the corner as the nearest node.
    mnw.mx = tf::ret_x(-117.001f, 34.001f) + 0.0f;
    mnw.my = tf::ret_y(34.001f);
    press(true, false);
    ASSERT_EQ(es.map_i_elev, 150);
    ASSERT_EQ(es.map_j_elev, 0);
    mnw.mx += 30.0f;
    mnw.my += 30.0f;
    press(false, true);
    // The comparison is exact on purpose: a corner moved by even a rounding error would no longer
    // meet the neighbouring squares.
    EXPECT_EQ(tf::planelat[150][0], 34.0f);
    EXPECT_EQ(tf::planelon[150][0], -117.0f);
    EXPECT_EQ(es.map_dirty, 1);
    // an inner node follows the mouse
    square(20.0f, -117.05f, 34.0f);
    mnw.mx = ::plotxyz[148][3][0];
    mnw.my = ::plotxyz[148][3][1];
    press(true, false);
    // Just three pixels, a move the node is free to follow; its longitude must be the one under
    // the mouse.
    mnw.mx += 3.0f;
    press(false, true);
    EXPECT_NEAR(tf::planelon[148][3], tf::ret_lon(mnw.mx, mnw.my), 1e-6f);
}

TEST(WrlTerrain, TheSquareGridPutsNodesOnTheAnchorsGrid)
{
    square(8.0f, -118.0f, 34.0f);
    es.map_mode = 4;
    // Moving the anchor by 0.001 degrees tells a grid counted from the anchor from one counted
    // from the square's corner. Its window position is renewed so that the mouse still finds it.
    tf::planelat[10][10] += 0.001f;  // the anchor off its place: the grid follows it
    ::plotxyz[10][10][1] = tf::ret_y(tf::planelat[10][10]);
    mnw.mx = ::plotxyz[10][10][0];
    mnw.my = ::plotxyz[10][10][1];
    press(true, false);
    EXPECT_EQ(tf::i_ref, 10);
    EXPECT_EQ(tf::j_ref, 10);
    mnw.mx = ::plotxyz[12][15][0];
    mnw.my = ::plotxyz[12][15][1];
    press(false, true);
    // Node (12, 15) is two columns and five rows from anchor (10, 10), so it lands at 34.051 +
    // 0.025 = 34.076 and two 1/150 degree steps east.
    EXPECT_FLOAT_EQ(tf::planelat[12][15], tf::lat_ref + 5.0f / 200.0f);
    EXPECT_FLOAT_EQ(tf::planelon[12][15], tf::lon_ref + 2.0f / 150.0f);
    EXPECT_FLOAT_EQ(tf::lat_ref, 34.05f + 0.001f);
}

TEST(WrlTerrain, ApplyingABuiltInLandUseSetsPlainPolygonsAndTheTexturedView)
{
    struct row { int tex; int drawtex; };
    // Built-in land uses are held in map_tex_app as the land use less 97, so they are negative: 14
    // becomes -83. Custom textures count from 0.
    for (row r : {row{14 - 97, 0}, row{15 - 97, 0}, row{31 - 97, 1}}) {
        square(20.0f, -117.15f, 34.09f);
        es.map_mode = 6;
        es.map_tex_app = r.tex;
        // The view starts in the opposite state, so the expected one can only be the result of the
        // press.
        es.drawtex = 1 - r.drawtex;
        tf::tex_app_size = 2;
        mouse_on_poly(130, 20);
        press(true, false);
        for (int k : {130, 131})
            for (int l : {20, 21}) {
                EXPECT_EQ(landuse[k][l], r.tex + 97);
                EXPECT_EQ(tf::tex_polys[k][l], 0);
                EXPECT_EQ(tf::i_in[k][l], 0);
                // Texture corners in the order the polygon's four corners are stored. A plain
                // polygon spans the whole texture, whatever the block size.
                const float want[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
                for (int c = 0; c < 4; ++c) {
                    EXPECT_EQ(planest[k][l][c][0], want[c][0]);
                    EXPECT_EQ(planest[k][l][c][1], want[c][1]);
                }
            }
        EXPECT_EQ(landuse[132][20], 7);
        EXPECT_EQ(es.drawtex, r.drawtex) << r.tex;
    }
}

TEST(WrlTerrain, ACustomBlockAtTheEastEdgeStopsAtTheLastColumn)
{
    square(20.0f, -117.05f, 34.04f);
    es.map_mode = 6;
    // Custom texture 3 is stored as land use 1003, which is 1000 plus its number.
    es.map_tex_app = 3;
    // A block of 4 from column 148 would reach 151, but the last polygon column is 149, so two
    // columns are painted. Their texture shares stay quarters, as if the block were whole.
    tf::tex_app_size = 4;
    mouse_on_poly(148, 10);
    press(true, false);
    for (int k : {148, 149}) {
        EXPECT_EQ(landuse[k][10], 1003);
        EXPECT_EQ(tf::tex_polys[k][10], 3);
        EXPECT_EQ(tf::i_in[k][10], k - 148);
        EXPECT_EQ(tf::j_in[k][13], 3);
    }
    // polygon (149, 11): second column, second row of the 4 x 4 block
    EXPECT_FLOAT_EQ(planest[149][11][0][0], 0.25f);
    EXPECT_FLOAT_EQ(planest[149][11][0][1], 0.25f);
    EXPECT_FLOAT_EQ(planest[149][11][2][0], 0.5f);
    EXPECT_FLOAT_EQ(planest[149][11][2][1], 0.5f);
    EXPECT_EQ(landuse[148][14], 7);
}

TEST(WrlTerrain, FourTurnsBringAPolygonBack)
{
    square(20.0f, -117.35f, 34.49f);
    es.map_mode = 6;
    es.map_tex_app = 0;
    // The block covers polygons 100 to 102 both ways, each holding a third of the texture.
    tf::tex_app_size = 3;
    mouse_on_poly(100, 100);
    press(true, false);
    float before[3][3][4][2];
    for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l) std::memcpy(before[k][l], planest[100 + k][100 + l], sizeof before[k][l]);

    es.map_mode = 5;
    float first_turn[4][2];
    for (int n = 0; n < 4; ++n) {
        mnw.now_dragging = 0;
        // Each pass has one fresh press, so the four passes make four quarter turns and the block
        // ends as it began.
        press(true, false);
        if (n == 0) std::memcpy(first_turn, planest[101][100], sizeof first_turn);
        // held on: a turn only in the frame the button went down
        press(false, true);
    }
    EXPECT_NE(std::memcmp(first_turn, before[1][0], sizeof first_turn), 0);
    // the first turn (to 300000) of polygon (1, 0) of a 3 x 3 block
    EXPECT_FLOAT_EQ(first_turn[0][0], 1.0f);
    // Corner 0 of this polygon starts at (1/3, 0) and lies at (1, 1/3) after one turn.
    EXPECT_FLOAT_EQ(first_turn[0][1], 1.0f / 3.0f);
    for (int k = 0; k < 3; ++k)
        for (int l = 0; l < 3; ++l)
            for (int c = 0; c < 4; ++c)
                for (int e = 0; e < 2; ++e)
                    EXPECT_FLOAT_EQ(planest[100 + k][100 + l][c][e], before[k][l][c][e]) << k << l << c << e;
}

TEST(WrlTerrain, AHeldPressMarksTheSquareChangedButNotOutsideOrUnderAMenu)
{
    square(20.0f, -117.22f, 34.01f);
    es.map_mode = 2;
    mouse_on_poly(120, 5);
    // Any value but -1 here means an open menu, which must keep the press from reaching the map.
    mnw.menu_up = 3;
    press(true, false);
    EXPECT_EQ(es.map_dirty, 0);
    mnw.menu_up = -1;
    mnw.mx = 100.0f;  // left of the map box
    press(true, false);
    EXPECT_EQ(es.map_dirty, 0);
    mouse_on_poly(120, 5);
    press(false, true);
    EXPECT_EQ(es.map_dirty, 1);
    // The square counts as changed although the height is still 100: the held press sets the flag,
    // not a difference in the data.
    EXPECT_EQ(planexyz[120][5][1], 100.0f);
}

TEST(WrlTerrain, TheBuiltInNamesAreTheLandUsesWordForWord)
{
    EXPECT_STREQ(tf::landuse_names[0], "Mars_(yes_the_planet)");
    EXPECT_STREQ(tf::landuse_names[18], "-unused-");
    EXPECT_STREQ(tf::landuse_names[84], "Airport_Premisis");
    EXPECT_STREQ(tf::landuse_names[85], "HITS_EFIS_land  (do not use)");
    EXPECT_STREQ(tf::landuse_names[86], "HITS_EFIS_water (do not use)");
    EXPECT_STREQ(tf::landuse_names[96], "Deciduous_Tree_Crop");
    int unused = 0;
    // The comparison yields 0 or 1 and is added up, giving the number of table entries without a
    // land use.
    for (const char* n : tf::landuse_names) unused += std::strcmp(n, "-unused-") == 0;
    EXPECT_EQ(unused, 16);
}

// ------------------------------------------------------------ linear features

namespace {

// Empties the six feature lists. They are global and outlive a test, so tests clear them before
// use and again at the end.
void clear_lists()
{
    for (int t = 0; t < 6; ++t) {
        const tf::vec_list_ref l = tf::vec_list(t);
        std::memset(l.slots, 0, sizeof(l.slots[0]) * size_t(l.count));
    }
}

// A chain of points at (lat, lon) pairs from slot s of list t.
void chain(int t, int s, std::initializer_list<float> lonlist, float lat = 34.5f)
{
    // Element 8 tells a slot's state: 0 is free, 1 is a point with another after it, -999 is the
    // last point of a chain. The longitudes must not be empty, or the end mark would go to the
    // slot before s.
    const tf::vec_list_ref l = tf::vec_list(t);
    int k = s;
    for (float lon : lonlist) {
        l.slots[k][0] = lat;
        l.slots[k][1] = lon;
        l.slots[k][8] = 1.0f;
        l.slots[k][5] = float(k);  // a reader's element travels with the slot
        ++k;
    }
    l.slots[k - 1][8] = -999.0f;
}

}  // namespace

TEST(WrlVectors, NewChainsTakeTheFreePlaceAfterTheLastChain)
{
    square();
    clear_lists();
    // A new chain takes two slots, with points 0.005 degrees north and south of the click, so the
    // second chain starts at slot 2.
    EXPECT_EQ(tf::vec_new_chain(2, 34.5f, -117.5f), 0);
    EXPECT_EQ(tf::vec_new_chain(2, 34.6f, -117.4f), 2);
    const tf::vec_list_ref l = tf::vec_list(2);
    EXPECT_FLOAT_EQ(l.slots[0][0], 34.505f);
    EXPECT_FLOAT_EQ(l.slots[1][0], 34.495f);
    EXPECT_EQ(l.slots[0][1], -117.5f);
    EXPECT_EQ(l.slots[0][8], 1.0f);
    EXPECT_EQ(l.slots[1][8], -999.0f);
    EXPECT_EQ(l.slots[3][8], -999.0f);
    // a full list has no place
    for (int s = 0; s < l.count; ++s) l.slots[s][8] = 1.0f;
    EXPECT_EQ(tf::vec_new_chain(2, 34.5f, -117.5f), -1);
    clear_lists();
}

TEST(WrlVectors, AddingFollowsTheSideOfTheClick)
{
    square();
    // The side is 1 for east, -1 for west and 0 for refused. The new longitude is the middle
    // between the two neighbours, not the click: a click at -117.58 puts the point at -117.55. A
    // click exactly on the point's longitude counts as east, and beyond either end of the chain
    // nothing is added.
    struct add_case { int s; float lon; int side; int new_slot; float new_lon; };
    // chain at slots 4..6 running east: -117.6, -117.5, -117.4
    for (add_case c : {add_case{5, -117.45f, 1, 6, -117.45f}, add_case{5, -117.5f, 1, 6, -117.45f},
                       add_case{5, -117.55f, -1, 5, -117.55f}, add_case{4, -117.7f, 0, -1, 0.0f},
                       add_case{4, -117.58f, 1, 5, -117.55f}, add_case{6, -117.3f, 0, -1, 0.0f}}) {
        clear_lists();
        chain(0, 4, {-117.6f, -117.5f, -117.4f});
        chain(0, 8, {-117.0f, -117.1f});
        EXPECT_EQ(tf::vec_add_point(0, c.s, c.lon), c.side) << c.s << " " << c.lon;
        const tf::vec_list_ref l = tf::vec_list(0);
        if (c.side == 0) {
            // Slot 7 is still free, so a refused click hasn't lengthened the chain. The loop moves
            // on here because new_slot is -1 and must not be used as an index.
            EXPECT_EQ(l.slots[7][8], 0.0f);
            continue;
        }
        EXPECT_FLOAT_EQ(l.slots[c.new_slot][1], c.new_lon);
        EXPECT_EQ(l.slots[c.new_slot][8], 1.0f);
        // the chain is one longer, its end and the next chain one slot on
        EXPECT_EQ(l.slots[7][8], -999.0f);
        EXPECT_EQ(l.slots[7][1], -117.4f);
        EXPECT_EQ(l.slots[9][1], -117.0f);
        EXPECT_EQ(l.slots[10][8], -999.0f);
        // Element 5 held the slot number at the start, so 8 in slot 9 proves that the whole record
        // moved and not just its position.
        EXPECT_EQ(l.slots[9][5], 8.0f);
    }
    // the list's last slot in use: refused, nothing moves
    clear_lists();
    chain(4, 0, {-117.6f, -117.5f});
    // This chain ends in the list's last slot. Making room would push that point out, so the add
    // is refused even though slots in between are free.
    chain(4, GEO_TAXILINES_DIM - 2, {-117.2f, -117.1f});
    EXPECT_EQ(tf::vec_add_point(4, 0, -117.55f), 0);
    EXPECT_EQ(tf::vec_list(4).slots[2][8], 0.0f);
    EXPECT_EQ(tf::vec_list(4).slots[GEO_TAXILINES_DIM - 1][1], -117.1f);
    clear_lists();
}

TEST(WrlVectors, RemovingBothPointsLeavesNoTraceAndDragsStayInTheSquare)
{
    square();
    clear_lists();
    chain(5, 0, {-117.6f, -117.5f});
    tf::vec_remove_point(5, 0);
    tf::vec_remove_point(5, 0);
    const tf::vec_list_ref l = tf::vec_list(5);
    // Every element is checked, not just the state in element 8, since slot 1 also carried a 1 in
    // element 5.
    for (int s = 0; s < 4; ++s)
        for (int e = 0; e < GEO_REC_LEN; ++e) EXPECT_EQ(l.slots[s][e], 0.0f);

    chain(1, 0, {-117.6f, -117.5f});
    // Both coordinates lie outside the square and are held at its north-east corner, 35 and -117;
    // the second drag does the same at the south-west corner.
    tf::vec_drag(1, 1, 35.3f, -116.8f);
    EXPECT_EQ(tf::vec_list(1).slots[1][0], 35.0f);
    EXPECT_EQ(tf::vec_list(1).slots[1][1], -117.0f);
    tf::vec_drag(1, 0, 33.9f, -118.2f);
    EXPECT_EQ(tf::vec_list(1).slots[0][0], 34.0f);
    EXPECT_EQ(tf::vec_list(1).slots[0][1], -118.0f);
    clear_lists();
}

TEST(WrlVectors, TheClickSelectsTheNearestPointInPixels)
{
    square(20.0f, -117.6f, 34.45f);
    clear_lists();
    chain(0, 0, {-117.55f, -117.5f});
    chain(3, 0, {-117.52f, -117.49f});
    // All points share one latitude, so longitude decides: the click is 0.005 degrees from list
    // 3's first point and 0.015 from list 0's second.
    mnw.mx = tf::ret_x(-117.515f, 34.5f);
    mnw.my = tf::ret_y(34.5f);
    tf::vec_select(mnw.mx, mnw.my);
    EXPECT_EQ(es.vec_typ_sel, 3);
    EXPECT_EQ(es.vec_ind_sel, 0);
    // a tie keeps the earlier list
    chain(1, 4, {-117.52f, -117.49f});
    tf::vec_select(mnw.mx, mnw.my);
    EXPECT_EQ(es.vec_typ_sel, 1);
    EXPECT_EQ(es.vec_ind_sel, 4);
    clear_lists();
}
