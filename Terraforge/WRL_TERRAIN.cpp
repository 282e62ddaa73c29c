// Terraforge's terrain panel: node positions, elevations and body ids, and
// the land use and texture placement of the polygons of the square.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_BITMAP.h"
#include "KQ_BTN.h"
#include "KQ_FILE.h"
#include "KQ_GRAPH.h"
#include "KQ_MAP_PLOT.h"
#include "KQ_MAP_TEX.h"
#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "WRL_EDIT.h"
#include "WRL_MAIN.h"
#include "WRL_MAP.h"

using terraforge::set;

namespace terraforge {

// Draws the terrain panel and turns mouse drags on the map into changes of the square's global
// node and polygon arrays. handle_map draws the mode, size and texture controls first and runs
// ter_mouse last, so an edit uses the choices just made. ter_mouse works on the node that
// ter_select_nearest stored in set.map_i_elev and set.map_j_elev, or finds the polygon under the
// mouse with poly_holds and hands it to set_block. The reference values below carry the start of a
// drag from one call to the next.
const char* const landuse_names[WRL_LANDUSE_NAMES] = {
    "Mars_(yes_the_planet)", "General_Urban_from_USGS", "Low_Sparse_Grassland", "Coniferous_Forest",
    "Deciduous_Conifer_Forest", "Deciduous_Broadleaf_Forests", "Evergreen_Broadleaf_Forests",
    "Tall_Grasses_and_Shrubs", "Bare_Desert", "Upland_Tundra", "Irrigated_Grassland", "Semi_Desert", "Glacier_Ice",
    "Wooded_Wet_Swamp", "Inland_Water", "Sea_Water", "Shrub_Evergreen", "Shrub_Deciduous", "-unused-",
    "Evergreen_Forest_and_Fields", "Cool_Rain_Forest", "Conifer_Boreal_Forest", "Cool_Conifer_Forest",
    "Cool_Mixed_Forest", "Mixed_Forest", "Cool_Broadleaf_Forest", "Deciduous_Broadleaf_Forest", "Conifer_Forest",
    "Montane_Tropical_Forests", "Seasonal_Tropical_Forest", "Cool_Crops_and_Towns", "Crops_and_Town",
    "Dry_Tropical_Woods", "Tropical_Rainforest", "Tropical_Degraded_Forest", "Corn_and_Beans_Cropland",
    "Rice_Paddy_and_Field", "Hot_Irrigated_Cropland", "Cool_Irrigated_Cropland", "-unused-",
    "Cool_Grasses_and_Shrubs", "Hot_Mild_Grasses_and_Shrubs", "Cold_Grassland", "Savanna_Woods", "Mire_Bog_Fen",
    "Marsh_Wetland", "Mediterranean_Scrub", "Dry_Woody_Scrub", "-unused-", "-unused-", "Sand_Desert",
    "Semi_Desert_Shrubs", "Semi_Desert_Sage", "Barren_Tundra", "Cool_Southern_Hem_Forest", "Cool_Fields_and_Woods",
    "Forest_and_Field", "Cool_Forest_and_Field", "Fields_and_Woody_Savanna", "Succulent_and_Thorn_Scrub",
    "Small_Leaf_Mixed_Woods", "Deciduous_Mixed_Boreal_Forest", "Narrow_Conifers", "Wooded_Tundra", "Heath_Scrub",
    "-unused-", "-unused-", "-unused-", "-unused-", "Polar_and_Alpine_Desert", "-unused-", "-unused-", "Mangrove",
    "-unused-", "-unused-", "-unused-", "Crop_and_Water_Mixtures", "-unused-", "Southern_Hem_Mixed_Forest",
    "Wet_Sclerophylic_Forest", "Urban_Outlay", "Urban_Residential", "Urban_Commercial", "Urban_Industrial",
    "Airport_Premisis", "HITS_EFIS_land  (do not use)", "HITS_EFIS_water (do not use)", "-unused-", "-unused-",
    "Moist_Eucalyptus", "Rain_Green_Tropical_Forest", "Woody_Savanna", "Broadleaf_Crops", "Grass_Crops",
    "Crops_Grass_Shrubs", "Evergreen_Tree_Crop", "Deciduous_Tree_Crop",
};

// Edge length, in polygons, of the block set_block covers. The size buttons set it, and in mode 5
// the polygon under the mouse overrides it.
int32_t tex_app_size = 1;
// Elevation of the node where a mode 3 drag began, written to the nodes the drag reaches later.
float elev_ref = 0.0f;
// Indices of the anchor node of a mode 4 drag; lat_ref and lon_ref hold its position, from which
// the other nodes are placed.
int32_t i_ref = 0, j_ref = 0;
float lat_ref = 0.0f, lon_ref = 0.0f;

namespace {

// Highest node index along i, the longitude direction. Nodes run from 0 to imax inclusive but
// polygons only to imax - 1, because polygon i also needs node i + 1.
int imax() { return file_imax[mnw.planet == 1 ? 1 : 0]; }
int jmax() { return file_jmax[mnw.planet == 1 ? 1 : 0]; }

bool mouse_in_map()
{
    return mnw.mx >= mnw.map_bound_x1 && mnw.mx <= mnw.map_bound_x2 && mnw.my >= mnw.map_bound_y1 &&
           mnw.my <= mnw.map_bound_y2;
}

// The block of polygons with its corner at (i, j): apply (mode 6) or turn
// (mode 5).
void set_block(int mode, int i, int j)
{
    const int N = intlim(tex_app_size, 1, 10);
    const float r = 1.0f / float(N);
    // A block reaching past the square's edge is cut off there; the polygons that remain keep the
    // share of the texture they have in a whole block.
    for (int k = i; k < i + N && k < imax(); ++k)
        for (int l = j; l < j + N && l < jmax(); ++l) {
            // A polygon with a built-in land use gets offsets 0. Applying judges by the list entry
            // chosen, turning by the land use already stored.
            const bool plain = mode == 6 ? set.map_tex_app < 0 : landuse[k][l] < 97;
            i_in[k][l] = plain ? 0 : k - i;
            j_in[k][l] = plain ? 0 : l - j;
            float(*st)[2] = planest[k][l];
            if (mode == 6) {
                // Each polygon of a custom block shows one N-th of the texture in each direction.
                // With N 4 and offsets 1 and 2, s runs from 0.25 to 0.5 and t from 0.5 to 0.75.
                const float s1 = plain ? 0.0f : float(i_in[k][l]) * r, t1 = plain ? 0.0f : float(j_in[k][l]) * r;
                const float s2 = plain ? 1.0f : float(i_in[k][l] + 1) * r;
                const float t2 = plain ? 1.0f : float(j_in[k][l] + 1) * r;
                tex_polys[k][l] = plain ? 0 : N - 1;
                // List entries -97..-1 become land uses 0..96, and custom slot 3 becomes 1003, the
                // texture number under which handle_map loads that slot.
                landuse[k][l] = plain ? set.map_tex_app + 97 : set.map_tex_app + 1000;
                st[0][0] = s1, st[0][1] = t1;
                st[1][0] = s1, st[1][1] = t2;
                st[2][0] = s2, st[2][1] = t2;
                st[3][0] = s2, st[3][1] = t1;
                set.drawtex = landuse_is_water(landuse[k][l]) ? 0 : 1;
                continue;
            }
            // the present turn, by the corner s values, then the next one
            int turn = 100000;
            // One polygon spans at least 0.1 in s, as N is at most 10, so 0.05 tells a real
            // difference from rounding. When none of the tests holds, s grows from corner 0 to
            // corner 1, which is turn 100000.
            if (st[3][0] - st[0][0] > 0.05f) turn = 400000;
            else if (st[0][0] - st[1][0] > 0.05f) turn = 300000;
            else if (st[0][0] - st[3][0] > 0.05f) turn = 200000;
            // Turns step 400000, 300000, 200000, 100000 and back to 400000, the placement mode 6
            // writes, so four clicks restore it.
            const int next = turn == 100000 ? 400000 : turn - 100000;
            const float T = float(tex_polys[k][l]), a = float(i_in[k][l]), b = float(j_in[k][l]);
            float s[4][2];
            if (next == 400000) {
                const float q[4][2] = {{a, b}, {a, b + 1}, {a + 1, b + 1}, {a + 1, b}};
                std::memcpy(s, q, sizeof s);
            } else if (next == 300000) {
                // T is the block's highest offset, so T - b mirrors the row within the block. With
                // T 1, a 1 and b 0, corner 0 becomes (2, 1) and corner 2 (1, 2), which r 0.5
                // scales to (1.0, 0.5) and (0.5, 1.0).
                const float q[4][2] = {{T - b + 1, a}, {T - b, a}, {T - b, a + 1}, {T - b + 1, a + 1}};
                std::memcpy(s, q, sizeof s);
            } else if (next == 200000) {
                const float q[4][2] = {
                    {T - a + 1, T - b + 1}, {T - a + 1, T - b}, {T - a, T - b}, {T - a, T - b + 1}};
                std::memcpy(s, q, sizeof s);
            } else {
                const float q[4][2] = {{b, T - a + 1}, {b + 1, T - a + 1}, {b + 1, T - a}, {b, T - a}};
                std::memcpy(s, q, sizeof s);
            }
            // r comes from tex_app_size but T from the stored block size, so the two must agree;
            // handle_map sets tex_app_size from the polygon under the mouse before the click gets
            // here.
            for (int c = 0; c < 4; ++c) st[c][0] = s[c][0] * r, st[c][1] = s[c][1] * r;
        }
}

}  // namespace

// Takes a point in the map's plot coordinates, not degrees. Indices without a polygon give false
// before plotxyz is read at i + 1 and j + 1.
bool poly_holds(int i, int j, float x, float y)
{
    if (i < 0 || j < 0 || i >= imax() || j >= jmax()) return false;
    const float* a = ::plotxyz[i][j];
    const float* b = ::plotxyz[i][j + 1];
    const float* c = ::plotxyz[i + 1][j + 1];
    const float* d = ::plotxyz[i + 1][j];
    // The corners are walked in one direction round the polygon, and all four edge tests must
    // pass. y is negated for corners and point alike, so they stay in the same mirrored plane.
    return inside_cw_reg(a[0], -a[1], b[0], -b[1], x, -y, 0.0f) && inside_cw_reg(b[0], -b[1], c[0], -c[1], x, -y, 0.0f) &&
           inside_cw_reg(c[0], -c[1], d[0], -d[1], x, -y, 0.0f) && inside_cw_reg(d[0], -d[1], a[0], -a[1], x, -y, 0.0f);
}

// Compares the sum of the longitude and latitude differences in plain degrees, with no allowance
// for meridians drawing together. On a tie the node met first, with the lower i and then the lower
// j, stays selected.
void ter_select_nearest(float lat, float lon)
{
    float best = 9999.0f;
    for (int i = 0; i <= imax(); ++i)
        for (int j = 0; j <= jmax(); ++j) {
            const float d = std::fabs(planelon[i][j] - lon) + std::fabs(planelat[i][j] - lat);
            if (d < best) {
                best = d;
                set.map_i_elev = i;
                set.map_j_elev = j;
            }
        }
}

void ter_mouse()
{
    if (!mnw.now_dragging || mnw.menu_up != -1 || !mouse_in_map()) return;
    // Set for any drag on the map, before it is known whether the mode changes something, so
    // merely selecting a node marks the square too.
    set.map_dirty = 1;
    const float lat = ret_lat(mnw.my), lon = ret_lon(mnw.mx, mnw.my);
    const int mode = set.map_mode;
    const bool first = mnw.mouse_clicked && !mnw.delay_dragging;
    // Modes 3 and 4 pick a new node on each call because they paint along the drag. The others
    // keep the node of the first call, so a dragged node is not swapped for a neighbour it passes.
    if (mode == 3 || mode == 4 || first) ter_select_nearest(lat, lon);
    const int I = intlim(set.map_i_elev, 0, imax()), J = intlim(set.map_j_elev, 0, jmax());

    if (mode == 1) {
        float la = lat, lo = lon;
        // Border nodes slide only along their own edge, so the mesh keeps filling the whole
        // one-degree square; a corner node is held in both directions.
        if (I == 0) lo = set.map_lon_file;
        if (I == imax()) lo = set.map_lon_file + 1.0f;
        if (J == 0) la = set.map_lat_file;
        if (J == jmax()) la = set.map_lat_file + 1.0f;
        planelat[I][J] = la;
        planelon[I][J] = lo;
    }
    // The first call of a drag only reads the elevation. Each later call writes one node, so nodes
    // passed between two calls keep theirs.
    if (mode == 3) {
        if (!mnw.delay_dragging) elev_ref = planexyz[I][J][1];
        else planexyz[I][J][1] = elev_ref;
    }
    if (mode == 4) {
        if (!mnw.delay_dragging) {
            i_ref = I, j_ref = J;
            lat_ref = planelat[I][J], lon_ref = planelon[I][J];
        } else {
            // The grid step is 1 / jmax degree in latitude and 1 / imax in longitude. If imax were
            // 100, a node three columns east of the anchor would land 0.03 degree east of it.
            planelat[I][J] = float(J - j_ref) / float(jmax()) + lat_ref;
            planelon[I][J] = float(I - i_ref) / float(imax()) + lon_ref;
        }
    }
    // Applying repeats while the mouse is held, which gives the same result each time; turning
    // needs a fresh click, or the texture would turn again on each call.
    if (mode == 6 || (mode == 5 && mnw.mouse_clicked)) {
        // the polygons of the last column and row exist up to imax - 1
        for (int i = intlim(I - 2, 0, imax() - 1); i <= intlim(I + 2, 0, imax() - 1); ++i)
            for (int j = intlim(J - 2, 0, jmax() - 1); j <= intlim(J + 2, 0, jmax() - 1); ++j)
                if (poly_holds(i, j, mnw.mx, mnw.my)) set_block(mode, i, j);
    }
}

}  // namespace terraforge

