// The simulator's settings screens: the shared frame and fuel figure, and
// the rendering, sound, options, joystick, equipment, null-zone, space,
// waves, logbook and credits screens.
#include "WINDOWS.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "KQ_BITMAP.h"
#include "KQ_BTN.h"
#include "KQ_FILE.h"
#include "KQ_GRAPH.h"
#include "KQ_HARDWARE.h"
#include "KQ_MATH_FUN.h"
#include "KQ_SOUND.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_scene.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "Kq_JOY.h"
#include "Kq_MNW.h"
#include "FUNCT.h"

namespace {

// An index outside the text table gives an empty label instead of reading past mnw.text, so the
// screens can pass fixed label numbers without checking how large the table is.
const char* win_text(int32_t n) { return n >= 0 && n < MNW_TEXT_DIM ? mnw.text[n] : ""; }

// A graphics library string, or "" when there is none.
const char* win_gl_string(GLenum what)
{
    // glGetString answers null when no context is current or the name is not accepted. Turning
    // that into "" lets the callers draw or search the result without a null test.
    const GLubyte* s = glGetString(what);
    return s ? reinterpret_cast<const char*>(s) : "";
}

}  // namespace

// ---------------------------------------------------------------- the frame every screen draws

void win_frame() { BTN_frame2(1, 0, 0, mnw.win_dx, mnw.win_dy, mnw.wind_name); }

// The inner panel is inset 26 from the left and right edges, which is why 52 comes off the width.
// It starts 36 above the bottom and leaves 53 free at the top for the title.
void win_frame_and_panel()
{
    win_frame();
    BTN_frame2(2, 26, 36, mnw.win_dx - 52.0f, mnw.win_dy - 89.0f, "");
}

// Runs draw with the inside of a box masked out, so that what is already in the box stays. On the
// banded route draw is called four times in one frame, so it should only paint: a callback that
// counts, toggles or reads clicks would do so four times.
void win_draw_around(float x1, float y1, float x2, float y2, void (*draw)())
{
    // Screen units become window pixels by adding the window's offset and then scaling, because
    // glScissor works in pixels. The cast drops the fraction.
    auto px = [](float v, float os) { return GLint((v + os) * mnw.xy_scale); };
    // The hole is two pixels smaller than the box on each side, so the drawing overlaps the box's
    // edge a little and rounding cannot leave an unpainted gap. With a scale of 1 and no offset, a
    // box from 100 to 300 leaves a hole from 102 to 298.
    const GLint X1 = px(x1, mnw.win_x + mnw.xoff) + 2, X2 = px(x2, mnw.win_x + mnw.xoff) - 2;
    const GLint Y1 = px(y1, mnw.win_y) + 2, Y2 = px(y2, mnw.win_y) - 2;
    // The bands are given up for one plain draw in three cases: a scissor box of the caller is
    // active and would be overwritten, the hole is empty, or it starts left of or below the
    // window. In the last two cases a band would get a negative width or height, which glScissor
    // rejects.
    if (glIsEnabled(GL_SCISSOR_TEST) || X2 <= X1 || Y2 <= Y1 || X1 < 0 || Y1 < 0) {
        draw();
        return;
    }
    // four bands that tile the window around the box: below, above, left, right
    constexpr GLint big = 1 << 15;
    // Each row is x, y, width and height. The first two bands span the full width and the other
    // two fill only the height between Y1 and Y2, so no pixel is painted twice and blended drawing
    // keeps its strength.
    const GLint band[4][4] = {{0, 0, big, Y1}, {0, Y2, big, big}, {0, Y1, X1, Y2 - Y1}, {X2, Y1, big, Y2 - Y1}};
    glEnable(GL_SCISSOR_TEST);
    for (const auto& b : band) {
        glScissor(b[0], b[1], b[2], b[3]);
        draw();
    }
    // The scissor test was off on entry, as checked above, so switching it off restores the
    // caller's state. The scissor box itself keeps the last band's values.
    glDisable(GL_SCISSOR_TEST);
}

// Hours the fuel of the user's aircraft lasts at a typical power setting: each engine's greatest
// fuel flow is weighted by engine type, summed and divided into the three tank quantities. Two
// jets of 0.5 kg/s each give 2 x 0.2625 x 0.5 = 0.2625 kg/s, or 945 kg an hour, so 1890 kg lasts 2
// hours.
float util_hours_fuel()
{
    const acft_struct& a = pln[0];
    // The limit keeps the loop within engine indices 0 to 7, whatever count the aircraft carries.
    const int32_t n = intlim(a.num_engines, 0, 8);
    float flow = 0.0f;  // kg/s
    for (int32_t i = 0; i < n; ++i) {
        float weight = 0.0f;
        switch (a.en_type[i]) {
        case EN_TYPE_RECIP_CARB:
        case EN_TYPE_RECIP_INJECTED:
        case EN_TYPE_TURBINE: weight = 0.65f; break;
        case EN_TYPE_JET:
        case EN_TYPE_FAN_JET: weight = 0.35f * 0.75f; break;
        case EN_TYPE_ROCKET:
        case EN_TYPE_TIP_ROCKET: weight = 1.0f; break;
        default: break;  // electric engines burn no fuel
        }
        // ret_ff_max takes the engine index and is asked only for engines that burn fuel. An
        // unknown engine type keeps weight 0 and is left out as well.
        if (weight > 0.0f) flow += weight * ret_ff_max(i);
    }
    const float per_hour = flow * 3600.0f;
    // With practically no flow, as in a glider or an electric aircraft, the division would give
    // infinity or a meaningless figure. 999.9 stands for fuel that does not run out.
    if (per_hour < 0.001f) return 999.9f;
    return (flt[0].m_fuel[0] + flt[0].m_fuel[1] + flt[0].m_fuel[2]) / per_hour;
}

