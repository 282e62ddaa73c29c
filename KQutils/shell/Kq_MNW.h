// The application shell: start-up, the frame, alerts, the log and report
// streams, the program's folders and shut-down.
#ifndef KQ_MNW_H
#define KQ_MNW_H

#include <cstdint>
#include <fstream>

#include "platform.h"
#include "KQ_HOOKS.h"

// The running program: each program's WinMain names itself before
// MACIBM_init. The four companion programs run the editor variants of the
// shell (start-up, frame, menus, texts, preferences, widgets).
enum : int32_t { MNW_AVIMBER = 0, MNW_FRAMEFORGE = 1, MNW_TERRAFORGE = 2, MNW_METEOFORGE = 3, MNW_CAMBERFORGE = 4 };
extern int32_t mnw_program;
inline bool MACIBM_is_editor() { return mnw_program != MNW_AVIMBER; }
// A companion program's menu check marks: the state of the item with this
// command code (-1 no box, 0 an empty box, 1 ticked); unset, no item has a
// box.
extern int32_t (*mnw_menu_check)(int32_t code);
// The program's menu and interface text file name: "Avimber.txt",
// "Frameforge.txt", "Terraforge.txt", "Meteoforge.txt", "Camberforge.txt".
const char* MACIBM_program_file();
// The menu command that quits the program (the simulator 108, Frameforge
// 105, Terraforge 104, Meteoforge 102, Camberforge 107).
int32_t MACIBM_quit_code();
// The window's close request (also SIGTERM and SIGINT): the program's own
// quit command, which in a companion program asks about unsaved work first.
// During the start-up (from MACIBM_init to the main loop) it only ends the
// start-up, writing nothing the start-up has not read yet.
void MACIBM_quit_request();
// The program's main loop, which ends the start-up: frames until the quit
// command sets gdone.
void MACIBM_main_loop();

extern int32_t gdone;      // set by the quit command; ends the main loop
extern int32_t ogl_ready;  // 1 once the window and its OpenGL context are up
// Counts the screens opened (a repaint of the open screen counts too), so a
// screen can tell its first frame after an opening from the ones after it.
extern int32_t mnw_screen_opens;

// Output streams in the working folder, fixed-point notation.
extern std::ofstream xer;  // "Error.out": the log of alerts and other problems
extern std::ofstream cyc;  // "Avimber.out": the report stream
extern std::ofstream dat;  // "Data.out": data output to file

// n bullets (U+2022, written in UTF-8), the report's rule mark, to the
// report stream.
void rep_bullets(int n);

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
// program down and ends it with status 1; it never returns. Until OpenGL
// and the interface atlas are ready it is a system message box; after, the
// alert screen, which a quit request answers as its OK.
void MACIBM_alert(int32_t close_to, const char* C_string1, const char* C_string2,
                  const char* C_string3, const char* C_string4, int32_t type);

// A companion program's save-changes question about the document name:
// screen 997, run as a modal screen until answered: 1 save first, 2 go on
// without saving, 3 cancel (offered only with allow_cancel), or another
// screen opened meanwhile or the program ending. A button leaves screen 0
// open. A name of 477 characters or more is shown as "..." and its last 60.
int32_t MACIBM_nuke_alert(const char* name, int32_t allow_cancel);
// The same question screen with another question about saving (a file that
// a save would write over, say), answered as above.
int32_t MACIBM_save_question(const char* text, int32_t allow_cancel);

// The test hook's answer to a question with this many answers: 1 when
// QUENMARK_AUTO_OK is set and the question has a single answer (OK); a
// question with several answers waits for the user (or a scripted click).
int32_t MACIBM_auto_answer(int32_t answers);

// Creates "Error.out", "Avimber.out" and "Data.out" afresh in the working
// folder (a stream already open stays as it is).
void MACIBM_open_streams();
// Sets the program folder, the folders below it and the preference files.
void MACIBM_set_paths();

extern int32_t return_hit;              // Return was pressed in this frame
extern int32_t have_done_first_update;  // the window has been painted once
extern int32_t res_file_invalid;        // the display set-up failed: keep the resolution file as marked

void MACIBM_init();
// 1 when an OpenGL version string ("<major>.<minor>" and anything after it)
// names version major.minor or a later one; 0 for any other text.
int32_t gl_version_at_least(const char* version, int32_t major, int32_t minor);
// The land-use list of the bitmap folder into con (a broken list ends the
// program with its alert), the four colour variants of every land texture,
// and the terrain grid sizes against the tables built for them.
void MACIBM_read_land_use();
void MACIBM_check_land_textures();
void MACIBM_check_table_dims();
void MACIBM_event_proc();
void MACIBM_finishup();

