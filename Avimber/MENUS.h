// The menu commands of the simulator.
#ifndef MENUS_H
#define MENUS_H

#include <cstdint>

// The airport of the world table whose identifier equals id in its first
// four characters, the last match winning; -1 when none does.
int32_t menus_apt_with_id(const char* id);

// The start airport saved in the preferences: the airport whose identifier
// is msc.loc_apt_id becomes msc.loc_apt_wrl (with none the index kept from
// the preferences stays), its first runway msc.loc_rwy_wrl, the user's
// aircraft goes to that runway's centre and the region reference is set
// around it. An airport index or a first runway outside the tables leaves
// the start runway and position as they are.
void get_basic_specs_with_apt_ID();

// APPLICATION_handlemenu(code), declared with the shell's hooks in Kq_MNW.h,
// is the simulator's command dispatcher. Handled so far: the views 600 to
// 623 (615 also places the eye at the nearest runway end of the current
// airport), zoom in and out 625 and 626, the weapon camera 635, and the
// plugins' view event for 600 to 635.

#endif
