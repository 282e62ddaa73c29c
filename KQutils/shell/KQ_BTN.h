// The widget set of every screen: immediate-mode controls drawn from the
// interface atlas (texture 300). A screen calls each widget once per frame
// with its place and a pointer to the value it edits; the widget draws
// itself, tests the mouse of mnw, edits the value in place and answers
// whether the user acted on it. Coordinates are design units of the open
// screen.
#ifndef KQ_BTN_H
#define KQ_BTN_H

#include <cstdint>

// Splits label at its first '|' into first (before) and second (after, with
// any further '|' dropped); both are cleared first and hold 500 characters.
void label0to12(const char* label, char* first, char* second);
// Draws one label text in font 103, colour 0. side 0: ends at x; 2: starts
// at x; 3: centred on x (these split into two lines past 12 characters,
// each line placed so); 1: one line from x.
void BTN_util_draw_label(float x, float y, const char* label, int32_t side);

// One rectangle of the interface atlas (s, t, ds, dt texels, t from the
// bottom) over the design rectangle (x, y, dx, dy) of the open screen, in
// palette colour col; blend for translucent pieces.
void BTN_atlas_quad(float s, float t, float ds, float dt, float x, float y, float dx, float dy, int32_t col,
                    float alpha, bool blend);
// The 22 x 22 atlas cell centred at (cx, cy) texels, centred at (x, y).
void BTN_atlas_sprite(float cx, float cy, int32_t col, float x, float y);

// Strips and panels of the atlas.
void BTN_frame1(int32_t type, float x_center, float y_center, float dx_control);
void BTN_frame2(int32_t type, float x, float y, float dx, float dy, const char* label);
// The two close boxes of the open screen, lit when status is non-zero.
void BTN_zap_boxes(int32_t status);
// The window pixels (x, y, w, h from the bottom left) close box k (0 left,
// 1 right) of the open screen covers.
void BTN_zap_box_pixels(int k, int px[4]);
// A field strip with num_boxes divider cells centred about x_center + box_os.
void BTN_util_draw_boxed_button(float x_center, float y_center, float dx, int32_t num_boxes, float box_os);
// Atlas elements centred at a point.
inline constexpr int32_t BTN_EL_CHECK = 0, BTN_EL_HKNOB = 1, BTN_EL_VKNOB = 2;
void BTN_util_element(int32_t type, float x, float y, int32_t lit);

int32_t BTN_bool_action(float x_center, float y_center, int32_t pressed, int32_t show_press, const char* label);
// The width of the push button of a label: 6 a character (a whole UTF-8
// character is one) and 21.
float BTN_bool_action_width(const char* label);
// Places the push buttons of a row by their widths: the centre of the next
// button of the label, whose near edge is at *edge, the row running to the
// right (dir 1) or to the left (-1); *edge moves past it and a gap of 4.
float BTN_row_next(float* edge, int32_t dir, const char* label);
// The centre of a push button of a row left to right whose buttons have
// their own centres: that centre, or as far right of the button before it
// (whose right edge is at *edge) as keeps a unit between them when its
// label is too long for it, but no further than keeps it within the open
// screen (its right edge at most mnw.win_dx); *edge moves to its right edge.
float BTN_row_keep(float* edge, float x_center, const char* label);
int32_t BTN_boolean(float x, float y, int32_t* var, const char* label, const char* help);
int32_t BTN_is_int(float x, float y, int32_t* var, int32_t target, const char* label, const char* help);
int32_t BTN_textlist(float x, float y, int32_t* var, const char* c_list, const char* label, const char* help);
int32_t BTN_float_range(int32_t color, float x, float y, float* var, int32_t dig, int32_t dec, float lo, float hi,
                        const char* label, const char* help);
int32_t BTN_int_range(int32_t color, float x, float y, int32_t* var, int32_t dig, float lo, float hi,
                      const char* label, const char* help);
int32_t BTN_float(int32_t color, float x, float y, float* var, int32_t dig, int32_t dec, int32_t sign,
                  const char* label, const char* help);
int32_t BTN_horz_slider(float x, float y, float dx, float lo, float hi, float* var);
int32_t BTN_vert_slider(float x_center, float lo_y, float hi_y, int32_t lo_ind, int32_t hi_ind,
                        int32_t* center_index);
int32_t util_slide_scale(float x, float y, int32_t dir, float* data1, float* data2, float* data, const char* label1,
                         const char* label2, const char* label3, int32_t allow_change, const char* help);
int32_t BTN_select_file(float x, float y, char* C_file, char* C_path, int32_t file_type, const char* help);
// The entry of ind1..ind2 a typed search lands on: entry_field 0 searches
// the names (the first, from the list's start, not below the text in a
// case-insensitive comparison; the last when none is), 1 the airport
// identifiers (the airport get_index_from_id finds); current when nothing
// is found or no field is chosen.
int32_t BTN_name_list_jump(char name[][40], int32_t ind1, int32_t ind2, int32_t entry_field, const char* typed,
                           int32_t current);
// The typed search under a name list at (x, y): a name field and an
// identifier field; a click on one chooses it (*entry_field 0 or 1) and
// clears str_input (answer 1). While one is chosen, str_input (500
// characters) is kept to what the field holds (the identifier: 4, upper
// case), every key moves *center_index to BTN_name_list_jump's entry, and
// the text is drawn in the field with a blinking cursor.
int32_t BTN_name_list_search(float x, float y, char name[][40], int32_t* center_index, int32_t ind1, int32_t ind2,
                             char* str_input, int32_t* entry_field);
int32_t BTN_big_name_list(float x, float y, char name[][40], char id[][5], int32_t* center_index, int32_t ind1,
                          int32_t ind2, int32_t win_type, char* str_input, int32_t* entry_field);
// A companion program's character picker: a row of n cells over the first
// n characters of text, each stepped through the blank, the digits, the
// letters and the hyphen by a click (above the middle back, below on);
// a cell past the text's end is a blank, and clicking one fills the text
// with blanks up to it (text holds n characters and its terminator).
// 1 when a character changed in this frame.
int32_t BTN_chars(int32_t colour, float x, float y, char* text, int32_t n, const char* label, const char* help);
// string holds dim characters with its terminator.
int32_t BTN_enterstring(float x, float y, char* string, int32_t dim, int32_t color, int32_t this_field,
                        int32_t* selected_field, const char* label);
void BTN_translate(float x, float y, float* ang, float* zoom);

// Clears the horizontal sliders' shared grab flag (a new screen, a test).
void BTN_reset();

#endif
