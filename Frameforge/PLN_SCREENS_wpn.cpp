// Frameforge's weapon screens: the hard points of the aircraft (700 to 723),
// which hang a weapon file on a hard point and place it, and the design of
// the weapon under edit (600 design and files, 601 thrust, 602 guidance).
#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_BTN.h"
#include "KQ_DRPLANE.h"
#include "KQ_FILE_acf.h"
#include "KQ_GRAPH.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "PLN_MAIN.h"
#include "PLN_PROCS.h"
#include "PLN_SCREENS.h"
#include "PLN_SCREENS_parts.h"
#include "PLN_SCREENS_more.h"

namespace {

// Draws the hard point and weapon design forms and carries out their commands. pln_screens_wpn
// picks the form by screen number. Hard point i works on its name and arms in pln[0] and on weapon
// slot i, while the design screens all share one weapon in the last slot, reached through
// edited(). That design goes to and from disk through read_write_wpn, and
// frameforge::set.weapn_name holds its file name, updated once a load or a save under a new name
// succeeds. Each call ends by recording the change flag, which new_weapon needs in a later frame.
constexpr int k_edit_slot = ACF_WPN_DIM - 1;  // the weapon under edit

// The weapon change flag as the last frame left it: a press on a weapon
// screen sets the flag before the screen runs, and "New Weapon" must ask
// only about changes made before its own press.
int32_t g_wpn_mod_before = 0;

// Returns a reference, so the fields of the design screens write into the slot directly and there
// is no separate step to apply them.
wepn_struct& edited() { return wpn[0][k_edit_slot]; }

// A label of a column grid: the name on the first column, the units on the
// last (label is "name|units").
void column_label(const char* label, int32_t c, int32_t last, char* out, size_t dim)
{
    char name[str_dim], units[str_dim];
    label0to12(label, name, units);
    // The column's position decides which part of the label it gets: the whole label, the name,
    // the units or nothing. For "fin sweep|(deg)" these are the full text, "fin sweep", "|(deg)"
    // and an empty string.
    switch (pln_column_mode(c, 0, last)) {
    case 0: std::snprintf(out, dim, "%s", label); break;
    case 1: std::snprintf(out, dim, "%s", name); break;
    // The leading bar leaves the name part empty so that the text still reads as units. The
    // precision of dim - 2 keeps room for the bar and the terminator.
    case 2: std::snprintf(out, dim, "|%.*s", int(dim) - 2, units); break;
    default: out[0] = 0; break;
    }
}

// ================================================================ hard points

void screen_hardpoint(int32_t i)
{
    acft_struct& a = pln[0];
    BTN_frame2(2, 26, 36, 452, 204, "Weapon Type and Location");
    // Starts empty so that it can tell a real choice from a cancelled browser after the call.
    char path[MNW_PATH_LEN] = "";
    char before[ACF_TEXT_LEN];
    // Saves the whole name field, since the browser is given the record's own buffer and the old
    // name must be restorable.
    std::memcpy(before, a.wpn_name[i], sizeof before);
    if (BTN_select_file(62, 204, a.wpn_name[i], path, 2,
                        "This is the default weapon for this hard-point. Create any weapons you like in the 'Create "
                        "Weapons' window and apply them to the aircraft here.")) {
        a.wpn_name[i][ACF_TEXT_LEN - 1] = 0;
        // a cancelled browser leaves the name as it was
        if (path[0] && a.wpn_name[i][0]) frameforge::hardpoint_chosen(i);
        else std::memcpy(a.wpn_name[i], before, sizeof before);
    }
    // Clearing comes before the arm fields are drawn, so they already show zero in the same frame.
    if (BTN_bool_action(421, 208, 0, 1, "Clear Weapon")) frameforge::hardpoint_clear(i);
    // These arms belong to the aircraft's hard point. The weapon has its own attach point, edited
    // on screen 600.
    BTN_float(66, 160, 165, &a.Zwpn_att[i], 5, 2, 1, "weapon attach point long arm|(ft)", z_name("weapon attach point"));
    BTN_float(66, 160, 115, &a.Xwpn_att[i], 5, 2, 1, "weapon attach point lat arm |(ft)", x_name("weapon attach point"));
    BTN_float(66, 160, 65, &a.Ywpn_att[i], 5, 2, 1, "weapon attach point vert arm|(ft)", y_name("weapon attach point"));
}

// ================================================================ screen 600

struct kind_button {
    // The value the button stands for in the weapon's type; the sections of screen 600 are chosen
    // by comparing against the same numbers.
    int32_t type;
    float y;
    const char* label;
    const char* help;
};
// The numbers fall into the ranges screen_600 tests: 1 and 2 lasers, 3 guns, 4 rockets, 8 to 22
// missiles and bombs. A new kind must use a number in the right range to get its fields. Heights
// step by 25 within a group and 50 between groups.
const kind_button k_kinds[] = {
    {1, 540, "|-laser",
     "This is used for mock combat. The laser does not damage, but will indicate a hit, and is perfectly straight and "
     "instantaneous, with no ammo limit."},
    {2, 515, "|-death-laser",
     "This is used for actual combat. The laser destroys it's target, and is perfectly straight and instantaneous, "
     "with no ammo limit. Boeing is working on a prototype housed in a 747 to shoot down missiles."},
    {3, 465, "|-gun", "This is a machin-gun."},
    {4, 415, "|-rockets (unguided)",
     "This is a rocket-launcher You design the shape of the launcher here, not the rockets themselves."},
    {8, 365, "|-air-to-air missile: heat-seaking",
     "This is an air-to-air missile, tracking heat of target after fired and forgotten."},
    {9, 340, "|-air-to-air missile: self radar-guide",
     "This is an air-to-air missile, tracking radar signature of target after fired and forgotten."},
    {10, 315, "|-air-to-air missile: your radar-guide",
     "This is an air-to-air missile, whose target must remain in front of the firing aircraft to guide."},
    {14, 265, "|-air-to-ground missile: TV-guided",
     "This is an air-to-ground missile, steered onto its target by you from the cockpit through its camera."},
    {15, 240, "|-air-to-ground missile: GPS", "This is an air-to-ground missile, GPS-guided."},
    {19, 190, "|-air-to-ground bomb: GPS", "This is an air-to-ground bomb, GPS-guided."},
    {20, 165, "|-air-to-ground bomb: laser-guided", "This is an air-to-ground bomb, laser-guided."},
    {21, 140, "|-air-to-ground bomb: TV-guided", "This is an air-to-ground bomb, guided by you from the cockpit."},
    {22, 115, "|-air-to-ground bomb: free-fall", "This is an air-to-ground bomb, unguided free-fall."},
};

const char* const k_afl_help =
    "This is the airfoil section that the fin will use. The default airfoil assigned by Frameforge is usually "
    "adequate for most purposes if you are not sure about which airfoil to select. The airfoil you select will decide "
    "the cross-section shape of the wing and resulting flight performance.";

// Acts on the weapon under edit. The commands run before the design fields are drawn, so a weapon
// just loaded or reset shows up in the same frame.
void file_commands()
{
    pln_set_struct& s = frameforge::set;
    if (BTN_bool_action(100, 655, 0, 1, "New Weapon    ")) frameforge::new_weapon();
    if (BTN_bool_action(100, 630, 0, 1, "Save Weapon AS")) {
        char name[MNW_PATH_LEN], path[MNW_PATH_LEN] = "";
        // Offers the current file name as the starting point in the dialog, on a copy, so
        // cancelling leaves the stored name alone.
        std::snprintf(name, sizeof name, "%.*s", int(sizeof name) - 1, s.weapn_name);
        if (MACIBM_opensave(999, 2, name, path)) frameforge::save_weapon_as(name);
    }
    // The name is tested first, so the button is not even drawn until the design has a file to go
    // back to; before that, only "Save Weapon AS" can write it.
    if (s.weapn_name[0] && BTN_bool_action(100, 605, 0, 1, "Save Weapon   "))
        read_write_wpn(0, k_edit_slot, s.weapn_name, WPN_MODE_WRITE);
    if (BTN_bool_action(100, 580, 0, 1, "Load Weapon   ")) {
        char name[MNW_PATH_LEN], path[MNW_PATH_LEN] = "";
        std::snprintf(name, sizeof name, "%.*s", int(sizeof name) - 1, s.weapn_name);
        // The stored name changes only after the dialog was confirmed and the read succeeded. A
        // cancelled or failed load therefore keeps the earlier name for the next save.
        if (MACIBM_opensave(998, 2, name, path) && read_write_wpn(0, k_edit_slot, name, WPN_MODE_READ))
            std::snprintf(s.weapn_name, sizeof s.weapn_name, "%s", name);
    }
}

void gun_fields(wepn_struct& w)
{
    BTN_float_range(66, 420, 515, &w.bul_rounds_per_sec, 3, 0, 1, 999, "rounds per second|(/sec)", "");
    BTN_float(66, 400, 465, &w.bul_rounds, 5, 0, 1, "rounds of ammo|(#)", "");
    BTN_float(66, 410, 415, &w.bul_muzzle_speed, 4, 0, 1, "muzzle speed|(fps)", "");
    // weapon_mass is one round here and one rocket in rocket_fields, but the total weight in
    // missile_fields. Changing the type keeps the number and changes its meaning: a 500 lb bomb
    // switched to a gun gives 500 lb rounds.
    BTN_float(66, 410, 365, &w.weapon_mass, 4, 3, 1, "each round weight|(lb)", "");
    BTN_float(66, 400, 315, &w.bul_area, 5, 3, 1, "each round frontal area|(square inches)", "");
    BTN_float(66, 410, 265, &w.conv_range, 4, 0, 1, "convergence range|(feet)", "");
    BTN_float(66, 420, 215, &w.gun_del_psi, 3, 0, 1, "lateral aim with joystick when armed|(deg, rotated about attach point)", "");
    BTN_float(66, 420, 165, &w.gun_del_the, 3, 0, 1, "vertical aim with joystick when armed|(deg, rotated about attach point)", "");
}

void rocket_fields(wepn_struct& w)
{
    // The same field as the gun's rounds per second, read here as the number of rockets per fire
    // and held to the same 1 to 999.
    BTN_float_range(66, 420, 515, &w.bul_rounds_per_sec, 3, 0, 1, 999, "rockets per fire|(#)", "");
    BTN_float(66, 400, 465, &w.bul_rounds, 5, 0, 1, "rockets avail|(#)", "");
    BTN_float(66, 400, 415, &w.weapon_mass, 5, 2, 1, "each rocket weight|(lb)", "");
    BTN_float(66, 410, 365, &w.bul_area, 5, 1, 1, "each rocket frontal area|(square inches)", "");
    BTN_float(66, 410, 315, &w.conv_range, 4, 0, 1, "convergence range|(feet)", "");
}

void missile_fields(wepn_struct& w)
{
    BTN_float(66, 390, 515, &w.weapon_mass, 6, 0, 0, "TOTAL missile/bomb weight|(lb)", "");
    BTN_float(66, 600, 515, &w.warhead_mass, 6, 0, 0, "warhead weight|(lb)", "");
    BTN_textlist(860, 515, &w.warhead_type, "conventional|napalm|nuclear", "warhead type",
                 "Do you really need an explanation?");
    BTN_float(66, 410, 465, &w.mis_drag_co, 4, 3, 0, "missile/bomb drag coefficient|", "");
    BTN_float(66, 600, 465, &w.mis_drag_chute_S, 6, 0, 0, "drag-chute equiv area|(ft*ft)",
              "This is the equivalent frontal-area (Cd=1.0) of any parachutes, speedbrakes, streamers, or other devices "
              "that deploy to slow the weapon immediately after it is released.");
}

// The fin grid: four columns of fin sets, each followed by its airfoil
// picker on a staircase below the grid.
void fin_grid(wepn_struct& w)
{
    struct fin_row {
        float y;
        int32_t dig, dec, sign;
        const char* label;
    };
    // Row order must match the values array below, as index r pairs them. Chord and control size
    // each take two rows, the first carrying only the name and the second only the units, so one
    // label spans both.
    static const fin_row rows[8] = {
        {415, 4, 1, 1, "fin long arm|(ft)"},  {365, 4, 1, 0, "fin root, tip chord|"},
        {315, 4, 1, 0, "|(ft)"},              {265, 4, 1, 0, "fin semi-length|(ft)"},
        {215, 3, 1, 1, "fin sweep|(deg)"},    {165, 3, 2, 0, "control size, steering deg|"},
        {115, 3, 1, 0, "|(rat, deg)"},        {65, 3, 1, 1, "fin dihedral|(deg)"},
    };
    for (int32_t i = 0; i < 4; ++i) {
        const float x = 390.0f + 145.0f * float(i);
        // Only the first dihedral of each fin set is offered for editing; the second is derived
        // from it.
        float* values[8] = {&w.mis_fin_z[i],       &w.mis_fin_cr[i],    &w.mis_fin_ct[i],    &w.mis_fin_semilen[i],
                            &w.mis_fin_sweep[i],   &w.mis_fin_conrat[i], &w.mis_fin_steer[i], &w.mis_fin_dihed[i][0]};
        for (int r = 0; r < 8; ++r) {
            char label[str_dim];
            column_label(rows[r].label, i, 3, label, sizeof label);
            const char* help = r == 7 ? "Enter 90 degrees for 'Vertical Stab' type, with one fin on top, one below." : "";
            const int32_t hit = BTN_float(66, x, rows[r].y, values[r], rows[r].dig, rows[r].dec, rows[r].sign, label, help);
            // Recomputes the second dihedral at the moment the first changes, so both sides agree
            // without a field of their own.
            if (r == 7 && hit) frameforge::fin_dihedral_changed(i);
        }
        // The picker fills all ACF_NAME_LEN bytes of the field it is given, so each mis_afl entry
        // must be at least that long.
        pln_airfoil_picker(413.0f + 25.0f * float(i), 130.0f - 25.0f * float(i), w.mis_afl[i], k_afl_help);
    }
}

void screen_600()
{
    pln_set_struct& s = frameforge::set;
    BTN_frame2(2, 26, 36, 255, 675, "Weapon Creation ");
    BTN_frame2(2, 291, 36, 705, 675, "(Must save weapon to select for aircraft)");
    BTN_frame1(3, 150, 680, 220);
    OGL_string(66, 50, 677, s.weapn_name, 9999.0f, 104);
    file_commands();
    // A reference to the slot and not a copy, so it also reflects whatever the file commands just
    // put there.
    wepn_struct& w = edited();
    // All the buttons share w.type, so picking one drops the others. They run before the sections
    // below, which therefore follow the new type at once.
    for (const kind_button& k : k_kinds) BTN_is_int(45, k.y, &w.type, k.type, k.label, k.help);
    BTN_float(66, 190, 65, &w.added_mass, 5, 1, 0, "weight added IN ADDITION TO THE AMMUNITION ITSELF|(lb)",
              "For lasers, this would be the total weight of the weapon. For guns, it would be the weight of the guns "
              "but not the ammo. For bombs and misssiles, it would just be the mounting racks. This weight is added to "
              "the existing aircraft weight, and the total bullet/bomb weight is added as well.");
    BTN_float(66, 400, 665, &w.Zwpn_att, 5, 2, 1, "attach point long arm|(ft)", z_name("weapon attach-point to the aircraft"));
    BTN_float(66, 400, 615, &w.Xwpn_att, 5, 2, 1, "attach point lat arm |(ft)", x_name("weapon attach-point to the aircraft"));
    BTN_float(66, 400, 565, &w.Ywpn_att, 5, 2, 1, "attach point vert arm|(ft)", y_name("weapon attach-point to the aircraft"));
    // Covers the bombs as well as the missiles, since both use the centre of gravity, the weight
    // fields and the fins.
    const bool missile = w.type >= 8 && w.type <= 22;
    if (missile) {
        BTN_float(66, 610, 665, &w.cgZ, 5, 2, 1, "center of gravity long arm|(ft)", z_name("center of gravity"));
        BTN_float(66, 610, 615, &w.cgY, 5, 2, 1, "center of gravity vert arm|(ft)", y_name("center of gravity"));
    }
    if (w.type == 1 || w.type == 2) {
        BTN_float(66, 400, 515, &w.las_range, 5, 0, 1, "laser range|(ft)",
                  "This is how far away the laser will still be detected by the target for the hit.");
        BTN_float(66, 410, 465, &w.conv_range, 4, 0, 1, "convergence range|(feet)", "");
    }
    // A type outside the tested numbers, such as the 0 that hardpoint_clear stores, shows only the
    // common fields.
    if (w.type == 3) gun_fields(w);
    if (w.type == 4) rocket_fields(w);
    if (missile) {
        missile_fields(w);
        fin_grid(w);
    }
}

// ================================================================ screens 601 and 602

void screen_601()
{
    wepn_struct& w = edited();
    BTN_frame2(2, 26, 36, 450, 124, "Weapon Thrust: Three phases available. Enter zero thrust for drop-phase.");
    // One column per thrust phase, in array order. The label call blanks what a column should not
    // repeat, with the name on the first and the units on the last.
    for (int32_t i = 0; i < 3; ++i) {
        const float x = 140.0f + 80.0f * float(i);
        char label[str_dim];
        column_label("thrust|(lb)", i, 2, label, sizeof label);
        BTN_float(66, x, 115, &w.mis_thrust[i], 6, 0, 0, label, "");
        column_label("duration|(sec)", i, 2, label, sizeof label);
        BTN_float(66, x, 65, &w.mis_duration[i], 5, 1, 0, label, "");
    }
}

void screen_602()
{
    wepn_struct& w = edited();
    BTN_frame2(2, 26, 36, 522, 224, "Weapon Guidance");
    // Limited to 0 to 180 degrees, unlike the gains below, which have no range.
    BTN_float_range(66, 320, 215, &w.mis_cone_width, 3, 0, 0, 180,
                    "acquisition field of view: target must remain in this field of view to be tracked", "");
    // The gains are fractions of full control deflection. At 0.0200 here, a target 5 degrees off
    // boresight asks for 0.1 of full deflection; four decimals are shown because useful values can
    // be this small.
    BTN_float(66, 260, 165, &w.mis_crat_per_deg_bore, 5, 4, 0,
              "control input per degree of target off of missile boresight|(this is the 'aim strength', in faction of "
              "total control deflection)",
              "");
    BTN_float(66, 260, 115, &w.mis_crat_per_degpersec_bore, 5, 4, 0,
              "control input per degree per second of target off of missile boresight|(this is the 'lead strength', in "
              "faction of total control deflection)",
              "");
    BTN_float(66, 260, 65, &w.mis_crat_per_degpersec, 5, 4, 0,
              "control input per degree per second rotation of missile|(this is the 'damping strength', in faction of "
              "total control deflection)",
              "");
}

}  // namespace

