// The airport screen (3), the date and time screen (10), the weather screen
// (12) and the quick-flight screen (23), which shows the parts of the other
// three and the aircraft on one screen; and the airport diagram they share.
#include "WINDOWS_apt.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "GENWRLD.h"
#include "KQ_BTN.h"
#include "KQ_DRPLANE.h"
#include "KQ_FILE.h"
#include "KQ_GEO.h"
#include "KQ_GRAPH.h"
#include "KQ_MAP_PLOT.h"
#include "KQ_MATH_FUN.h"
#include "KQ_PANEL.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WINDOWS.h"

namespace {

// An index outside the table gives an empty string, so callers that compute one, such as
// amount_word with first + 4, need no check of their own.
const char* apt_text(int n) { return n >= 0 && n < MNW_TEXT_DIM ? mnw.text[n] : ""; }

// Values other than 1 count as 0, so the result can index the two-entry limit tables here and the
// world's per-planet tables.
int planet() { return mnw.planet == 1 ? 1 : 0; }

// An airport index of the world table in use.
bool apt_ok(int apt) { return apt >= 0 && apt <= apt_wrl_max && apt < APT_WRL_DIM; }

// The current airport's elevation in feet; 0 outside the table.
float airport_elev_ft()
{
    return apt_ok(msc.loc_apt_wrl) ? apt_h[msc.loc_apt_wrl] * con.mtrstoft : 0.0f;
}

// Entry ranges per planet: deg F and inHg.
constexpr float k_temp_lo_F[2] = {-50.0f, -200.0f}, k_temp_hi_F[2] = {150.0f, 50.0f};
constexpr float k_press_lo[2] = {25.0f, 0.2f}, k_press_hi[2] = {35.0f, 0.4f};
// About 33.865 millibars to the inch of mercury: 29.92 inHg is 1013.25 mb.
constexpr float k_mb_per_inhg = 1013.25f / 29.92f;

const char* const k_units_help = "Use these units for ATIS, cockpit display, entering weather, etc.";

// The word of a 0..1 amount: above 0.8 the first text, ... else the fifth.
const char* amount_word(float v, int first)
{
    // The comparisons are strict, so a value on a border takes the lower word: 0.8 gives first +
    // 1. With first at 225, an amount of 0.5 fails the tests at 0.8 and 0.6 and gives text 227.
    if (v > 0.8f) return apt_text(first);
    if (v > 0.6f) return apt_text(first + 1);
    if (v > 0.4f) return apt_text(first + 2);
    if (v > 0.2f) return apt_text(first + 3);
    return apt_text(first + 4);
}

const char* change_word(float v)
{
    // The scale behind this word runs from -1 to 1, so the middle text 237 covers a narrow band
    // around zero, above -0.1 and up to 0.1, with two texts on either side of it.
    if (v > 0.5f) return apt_text(235);
    if (v > 0.1f) return apt_text(236);
    if (v > -0.1f) return apt_text(237);
    if (v > -0.5f) return apt_text(238);
    return apt_text(239);
}

// The visibility's value text: tenths of a mile with the decimal point
// before the last digit, and its word.
void vis_text(float nm, char* out, size_t size)
{
    char digits[32];
    // The tenths are truncated, not rounded, and a negative visibility counts as zero. 3.27 miles
    // becomes 32 and prints as 3.2, with text 221 because 3.27 is below 5. The split below needs
    // at least one digit, since n - 1 is unsigned.
    int_to_str(intmax2(int(nm * 10.0f), 0), digits, 2);
    const size_t n = std::strlen(digits);
    int word = 224;
    if (nm < 0.5f) word = 217;
    else if (nm < 1.0f) word = 218;
    else if (nm < 2.0f) word = 219;
    else if (nm < 3.0f) word = 220;
    else if (nm < 5.0f) word = 221;
    else if (nm < 7.0f) word = 222;
    else if (nm < 10.0f) word = 223;
    std::snprintf(out, size, "%.*s.%s %s", int(n - 1), digits, digits + n - 1, apt_text(word));
}

// One 0..1 slide scale of the weather part with its word; non-zero when
// moved.
int amount_scale(float y, int dir, float lo, float hi, float* v, int label, const char* word, const char* help)
{
    // The scale takes its limits by address; lo and hi are this call's own copies, so callers can
    // pass plain constants.
    return util_slide_scale(135, y, dir, &lo, &hi, v, apt_text(label), word, "", 1, help);
}

// ---------------------------------------------------------------- time

void time_part(float ox, float oy)
{
    // The local zone is the longitude in whole hours of 15 degrees, rounded: -122 degrees gives
    // -8. At 01:00 zulu the sum is negative, and the wrap turns it into 17:00 local.
    const int z = intround(flt[0].lon / 15.0f);
    msc.time_loc = fltwrap(msc.time_zulu + 3600.0f * float(z), 0.0f, 86400.0f);
    BTN_boolean(420 + ox, 205 + oy, &msc.use_sys_clock, apt_text(95),
                "If you select this, Avimber will track the system clock of your computer.");
    BTN_horz_slider(300 + ox, 180 + oy, 250, 0.0f, 86400.0f, &msc.time_loc);
    // A label every two hours in hhmm form, 14:00 as 1400. The 500 units from 250 left of the
    // slider's centre to 250 right hold 24 hours, hence 20.83 units an hour; the 12 shifts the
    // text left of its tick.
    for (int h = 0; h <= 24; h += 2)
        OGL_number(0, 300.0f - 250.0f + 20.83f * float(h) - 12.0f + ox, 160 + oy, float(h * 100), 4, 0, 0, 103);
    // The slider edits local time, but zulu is what is kept from frame to frame. Without this step
    // a move would be lost when local time is worked out again in the next frame. Both clocks
    // below are printed after it, so they show the move at once.
    msc.time_zulu = fltwrap(msc.time_loc - 3600.0f * float(z), 0.0f, 86400.0f);

    int hrs = 0, min = 0;
    char hh[16], mm[16], line[MNW_STR_LEN];
    sec_to_hrs_min(msc.time_loc, hrs, min);
    int_to_str(hrs, hh, 2);
    int_to_str(min, mm, 2);
    std::snprintf(line, sizeof line, "%.300s %s:%s", apt_text(215), hh, mm);
    OGL_string(66, 60 + ox, 205 + oy, line, 9999.0f, 104);
    sec_to_hrs_min(msc.time_zulu, hrs, min);
    int_to_str(hrs, hh, 2);
    int_to_str(min, mm, 2);
    std::snprintf(line, sizeof line, "%.300s %s:%s", apt_text(216), hh, mm);
    OGL_string(66, 260 + ox, 205 + oy, line, 9999.0f, 104);
}

// The thirteenth entry repeats Jan for the label at the right end of the date slider; the chosen
// day only reaches entries 0 to 11.
const char* const k_months[13] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
                                  "Aug", "Sep", "Oct", "Nov", "Dec", "Jan"};

