// The shell's own helpers that its files share; the programs use Kq_MNW.h.
#ifndef KQ_MNW_INTERNAL_H
#define KQ_MNW_INTERNAL_H

#include <cstdint>
#include <fstream>

// Opens one output stream of the working folder: afresh the first time in a
// run, appending after a close. xer_created is the log's flag.
void open_stream(std::ofstream& s, const char* name, bool& created);
extern bool xer_created;

// The about box's text in English, also shown by the progress screen; the
// language's interface texts 610 to 612 hold it in the language read.
extern const char* const about_text[3];
inline constexpr int32_t k_about_text_first = 610;
// Line k (0 to 2) of the about text in the language read: the interface
// text, or the English line when the language's file has none.
const char* about_line(int k);

// The window's events taken so far; the frames at rest count from them.
extern uint64_t events_handled;
// Whether this frame may keep the picture on show: paced, no input for a
// while, nothing on the screen moving or due to change, no script picture
// due. Asked once per frame before its drawing (by the frame, or by a modal
// screen's own loop); a frame told no is drawn.
bool frame_keeps_picture();
// A new screen: the frames after it are drawn, as after an input.
void frame_rest_restart();
// The main loop's wait after a frame at rest: until the next thing due or an
// input, at most a fraction of a second; none after a drawn frame, while a
// script's lines are still to come, or unpaced. The wait it would take now,
// in seconds (0: none).
void frame_rest_wait();
double frame_rest_wait_time();
// The end of a modal screen's frame, drawn as frame_keeps_picture
// answered: the frame with its swap, or a still frame (its events, the
// network and the clock, nothing drawn).
void modal_frame_end(bool drawn);

// Escape was pressed in this frame with the alert, the save-changes
// question or the file dialog open: its loop answers it as its button that
// changes nothing (OK, Cancel).
extern int32_t escape_hit;
// Closes the open settings screen as its close boxes do.
void close_open_screen();
// The open screen's close boxes shown pressed over its picture on show,
// from the copy the frames keep of it (what the back buffer holds after a
// swap is undefined); false when there is none of this screen, and nothing
// was shown.
bool screen_close_boxes_pressed();

// The menu bar and the open menu, drawn; sliding along the bar with a menu
// open switches to the title under the mouse.
void draw_menu_bar();
void menu_tracking();

// The language files' names and lines, shared by the menu reader and the
// language check: the file of a language (base folder + language folder +
// name), the Korean interface, a whole number with an optional sign, and a
// menu line split into its number and its text.
void lang_file(const char* base, int32_t lang, const char* name, char* path);
bool is_korean_lang();
bool parse_int(const char* t, int32_t* out);
bool split_menu_line(char* line, int32_t* number, const char** text);

// An interface text by its index; empty outside the table.
const char* interface_text(int32_t n);

#endif