// ================================================================ actions

void frameforge::hardpoint_chosen(int32_t i)
{
    // The index selects both a name in the aircraft and a weapon slot, so it is checked before
    // either is touched.
    if (i < 0 || i >= ACF_HARDPOINT_DIM) return;
    read_write_wpn(0, i, pln[0].wpn_name[i], WPN_MODE_READ);
    // Comes after the read so that the geometry is loaded with the new weapon already in slot i.
    load_plane_geo(1, 0, 0, 0);
}

void frameforge::hardpoint_clear(int32_t i)
{
    if (i < 0 || i >= ACF_HARDPOINT_DIM) return;
    acft_struct& a = pln[0];
    // Zeroes the whole field and not just its first character, so nothing of the old name remains
    // in the record.
    std::memset(a.wpn_name[i], 0, sizeof a.wpn_name[i]);
    a.Zwpn_att[i] = a.Xwpn_att[i] = a.Ywpn_att[i] = 0.0f;
    // No kind button uses type 0, so it marks the slot as holding no weapon. The other weapon data
    // stay in the slot, and the weapon's file is not touched.
    wpn[0][i].type = 0;
}

void frameforge::fin_dihedral_changed(int32_t i)
{
    if (i < 0 || i >= 4) return;
    float (&d)[2] = edited().mis_fin_dihed[i];
    // The ordinary case, where both fins of the set share the angle: 45 gives 45 and 45. The test
    // below then overrides it for a vertical set, where 90 gives 90 and -90. The half-degree
    // tolerance means 89.6 counts as vertical too, giving 89.6 and -89.6.
    d[1] = d[0];
    // a fin set standing at 90 degrees is one fin on top and one below
    if (std::fabs(d[0] - 90.0f) < 0.5f) d[1] = -d[0];
}