void date_part()
{
    const float cx = mnw.win_dx / 2.0f;
    float day = float(intlim(msc.day_of_year, 0, 359));
    BTN_horz_slider(cx, 85, 250, 0.0f, 359.0f, &day);
    // The slider works on a float copy, and its fraction is dropped here. The limit of 359 also
    // keeps the month index below at 11 or less.
    msc.day_of_year = intlim(int(day), 0, 359);
    for (int m = 0; m < 13; ++m)
        OGL_string(0, cx - 250.0f + 41.67f * float(m) - 9.0f, 65, k_months[m], 9999.0f, 103);
    // The year is twelve months of 30 days counted from day 0: day 95 is month 3, Apr, and 95 - 90
    // + 1 makes it the 6th.
    const int month = msc.day_of_year / 30;
    const int mday = msc.day_of_year - 30 * month + 1;
    OGL_string(66, 50, 110, k_months[month], 9999.0f, 104);
    OGL_number(66, 75, 110, float(mday), 2, 0, 0, 104);
    BTN_boolean(420, 110, &msc.use_sys_clock, apt_text(169),
                "If you select this, Avimber will track the system clock of your computer");
}

// ---------------------------------------------------------------- weather

void real_weather_controls(float ox, float oy)
{
    // The offsets move the three controls as one group: the weather screen passes zeros, the
    // quick-flight screen -285 and -250, which puts this switch at (405, 390).
    BTN_boolean(690 + ox, 640 + oy, &atm.use_real_wx, apt_text(96),
                "Put a current real-weather file 'metar.rwx' in the Avimber folder and Avimber will fly the weather "
                "it reports wherever your aircraft goes.");
    BTN_float_range(66, 730 + ox, 605 + oy, &set.wx_scan_int, 3, 0, 60, 900, apt_text(97),
                    "If you are using Real-Weather, Avimber will scan the file this often to keep the weather "
                    "accurate for your region. More scans will pause the sim more often while it reads that big "
                    "file!");
    BTN_float_range(66, 880 + ox, 605 + oy, &set.wx_vis_max, 2, 0, 5, 25, apt_text(98),
                    "If you are using Real-Weather, Avimber will limit how much visibility the Real-Weather can set "
                    "in the sim to keep the Real-Weather from going to too high a vis for your CPU.");
}