// True for Mesa's two software rasterizers, recognised by a case-sensitive search anywhere in the
// renderer string. A null or empty string counts as not generic.
bool win_renderer_is_generic(const char* renderer)
{
    return renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe"));
}

// ---------------------------------------------------------------- rendering options (screen 6)

namespace {

const char* const k_res_help =
    "This is the monitor resolution you wish to run at. 1024x768 is recomended.";
const char* const k_offset_help =
    "Experiment with these offsets if using multiple computers for wrap-around views, as set up in the internet "
    "options screen.";
const char* const k_vert_help = "This monitor will be an external view tilted on it's side 90 degrees.";

// A count and its share of the table's n entries, as whole percent.
void ren_count(float x_count, float x_pct, float y, int count, int n)
{
    // The percentage is worked out in whole numbers and multiplied before it is divided, so it
    // rounds down but does not collapse to 0: 325 of 651 gives 32500 / 651 = 49. n must not be 0.
    OGL_number(66, x_count, y, float(count), 5, 0, 0, 104);
    OGL_number(66, x_pct, y, float(100 * count / n), 2, 0, 0, 104);
}

// Counts the slots from lo to hi, both included, that hold a non-zero entry. lo must not be
// negative, as only the upper end is checked against the table.
int ren_textures_in(int lo, int hi)
{
    int n = 0;
    // A range reaching beyond the table is cut at tex_index_dim, so the callers can name a whole
    // block of slots even if the table ends inside it.
    for (int k = lo; k <= hi && k < tex_index_dim; ++k)
        if (ram.vram[k] != 0) ++n;
    return n;
}

}  // namespace