// Returns 1 only when the file was written. A null name or one that cannot serve as a file name
// raises an alert and returns 0 before anything is written.
int32_t frameforge::save_weapon_as(const char* name)
{
    pln_set_struct& s = frameforge::set;
    // hard points find weapons in the weapons folder by their file name
    if (!name || !acf_name_is_file(name, int(sizeof s.weapn_name))) {
        MACIBM_alert(mnw.top_win, "A weapon is saved in the weapons folder under its own file name.",
                     "This name cannot be used:", name ? name : "", "", 15);
        return 0;
    }
    char copy[sizeof s.weapn_name];
    // Working from a copy lets a caller pass set.weapn_name itself; printing that buffer onto
    // itself at the end would be undefined behaviour.
    std::snprintf(copy, sizeof copy, "%s", name);
    // Leaves before the name is recorded when the write fails, so a later "Save Weapon" still goes
    // to the previous file.
    if (!read_write_wpn(0, k_edit_slot, copy, WPN_MODE_WRITE)) return 0;
    std::snprintf(s.weapn_name, sizeof s.weapn_name, "%s", copy);
    return 1;
}

// Replaces the weapon under edit with the base design and returns 1, or returns 0 with the design
// kept when the save check does not let it go on. With no earlier changes, the flag left by the
// last frame is 0 and the press has already raised it to 1; putting the 0 back first keeps the
// check from asking about the press itself.
int32_t frameforge::new_weapon()
{
    pln_set_struct& s = frameforge::set;
    // ask only about what was changed before this press
    s.wpn_mod = g_wpn_mod_before;
    if (!check_wpn_save()) {
        // The design stays, so its changes still count as unsaved and the flag goes back up for
        // the next check.
        s.wpn_mod = 1;
        return 0;
    }
    setup_base_wpn(k_edit_slot);
    // The base design exists only in memory at this point, so it is marked as changed and the next
    // save check will ask about it.
    s.wpn_mod = 1;
    return 1;
}

void pln_screens_wpn(int32_t win)
{
    // The 24 screens 700 to 723 map to hard points 0 to 23.
    if (win >= 700 && win <= 723) screen_hardpoint(win - 700);
    if (win == 600) screen_600();
    if (win == 601) screen_601();
    if (win == 602) screen_602();
    // Has to stay last and run for every screen number: it must catch changes made by the screen
    // just drawn, so that the next frame knows the flag as it stood before its own press.
    g_wpn_mod_before = frameforge::set.wpn_mod;
}