// Cloud layer i in feet: T tops, B base, E the airport, A = B - E; a layer
// keeps its thickness k when either height is edited, but a rain layer
// (type 4) moves its other height only when the two come closer than k.
void cloud_layer(int i)
{
    // Layer 0 starts at 501 and layer 1 at 611, the lower edges of the frames that
    // manage_atm_apt_tim has already drawn for them.
    const float y0 = 501.0f + 110.0f * float(i);
    const float E = airport_elev_ft();
    BTN_textlist(240, y0 + 65, &atm.cld_type[i], apt_text(101), "", "Enter the cloud types here.");
    // Read after the type list, so a type picked in this frame already decides the thickness and
    // the rain rule for the height entries below.
    const bool rain_layer = atm.cld_type[i] == 4;
    const float k = atm.cld_type[i] == 1 ? 0.0f : 1000.0f;
    float T = atm.tops_h_MSL[i] * con.mtrstoft, B = atm.base_h_MSL[i] * con.mtrstoft;
    float A = B - E;
    // Called after the base has moved, by either of its two entries. With the base set to 8000,
    // tops at 12000 and k at 1000, a rain layer keeps its tops at 12000, while another layer of
    // that thickness gets 9000. The height above the airport is then worked out again.
    auto tops_follow = [&] {
        if (!(rain_layer && T - k >= B)) T = B + k;
        A = B - E;
    };
    if (BTN_float_range(66, 75, y0 + 60, &T, 5, 0, 0, 50000, apt_text(102),
                        "The cloud tops (MSL) are how far the tops of the clouds are above Mean Sea Level.")) {
        // The mirror of tops_follow: here the tops were edited, so the base is the height that
        // gives way.
        if (!(rain_layer && B + k <= T)) B = T - k;
        A = B - E;
    }
    if (BTN_float_range(66, 75, y0 + 15, &B, 5, 0, E, 50000, apt_text(103),
                        "The cloud bases (MSL) are how far the bases of the clouds are above Mean Sea Level."))
        tops_follow();
    if (BTN_float_range(66, 225, y0 + 15, &A, 5, 0, 0, 50000, apt_text(104),
                        "The cloud bases (AGL) are how far the bases of the clouds are Above Ground Level.")) {
        // The entry above ground only edits a derived value, so it has to be turned back into a
        // base above sea level first: 3000 over an airport at 1200 ft gives 4200. The tops then
        // follow from that base.
        B = A + E;
        tops_follow();
    }
    // The heights are kept in metres and edited as copies in feet, so both are converted back in
    // each frame, edited or not.
    atm.tops_h_MSL[i] = T * con.fttomtrs;
    atm.base_h_MSL[i] = B * con.fttomtrs;
}

void temperature_and_pressure()
{
    const int p = planet();
    const char* temp_help =
        "The temperature affects the engine power output and the lift, drag, and pitching forces of all of the "
        "airfoils (including the prop). Warmer temperatures will result in thinner air and lower engine power "
        "output and airfoil forces.";
    const char* press_help =
        "This is the barometric pressure that would exist at sea level at your current location. Lower barometric "
        "pressure will result in thinner air and lower engine power output and airfoil forces.";
    if (con.metric_temp == 0) {
        // The stored temperature stays in Celsius in either unit; Fahrenheit is a copy for the
        // entry, converted back afterwards. 15 C shows as 59 F.
        float F = atm.temp_sea_C * 1.8f + 32.0f;
        BTN_float_range(66, 166, 459, &F, 3, 0, k_temp_lo_F[p], k_temp_hi_F[p], apt_text(105), temp_help);
        atm.temp_sea_C = (F - 32.0f) * 5.0f / 9.0f;
    } else {
        BTN_float_range(66, 166, 459, &atm.temp_sea_C, 3, 0, (k_temp_lo_F[p] - 32.0f) * 5.0f / 9.0f,
                        (k_temp_hi_F[p] - 32.0f) * 5.0f / 9.0f, apt_text(106), temp_help);
    }
    if (con.metric_press == 0) {
        BTN_float_range(66, 156, 415, &atm.sea_press_HG, 4, 2, k_press_lo[p], k_press_hi[p], apt_text(107),
                        press_help);
    } else {
        // shown in whole millibars; the pressure takes the millibars only
        // when the user changes them, so that looking keeps it as it is
        float mb = float(intround(atm.sea_press_HG * k_mb_per_inhg));
        // Writing the rounded value back unasked would shift the pressure: 29.92 inHg shows as
        // 1013 mb, which converts back to about 29.91.
        if (BTN_float_range(66, 156, 415, &mb, 4, 0, k_press_lo[p] * k_mb_per_inhg, k_press_hi[p] * k_mb_per_inhg,
                            apt_text(108), press_help))
            atm.sea_press_HG = mb / k_mb_per_inhg;
        // The entry's range applies only to the millibar copy, so the stored pressure needs a
        // limit of its own.
        atm.sea_press_HG = fltlim(atm.sea_press_HG, k_press_lo[p], k_press_hi[p]);
    }
    // each pair is one choice: either switch flips it
    int32_t f_on = con.metric_temp == 0, c_on = con.metric_temp != 0;
    int32_t hg_on = con.metric_press == 0, mb_on = con.metric_press != 0;
    // A plain | is used because both switches have to be drawn and read in each frame; || would
    // skip the second one whenever the first was hit.
    const int temp_hit = BTN_boolean(215, 478, &f_on, apt_text(109), k_units_help) |
                         BTN_boolean(215, 458, &c_on, apt_text(110), k_units_help);
    const int press_hit = BTN_boolean(215, 432, &hg_on, apt_text(111), k_units_help) |
                          BTN_boolean(215, 412, &mb_on, apt_text(112), k_units_help);
    // The switches worked on local copies, so the unit itself changes here. The entries above pick
    // it up in the next frame.
    if (temp_hit) con.metric_temp = con.metric_temp ? 0 : 1;
    if (press_hit) con.metric_press = con.metric_press ? 0 : 1;
}