// Draws the screen and applies its edits in the same pass, once per frame. Most controls change
// the setting through its address; settings held in another type or unit go through a local copy
// that is converted back right after the control.
void manage_ren()
{
    win_frame();
    const float w = mnw.win_dx - 52.0f;
    BTN_frame2(2, 26, 487, w, 120, win_text(400));
    BTN_frame2(2, 26, 336, w, 141, win_text(401));
    BTN_frame2(2, 26, 205, w, 121, win_text(402));
    BTN_frame2(2, 26, 36, w, 159, "");
    BTN_frame2(5, 38, 48, mnw.win_dx - 75.0f, 135, "");

    BTN_textlist(170, 563, &mnw.tres, win_text(118), win_text(119),
                 "The changes will take a few moments to apply while all the textures are read in again at the new "
                 "resolution.");
    BTN_boolean(650, 573, &mnw.setres, win_text(120),
                "This is normally turned on, causing Avimber to set your computer to the same res as as Avimber. You "
                "could try turning it off to run at different monitor resolutions than Avimber, though, if you "
                "like.");
    BTN_float_range(66, 112, 514, &mnw.xres_req, 4, 0, 1024, 9999, win_text(121), k_res_help);
    BTN_float_range(66, 175, 514, &mnw.yres_req, 4, 0, 768, 9999, win_text(122), k_res_help);
    // The colour depth is stored as a float number of bits but chosen as list entry 0 or 1. Any
    // stored value other than 32 selects entry 0 and is written back as 16, even when nothing is
    // clicked.
    int32_t depth = mnw.cres_req == 32.0f ? 1 : 0;
    BTN_textlist(320, 514, &depth, win_text(123), win_text(214),
                 "The changes will take effect at re-start. At least 16 meg of VRAM is required for 32-bit color.");
    mnw.cres_req = depth == 1 ? 32.0f : 16.0f;

    BTN_boolean(50, 444, &set.draw_planes, win_text(124),
                "This will draw other aircraft flying around, hitting the frame-rate a bit.");
    BTN_boolean(50, 404, &set.draw_objects, win_text(125),
                "This will draw custom buildings, etc, hitting the frame-rate a bit.");
    // The switch works on a copy because autogen_density is a level from 0 to 5, not a flag. The
    // copy is stored only when the button reports a change, so a density of 4 survives the frames
    // in between; switching on starts at density 1.
    int32_t autogen_on = set.autogen_density != 0 ? 1 : 0;
    if (BTN_boolean(50, 364, &autogen_on, win_text(126),
                    "This will draw hundreds of auto-generated buildings. You must have a high-end machine for this "
                    "one!"))
        set.autogen_density = autogen_on;
    BTN_boolean(160, 444, &set.draw_tex_lights, win_text(127),
                "This will draw textured rather than point lights on the runways, etc. It is pretty video-card "
                "intensive.");
    BTN_boolean(160, 404, &set.draw_blackout, win_text(128),
                "This will dim the view as you pull high-G, simulating blackout.");
    BTN_boolean(270, 444, &set.draw_taxilines, win_text(129), "This will draw taxilines at the airports.");
    BTN_boolean(270, 404, &set.draw_fires, win_text(130),
                "This will draw random forest fires, which you can put out by flying over them in the B-26 and "
                "dropping flame retardant on them.");
    BTN_boolean(380, 444, &set.draw_rigs, win_text(131),
                "This will draw oil rigs for you to land helicopters (or the V-22 Osprey?\?\?) on.");
    BTN_boolean(380, 404, &set.draw_ships, win_text(132),
                "This will draw aircraft carriers and frigates which you can land planes and helos on.");
    BTN_boolean(490, 444, &set.draw_roads, win_text(133),
                "This will draw roads, railroad tracks, and powerlines in accurate locations, allowing you to "
                "practice landing on highways after an engine failure.");
    BTN_boolean(490, 404, &set.draw_cars, win_text(134),
                "This will draw cars on the roads, allowing you to practice merging with highway traffic as you land "
                "after an engine-failure.");
    // Cars cannot be drawn without roads. Switching the roads off clears the car setting itself,
    // so switching them on again does not bring the cars back.
    if (set.draw_roads == 0) set.draw_cars = 0;

    static const char* const k_langs[6] = {"|English", "|French", "|German", "|Italian", "|Spanish", "|Korean"};
    for (int32_t k = 0; k < 6; ++k) {
        // The six choices share mnw.lang and each stands for its index, so the order of k_langs
        // fixes the stored language numbers. Reordering the names would change the meaning of
        // saved preferences.
        if (BTN_is_int(700, 454.0f - 20.0f * float(k), &mnw.lang, k, k_langs[k], "")) {
            MACIBM_setupforlang(1);
            MACIBM_read_menus("Avimber.txt");
        }
    }

    // BTN_float_range edits floats while these two settings are whole numbers, so both are copied
    // here and converted back below.
    float density = float(set.autogen_density), dist = float(set.autogen_dist);
    BTN_float_range(66, 150, 364, &density, 2, 0, 0, 5, win_text(135),
                    "This controls how many buildings are auto-generated. Higher number means more densely-packed "
                    "buildings.");
    BTN_float_range(66, 260, 364, &dist, 2, 0, 1, 20, win_text(136),
                    "This controls how far away buildings are auto-generated. Higher number means more buildings, "
                    "plotted from greater distances away.");
    // The cast drops any fraction and the limits repair values that were already out of range. A
    // density of 0 is allowed and shows the switch above as off in the next frame; the distance
    // stays at least 1.
    set.autogen_density = intlim(int32_t(density), 0, 5);
    set.autogen_dist = intlim(int32_t(dist), 1, 20);

    BTN_float_range(66, 110, 282, &scn.FOV, 4, 1, 15, 160, win_text(137),
                    "This indicates how wide the field of view is. Narrower field of view like using a zoom-lense. 70 "
                    "degrees is the default.");
    // the longest time step, edited as the lowest frame rate
    float rate = mnw.prd_max > 0.0f ? 1.0f / mnw.prd_max : 12.5f;
    // A longest step of 0.05 s shows as 20 frames a second. A step of zero or less cannot be
    // inverted and falls back to 12.5.
    rate = fltlim(rate, 12.5f, 99.9f);
    BTN_float_range(66, 120, 232, &rate, 3, 1, 12.5f, 99.9f, win_text(138),
                    "Avimber will automatically reduce the visibility to keep the frame rate at least this high. A "
                    "higher frame-rate is desired by the flight model.");
    // The limit is applied again after the edit so that the division can neither meet zero nor
    // give a step outside about 0.01 to 0.08 s. The write happens every frame, so just showing
    // this screen pulls a longer stored step down to 0.08 s.
    mnw.prd_max = 1.0f / fltlim(rate, 12.5f, 99.9f);
    BTN_float_range(66, 370, 282, &scn.FOV_offdeg_lat, 3, 1, -90, 90, win_text(139), k_offset_help);
    BTN_float_range(66, 420, 282, &scn.FOV_offrat_lat, 3, 2, -9.9f, 9.9f, win_text(140), k_offset_help);
    BTN_float_range(66, 370, 232, &scn.FOV_offdeg_vrt, 3, 1, -90, 90, win_text(141), k_offset_help);
    BTN_float_range(66, 420, 232, &scn.FOV_offrat_vrt, 3, 2, -9.9f, 9.9f, win_text(142), k_offset_help);
    BTN_boolean(700, 282, &con.vert1, "|vertical monitor left", k_vert_help);
    BTN_boolean(700, 232, &con.vert2, "|vertical monitor right", k_vert_help);

    // the graphics driver and the renderer's tables
    OGL_string(67, 50, 165, win_text(143), 9999.0f, 104);
    OGL_string(86, 50, 155, win_text(144), 9999.0f, 104);
    const char* renderer = win_gl_string(GL_RENDERER);
    // The notice appears only for a software renderer. The string passed in is never null here
    // because win_gl_string replaces null with "".
    if (win_renderer_is_generic(renderer))
        OGL_string(61, 50, 145, win_text(523), 9999.0f, 104);
    OGL_string(86, 50, 115, win_text(145), 9999.0f, 104);
    OGL_string(67, 50, 105, win_text(146), 9999.0f, 104);
    OGL_string(67, 50, 95, win_text(147), 9999.0f, 104);
    OGL_string(67, 50, 85, win_text(148), 9999.0f, 104);
    OGL_string(67, 50, 75, win_text(149), 9999.0f, 104);
    OGL_string(67, 50, 65, win_text(512), 9999.0f, 104);
    OGL_string(67, 50, 55, win_text(521), 9999.0f, 104);
    OGL_string(66, 200, 165, win_gl_string(GL_VENDOR), 9999.0f, 104);
    OGL_string(85, 200, 155, renderer, 9999.0f, 104);
    OGL_string(85, 400, 155, win_gl_string(GL_VERSION), 9999.0f, 104);

    OGL_number(85, 236, 115, return_vram(), 5, 2, 0, 104);
    // The counts are made afresh every frame by walking the slot ranges, so they follow textures
    // as they are loaded and released.
    ren_count(554, 596, 105, ren_textures_in(350, 999), 651);
    ren_count(554, 596, 95, ren_textures_in(1000, 3999), 3001);
    ren_count(554, 596, 85, ren_textures_in(4000, 4699), 701);
    ren_count(194, 236, 105, ram.road_max_used, 60000);
    ren_count(194, 236, 95, ram.trail_max_used, 32000);
    ren_count(194, 236, 85, ram.railroad_max_used, 44000);
    ren_count(194, 236, 75, ram.powerline_max_used, 18000);
    ren_count(194, 236, 65, ram.taxiline_max_used, 5000);
    ren_count(194, 236, 55, ram.river_max_used, 50000);
    ren_count(554, 596, 75, ram.geo_runways_used, 1999);
    ren_count(554, 596, 65, ram.runway_polys_used, 44999);
}

