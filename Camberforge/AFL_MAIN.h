// Camberforge, the airfoil editor: its own state record.
//
// Each companion program keeps one state record named set. The simulator's
// set (settingstruct) lives in the shared library under that name, so the
// editor's record lives in this program's namespace: camberforge::set.
#ifndef QUENMARK_AFL_MAIN_H
#define QUENMARK_AFL_MAIN_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

inline constexpr int AFL_SET_TEXT = 500;

// The editor's state, stored raw in its preference file after the header.
struct afl_set_struct {
    int32_t have_name;            // the airfoil was opened or saved once
    int32_t airfoil_mod;          // unsaved changes
    int32_t full_range;           // the plot spans -180..180 degrees, else -20..20
    char    C_file[AFL_SET_TEXT]; // file name; "Untitled.afl" for a new airfoil
    char    C_path[AFL_SET_TEXT]; // full path
};

static_assert(sizeof(afl_set_struct) == 1012, "afl_set_struct layout");
static_assert(std::is_trivially_copyable_v<afl_set_struct> && std::is_standard_layout_v<afl_set_struct>);
static_assert(offsetof(afl_set_struct, C_file) == 12);
static_assert(offsetof(afl_set_struct, C_path) == 512);

namespace camberforge {
extern afl_set_struct set;
// Names set as the record of the general preference file
// "Quenmark 6 Camberforge.prf" (version 641), with the checks of what is read.
void prefs_record();
}

#endif