// Display mode (init_call 1: the chosen one, 0: back to the desktop's) and
// the window with its context; 1 on success.
int32_t MACIBM_setres(int32_t init_call);
int32_t MACIBM_getcontext();
// Scale and margins of the 1024 x 768 design space in the window.
void MACIBM_design_space();
// Rebuilds the background textures 311..322 from the background image at
// the start of scratch_array.
void MACIBM_update_back_texes();
// Switches to screen new_topwin (0 flying, -1 intro, 1..29, 996..999).
void MACIBM_startwind(int32_t new_topwin, const char* from_str);
// The interface text number of the title of the simulator's screen win
// (screen 2's on Earth); -1 for a screen whose title is made as it opens
// (the airport diagram) or that has none.
int32_t MACIBM_screen_title(int32_t win);
// The start at the first runway of the airport msc.loc_apt_wrl: the runway,
// the aircraft's latitude and longitude and the region reference; 0 when
// the airport or its runway is outside the tables.
int32_t MACIBM_start_at_first_runway();
// One key press by its Windows virtual-key code: the key's character or
// code to the application, function keys while flying, the typed-text
// buffer g_cs_input, Return closing a settings screen. Escape answers the
// topmost window and goes no further: it closes an open menu, a settings
// screen (as its close boxes) or the simulator's request list, and answers
// the alert with its button, the save-changes question with Cancel (where
// it offers one) and the file dialog with Cancel; with nothing open it is
// an ordinary key. The _with form takes
// the Shift and Control state instead of reading the keyboard.
void MACIBM_handlekey(int32_t vk);
void MACIBM_handlekey_with(int32_t vk, int32_t shift, int32_t control);
// The window procedure: one event of the window.
void IBM_handlewin(const plat_event& ev);

// Parts of the frame, for the frame itself and its tests: the wall clock,
// tick flags, frame count and time step at clock time now (seconds);
// forgetting the frame's remembered state; the layer choice by view type.
void MACIBM_frame_clock(double now);
void MACIBM_frame_reset();
int32_t MACIBM_draws_back_buff(int32_t view_type);
int32_t MACIBM_draws_instruments(int32_t view_type);
// Called by the scene once the frame's lighting is known, before it draws:
// in a frame whose background goes over the scene, the scene is clipped to
// the part of the window the background leaves visible (the frame ends the
// clip after the scene).
void MACIBM_scene_clip();
// The tool tip: help_message in a box by the mouse.
void MACIBM_draw_tool_tip();

// The picture at rest: paced, a screen on which nothing changed for a while
// keeps its picture on show, its frames drawing nothing, until an input
// (keys, the mouse, an exposure, a datagram, a joystick moved, a screen
// opened). Drawing whose picture changes without an input says so: a
// picture that follows the clock (a pulsing colour, the simulation running)
// for the frame it is drawn in, so that the next frame is drawn too; one
// that changes by itself at elapsed time t (a text shown until then, a
// flame's next picture), so that a frame is drawn then. Drawing that moves
// on by a step in every frame drawn (smoke, road vehicles, shots) changes
// nothing in a frame not drawn, and says nothing.
void MACIBM_picture_moves();
void MACIBM_picture_changes_at(float t);
// The same for the frame in which the tick flag of this period (10, 5, 2,
// 1, 0.5, 0.2, 0.1, 0.05 or 0.04 s) rises next.
void MACIBM_picture_changes_on_tick(float period);
// 1 in a frame that keeps the picture on show: the simulator's step does
// then only its work that draws nothing.
int32_t MACIBM_picture_kept();
// Between frames at rest the main loop waits until the next thing due or an
// input. The step's work at rest that draws nothing (a recording, datagrams
// sent, devices read) says, in each frame at rest, when it is due next: at
// elapsed time t (0: the next frame), or in the frame in which the tick flag
// of this period rises next.
void MACIBM_frame_job_at(float t);
void MACIBM_frame_job_on_tick(float period);
// Drawing whose picture follows the clock inside a box of the open screen
// alone (design units; every pixel draw touches lies in it): the screen
// hands it over here instead of drawing it, and it is drawn at once. Once
// the rest of the screen is at rest, frames draw these boxes alone, every
// period seconds: over the picture of the last whole frame, each box's
// ground as it lay before draw, then draw again, clipped to its box (and
// the menu bar, cursor and tool tip over it); the frames between keep their
// picture. Nothing else drawn later in the frame may touch the box. A few
// boxes a frame, apart from each other; when they cannot be drawn so, the
// whole screen is drawn every period.
// Where the window shows boxes alone, part (when given) lets a frame of
// boxes draw only the part of the box that changed: it fills px with the
// window pixels (x, y, width, height) the moving picture covers at the
// clock now and answers a number for the rest of draw's picture (-1: the
// part cannot be told); the frame then draws and shows the pixels it
// covers now and covered in the box's last frame, the whole box when that
// number changed. anew: what part keeps of the picture is to be taken
// again (the first frame of boxes after a whole frame).
void MACIBM_picture_moves_within(float x1, float y1, float x2, float y2, float period, void (*draw)(),
                                 int (*part)(int px[4], bool anew) = nullptr);

