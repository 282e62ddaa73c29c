// The data kit's writers, one per kind of default data. Each takes the
// program folder (ending in '/') and answers false after printing what
// failed; two runs write identical files.
#ifndef QUENMARK_DATAKIT_H
#define QUENMARK_DATAKIT_H

#include <cstddef>
#include <string>
#include <vector>

#include "KQ_STR_FUN.h"

// The writers' shared pieces, each false after printing what failed:
// creates every missing folder of path ...
bool dk_make_dir(const std::string& path);
// ... writes text as the whole file at path ...
bool dk_write_text(const std::string& path, const std::string& text);
// ... and copies path into a program path field, leaving room for `extra`
// characters that the program's writer appends in place.
bool dk_c_path(const std::string& path, char (&C_path)[str_dim], size_t extra);

// The default airfoil files of the "Airfoils" folder.
bool dk_airfoils(const std::string& root);

// The bitmaps of "Resources/bitmaps": the interface and panel atlases, the
// lights texture and the sky colour swatches; and the pictures of the six
// languages: the intro pictures and the Korean glyph atlas.
bool dk_bitmaps(const std::string& root);

// What the scene scatters over the land-use textures: the town, forest and
// farmland scatter files, the generated objects and their textures, and the
// vehicle, movie, tree and forest pictures of "Resources/bitmaps:world".
bool dk_autogen(const std::string& root);

// The scene's shared pictures of "Resources/bitmaps": runway markings,
// buildings, clouds, fire, overlays, moon phases, roads, trees and planets.
bool dk_scene_bitmaps(const std::string& root);

// The cockpit: the instrument faces of "Resources/bitmaps/cockpit", the stock
// panels of "Resources/bitmaps/panels", the shading sheet and the compass
// roses.
bool dk_cockpit(const std::string& root);
// The default panel of the aircraft in pln[0] (set_default_instruments),
// with each slot's ins_delx, ins_dely from its face's size.
void dk_panel_slots();
// A panel of the design's own in pln[0]: slot k holds entry k (instrument
// type and the centre of its face on the panel), the slots after the last
// entry none; sizes 1, ins_delx and ins_dely from the faces.
struct dk_slot {
    int type;
    float x, y;
};
void dk_panel_own(const dk_slot* slots, int count);
// Whether every face of pln[0]'s panel lies on the picture (none below its
// bottom edge, no lever knob travelling below it); false after printing
// which does not, `what` naming the panel.
bool dk_panel_on_picture(const char* what);

// The menu files and interface text files of the five programs in the six
// languages, under "Resources/menus/<language>" and
// "Resources/text/<language>".
bool dk_text(const std::string& root);

// The first aircraft: the trainer in "Aircraft/General Aviation" and the
// default airliner in "Aircraft/Heavy Metal".
bool dk_aircraft(const std::string& root);

// The terrain data of "Resources/bitmaps": the sea frames, the land-use
// list "terrain/land_use.txt" and the land-use textures with their blend
// masks.
bool dk_terrain(const std::string& root);

// The scenery squares around the home field, latitude 32 to 35 and longitude
// -120 to -116, in "Resources/Earth nav data/+30-120", written by the world
// editor's scenery writer; and the sample custom scenery folder "Custom
// Scenery/San Bernardino Example" with the home field's square, a custom
// object and a custom terrain texture of its own.
bool dk_scenery(const std::string& root);

// The sounds of "Resources/sounds" and its "radio chatter" folder: engine
// loops, noises, tones, spoken warnings and call-outs, radio chatter.
bool dk_sounds(const std::string& root);

// The airport, navaid and fix lists of "Resources/Earth nav data" and
// "Resources/Mars nav data".
bool dk_navdata(const std::string& root);

// The simulator's key map "Resources/keys/Avimber.txt", one key per
// command slot; the key and the name of a slot (0 and "" outside 0..92), a
// view slot's named as the View menu names its views.
bool dk_keys(const std::string& root);
char dk_key_of(int slot);
std::string dk_key_label(int slot);

// The simulator's keys whose meaning the program fixes (function keys,
// keypad, Return, Space, Tab, arrows, Escape, the Ctrl commands), in the
// order the guide and the README list them; the row whose first key is
// `first`, or null.
struct dk_fixed_key {
    std::vector<std::string> keys;  // as pressed: "F1", "keypad 2", "Ctrl+Shift+Q"
    std::string what;
    bool range = false;             // keys[0] to keys[1]; else each key in turn
};
const std::vector<dk_fixed_key>& dk_fixed_keys();
const dk_fixed_key* dk_fixed_key_of(const std::string& first);

// The English text of the simulator's menu item with this command code, ""
// when no item has it.
std::string dk_avimber_menu_text(int code);

// The program folder's "README.txt", which the simulator's Help > Where to
// Get Support names: the menus of the five programs, the simulator's
// settings screens with the menu items that open them, and its keys, from
// the English menu and text files as the programs read them, the shell's
// and the menu commands' screen tables and the key map's table.
struct dk_english_files;
bool dk_readme(const std::string& root, const std::vector<dk_english_files>& programs);

// The "Instructions" folder the simulator's first-run notice names: the
// suite's end-user licence "EULA.html" and the pilot's guide
// "Pilot Guide.html", whose keys are the key map's.
bool dk_instructions(const std::string& root);

// The aircraft's paints beside their ".acf" files ("_paint", and the
// trainer's lit paint "_paint_LIT") on the fixed paint layout.
bool dk_paint(const std::string& root);

#endif