void weather_scales()
{
    const int p = planet();
    char value[MNW_STR_LEN];
    float nm = atm.vis_rep * con.mtrstonm;
    // The text is made before the scale runs, so it shows the visibility as it was before a move
    // in this frame.
    vis_text(nm, value, sizeof value);
    amount_scale(330, 0, 0.0f, vis_max_ter_nm[p], &nm, 240, value, "Higher visibility requires more CPU power!");
    atm.vis_rep = nm * con.nmtomtrs;

    // Storms are held to the precipitation by whichever scale is moved. Here a fall in rain takes
    // the storms down with it: with storms at 0.5, rain dragged to 0.1 sets both to 0.1.
    if (amount_scale(280, 0, 0.0f, 1.0f, &atm.rain, 241, amount_word(atm.rain, 225),
                     "Precip will be snow if below freezing.") &&
        atm.tstm > atm.rain)
        atm.tstm = atm.rain;
    // The other direction: raising storms above the rain lifts the rain. With rain at 0.3, storms
    // dragged to 0.5 set both to 0.5.
    if (amount_scale(230, 0, 0.0f, 1.0f, &atm.tstm, 242, amount_word(atm.tstm, 225),
                     "Storm cells will be randomly generated.") &&
        atm.rain < atm.tstm)
        atm.rain = atm.tstm;
    // The wind table is filled again only when this scale moves. Doing it in each frame would
    // overwrite the speeds and directions set by hand in wind_layers.
    if (amount_scale(180, 0, 0.0f, 1.0f, &atm.wind_turb_rat, 243, amount_word(atm.wind_turb_rat, 225),
                     "This sets the winds at right."))
        assign_wind_tbl(0.5f);
    amount_scale(130, 0, 0.0f, 1.0f, &atm.mburst_rat, 244, amount_word(atm.mburst_rat, 230),
                 "This indicates how likely microbursts are.");
    amount_scale(80, 5, -1.0f, 1.0f, &atm.change_rat, 245, change_word(atm.change_rat),
                 "Control how rapidly the weather is changing.");
}

void weather_part(int screen)
{
    atm.metar_time = 0.0f;  // the weather file is read again as soon as the screen closes
    const bool qfl = screen == 23;
    real_weather_controls(qfl ? -285.0f : 0.0f, qfl ? -250.0f : 0.0f);
    if (screen == 12) {
        BTN_frame2(5, 676, 503, 290, 41, "");
        OGL_string(66, 684, 532, apt_text(atm.has_real_wx ? 99 : 100), 276, 104);
    }
    for (int i = 0; i < ATM_CLD_DIM; ++i) cloud_layer(i);
    temperature_and_pressure();
    // Precipitation needs a layer of type 4. This runs after the layers, so a type changed in this
    // frame counts, and before the scales, so they show the zeros; without such a layer, a move of
    // either scale is undone in the next frame.
    if (atm.cld_type[0] != 4 && atm.cld_type[1] != 4) atm.tstm = atm.rain = 0.0f;
    weather_scales();
}

// ---------------------------------------------------------------- airport

// False when the select button closed the screen.
bool airport_part(int screen)
{
    // Static because the list is called afresh in each frame and its typing state has to last
    // between calls. The airport and quick-flight screens share it.
    static int32_t entry_field = 0;  // the list's typing state
    const bool qfl = screen == 23;
    const float ox = qfl ? 317.0f : 0.0f, oy = qfl ? 280.0f : 0.0f;
    if (BTN_bool_action(563 + ox, 443 + oy, 0, 1, apt_text(246))) {
        MACIBM_startwind(0, "select airport");
        return false;
    }
    // Screen 3 gets a box from (377, 47) to (750, 420). On screen 23 the offsets and cuts make it
    // (694, 440) to (983, 700), directly above the aircraft's box and equally wide.
    const float x1 = 377 + ox, y1 = 47 + oy + (qfl ? 113.0f : 0.0f), x2 = 750 + ox - (qfl ? 84.0f : 0.0f),
                y2 = 420 + oy;
    BTN_frame2(5, x1, y1, x2 - x1, y2 - y1, "");
    // The last selectable index is the smaller of the table's used end and the array's end. The
    // list runs before the diagram, so a new choice is plotted in the same frame.
    BTN_big_name_list(54 + ox, 290 + oy, apt_name, apt_id, &msc.loc_apt_wrl, 0, intmin2(apt_wrl_max, APT_WRL_DIM - 1),
                      0, g_cs_input, &entry_field);
    util_any_apt_plot(msc.loc_apt_wrl, x1, y1, x2, y2);
    if (apt_ok(msc.loc_apt_wrl)) {
        // The name field is copied at its full width and ended here, so a name that fills it still
        // prints correctly.
        char name[APT_NAME_LEN + 1];
        std::memcpy(name, apt_name[msc.loc_apt_wrl], APT_NAME_LEN);
        name[APT_NAME_LEN] = 0;
        OGL_string(66, x1 + 8.0f, y2 - 14.0f, name, 9999.0f, 104);
    }
    return true;
}