// ---------------------------------------------------------------- sound (screen 21)

void manage_snd()
{
    // Static so that a change can be seen between frames; -1 marks that the screen has not been
    // drawn yet. The first frame then takes over the current switch, so opening the screen does
    // not start or stop the sounds.
    static int32_t previous = -1;  // the sound switch of the previous frame
    if (previous < 0) previous = mnw.sound_on;

    win_frame_and_panel();
    BTN_frame2(5, 38, 48, mnw.win_dx - 76.0f, 102, "");
    BTN_boolean(50, 265, &mnw.sound_on, win_text(191),
                "This turns on Avimber engine, wind, rain, flap, gear, and other sounds.");
    BTN_boolean(70, 245, &set.snd_headset, win_text(192),
                "This turns down the Avimber engine sounds, as it would sound in you were wearing good headsets.");
    BTN_boolean(50, 225, &set.snd_warnings, win_text(193),
                "This turns on the aural warning system sounds (Bitchin' Betty) on airplanes so equipped.");
    BTN_boolean(50, 205, &set.atc_chatter, win_text(194),
                "This plays radio chatter in the background that you can customize in the sounds folder.");
    BTN_boolean(50, 185, &mnw.voice_on, win_text(195),
                "This allows verbal air traffic control. You have to have speech synthesis from Apple or Microsoft "
                "installed on your machine for this to work.");
    BTN_boolean(50, 165, &set.atc_text, win_text(196),
                "This allows air traffic control text output, which you might want turned off if you are using "
                "verbal air traffic control.");
    if (mnw.voice_avail) {
        OGL_string(66, 52, 130, win_text(284), 515, 104);
    } else {
        OGL_string(66, 52, 130, win_text(285), 515, 104);
        OGL_string(66, 52, 110, win_text(287), 515, 104);
    }
    // Called only in a frame where the switch differs from the previous one. The remembered value
    // also outlives the closing of the screen, so a switch changed elsewhere in the meantime is
    // acted on at the next opening.
    if (mnw.sound_on != previous) play_engine_wind_rain(mnw.sound_on);
    previous = mnw.sound_on;
}

// ---------------------------------------------------------------- start options, autopilot, damage, warnings (screen 22)

void manage_wrn()
{
    win_frame_and_panel();
    const char* const sync_help =
        "This lets the autopilot automatically set to your current condition when engaged (or not!) to suit your "
        "preference.";
    // One line of the list: the setting it toggles, the number of its label and its help text. A
    // row whose var is null is a spacer between groups.
    struct row { int32_t* var; int32_t label; const char* help; };
    const row rows[] = {
        {&set.start_ramp, 515,
         "This lets you start at the ramp, not on the runway. But be aware you must choose a ramp location to start "
         "in the AIRPORT-editing sreen in Terraforge!"},
        {&set.start_running, 197,
         "This lets you start with the engines running and switches on or not to suit your preference."},
        {nullptr, 0, nullptr},
        {&set.ap_sync_spd, 198, sync_help},
        {&set.ap_sync_hdg, 199, sync_help},
        {&set.ap_sync_vvi, 200, sync_help},
        {&set.ap_sync_alt, 201, sync_help},
        {nullptr, 0, nullptr},
        {&set.shed_overspeed, 202,
         "If this is on, Avimber will shed certain flying surfaces if you over-speed your plane. Do not overs-peed "
         "your plane."},
        {&set.shed_overg, 203,
         "If this is on, Avimber will shed certain flying surfaces if you over-G your plane. Do not over-G your "
         "plane."},
        {&set.rip_flaps, 204,
         "If this is on, Avimber will remove your flaps if you have the flaps down above the maximum flap "
         "extension speed (Vfe, the high-end of the white arc on the airspeed indicator."},
        {&set.rip_gear_doors, 205,
         "If this is on, Avimber will remove your landing gear doors if you have the gear down above the maximum "
         "gear extension speed (Vle)."},
        {&set.crash_reset, 511,
         "If this is on, Avimber will reset your craft to the nearest airport if you hit the ground hard enough "
         "to be considered a fatal accident."},
        {nullptr, 0, nullptr},
        {&set.warn_text, 516,
         "If this is on, Avimber will give you yellow text warnings of any serious non-obvious problems in the "
         "upper-right of the screen."},
        {&set.warn_framerate, 206, "If this is on, Avimber will warn you annoyingly if your frame rate gets too low."},
        {&mnw.track_net, 514,
         "If this is on, Avimber will dump it's internet I/O to the file error.out. This is useful for seeing what "
         "data Avimber is sending and receiving."},
    };
    // The first row sits 78 below the window's top and every row, spacers included, takes 20. The
    // 17 rows therefore end at win_dy - 398; a longer table needs a window tall enough for it.
    float y = mnw.win_dy - 58.0f - 20.0f;
    for (const row& r : rows) {
        // A spacer draws nothing but still moves y, which is what makes the gap between the
        // groups.
        if (r.var) BTN_boolean(48, y, r.var, win_text(r.label), r.help);
        y -= 20.0f;
    }
}