// Draws the whole panel and handles its input in one call. Modes 0 and 2 are edited by the number
// fields here, for which ter_mouse merely selects the node.
void handle_map()
{
    using namespace terraforge;
    if (check_if_custom()) return;

    static const char* const help[7] = {
        "Use this option to change the body ID of a given node. Zoom WAY in to see the body ID as a little red "
        "number for each node. This ID controls how bits of land and water connect, and can almost certainly be left "
        "at the default!",
        "Use this option to drag nodes around to edit scenery. The selected node has a little red rectangle around it.",
        "Use this option to change the elevation (above sea level) of the selected node. The selected node has a "
        "little red rectangle around it.",
        "Click on the poly whose elevation you want to use... then, holding the mouse down, drag across all the polys "
        "you want set to that elevation!",
        "Click on the poly whose location you want to use as an anchor... then, holding the mouse down, drag across "
        "all the polys you want to make a perfectly-square grid!",
        "Use this option to rotate the custom texture (if any) of the polygon you click on.",
        "Use this option to apply the texture selected in the list below to the polygon you click on.",
    };
    static const int mode_y[7] = {590, 570, 550, 520, 500, 470, 450};
    for (int m = 0; m < 7; ++m) BTN_is_int(46, float(mode_y[m]), &set.map_mode, m, mnw.text[7 + m], help[m]);

    static const char* const sizes[10] = {"1x1", "2x2", "3x3", "4x4", "5x5", "6x6", "7x7", "8x8", "9x9", "10x10"};
    static const float size_x[10] = {50, 90, 130, 170, 210, 250, 290, 330, 370, 416};
    for (int n = 0; n < 10; ++n)
        if (BTN_bool_action(size_x[n], 14, tex_app_size == n + 1, 1, sizes[n])) tex_app_size = n + 1;

    // Clamped because the stored selection may not fit the mesh size of the present planet.
    const int I = intlim(set.map_i_elev, 0, file_imax[mnw.planet == 1 ? 1 : 0]);
    const int J = intlim(set.map_j_elev, 0, file_jmax[mnw.planet == 1 ? 1 : 0]);
    if (set.map_mode == 0) {
        // The field edits a float, so the id makes a round trip through one on each call; whole
        // numbers up to 16777216 survive that exactly.
        float id = float(ter_body_id[I][J]);
        BTN_float(66, 194, 570, &id, 1, 0, 0, "",
                  "This is the body ID for the selected node, and can be left at the default setting.");
        ter_body_id[I][J] = int32_t(id);
    }
    if (set.map_mode == 2) {
        if (set.units == 426) {
            BTN_float(66, 194, 570, &planexyz[I][J][1], 5, 0, 1, mnw.text[14],
                      "This is the elevation of this point above sea level, in meters.");
        } else {
            float ft = planexyz[I][J][1] * con.mtrstoft;
            const float before = ft;
            BTN_float(66, 194, 570, &ft, 5, 0, 1, mnw.text[15],
                      "This is the elevation of this point above sea level, in feet.");
            // Written back only after a change, since converting to feet and back on each call
            // could shift the stored metres by rounding.
            if (ft != before) planexyz[I][J][1] = ft * con.fttomtrs;
        }
    }

    // the texture list: built-in land uses -97..-1, custom textures 0..499
    BTN_frame2(5, 60, 48, 178, 384, "");
    BTN_vert_slider(260, 48, 48 + 432, -97, WRL_SET_TEXPATHS - 1, &set.tex_list_os);
    set.tex_list_os = intlim(set.tex_list_os, -97, WRL_SET_TEXPATHS - 1);
    // At most 19 rows are shown, 20 units apart from 416 down to 56; near the end of the list
    // there are fewer.
    for (int t = set.tex_list_os; t <= intmin2(set.tex_list_os + 18, WRL_SET_TEXPATHS - 1); ++t) {
        const float y = 416.0f - 20.0f * float(t - set.tex_list_os);
        BTN_is_int(46, y, &set.map_tex_app, t,  "",
                   "This is the texture that will be applied to any polygon you click on in the map if 'Apply Custom "
                   "Texture' is selected.");
        char label[WRL_SET_TEXPATH_LEN + 16];
        if (t >= 0) {
            // A click on the label, right of the selection button, picks a file for this custom
            // slot. If the dialog or the path conversion fails, the slot keeps its texture.
            if (mnw.mouse_clicked && mnw.mx >= 68 && mnw.mx <= 236 && mnw.my >= y - 5 && mnw.my <= y + 10) {
                char name[MNW_PATH_LEN] = {}, path[MNW_PATH_LEN] = {};
                char rel[FILE_CUSTOM_REL_LEN] = {};
                if (MACIBM_opensave(998, 16, name, path) && rel_abs_custom_file_path(14, rel, path, 0)) {
                    std::snprintf(set.texpath[t], WRL_SET_TEXPATH_LEN, "%s", rel);
                    const size_t n = strnlen(path, MNW_PATH_LEN - 1);
                    // Drops the last four characters, the length of an extension such as ".bmp",
                    // before loading. The length test keeps the unsigned index from wrapping on a
                    // shorter path.
                    if (n >= 4) path[n - 4] = 0;
                    int dx = 0, dy = 0;
                    OGL_texbmp(BMP_MAKE_TEXTURE, 1000 + t, BMP_KEY_LINEAR, path, &dx, &dy);
                }
            }
            std::snprintf(label, sizeof label, "%d:%.*s", t, WRL_SET_TEXPATH_LEN - 1, set.texpath[t]);
        } else {
            // Entry -97 reads name 0 and entry -1 name 96.
            std::snprintf(label, sizeof label, "%s", landuse_names[t + 97]);
        }
        OGL_string(66, 72, y, label, 9999.0f, 104);
    }

    // the block size follows the custom texture under the mouse
    if (set.map_mode == 5 && mnw.mx >= mnw.map_bound_x1 && mnw.mx <= mnw.map_bound_x2 &&
        mnw.my >= mnw.map_bound_y1 && mnw.my <= mnw.map_bound_y2) {
        bool found = false;
        for (int i = 0; i < file_imax[mnw.planet == 1 ? 1 : 0] && !found; ++i)
            for (int j = 0; j < file_jmax[mnw.planet == 1 ? 1 : 0] && !found; ++j)
                if (poly_holds(i, j, mnw.mx, mnw.my)) {
                    // tex_polys holds the block size less one, so a stored 3 selects 4x4.
                    tex_app_size = intlim(tex_polys[i][j] + 1, 1, 10);
                    found = true;
                }
    }
    ter_mouse();
}