// ---------------------------------------------------------------- aircraft (screen 23)

// The seconds between the frames that draw the turning aircraft alone, while
// nothing else on the screen changes.
constexpr float k_aircraft_turn_period = 1.0f / 30.0f;

// The user's aircraft posed as it turns and rolls with the clock in the
// box, its place and the eye at the origin, for the call; then as it was.
template <typename F>
auto with_turning_aircraft(F&& call)
{
    flit_struct& f = flt[0];
    // The pose and the eye are shared simulator state, lent to the picture only while call runs;
    // whatever is changed below has to be saved here and put back after it.
    const float x = f.x, y = f.y, z = f.z, the = f.the, psi = f.psi, phi = f.phi;
    float view[3];
    std::memcpy(view, con.view_xyz, sizeof view);
    f.x = f.y = f.z = 0.0f;
    con.view_xyz[0] = con.view_xyz[1] = con.view_xyz[2] = 0.0f;
    f.the = 0.0f;
    // One angle drives both heading and roll at 30 degrees a second, so the motion repeats every
    // 12 seconds.
    f.psi = f.phi = fltwrap(30.0f * mnw.elapsed_time, 0.0f, 360.0f);
    // The result is held while the state is put back, so call has to return a value; that is why
    // aircraft_picture's lambda returns a 0 that nobody uses.
    auto result = call();
    f.x = x, f.y = y, f.z = z, f.the = the, f.psi = psi, f.phi = phi;
    std::memcpy(con.view_xyz, view, sizeof view);
    return result;
}

// Which of the two texts over the aircraft shows now: they alternate every
// four seconds.
bool aircraft_texts_odd() { return intround(mnw.elapsed_time / 4.0f) % 2 != 0; }

// The aircraft turning and rolling with the clock in its box, and the texts
// over it (they alternate with the clock too).
void aircraft_picture()
{
    with_turning_aircraft([] {
        plot_plane_2D(694, 160, 983, 430);
        return 0;
    });

    acft_struct& a = pln[0];
    // The last byte of both texts is forced to zero in the aircraft's own record, so a text that
    // fills its field ends there when drawn.
    a.author[sizeof a.author - 1] = 0;
    a.descrip[sizeof a.descrip - 1] = 0;
    // Asked once, so the heading and the text below it belong together.
    const bool odd = aircraft_texts_odd();
    OGL_string(61, 702, 418, apt_text(odd ? 247 : 248), 9999.0f, 104);
    OGL_string(66, 702, 406, odd ? a.author : a.descrip, 275, 104);
    // the aircraft's file below the program folder, as the system writes it;
    // two lines of it within the box
    char shown[SET_PATH_LEN];
    shown_path(set.plane_path[0], sizeof set.plane_path[0], shown, sizeof shown);
    OGL_string(66, 702, 176, shown, 275, 104);
}

// What of the box changes from frame to frame: the pixels the turning
// aircraft covers now, and which texts show.
int aircraft_picture_part(int px[4], bool anew)
{
    // This has to use the same pose and box as aircraft_picture, or the reported pixels would not
    // match the drawn ones. A result of -1 means the pixels are not known; otherwise 0 or 1 tells
    // which texts show.
    const bool known = with_turning_aircraft([&] { return plot_plane_2D_covers(694, 160, 983, 430, anew, px); });
    if (!known) return -1;
    return aircraft_texts_odd() ? 1 : 0;
}

void aircraft_part()
{
    BTN_frame2(5, 694, 160, 983 - 694, 430 - 160, "");
    // its picture follows the clock within the box alone
    MACIBM_picture_moves_within(694, 160, 983, 430, k_aircraft_turn_period, aircraft_picture, aircraft_picture_part);
    // The order matters: the file dialog opens only after the button is hit, and the aircraft is
    // loaded only when the dialog returns non-zero.
    if (BTN_bool_action(838, 140, 0, 1, apt_text(249)) &&
        MACIBM_opensave(998, 3, set.plane_name[0], set.plane_path[0]))
        load_plane(0);
}

}  // namespace

