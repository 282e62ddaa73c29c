// The flight set-up screens: the airport, date and time, weather and quick
// flight screens (one shared panel routine), the globe that picks a region
// or an airport, and the flight-plan form. The screen functions themselves
// are declared with the shell's hooks.
#ifndef WINDOWS_APT_H
#define WINDOWS_APT_H

#include <cstdint>

// The parts of the airport (3), date and time (10), weather (12) and quick
// flight (23) screens that belong to `screen`.
void manage_atm_apt_tim(int screen);
// Airport apt (world index) fitted into the box (x1, y1) .. (x2, y2) of the
// open screen; nothing for an index outside the table or an airport
// without runways.
void util_any_apt_plot(int apt, float x1, float y1, float x2, float y2);

// The globe's kept values: set once at first use (the angles at random),
// kept between openings of the screen.
struct win_wrl_state {
    bool started;
    float near_clip, far_clip, fog_start, fog_end;
    float lon_ang, lat_ang;  // degrees
    float mouse_lat, mouse_lon;  // the planet point under the mouse in the last frame
    bool mouse_on_globe;         // the mouse was over the globe in the last frame
    int points;  // airport and path points drawn in the last frame
    // a press on the globe: where it went down, the turn asked for then, and
    // whether the mouse has moved far enough since to make it a drag
    bool pressed, dragging;
    float press_x, press_y, press_psi, press_the;
};

// The planet point under the screen point (x, y) of the globe's box (the
// screen's coordinates) with the globe turned by lon_ang and lat_ang and the
// screen zoom zoom: false when the point misses the globe.
bool win_wrl_point(float x, float y, float lon_ang, float lat_ang, float zoom, float* lat, float* lon);
extern win_wrl_state win_wrl;

// The flight-plan form's entry field being typed into (1000 departure,
// 1001 destination).
extern int32_t win_pln_field;
// The filing call the form composes (out holds 500 characters).
void win_pln_call(char* out);
// Where the form places the radio button of runway choice n (2 x drawn
// runway + end, counting only the drawn runways).
void win_pln_button(int n, float* x, float* y);
// The runway buttons the form drew in its last frame.
extern int32_t win_pln_buttons;

#endif
