// The routines the shared library calls that the programs give: each with
// the programs that give it and what the library's default does where a
// program does not (a weak default beside the caller). Every program gives the
// first three (tests that link the library alone: tests/shell_hooks.cpp); only
// the simulator, the one program linking the ground contact, gearforcerep.
#ifndef KQ_HOOKS_H
#define KQ_HOOKS_H

#include <cstdint>

struct snap_struct;

// ------------------------------------------------------------ every program's own
// The program's own step, once per frame. Every program; no default.
void APPLICATION_update();
// The application's key command: use_code 0 a character, 1 a key code, 3 a
// character typed with Control. Every program; no default.
void APPLICATION_handlekey(int32_t use_code, int32_t int_key);
// Carries out the menu command code item. Every program; no default.
void APPLICATION_handlemenu(int32_t item);

// ------------------------------------------------------------ the shell's frame and screens
// A companion program's work that must keep frames coming while its screen
// rests: a frame at rest runs none of a companion's step, and the main
// loop's wait at rest between such frames wakes only for the window's events
// and datagrams. Each job (a batch running its frames, a timer) says when it
// is due next with MACIBM_frame_job_at or MACIBM_frame_job_on_tick; the wait
// sleeps through anything not listed. Asked before each wait at rest.
// Frameforge, Camberforge (their batches); default: nothing (Terraforge and
// Meteoforge, whose screens change only on input; the simulator, whose step
// lists its own in rest_jobs).
void APPLICATION_rest_jobs();
// A companion program's own background picture for screen nw, composed into
// the work image over the background colour while the screen opens (the
// aircraft editor's panel screen shows the panel picture). Frameforge; default: none.
void APPLICATION_screen_picture(int32_t nw);
// A companion program's own screen sizes: 1 with the window's size and
// title text (-1 untitled) of screen nw, 0 when the program has no size for
// it (the shell's own screens, or the whole display untitled). Frameforge; default: 0.
int32_t APPLICATION_screen_size(int32_t nw, float* dx, float* dy, int32_t* title);
// The frame's texture work. Avimber; default: nothing.
void texture_update();
// The 3-D picture of the frame. Avimber; default: nothing.
void update_scene_3d();
// The 2-D layer over the 3-D picture. Avimber; default: nothing.
void update_scene_2d();
// The panel frame. Avimber; default: nothing.
void update_panel();
// A frame in which the panel is not drawn (outside view, open screen, a
// plugin suppressing it): what the panel keeps running stops. Avimber; default: nothing.
void update_panel_hidden();
// Function key 50..61 (F1..F9, Insert, F11, F12), 62..73 with Shift.
// Avimber, Frameforge; default: nothing.
void function_key(int32_t key);
// Starts a new flight (208, 201: at the start runway of the current
// airport; 402, 0: after a planet-region choice). Avimber; default: nothing.
void init_flt_0(int32_t type_start1, int32_t type_start2);
// Loads the scenery region around the user's aircraft. Avimber; default: nothing.
void load_region(int32_t typeshift, const char* from_str);
// Loads the aircraft file named in the settings into slot p. Avimber; default: nothing.
void load_plane(int32_t p);
// The opening of a radio call into dst (500 characters): our call sign
// (ours 1) or a random other aircraft's (ours 0), with a blank after it.
// Avimber; default: an empty text.
void start_command_string(char* dst, int ours);