// ---------------------------------------------------------------- the airport diagram

void util_any_apt_plot(int apt, float x1, float y1, float x2, float y2)
{
    if (!apt_ok(apt)) return;
    const int lo = apt_lo_ind[apt], hi = apt_hi_ind[apt];
    // The runways lo to hi are both included, so hi below lo means there are none. The end is
    // checked against the array's size as well as the used part of the table.
    if (lo < 0 || hi < lo || hi >= RWY_WRL_DIM || hi > rwy_wrl_max) return;

    const float lat_ref = env.lat_ref, lon_ref = env.lon_ref;
    // The shared reference moves to the whole degree nearest the airport's first runway. Measuring
    // and drawing must use the same one, so it is put back only after both are done.
    env.lat_ref = float(intround(rwy_lat[lo]));
    env.lon_ref = float(intround(rwy_lon[lo]));
    // The limits start inside out, so the first runway corner sets all four of them.
    float xmin = 9.9e9f, xmax = -9.9e9f, zmin = 9.9e9f, zmax = -9.9e9f;
    for (int r = lo; r <= hi; ++r) {
        float lat[4], lon[4], ele[4];
        plot_build_rwy(apt, r, lat, lon, ele, 0);
        for (int k = 0; k < 4; ++k) {
            float x, y, z;
            xyz_with_latlonel(&x, &y, &z, lat[k], lon[k], apt_h[apt]);
            xmin = fltmin2(xmin, x);
            xmax = fltmax2(xmax, x);
            zmin = fltmin2(zmin, z);
            zmax = fltmax2(zmax, z);
        }
    }
    // An extent of at least 1 keeps the divisions for the scale away from zero.
    const float xext = fltmax2(xmax - xmin, 1.0f), zext = fltmax2(zmax - zmin, 1.0f);
    mnw.map_zoom = 10.0f;
    mnw.map_bound_x1 = (x1 + x2) * 0.5f;
    mnw.map_bound_y1 = (y1 + y2) * 0.5f;
    mnw.map_os_x = (xmin + xmax) * 0.5f;
    mnw.map_os_z = (zmin + zmax) * 0.5f;
    // The tighter direction decides, so the airport fits both ways, and 0.9 leaves a margin. In a
    // box 373 units square, an airport 2000 by 500 gives ratios of 0.187 and 0.746, hence a scale
    // of about 0.168.
    mnw.map_scale = 0.9f * fltmin2((x2 - x1) / xext, (y2 - y1) / zext);
    plot_build_apt(0, 0, 66, apt, 1, 0);
    // The zoom ends at 1 whatever it was before, and the map's bounds, offsets and scale keep this
    // diagram's values. Later map drawing must not count on the earlier ones.
    mnw.map_zoom = 1.0f;
    env.lat_ref = lat_ref;
    env.lon_ref = lon_ref;
}

// ---------------------------------------------------------------- the shared panel

void manage_atm_apt_tim(int screen)
{
    // The frames are drawn before the parts because the controls go on top of them.
    if (screen == 12 || screen == 23) {
        BTN_frame2(2, 26, 611, 310, 100, "");
        BTN_frame2(2, 26, 501, 310, 100, "");
        BTN_frame2(2, 26, 391, 310, 100, "");
        BTN_frame2(2, 26, 36, 310, 345, "");
    }
    if (screen == 23) {
        BTN_frame2(2, 346, 123, 648, 588, "");
        BTN_frame2(2, 346, 36, 648, 77, "");
        BTN_boolean(370, 140, &mnw.start_qfl, apt_text(94),
                    "Indicate here if you want Avimber to always boot to this screen.");
    }
    if (screen == 3 || screen == 23) {
        // Once the select button has closed the screen, the time, weather and aircraft parts are
        // left out for this frame too.
        if (!airport_part(screen)) return;
    }
    // The offsets bring the time controls into the low frame at the bottom right: the clock switch
    // goes from (420, 205) to (791, 99).
    if (screen == 10 || screen == 23) time_part(screen == 23 ? 371.0f : 0.0f, screen == 23 ? -106.0f : 0.0f);
    if (screen == 12 || screen == 23) weather_part(screen);
    if (screen == 23) aircraft_part();
}

void manage_apt()
{
    win_frame();
    manage_atm_apt_tim(3);
}

void manage_tim()
{
    win_frame();
    BTN_frame2(2, 26, 146, mnw.win_dx - 52.0f, 90, apt_text(404));
    BTN_frame2(2, 26, 36, mnw.win_dx - 52.0f, 100, apt_text(405));
    manage_atm_apt_tim(10);
    // The date slider is called here and not from the shared routine, so the quick-flight screen
    // has a time of day but no date.
    date_part();
}

void manage_qfl()
{
    win_frame();
    manage_atm_apt_tim(23);
}

