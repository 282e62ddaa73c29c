// The suite's one window onto the operating system: window and OpenGL
// context, events, clock, message box, folders, the path resolver and the
// test hooks. Nothing outside this folder calls SDL2 or POSIX directly.
#ifndef QUENMARK_PLATFORM_H
#define QUENMARK_PLATFORM_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

// ---------------------------------------------------------------- process
// Memory advice for the global records, for the test programs (their process
// hooks call it; linking it takes the advice before any initialiser runs).
// The programs do not link it: there it added 10 to 80 MiB to the peak
// resident memory and saved nothing measurable at the start or per frame.
void plat_process_start();

// ---------------------------------------------------------------- window
// Opens the window with a double-buffered OpenGL context (24 depth bits when
// 32 are not offered), full screen in that mode when full_screen is 1 (the
// caller asks only for a listed mode). Returns 0 on failure, also when the
// only video driver left draws nowhere (off-screen, dummy) and
// SDL_VIDEODRIVER did not ask for it. From then on the first SIGTERM or
// SIGINT arrives as one PLAT_EV_QUIT, and the next one ends the process at
// once.
int  plat_window_open(const char* title, int xres, int yres, int full_screen);
// Why the last plat_window_open failed, in a line ("" when it did not).
const char* plat_window_failure();
// The user's LP_NUM_THREADS (its first 15 characters) when it asked the
// software renderer for rasteriser threads, which the window's renderer
// is not given (they damage the heap); "" when none were asked.
const char* plat_renderer_threads_refused();
// Releases the window and its context; the display connection stays open.
void plat_window_close();
// 1 when the primary display lists a mode of w x h pixels and bpp bits.
int  plat_mode_listed(int w, int h, int bpp);
// Leaves full screen: the desktop's display mode comes back.
void plat_restore_display_mode();
int  plat_window_is_open();
void plat_window_size(int* w, int* h);
void plat_swap();               // swaps the buffers; one call is one frame
// Swaps the buffers without waiting for the display: the swap interval is 0
// for it and the frame is not spaced to the refresh period. For pictures
// that come in a burst from work under way (the start-up's progress), which
// a wait would only hold up. One call is one frame, as plat_swap.
void plat_swap_at_once();
// A frame that shows nothing new: no drawing and no swap, the display keeps
// the last picture. It counts as a frame (scripts, the fixed-step clock) and,
// paced, takes a display period as a paced swap does, unless at_once is 1
// (a still picture of work under way, which goes on at once).
void plat_still_frame(int at_once = 0);
// Shows boxes of the picture drawn (window pixels x, y, w, h from the bottom
// left) in the window without a swap: the rest of the window shows what it
// showed, and the buffer drawn into keeps its pixels. One call is one frame,
// paced as a still frame. 0 when the window system cannot show boxes alone
// (plat_can_show_boxes 0): nothing is shown and no frame counted.
int plat_show_boxes(const int (*box)[4], int n);
int plat_can_show_boxes();
// The frames so far, swapped or still.
long long plat_frame_count();
// Frame pacing, off until asked for: the programs ask for it, tests and
// benchmarks run unpaced, and QUENMARK_FIXED_STEP keeps it off. Paced, the
// swap asks the driver to wait for the display's vertical blank, and a
// frame that still comes sooner than the display's refresh period allows
// waits out the rest of it, so a still screen does not redraw faster than
// it can be shown.
void plat_set_paced(int on);
int  plat_paced();
// What the driver gave: 1 when it took the swap interval of 1 (paced, with
// a window); *swap_wait, when given, the running mean of the time the paced
// swaps spent in the driver's swap (about a refresh period when the swap
// really waits for the display, far less when it does not).
int  plat_vsync_accepted(double* swap_wait);
// Seconds per refresh of the window's display (1/60 when it does not say).
double plat_refresh_period();
int  plat_display_available();  // 1 when a display can be opened
// Address of an OpenGL entry point of the current context, null when absent.
void* plat_gl_proc(const char* name);