// ---------------------------------------------------------------- menus
// Bounding box of the open menu's items, design units; set when it opens.
extern float m_x1, m_y1, m_x2, m_y2;
// Replaces every menu by those of the file name in the language's menu
// folder (men_path + language folder + name).
void MACIBM_read_menus(const char* name);
// 1 for a command code whose item the simulator reads in hidden ("="): the
// weapons screen and the weapon views.
int32_t MACIBM_menu_item_hidden(int32_t code);
// Defines menu m with the title C_string: on the bar when i is 0 or
// negative, else hanging from item i mod 100 of menu i / 100.
void MACIBM_create_menu(int32_t m, int32_t i, const char* C_string);
// Sets item i of menu m to the text C_string and command code, then lays the
// whole menu out again. is_name 1: a plain-letter name even in Korean.
void MACIBM_append_menu(int32_t m, int32_t i, int32_t code, const char* C_string, int32_t is_name);
// A press of the mouse (enter_close 0) or of Return (1): menu titles open
// and close their menus, items hand their code to the plugin manager and
// the application.
void MACIBM_handleclick(int32_t enter_close);

// ---------------------------------------------------------------- language and progress screen
// Set by every screen change; the progress screen draws only while it is set.
extern int32_t plot_init_lights;
// Loads what depends on the interface language mnw.lang: the default start
// airport and aircraft, the Korean font, the menus and the 650 interface
// texts. hard_reset 1 also reloads the user's aircraft from the default.
void MACIBM_setupforlang(int32_t hard_reset);
// 1 when the menu file and the interface text file of language lang can be
// read; else 0, with the path of the first missing one in missing (500
// bytes). A language whose files are missing is not taken: the set-up
// below falls back to English with a line in "Error.out".
int32_t MACIBM_lang_installed(int32_t lang, char* missing);
// Draws one picture of the start-up progress screen with the message
// init_string and shows it at once.
void MACIBM_showinit(const char* init_string);

// Builds the drawing shapes of the road cars.
void init_all_car_geo();
// Sends a packet labelled label with index byte index and len bytes of
// data_in to IP slot ip_index.
void net_send(const char* label, int32_t index, const char* data_in, int32_t len, int32_t ip_index);
// Resets the graph history and writes the data-output file's header line.
void set_dataoutput_params();
// Replaces the logbook table by the content of the logbook file. A file
// that cannot be read to its end (a garbled header, a line that is no
// entry) or holds more than the table is named in an alert and kept as it
// is: logbook_write leaves it until another logbook is read or started.
void logbook_read();
// Writes the logbook table to the logbook file msc.log_name.
void logbook_write();
// Empties the logbook table (nothing is written).
void logbook_clear();
// Opens the logbook entry of the flight now beginning, when one is due.
void logbook_entry();
// Data-output item `item`: mode 1 packs it into record n of net_data_snd,
// mode 2 writes its values to "Data.out", mode 3 adds them to the graph
// history at position n.
void in_out_dat(int32_t mode, int32_t item, int32_t n);
// Sends the motion platform's packet to IP slot 11.
void motion_platform();
// 1 while aircraft p's state comes from the network, else 0.
int32_t loc_from_net(int32_t p);
// The updaters of one aircraft's frame (p 0..7): the user's controls and
// systems, the user's integration, an aircraft driven from the network, the
// user's aircraft replayed from the ring, the other traffic.
void update_with_fullsim1(int32_t p);
void update_with_fullsim2(int32_t p);
void update_with_net(int32_t p);
void update_with_replay(int32_t p);
void update_with_AI(int32_t p);
// The controllers: the flight plan's step (checkin 1 right after the pilot
// checked in, 0 the regular call) and the answer to one request text.
void handle_plan(int32_t checkin);
void controller_respond(const char* command);
// The simulator's screens, one frame each: the map screens 1 and 27
// (command -999 the frame's call, 0..3 pan north, south, west, east, 4 zoom
// in, 5 zoom out) and the settings and information screens.
void manage_map(int32_t command);
void manage_wrl();
void manage_apt();
void manage_dat();
void manage_net();
void manage_ren();
void manage_joy();
void manage_eqp();
void manage_nul();
void manage_tim();
void manage_spa();
void manage_atm();
void manage_wat();
void manage_wgt();
void manage_wpn();
void manage_fail_rel();
void manage_fail_eqp();
void manage_snd();
void manage_wrn();
void manage_qfl();
void manage_grf();
void manage_thr();
void manage_log();
void manage_pln();
void manage_cre();

// The typed-text buffer that the key handling fills; text fields edit
// through it.
extern char g_cs_input[MNW_PATH_LEN];
// The program's file dialog (mode 998 open, 999 save) over the files of
// file use use, run as a modal screen until it is answered; the screen open
// before comes back. 1 on a choice, with name (the file's name) and path
// (its full path) written, 500 bytes each; 0 on a cancel or when the dialog
// was closed otherwise, both unchanged. name holds the name the save dialog
// offers. The folder shown is left in wrk_path for the next dialog.
int32_t MACIBM_opensave(int32_t mode, int32_t use, char* name, char* path);

#include "KQ_BTN.h"

#endif
