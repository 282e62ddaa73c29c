// Frameforge's screens of the aircraft's parts: engines and propellers (206,
// 207), wings, stabilisers, pylons and airfoils (210 to 218, 300, 301), the
// control surfaces and flaps (232) and the body shape editor (220 to 230 and
// the weapon body, 603).
#ifndef QUENMARK_PLN_SCREENS_PARTS_H
#define QUENMARK_PLN_SCREENS_PARTS_H

#include <cstdint>

// Runs the open screen when it is one of these; 0 when the screen was
// reopened in its other mode and the frame must end at once, else 1.
int32_t pln_part_screens(int32_t win);

// Each family's screen.
void pln_engine_screen(int32_t win);
void pln_wing_screen(int32_t win);
void pln_control_screen();
int32_t pln_body_screen(int32_t win);

// The blown-flap speed the flaps of aircraft 0 get from its engines (kt).
float pln_blown_flap_speed();

// The body screen's part, stations and points of a ring (0 when the screen
// is not a body screen).
struct pln_body_shape {
    int32_t part, stations, points;
};
pln_body_shape pln_body_of(int32_t win);

// The first point of the half of each ring of P points that view v (1 top,
// 2 side, 3 bottom) of the drawing editor shows.
int32_t pln_body_view_offset(int32_t v, int32_t P);

// The body drawing editor's scale (design units per foot) of part p with
// stations S and points P, before the zoom.
float pln_body_draw_scale(int32_t p, int32_t S, int32_t P);

// One airfoil picker on a 40-character field of the record (a part's or a
// weapon fin's airfoil): the browser's choice is kept only when it fits,
// else an information alert says so and the field keeps its name.
void pln_airfoil_picker(float x, float y, char* field, const char* help);

// The file browser for bitmaps: the chosen bitmap loaded as texture tex,
// *loaded set to whether it loaded; a cancelled browser leaves it alone.
// The browser's choice loses its extension for the loader.
void pln_load_reference_bitmap(int32_t tex, int32_t* loaded);

// The numeric editor's selected point per station and the drawing editor's
// selection (view 1 to 3, station, point); kept between frames.
namespace frameforge {
extern int32_t r_use[12];
extern int32_t v_sel, s_sel, r_sel;
}

#endif