// ------------------------------------------------------------ the plugin manager
// The plugin manager's say, given by Avimber's plugin glue; by default there
// are no plugins and the shell goes on.
// The plugins' drawing at phase; 1 lets the shell draw. Default: 1.
int32_t ZQPDoDrawingHook(int32_t phase);
// Whether a plugin takes part in the drawing (and may suppress a layer). Default: 0.
int32_t ZQPHasDrawingHook();
// Starts the plugin manager with the program folder. Default: nothing.
void ZQPInitializePlugins(const char* path);
// Stops the plugin manager. Default: nothing.
void ZQPShutdownPlugins();
// The plugin manager's say on the mouse and the menus: 1 lets the shell go
// on. Default: 1.
int32_t ZQPMouseClickHook(int32_t x, int32_t y, int32_t down);
int32_t ZQPHandleMenu(int32_t code);
// 1 when the shell decides the check mark; 0 when *state (-1 none, 0 box,
// 1 checked) was written by a plugin. Default: 1.
int32_t ZQPCheckMenu(int32_t menu, int32_t item, int32_t* state);
// 1 when the menu item is enabled as far as the plugins go. Default: 1.
int32_t ZQPMenuItemEnabled(int32_t menu, int32_t item);
// The plugin manager's say on a key message: 1 lets the shell handle it. Default: 1.
int32_t ZQPKeyPressHook(int32_t message, int32_t vk, int32_t lparam);

// ------------------------------------------------------------ the simulator's panel and levers
// Reached by the joystick's and the cockpit hardware's commands (and the
// shared map screen) in every program; given by Avimber's panel; default:
// nothing.
void update_dashbool(int joy_sel, int en);
void update_trims(int joy_button);
void update_rocket(int p, int joy_sel, float dt);
void update_GPS(int command);
void update_xpndr(int ident);
void update_timer(int manual_toggle, int manual_reset);
// The weather radar picture of the region (texture 309) in palette colour 61
// at alpha as the quad of corners (x1_text, y1_text) .. (x4_text, y4_text),
// south-west, north-west, north-east, south-east, clipped to the box
// (x1_clip, y1_clip) .. (x2_clip, y2_clip); the clip is removed after.
void plot_radar_tex(float x1_clip, float y1_clip, float x2_clip, float y2_clip, float x1_text, float y1_text,
                    float x2_text, float y2_text, float x3_text, float y3_text, float x4_text, float y4_text,
                    float alpha);
// 1 while the user aircraft's electrical system works (not failed, volts on
// its bus): it gates every aircraft's lights, the joystick's and the cockpit
// hardware's starters. Avimber; default: 0 (no electrical system).
int esys_working();
// The user aircraft's throttle, propeller and mixture levers of engine e put
// within their limits (the joystick's axes). Avimber; default: nothing.
void set_thro(int e, float v);
void set_prop(int e, float v);
void set_mixt(int e, float v);

// ------------------------------------------------------------ the simulator's world and reports
// The random weather of sector column a, row b. Avimber's world generator;
// default: nothing.
void gen_wx_for_sec(int a, int b);
// Reads the texture description file at path into slot t of the texture
// descriptions. Avimber's scene scattering; default: nothing.
void grab_tex_specs(char* path, int t);
// The state at fraction rat between records a and b written into aircraft p
// (mode 4 replay, 5 network), from the "SNAP" receiver. Avimber; default:
// nothing.
void snap_recall(snap_struct a, snap_struct b, float rat, int32_t mode, int32_t p);
// The block of running gear force totals of the report stream. Avimber's
// flight model; no default.
void gearforcerep();

// ------------------------------------------------------------ the editors' state records
// The aircraft editor's view switches (moving controls, wire frame, night
// lighting), read by its drawing of aircraft 0. Frameforge; default: all 0.
void editor_view_flags(int* move_cons, int* draw_wire, int* lite_tex);
// setup_base_acf calls the first before anything else: both change flags
// cleared, the eight names and paths emptied (a new aircraft has no file);
// setup_base_wpn(24) the second: the weapon under edit has no file.
// Frameforge; default: nothing.
void APPLICATION_acf_new();
void APPLICATION_wpn_new();
// reset_to_default calls the first (no name, no changes, "Untitled.afl"),
// read_in_foil the second after a successful read (named, no changes), and
// write_out_foil the third once the file is written whole (no changes).
// Camberforge; default: nothing.
void APPLICATION_foil_new();
void APPLICATION_foil_read();
void APPLICATION_foil_written();

#endif
