// The application shell: start-up, the frame, alerts, the log and report
// streams, the program's folders and shut-down.
#ifndef KQ_MNW_H
#define KQ_MNW_H

#include <cstdint>
#include <fstream>

#include "platform.h"

extern int32_t gdone;      // set by the quit command; ends the main loop
extern int32_t ogl_ready;  // 1 once the window and its OpenGL context are up

// Output streams in the working folder, fixed-point notation.
extern std::ofstream xer;  // "Error.out": the log of alerts and other problems
extern std::ofstream cyc;  // "Avimber.out": the report stream
extern std::ofstream dat;  // "Data.out": data output to file

// The program folder (ending in its separator) and the folders below it,
// written with ':' separators; the preference files in the preference folder.
inline constexpr int MNW_PATH_LEN = 500;
extern char app_path[MNW_PATH_LEN];
extern char afl_path[MNW_PATH_LEN], wpn_path[MNW_PATH_LEN], acf_path[MNW_PATH_LEN];
extern char aut_obj_path[MNW_PATH_LEN], aut_tex_path[MNW_PATH_LEN];
extern char sit_path[MNW_PATH_LEN], mov_path[MNW_PATH_LEN], log_path[MNW_PATH_LEN], fms_path[MNW_PATH_LEN];
extern char wav_path[MNW_PATH_LEN], bmp_path[MNW_PATH_LEN], cus_path[MNW_PATH_LEN];
extern char ear_path[MNW_PATH_LEN], mar_path[MNW_PATH_LEN];
extern char men_path[MNW_PATH_LEN], txt_path[MNW_PATH_LEN], key_path[MNW_PATH_LEN], rad_path[MNW_PATH_LEN];
extern char cd_path[MNW_PATH_LEN];  // root of a scenery data disc; empty: none
extern char gen_path[MNW_PATH_LEN], res_path[MNW_PATH_LEN], pil_path[MNW_PATH_LEN], eul_path[MNW_PATH_LEN];

// Tells the user about a problem (or shows the about box / language picker).
// Every kind but 14 appends its four lines to "Error.out". Kind 16 shuts the
// program down and ends it with status 1; it never returns.
void MACIBM_alert(int32_t close_to, const char* C_string1, const char* C_string2,
                  const char* C_string3, const char* C_string4, int32_t type);

// Creates "Error.out", "Avimber.out" and "Data.out" afresh in the working
// folder (a stream already open stays as it is).
void MACIBM_open_streams();
// Sets the program folder, the folders below it and the preference files.
void MACIBM_set_paths();

void MACIBM_init();
void MACIBM_event_proc();
void MACIBM_finishup();

#endif
