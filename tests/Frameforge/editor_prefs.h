// The aircraft editor's preference file for a run of the program: it names
// the aircraft the editor opens at its start.
#ifndef QUENMARK_TESTS_EDITOR_PREFS_H
#define QUENMARK_TESTS_EDITOR_PREFS_H

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../../Frameforge/PLN_MAIN.h"
#include "testkit.h"

namespace testkit {

// Writes "Quenmark 6 Frameforge.prf" (version 640) into the preference
// folder prefs: the aircraft file acf (named name) and the weapon file of
// the weapons folder named weapon (none when empty) under edit, the view
// turned to the left side, the editor's default frame time.
inline void write_editor_prefs(const std::string& prefs, const std::string& acf, const std::string& name,
                               const std::string& weapon = "")
{
    std::vector<unsigned char> b(5 + sizeof(pln_set_struct) + 4, 0);
    b[0] = 'i';
    const int32_t version = 640;
    std::memcpy(&b[1], &version, 4);
    pln_set_struct s{};
    std::snprintf(s.plane_name[0], sizeof s.plane_name[0], "%s", name.c_str());
    std::snprintf(s.plane_path[0], sizeof s.plane_path[0], "%s", acf.c_str());
    std::snprintf(s.weapn_name, sizeof s.weapn_name, "%s", weapon.c_str());
    s.fuse_zoom = 1.0f;
    s.rotate_code = 427;
    s.psi = 270.0f;
    std::memcpy(&b[5], &s, sizeof s);
    const float prd = 0.05f;
    std::memcpy(&b[5 + sizeof s], &prd, 4);
    write_file(prefs + "/Quenmark 6 Frameforge.prf", b);
}

}  // namespace testkit

#endif