// ---------------------------------------------------------------- joystick (screen 7)

void manage_joy()
{
    win_frame_and_panel();
    // The axis and button assignment, with all its controls, is done by the joystick code; this
    // screen only supplies the frame around it.
    JOY_assign_axis();
}

// ---------------------------------------------------------------- equipment (screen 8)

void manage_eqp()
{
    win_frame_and_panel();
    const char* const have = "Indicate here if you have this hardware.";
    struct row { int32_t* var; int32_t label; const char* help; };
    const row switches[] = {
        {&mnw.eq_FLcollec, 150, have},
        {&mnw.eq_FLradios, 151, have},
        {&mnw.eq_FLthroquad, 152, have},
        {&mnw.eq_VRFseat, 153, have},
        {&mnw.eq_goflight, 154,
         "Indicate here if you have this hardware. Go to the Joystick Setup screen and push each button on your GT8 "
         "and/or GP8 to assign a function to it."},
        {&mnw.eq_rcjoy, 155, have},
        {&mnw.eq_eDimensional, 156, have},
    };
    float y = 685.0f;
    for (const row& r : switches) {
        BTN_boolean(210, y, r.var, win_text(r.label), r.help);
        y -= 30.0f;
    }
    // Takes back the last step of the loop, so y is again that of the last switch: seven rows from
    // 685 end at 505. The lists below then fall at 467 and 417 and the next switches at 379, 341
    // and 303.
    y += 30.0f;
    // the two console lists: one console at a time
    const char* const console_help =
        "Choose the flight-training console connected to the serial port, if you have one.";
    y -= 38.0f;
    // A choice in one list clears the other, which keeps at most one console type selected.
    // manage_nul treats either value being non-zero as a console being present.
    if (BTN_textlist(300, y, &mnw.eq_cirrusII_fun, win_text(159), win_text(157), console_help))
        mnw.eq_cirrusII_app = 0;
    y -= 50.0f;
    if (BTN_textlist(300, y, &mnw.eq_cirrusII_app, win_text(159), win_text(158), console_help))
        mnw.eq_cirrusII_fun = 0;
    const row more[] = {
        {&mnw.eq_pfc_pedals, 160,
         "Indicate here if you have this hardware, because if you do, you can use the rudders correctly.. "
         "auto-coordination will be disabled."},
        {&mnw.eq_pfc_cirrus2, 161,
         "Indicate here if you have this hardware, because if you do, Avimber will listen for all the buttons and "
         "switches on it."},
        {&set.auto_coord, 162,
         "Indicate here if you want Avimber to auto-coordinate the anit-torque in the helos, as you will probably "
         "want if you have no rudders."},
    };
    for (const row& r : more) {
        y -= 38.0f;
        BTN_boolean(210, y, r.var, win_text(r.label), r.help);
    }

    // accuracy is shown, the damping stored
    set.art_damp = 1.0f - set.art_damp;
    // The slider takes its limits by address, so they have to be variables and not constants.
    float zero = 0.0f, one = 1.0f, half = 0.5f;
    char pct[16];
    // The percentage is written before the slider can move the value, so during a drag the text
    // follows one frame behind.
    std::snprintf(pct, sizeof pct, "%d%%", int(std::lround(set.art_damp * 100.0f)));
    util_slide_scale(62, 268, 0, &zero, &one, &set.art_damp, "", pct, win_text(163),
                     1,
                     "Making this less than 100% will add artificial damping to the flight model, making the plane "
                     "easier to fly but less mathematically accurate.");
    for (int k = 0; k < 3; ++k) {
        // The sensitivities run from 50% to 100%, unlike the accuracy slider, which starts at 0.
        // Each slider gets its own copies of the limits.
        float lo = half, hi = one;
        std::snprintf(pct, sizeof pct, "%d%%", int(std::lround(mnw.joy_sens_rat[k] * 100.0f)));
        util_slide_scale(62, 218.0f - 50.0f * float(k), 0, &lo, &hi, &mnw.joy_sens_rat[k], "", pct,
                         win_text(164 + k), 1, "Enter 100% to get full (accurate) control authority.");
    }
    // Undoes the flip made before the sliders, turning accuracy back into damping: a stored 0.2
    // shows as 80%, and a drag to 90% stores 0.1. An early return between the two flips would
    // leave the value inverted and make it alternate from frame to frame.
    set.art_damp = 1.0f - set.art_damp;

    // the serial port, reopened every second so a change takes effect
    if (mnw.puff1) close_hardware_out(0);
    BTN_textlist(130, 65, &mnw.sercom, win_text(167), win_text(168),
                 "This is the com port your PFC hardware uses, if so equipped.");
    if (mnw.puff1) init_hardware_out();
}

// ---------------------------------------------------------------- null zones (screen 9)

