// The aircraft editor's records in this process with a design of the data
// kit read in from the build's program folder, whose airfoils the editor
// uses and which stands as the program's own folder.
#ifndef QUENMARK_TESTS_EDITOR_TRAINER_H
#define QUENMARK_TESTS_EDITOR_TRAINER_H

#include <cstdio>
#include <cstring>
#include <string>

#include "KQ_FILE_acf.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_MNW.h"

namespace testkit {

// Reads the design at `rel` (below the program folder) into slot 0 with the
// constants set and the program folder's paths, and clears the flight state
// of the aircraft on show. Answers the design's full path, or an empty one
// when it could not be read.
inline std::string editor_reads(const char* rel)
{
    init_con_constants();
    C_plus_C(QUENMARK_PROGRAM_FOLDER, "Airfoils:", afl_path);
    std::snprintf(app_path, sizeof app_path, "%s", QUENMARK_PROGRAM_FOLDER);
    const std::string path = std::string(QUENMARK_PROGRAM_FOLDER) + rel;
    if (!read_acf_struct(0, path.c_str())) return "";
    std::memset(&flt[0], 0, sizeof flt[0]);
    return path;
}

}  // namespace testkit

#endif