// ---------------------------------------------------------------- the weather screen's own parts

namespace {

void wind_layers()
{
    const char* alt_help =
        "This is the elevation of the winds aloft above ground level. Avimber will interpolate smoothly between low "
        "and high winds, and will NOT extrapolate.";
    float ft[ATM_WND_DIM];
    for (int j = 0; j < ATM_WND_DIM; ++j) ft[j] = atm.altwnd[j] * con.mtrstoft;
    BTN_float(90, 490, 675, &ft[2], 5, 0, 0, apt_text(172), alt_help);
    BTN_float(89, 490, 625, &ft[1], 5, 0, 0, apt_text(173), alt_help);
    BTN_float(66, 490, 575, &ft[0], 5, 0, 0, apt_text(174), alt_help);
    // The limits run from the lowest layer up because each one builds on the layer below, which
    // keeps the altitudes rising by at least 1000 ft. Entries of 500, 1200 and 5000 become 1000,
    // 2000 and 5000.
    ft[0] = fltmax2(ft[0], 1000.0f);
    ft[1] = fltmax2(ft[1], ft[0] + 1000.0f);
    ft[2] = fltmax2(ft[2], ft[1] + 1000.0f);
    for (int j = 0; j < ATM_WND_DIM; ++j) atm.altwnd[j] = ft[j] * con.fttomtrs;

    struct row { float* v; float hi; int label; };
    const float base[ATM_WND_DIM] = {582, 612, 642};
    for (int j = 0; j < ATM_WND_DIM; ++j) {
        // Five groups 104 units apart, each holding the three layers 30 units apart with the
        // highest on top: the speed of layer 0 is at 582 - 104 = 478, that of layer 2 at 538.
        const row rows[5] = {{&atm.wndspd[j], 100, 175},
                             {&atm.wnddir[j], 360, 176},
                             {&atm.shrspd[j], 50, 177},
                             {&atm.shrdir[j], 180, 178},
                             {&atm.trblnc[j], 9, 179}};
        for (int k = 0; k < 5; ++k) {
            char left[MNW_STR_LEN] = "", right[MNW_STR_LEN] = "", value[32];
            // Only the middle layer carries the label, so each group of three is named once.
            if (j == 1) label0to12(apt_text(rows[k].label), left, right);
            std::snprintf(value, sizeof value, "%d", int(*rows[k].v));
            float lo = 0.0f, hi = rows[k].hi;
            util_slide_scale(442, base[j] - 104.0f * float(k + 1), 6 + j, &lo, &hi, rows[k].v, left, value, right, 1,
                             "");
        }
    }
}

void thermals()
{
    BTN_float(66, 760, 455, &atm.therm_alt, 5, 0, 0, apt_text(180),
              "Thermals will taper off around this altitude. You will see some loss in thermal strength below this "
              "altitude, and total dissipation well above it. This is altitude above GROUND LEVEL.");
    char value[32];
    std::snprintf(value, sizeof value, "%d%%", int(atm.therm_rat * 100.0f));
    float lo = 0.0f, hi = 0.5f;
    util_slide_scale(760, 410, 0, &lo, &hi, &atm.therm_rat, apt_text(181), value, "", 1,
                     "Thermals will be placed randomly.");
    std::snprintf(value, sizeof value, "%d", int(atm.therm_vvi));
    // The limits went to the scale above by address, so both are set afresh for this one.
    lo = 0.0f;
    hi = 1500.0f;
    util_slide_scale(760, 365, 0, &lo, &hi, &atm.therm_vvi, apt_text(182), value, apt_text(183), 1,
                     "Thermals will taper off near their top altitude entered above.");
}

// The runway condition follows the precipitation across 0.4 and 0.8.
void runway_condition()
{
    static bool first = true;
    static float previous = 0.0f;  // the precipitation of the previous frame
    // The first call takes the present precipitation as the previous one, so opening the screen
    // does not count as a change. The value also survives closing, so a change made in between
    // counts at the next opening.
    if (first) previous = atm.rain;
    first = false;
    const float now = atm.rain;
    if (now > previous) {
        // Only a crossing acts, so a condition picked from the list stays while the rain is
        // steady. A jump from 0.3 to 0.9 passes both tests and ends at 2; taking the larger value
        // keeps a worse condition already chosen.
        if (now >= 0.4f && previous <= 0.4f) atm.rwy_cond = intmax2(atm.rwy_cond, 1);
        if (now >= 0.8f && previous <= 0.8f) atm.rwy_cond = intmax2(atm.rwy_cond, 2);
    } else if (now < previous) {
        // On the way down the order matters again: a drop from 0.9 to 0.3 first caps the condition
        // at 1, then clears it to 0.
        if (now <= 0.8f && previous >= 0.8f) atm.rwy_cond = intmin2(atm.rwy_cond, 1);
        if (now <= 0.4f && previous >= 0.4f) atm.rwy_cond = 0;
    }
    previous = now;
    BTN_textlist(930, 455, &atm.rwy_cond, apt_text(atm.temp_sea_C > 0.0f ? 184 : 185), apt_text(186),
                 "This will influence your braking and steering abilities on the ground.");
}

void weather_map()
{
    constexpr float x1 = 685, y1 = 80, x2 = 958, y2 = 298;
    BTN_frame2(5, x1, y1, x2 - x1, y2 - y1, apt_text(406));
    if (atm.rain > 0.0f)
        plot_radar_tex(x1, y1, x2, y2, x1, y1, x1, y2, x2, y2, x2, y1, 1.0f);
    const float x = interp(mnw.lox, x1, mnw.hix, x2, flt[0].x, 0);
    // The z limits are swapped against y, so the smaller z lies at the top of the map.
    const float y = interp(mnw.hiz, y1, mnw.loz, y2, flt[0].z, 0);
    plot_thing(x, y, 61, 0, 99, 0);
}

void new_weather_pattern()
{
    const int p = planet();
    // The seed is drawn before the loop, so the sections are generated with the new one already in
    // place.
    atm.weather_seed = intrand(0, 1000);
    for (int j = 0; j < lat_secs[p]; ++j)
        for (int i = 0; i < lon_secs[p]; ++i) gen_wx_for_sec(i, j);
}

void random_weather()
{
    const int p = planet();
    // Squaring favours light winds: a draw of 0.5 gives 0.25, so about half of the results lie at
    // or below that.
    const float w = sqr(fltrand(0.0f, 1.0f));  // wind severity
    const float s = fltrand(0.01f, 1.0f);      // weather severity
    atm.change_rat = signsqr(fltrand(-1.0f, 1.0f));
    // drawn within the limits every frame applies
    atm.rain = fltlim(fltrand(0.5f, 1.5f) * s, 0.0f, 1.0f);
    atm.tstm = fltlim(fltrand(0.5f, 1.5f) * s, 0.0f, 1.0f);
    atm.mburst_rat = fltlim(fltrand(0.5f, 1.5f) * w, 0.0f, 1.0f);
    atm.wind_turb_rat = fltlim(fltrand(0.5f, 1.5f) * w, 0.0f, 1.0f);
    assign_wind_tbl(1.0f);
    const float low = env.local_y_cg + 50.0f * con.fttomtrs, high = 30000.0f * con.fttomtrs;
    auto h = [&](float f) { return interp(0.0f, high, 1.0f, low, f, 0); };
    atm.base_h_MSL[0] = h(fltrand(0.5f, 0.75f) * s);
    atm.tops_h_MSL[0] = h(fltrand(0.75f, 1.0f) * s);
    atm.base_h_MSL[1] = h(fltrand(1.0f, 1.25f) * s);
    atm.tops_h_MSL[1] = h(fltrand(1.25f, 1.5f) * s);
    // The limited amount is cut to a whole type from 0 to 4: a severity of 0.4 with a draw of 1
    // gives 1.6, hence type 1. If neither layer comes out as 4, weather_part clears the rain and
    // storms drawn above in the next frame.
    for (int i = 0; i < ATM_CLD_DIM; ++i) atm.cld_type[i] = int(fltlim(4.0f * fltrand(0.5f, 2.0f) * s, 0.0f, 4.0f));
    atm.vis_rep = interp(0.0f, vis_max_ter_mtrs[p], 1.0f, 0.1f * con.nmtomtrs, fltrand(0.5f, 2.0f) * s, 0);
    atm.temp_sea_C = fltrand(-10.0f, 30.0f);
    atm.sea_press_HG = fltrand(29.8f, 30.2f);
    MACIBM_startwind(0, "from randomize weather");
    // This comes after the draws because it overrides them: on planet 1 the clouds, the
    // precipitation and the real weather are switched off.
    if (mnw.planet == 1) {
        atm.cld_type[0] = atm.cld_type[1] = 0;
        atm.rain = atm.tstm = 0.0f;
        atm.use_real_wx = 0;
    }
}

}  // namespace

void manage_atm()
{
    win_frame();
    BTN_frame2(2, 666, 561, 310, 150, "");
    BTN_frame2(2, 666, 496, 310, 55, "");
    BTN_frame2(2, 346, 36, 310, 675, "");
    BTN_frame2(2, 666, 336, 310, 150, "");
    BTN_frame2(2, 666, 36, 310, 290, "");
    // The shared part has to come before runway_condition, which then sees the rain as the scales
    // have just left it.
    manage_atm_apt_tim(12);
    wind_layers();
    thermals();
    runway_condition();
    weather_map();
    if (BTN_bool_action(821, 57, 0, 1, apt_text(407))) new_weather_pattern();
    if (BTN_bool_action(155, mnw.win_dy - 30.0f, 0, 1, apt_text(408))) random_weather();
}