void util_cal_scale(int kind, float x, float y, float a, float b)
{
    // The kinds are 0 for a centred box filled by a across and b up, 1 for a centred horizontal
    // bar using only a, and 2 for a bar rising from y using only b. With a = 0.2 the fill is 20
    // wide, from x - 10 to x + 10. The shares are not limited, so a value above 1 draws past the
    // frame.
    switch (kind) {
    case 0:
        // The frame is one unit larger than the full fill and shifted by half a unit, so it still
        // encloses a share of 1.0.
        OGL_framerect(66, 1.0f, x - 50.5f, y - 50.5f, 101, 101);
        OGL_fillrect(66, 1.0f, x - 50.0f * a, y - 50.0f * b, 100.0f * a, 100.0f * b);
        break;
    case 1:
        OGL_framerect(66, 1.0f, x - 50.5f, y - 10.5f, 101, 21);
        OGL_fillrect(66, 1.0f, x - 50.0f * a, y - 10.0f, 100.0f * a, 20);
        break;
    case 2:
        OGL_framerect(66, 1.0f, x - 10.5f, y, 21, 101);
        OGL_fillrect(66, 1.0f, x - 10.0f, y, 20, 100.0f * b);
        break;
    default: break;
    }
}

// Measures the null zones while the screen is open: each zone is the largest recent deflection of
// its axis, shrinking slowly with time. With the controls at rest the zones settle to the size of
// their jitter, so a stick still held over when the screen closes leaves a zone that is too wide.
void manage_nul()
{
    // the last read inputs: pitch, roll, yaw, throttle, collective, left and
    // right brake, propeller, mixture, carburettor heat, thrust vector, sweep
    static float in[12] = {};
    win_frame_and_panel();
    BTN_frame2(5, 38, 48, mnw.win_dx - 76.0f, 219, "");
    // Without a joystick or console there is nothing to measure: the zones stay as they are and
    // only the panel and the frame rate text are drawn.
    if (mnw.has_joy || mnw.eq_cirrusII_fun || mnw.eq_cirrusII_app) {
        // The zones lose half their size every second per unit of size, scaled by the frame time
        // so that the frame rate hardly matters. At 0.05 s a frame the factor is 0.975, and after
        // a full deflection a zone needs about 7 seconds to come down to 0.03.
        for (float& z : mnw.joy_null_rat) z *= 1.0f - 0.5f * mnw.prd;
        float raw[MNW_JOY_AXIS_DIM] = {};
        // The order of the elements of in is the order of these arguments, and the lines below
        // rely on it. The raw axis values are required by the call but not used here.
        JOY_get(&in[0], &in[1], &in[2], &in[3], &in[4], &in[5], &in[6], &in[7], &in[8], &in[9], &in[10], &in[11],
                raw, 0);
        const acft_struct& a = pln[0];
        const flit_struct& f = flt[0];
        // A console's controls replace the joystick's after JOY_get, so the order matters.
        // Collective, carburettor heat, thrust vector and sweep are not replaced and keep what
        // JOY_get gave.
        if (mnw.eq_cirrusII_fun || mnw.eq_cirrusII_app) {
            in[0] = mnw.YK_ptch;
            in[1] = mnw.YK_roll;
            in[2] = mnw.YK_hdng;
            in[5] = f.l_brake_add;
            in[6] = f.r_brake_add;
            // The mean of the first two engines is divided by the forward throttle limit so that
            // the bar fills at full forward throttle. Without a positive limit the bar stays
            // empty, which avoids a division by zero.
            in[3] = a.throtmax_FWD > 0.0f ? (f.ENGN_thro[0] + f.ENGN_thro[1]) * 0.5f / a.throtmax_FWD : 0.0f;
            in[7] = (f.ENGN_prop[0] + f.ENGN_prop[1]) * 0.5f;
            in[8] = (f.ENGN_mixt[0] + f.ENGN_mixt[1]) * 0.5f;
        }
        // Runs after the shrinking, so an axis held at a steady deflection keeps its zone at that
        // size. The absolute value makes both directions count alike.
        for (int k = 0; k < 3; ++k) mnw.joy_null_rat[k] = fltmax2(mnw.joy_null_rat[k], std::fabs(in[k]));

        BTN_frame2(5, 38, 277, 386, 156, win_text(403));
        // The box's width comes from roll and its height from pitch, hence index 1 before index 0.
        // The marker drawn below uses the same axes.
        util_cal_scale(0, 126, 364, mnw.joy_null_rat[1], mnw.joy_null_rat[0]);
        util_cal_scale(1, 126, 294, mnw.joy_null_rat[2], 0.0f);
        // The propeller input is a rotation speed, not a share, so it is mapped to 0 at the low
        // end of the green range and 1 at the redline before it can be shown as a bar.
        const float prop = interp(a.RSC_mingreen_prp, 0.0f, a.RSC_redline_prp, 1.0f, in[7], 0);
        // Each pair is the bar's x position and its filled share, in screen order and not in the
        // order of in. The thrust vector is divided by 120 to make it a share, so 90 fills three
        // quarters of the bar.
        const float bars[][2] = {{56, in[5]},  {196, in[6]},          {226, in[3]},  {256, prop},
                                 {286, in[8]}, {316, in[9]},          {346, in[10] / 120.0f},
                                 {376, in[11]}, {406, in[4]}};
        for (const auto& b : bars) util_cal_scale(2, b[0], 314, 0.0f, b[1]);
        // The marker is 3 wide, so 1 comes off to centre it. Pitch is subtracted, so a positive
        // pitch input moves it down: roll 0.5 and pitch 0.5 put it at x 151, y 339. It is drawn
        // after the boxes to stay visible on top of them.
        OGL_fillrect(62, 1.0f, 126.0f + 50.0f * in[1] - 1.0f, 364.0f - 50.0f * in[0] - 1.0f, 3, 3);
        OGL_fillrect(62, 1.0f, 126.0f + 50.0f * in[2] - 1.0f, 293, 3, 3);
    }
    OGL_string(66, 50, 250, win_text(mnw.framerateOK ? 279 : 280), 300, 104);
}

// ---------------------------------------------------------------- space (screen 11)