// ---------------------------------------------------------------- events
enum {
    PLAT_EV_NONE = 0,
    PLAT_EV_PAINT,      // window exposed (also once after creation)
    PLAT_EV_QUIT,       // close request: the window manager, a script, SIGTERM or SIGINT
    PLAT_EV_KEYDOWN,    // vk: Windows virtual-key code
    PLAT_EV_KEYUP,
    PLAT_EV_CHAR,       // ch: the typed character
    PLAT_EV_MOUSEDOWN,  // x, y: window pixels from the top left, or design units when design is 1
    PLAT_EV_MOUSEUP,
    PLAT_EV_MOUSEMOVE,
};

struct plat_event {
    int type;
    int vk;      // key events
    int ch;      // char events
    int x, y;    // mouse events
    int button;  // 0 left, 1 right
    int design;  // 1: x, y are in the 1024 x 768 design space (scripted mouse events)
};

// Takes the next waiting event; 0 when none is left.
int plat_poll_event(plat_event* ev);
// Waits up to `seconds` for an input: an event of the window, a datagram at
// the simulator's socket, or a termination signal. 1 when one came (or was
// waiting already), 0 when the time ran out. Where the window system's
// events cannot be waited on (a display other than X11, no window), or
// unpaced, it does not wait and answers 1.
int plat_wait_input(double seconds);
// 1 while the key with this Windows virtual-key code is held down.
int plat_key_down(int vk);
// Windows virtual-key code for a key name ("RETURN", "F1", "A", "LEFT" ...),
// 0 when unknown.
int plat_vk_from_name(const char* name);

// ---------------------------------------------------------------- clock
// Seconds since the program started, monotonic. With QUENMARK_FIXED_STEP set
// it advances by that step per frame (per plat_swap) instead.
double plat_time_sec();

// ---------------------------------------------------------------- messages
// A blocking message box with an OK button; written to standard error when
// there is no display or QUENMARK_AUTO_OK is set.
void plat_message_box(const char* title, const char* text);
void plat_beep();
[[noreturn]] void plat_exit(int status);

// ---------------------------------------------------------------- folders
// The folder that holds the executable, absolute, ending in '/'.
const char* plat_program_folder();
// The process's working folder, absolute, ending in '/', into out; 0 when
// it cannot be told or does not fit (out is then empty).
int plat_working_folder(char* out, size_t outsz);
// The preference folder: $QUENMARK_PREFS, else $XDG_CONFIG_HOME/Quenmark,
// else ~/.config/Quenmark; ending in '/'. Created when create is 1.
const char* plat_pref_folder(int create);

// ---------------------------------------------------------------- paths
// Converts a path written with ':' or '\' separators to '/' separators, from
// the character `from` on (earlier characters are copied). Returns 0 when it
// does not fit in outsz.
int plat_path_convert(const char* in, char* out, size_t outsz, size_t from = 0);
// Converts the path and resolves every component that does not exist with
// its exact spelling case-insensitively in its folder (exact match first).
// Components that match nothing keep their spelling (a file to be created).
// Returns 0 when the result does not fit.
int plat_resolve(const char* path, char* out, size_t outsz);
// Joins a name read from a file, a preference or a packet into a folder.
// The name may hold ':', '\' or '/' separators but no ".." component, no
// leading separator (absolute path) and no empty name. Returns 0 and leaves
// out empty when the name is refused or does not fit.
int plat_join_name(const char* folder, const char* name, char* out, size_t outsz);
// fopen through the resolver.
FILE* plat_fopen(const char* path, const char* mode);
int plat_exists(const char* path);
int plat_is_dir(const char* path);
int plat_is_link(const char* path);  // the entry itself is a symbolic link
int plat_make_dirs(const char* path);  // creates every missing folder of the path
// Lists a folder (through the resolver): calls fn for every entry but "." and
// "..", in no particular order. Returns the number of entries, -1 when the
// folder cannot be read.
typedef void (*plat_dir_fn)(const char* name, int is_dir, void* user);
int plat_list_dir(const char* path, plat_dir_fn fn, void* user);