void manage_spa()
{
    win_frame_and_panel();
    // The list edits the meteor density directly, so the chosen entry's index is the stored value.
    BTN_textlist(90, 64, &atm.meteor_dens, win_text(170), win_text(171),
                 "This will impact how frequently meteorites streak across the sky.");
}

// ---------------------------------------------------------------- waves (screen 13)

void manage_wat()
{
    win_frame_and_panel();
    BTN_frame1(3, 144, 168, 44);
    BTN_frame1(3, 144, 118, 44);
    OGL_string(0, 54, 165, win_text(281), 9999.0f, 103);
    OGL_string(0, 54, 115, win_text(282), 9999.0f, 103);

    // The wave height is held in metres but edited in feet, so it is converted here and back again
    // after the control.
    float height_ft = atm.wave_amp * con.mtrstoft;
    BTN_float_range(66, 130, 215, &height_ft, 3, 1, 0, 20, win_text(187),
                    "This is how high the waves are. Waves will effect any aircraft (floatplane or otherwise) that "
                    "enters the water.");
    atm.wave_amp = height_ft * con.fttomtrs;

    // Length and speed are results, not settings, so they are only shown. They are worked out at
    // the end of this function, so after a change of height these figures follow one frame later.
    OGL_number(66, 132, 165, atm.wave_length * con.mtrstoft, 3, 0, 0, 105);
    OGL_number(66, 132, 115, atm.wave_speed * con.msctokts, 3, 0, 0, 105);

    float dir = float(atm.wave_dir);
    BTN_float_range(66, 130, 65, &dir, 3, 0, 0, 360, win_text(188),
                    "This is what direction the waves are travelling in. Waves will effect any aircraft (floatplane "
                    "or otherwise) that enters the water.");
    // The direction is stored in whole degrees and the cast drops any fraction. Both 0 and 360 can
    // be entered and are kept as they are.
    atm.wave_dir = int32_t(dir);

    // deep-water waves: twelve heights long, 1.34 kt per root foot of length
    atm.wave_length = 12.0f * atm.wave_amp;
    // The length must be set first, because the speed is derived from it in feet and then
    // converted to metres per second. Waves 5 ft high are 60 ft long and run at 1.34 x 7.75, about
    // 10.4 kt; the limit at 0 keeps a negative height from reaching the square root.
    atm.wave_speed = 1.34f * std::sqrt(fltmax2(atm.wave_length * con.mtrstoft, 0.0f)) * con.ktstomsc;
}

// ---------------------------------------------------------------- logbook (screen 26)

void win_log_date(int32_t date, int32_t* year, int32_t* month, int32_t* day)
{
    *year = date / 10000;
    *month = date / 100 % 100;
    *day = date % 100;
}

// Gathers what the logbook page shows: the totals of the whole log, and the indices and colours of
// the entries that fit on the page from first onwards.
void win_log_view_of(int32_t first, win_log_view* view)
{
    std::memset(view, 0, sizeof *view);
    // the last entry within the table, whatever the logbook file said
    const int32_t last = intlim(msc.log_num, -1, MSC_LOG_DIM - 1);
    // last is the index of the newest entry, not a count, so the loop includes it. An empty log
    // has -1 and leaves all totals and the row count at 0.
    for (int32_t i = 0; i <= last; ++i) {
        view->landings += msc.log_ldg[i];
        view->tot += msc.log_tot[i];
        view->ngt += msc.log_ngt[i];
        view->ins += msc.log_ins[i];
        view->xct += msc.log_xct[i];
        const int32_t row = i - first;
        // The test comes after the sums, so entries scrolled off the page still count in the
        // totals. It also keeps rows within WIN_LOG_ROWS, the size of the page.
        if (row < 0 || row >= WIN_LOG_ROWS) continue;
        view->entry[view->rows] = i;
        // The newest entry gets a colour of its own, to set it apart from the others.
        view->colour[view->rows] = i == last ? 68 : 66;
        ++view->rows;
    }
}

namespace {

// A logbook text field of the table, shown within its size.
void log_text(int32_t colour, float x, float y, const char* text, size_t size)
{
    char shown[64];
    // The search stops one short of the smaller of the field and the buffer, so a field without a
    // terminator is not read past its end and the closing zero fits. Callers pass the field's own
    // sizeof, which must not be 0.
    const size_t n = strnlen(text, intmin2(int32_t(size), int32_t(sizeof shown)) - 1);
    std::memcpy(shown, text, n);
    shown[n] = 0;
    OGL_string(colour, x, y, shown, 9999.0f, 104);
}

// The chosen logbook's name into the logbook record.
// A longer name is cut to the record's 39 characters.
void log_take_name(const char* name)
{
    // name must not point into msc.log_name, since memcpy does not allow overlap. manage_log
    // passes a local copy for this reason too.
    const size_t n = strnlen(name, sizeof msc.log_name - 1);
    std::memcpy(msc.log_name, name, n);
    msc.log_name[n] = 0;
}

}  // namespace

// The current entries are written out before the name changes; the other way round they would land
// in the newly chosen file. Only then are the entries of the new logbook read.
void win_log_open(const char* name)
{
    logbook_write();
    log_take_name(name);
    logbook_read();
}

void win_log_new(const char* name)
{
    // the entries since the last write go to the old file first
    logbook_write();
    log_take_name(name);
    // Comes last, since clearing before the write would lose the entries that have not been saved
    // yet.
    logbook_clear();
}