// Saving a file whole or not at all. plat_save_begin creates an empty
// temporary file in the folder of the file to save (path through the
// resolver; through a link, the file it points to), its name starting with
// '.' so folder listings pass it by, and answers its name in tmp and the
// file it will replace in final_path. 0 when the folder cannot take it, the
// name is a folder, a device or anything else but a regular file, or an
// existing file may not be written.
int  plat_save_begin(const char* path, char* tmp, size_t tmpsz, char* final_path, size_t finalsz);
// Makes the temporary file's bytes durable and renames it over final_path:
// 1 when done; otherwise the temporary file is removed, final_path is left
// as it was, and the answer is 0.
int  plat_save_commit(const char* tmp, const char* final_path);
// Removes the temporary file of a save given up.
void plat_save_abort(const char* tmp);
// Whether plat_save_commit waits for the bytes and the new name to reach the
// disk (1, the default) or only renames (0): for a process whose files are
// remade whole when it is run again, such as a build step, the rename alone
// still never leaves a half-written file under the final name.
void plat_save_durable(int on);
// Why the last plat_save_begin or plat_save_commit that failed did: the
// system's error number, 0 when the platform refused without one (a name
// that is a device or a pipe).
int  plat_save_error();
// The calling thread's system error number as it stands, and clearing it:
// a writer clears it before its writes and takes it when one has failed.
int  plat_errno();
void plat_errno_clear();
// 1 when the error is a folder that is missing or a file or folder that may
// not be written (the causes the save alert names), else 0.
int  plat_error_is_access(int err);
// The system's words for an error number ("No space left on device").
void plat_error_text(int err, char* out, size_t outsz);

// ---------------------------------------------------------------- memory
// Keeps the heap's memory between frames instead of handing it back to the
// system and faulting it in again (once, before the first frame).
void plat_keep_heap();
// Sets n bytes at p to zero. The whole pages of the program's own
// zero-initialised records that the process has never touched read as zero
// already and are left untouched (a start-up that clears tens of megabytes
// of records costs no memory).
void plat_zero_fill(void* p, size_t n);

// ---------------------------------------------------------------- test hooks
// QUENMARK_SCRIPT: lines "FRAME key NAME" (press and release), "FRAME keydown
// NAME", "FRAME keyup NAME" (a key held over frames), "FRAME char C" (typed
// with its key of the US layout, Shift included), "FRAME click X Y" and
// "FRAME rclick X Y" (press in that frame, release in the next), "FRAME down
// X Y", "FRAME move X Y", "FRAME up X Y" (design-space units, left button),
// "FRAME shot FILE.bmp", "FRAME quit" (the window's close request). Frames count from the first paint; an unknown or malformed
// line is reported on standard error with its number and skipped.
// "FRAME sync FILE" lets a test react to what the program shows: the lines
// after it are read only when frame FRAME begins (or the first frame after
// it that takes events), after the program has flushed its output files and
// written that frame's number (a line) to FILE; read from a pipe, they may
// be written then, and the program waits for them (up to the next sync line
// or the pipe's end). A line read then for an earlier frame plays at once.
// The frame loop calls plat_script_frame once per frame before pumping
// events (it queues that frame's events), and plat_script_after_draw after
// drawing, before the swap (it writes the shot).
void plat_script_frame();
void plat_script_after_draw();
int  plat_script_frame_number();  // -1 until the first paint
int  plat_script_shot_due();      // 1 when a shot line is due this frame
int  plat_script_pending();       // 1 while a line of the script is still to come (from the next frame on)
int  plat_script_sync_due();      // 1 when this frame begins at a sync line: the caller flushes its outputs first
int  plat_auto_ok();              // QUENMARK_AUTO_OK=1
double plat_fixed_step();         // QUENMARK_FIXED_STEP, 0 when unset
// QUENMARK_CLOCK_START=seconds: with a fixed step, the clock starts at this
// time rather than at 0, as on a computer up that long (what the start-up
// draws from the clock follows it); 0 when unset.
double plat_fixed_clock_start();

// QUENMARK_LAYER_TIMES=file: the time of each layer a program marks, for
// comparing a benchmark with the running program. plat_layer_begin answers
// the start (0 when timing is off or the start-up frames still run), and
// plat_layer_end(name, start) adds the layer's call; each finishes the
// display's work first. The file gets "name calls frames wall_ms cpu_ms"
// lines at exit (per call; the CPU time of the process's threads). Off, both
// cost a test.
double plat_layer_begin();
void plat_layer_end(const char* name, double t0);

// Writes w x h pixels of packed RGB rows (bottom row first) as a 24-bit BMP.
int plat_write_bmp24(const char* path, int w, int h, const unsigned char* rgb);

#endif