void manage_log()
{
    // Static so that the list keeps its scroll position from frame to frame and when the screen is
    // opened again.
    static int32_t first = 0;  // the entry at the top of the list

    win_frame_and_panel();
    BTN_frame2(5, 38, 48, 725, 530, "");

    char name[MNW_PATH_LEN], path[MNW_PATH_LEN];
    if (BTN_bool_action(108, 599, 0, 1, win_text(289))) {
        // The file dialog starts from the current logbook's name, held in local buffers it can
        // change freely. If it answers 0, the open logbook stays untouched.
        std::snprintf(name, sizeof name, "%s", msc.log_name);
        std::snprintf(path, sizeof path, "%s", msc.log_name);
        if (MACIBM_opensave(998, 6, name, path)) win_log_open(name);
    }
    if (BTN_bool_action(250, 599, 0, 1, win_text(290))) {
        std::snprintf(name, sizeof name, "%s", msc.log_name);
        std::snprintf(path, sizeof path, "%s", msc.log_name);
        if (MACIBM_opensave(999, 6, name, path)) win_log_new(name);
    }
    log_text(85, 52, 562, msc.log_name, sizeof msc.log_name);
    OGL_string(61, 52, 550, win_text(291), 9999.0f, 104);

    // The lower limit is 0 here and not -1 as in win_log_view_of, so that an empty log still gives
    // the slider a valid range of 0 to 0.
    const int32_t last = intlim(msc.log_num, 0, MSC_LOG_DIM - 1);
    // Needed because a shorter logbook may just have been opened: with the list at entry 120 and a
    // new last entry of 30, first becomes 30.
    first = intlim(first, 0, last);
    BTN_vert_slider(786, 48, 48 + 578, 0, last, &first);

    win_log_view view;
    // Taken after the slider, so the rows match the new scroll position in the same frame.
    win_log_view_of(first, &view);
    for (int32_t k = 0; k < view.rows; ++k) {
        const int32_t i = view.entry[k], c = view.colour[k];
        // The rows go down 12 at a time from 538, so the entry at first + 10 stands at 418.
        const float y = 538.0f - 12.0f * float(view.entry[k] - first);
        int32_t yy, mm, dd;
        // The date is one decimal number holding year, month and day, so 50612 splits into year 5,
        // month 6 and day 12.
        win_log_date(msc.log_date[i], &yy, &mm, &dd);
        OGL_number(c, 52, y, float(yy), 2, 0, 0, 104);
        OGL_string(c, 64, y, "-", 9999.0f, 104);
        OGL_number(c, 70, y, float(mm), 2, 0, 0, 104);
        OGL_string(c, 82, y, "-", 9999.0f, 104);
        OGL_number(c, 88, y, float(dd), 2, 0, 0, 104);
        log_text(c, 105, y, msc.log_tail[i], sizeof msc.log_tail[i]);
        log_text(c, 154, y, msc.log_acf[i], sizeof msc.log_acf[i]);
        log_text(c, 358, y, msc.log_dep[i], sizeof msc.log_dep[i]);
        log_text(c, 418, y, msc.log_arr[i], sizeof msc.log_arr[i]);
        OGL_number(c, 490, y, float(msc.log_ldg[i]), 2, 0, 0, 104);
        OGL_number(c, 550, y, msc.log_tot[i], 3, 1, 0, 104);
        OGL_number(c, 610, y, msc.log_ngt[i], 3, 1, 0, 104);
        OGL_number(c, 670, y, msc.log_ins[i], 3, 1, 0, 104);
        OGL_number(c, 730, y, msc.log_xct[i], 3, 1, 0, 104);
    }
    // These totals cover the whole logbook, not only the rows on the page, so they do not change
    // while scrolling.
    OGL_number(61, 478, 58, float(view.landings), 4, 0, 0, 104);
    OGL_number(61, 544, 58, view.tot, 4, 1, 0, 104);
    OGL_number(61, 604, 58, view.ngt, 4, 1, 0, 104);
    OGL_number(61, 664, 58, view.ins, 4, 1, 0, 104);
    OGL_number(61, 724, 58, view.xct, 4, 1, 0, 104);
}

// ---------------------------------------------------------------- credits (screen 29)

void manage_cre()
{
    win_frame_and_panel();
    const float w = mnw.win_dx - 76.0f, h = mnw.win_dy - 113.0f;
    BTN_frame2(5, 38, 48, w, h, "");
    // One line of the credits. A null text is a gap between sections and its colour is not used.
    struct line { int32_t colour; const char* text; };
    static const line k_lines[] = {
        {85, "Avimber"},
        {66, "A flight simulator of aircraft, weather, airports and navigation aids."},
        {0, nullptr},
        {85, "Flight model"},
        {66, "Blade-element forces on every wing, tail and propeller element, integrated every frame."},
        {0, nullptr},
        {85, "Scenery and world"},
        {66, "Terrain, land use, roads, airports and navaids from the scenery files made by Terraforge."},
        {0, nullptr},
        {85, "Aircraft and airfoils"},
        {66, "Aircraft designed in Frameforge, airfoils in Camberforge, weather briefings from Meteoforge."},
        {0, nullptr},
        {85, "Cockpit, sound and air traffic control"},
        {66, "Instrument panels, engine and wind sounds, spoken and written controller messages."},
        {0, nullptr},
        {85, "Made by the Avimber development team."},
    };
    float y = 48.0f + h - 15.0f;
    for (const line& l : k_lines) {
        if (l.text) OGL_string(l.colour, 50, y, l.text, w - 24.0f, 104);
        // A gap takes 6 and a text 10, whatever its length, so each text should fit on a single
        // line.
        y -= l.text ? 10.0f : 6.0f;
    }
}
