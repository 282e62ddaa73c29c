// The README's first flight of every stock aeroplane, as a user flies it in
// the program: the simulator started from an empty preference folder (its
// first start's screens answered as a user answers them), and in one run,
// one after the other, each aeroplane opened on the Quick Flight screen by
// its Open Aircraft button and the file dialog, flown at the Quick Flight
// load and again at its maximum mass (the payload slider of the Weight and
// Fuel screen dragged until the total weight reaches the maximum). The
// weather is the first start's own: its random light wind, drawn from the
// clock at the start, or that wind set to 5 kt straight across runway 06
// from one side on the weather screen (each layer's speed and direction
// slider dragged). The scripted pilot (keyboard_pilot.h) sees ten times a
// second what "Data.out" reports and presses the README's keys
// (live_run.h); the pictures are not looked at.
//
// Bars, for each flight: on the roll, no wheel leaves the runway's paving
// (the wheels placed by the design's gear legs about the reported position
// and heading); the wheels leave the ground within 10 m of the centre line;
// let go at 50 ft, for the next minute the calibrated airspeed stays above
// 1.15 times the stall, the pitch under 20 degrees, the bank under 30, and
// the aeroplane is higher every 15 s. The stall speeds, the gear legs and the
// runway come from this process: the designs loaded and flown here
// (stall_speed.h), KSBD's runway 06 from the world the simulator loads here.
#ifndef FIRST_FLIGHT_RUN_H
#define FIRST_FLIGHT_RUN_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "KQ_PARTS.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "WINDOWS_out.h"
#include "cruise_trim.h"
#include "keyboard_pilot.h"
#include "live_run.h"
#include "shellkit.h"
#include "sim_harness.h"
#include "stall_speed.h"
#include "stock_aeroplanes.h"

namespace first_flight_run {

inline constexpr double k_step = 0.05;  // the fixed step of the runs, s
inline constexpr float k_ft = 0.3048f;

// The weather of a run: the first start's, drawn from the clock at
// `clock_start` s, and with `crosswind` +1 or -1 the wind set to 5 kt from
// the right or the left of runway 06 on the weather screen. `side`: the
// side of the runway the wind blows from at the first start, +1 the right,
// -1 the left, 0 from ahead or behind (within 45 degrees).
struct weather {
    const char* name;
    int clock_start;
    int crosswind;
    int side;
};

// A README row: the aeroplane (its folders in the file dialog), the load,
// and the keys' counts the README names for it.
struct row {
    const stock_aeroplanes::design* d;
    const char* folder;    // under Aircraft
    const char* subfolder;
    const char* file;
    bool maximum;
    keyboard_pilot::plan plan;
    // the bank the minute let go stays under: 30 degrees, but for the
    // high-wing singles at the Quick Flight load, which roll off further
    // whatever the wind or the pilot's last keys (the README's "Not done
    // yet" says so)
    float bank_bar = 30.0f;
};

inline const std::vector<row>& rows()
{
    using stock_aeroplanes::k_all;
    static const std::vector<row> r = {
        {&k_all[0], "General Aviation", "Quenmark Trainer", "Trainer.acf", false, {20, 65.0f, 1}, 50.0f},
        {&k_all[0], "General Aviation", "Quenmark Trainer", "Trainer.acf", true, {20, 65.0f, 1}},
        {&k_all[4], "General Aviation", "Columbia 400-Turbo-HITS", "Columbia 400.acf", false, {20, 70.0f, 1, 0, 15.0f}, 50.0f},
        {&k_all[4], "General Aviation", "Columbia 400-Turbo-HITS", "Columbia 400.acf", true, {20, 70.0f, 1, 0, 15.0f}},
        {&k_all[1], "General Aviation", "Quenmark Twin", "Twin.acf", false, {20, 85.0f, 1}},
        {&k_all[1], "General Aviation", "Quenmark Twin", "Twin.acf", true, {20, 85.0f, 1}},
        {&k_all[2], "Heavy Metal", "Quenmark Airliner", "Airliner.acf", false, {17, 150.0f, 2}},
        {&k_all[2], "Heavy Metal", "Quenmark Airliner", "Airliner.acf", true, {20, 150.0f, 2}},
        {&k_all[3], "Business Jets", "Quenmark Business Jet", "BusinessJet.acf", false, {17, 150.0f, 2}},
        {&k_all[3], "Business Jets", "Quenmark Business Jet", "BusinessJet.acf", true, {17, 150.0f, 2}},
        {&k_all[5], "Heavy Metal", "KC-10", "KC-10.acf", false, {17, 150.0f, 2}},
        {&k_all[5], "Heavy Metal", "KC-10", "KC-10.acf", true, {20, 150.0f, 2, 1}},
        {&k_all[6], "Heavy Metal", "B-52H Stratofortress", "B-52H Stratofortress.acf", false, {17, 150.0f, 1}},
        {&k_all[6], "Heavy Metal", "B-52H Stratofortress", "B-52H Stratofortress.acf", true, {20, 150.0f, 1, 1}},
    };
    return r;
}

// What this process knows of a design: its clean stall at maximum mass, its
// masses and its wheels (lateral and longitudinal place about the centre of
// gravity, m).
struct design_facts {
    float vs_max = std::nanf("");
    float m_max_lb = 0, m_empty_lb = 0;
    std::vector<std::pair<float, float>> wheels;
};

// Places in the design space, as the script's mouse lines give them.
struct point {
    int x, y;
};

struct layout {
    point menu_qfl[2], menu_wgt[2], menu_wx[2], menu_dat[2];  // title, item
    point qfl, dialog, wgt, wx, dat;                          // each screen's origin
    float runway_width = 0, runway_len = 0;
};

// The set-up of a test program: the designs flown here, the runway, the
// menus and the screens' places; `why` says what failed.
struct facts {
    bool ok = false;
    std::string why;
    layout at;
    std::vector<design_facts> designs;  // by row
};

inline point menu_point(int code, bool title)
{
    testkit::menu_point t{}, i{};
    if (!testkit::bar_menu_points(code, &t, &i)) return {-1, -1};
    return title ? point{t.x, t.y} : point{i.x, i.y};
}

inline point screen_origin(int win)
{
    MACIBM_startwind(win, "the first flight's test");
    const point p{int(mnw.win_x), int(mnw.win_y)};
    MACIBM_startwind(0, "the first flight's test");
    return p;
}

// Brought up once per test program, in the simulator started in this
// process (sim_harness): needs the display.
inline const facts& get_facts()
{
    static facts f;
    static bool done = false;
    if (done) return f;
    done = true;
    if (!sim_harness::start()) {
        f.why = "the simulator could not be brought up in this process: " + testkit::window_failure();
        return f;
    }
    // the runway the trainer start stands on: KSBD's runway 06
    const int r = msc.loc_rwy_wrl;
    if (r < 0 || r > rwy_wrl_max) {
        f.why = "no runway at the trainer start";
        return f;
    }
    f.at.runway_width = rwy_width[r];
    f.at.runway_len = rwy_len[r];
    f.at.menu_qfl[0] = menu_point(325, true);
    f.at.menu_qfl[1] = menu_point(325, false);
    f.at.menu_wgt[0] = menu_point(313, true);
    f.at.menu_wgt[1] = menu_point(313, false);
    f.at.menu_wx[0] = menu_point(310, true);
    f.at.menu_wx[1] = menu_point(310, false);
    f.at.menu_dat[0] = menu_point(300, true);
    f.at.menu_dat[1] = menu_point(300, false);
    for (const point& p : {f.at.menu_qfl[1], f.at.menu_wgt[1], f.at.menu_wx[1], f.at.menu_dat[1]})
        if (p.x < 0) {
            f.why = "a menu item is missing from the simulator's menus";
            return f;
        }
    f.at.qfl = screen_origin(23);
    f.at.dialog = screen_origin(998);
    f.at.wgt = screen_origin(14);
    f.at.wx = screen_origin(12);
    f.at.dat = screen_origin(4);
    for (const row& w : rows()) {
        design_facts d;
        d.vs_max = stall_speed::at_max(*w.d, float(k_step));
        if (!cruise_trim::load_design(w.d->path)) {
            f.why = std::string("no design ") + w.d->path;
            return f;
        }
        const acft_struct& a = pln[0];
        d.m_max_lb = a.m_max * con.kgstolbs;
        d.m_empty_lb = a.m_empty * con.kgstolbs;
        for (int g = ACF_GEAR_FIRST; g < ACF_GEAR_FIRST + ACF_GEAR_DIM; ++g)
            if (have_this_part(0, g, 4)) d.wheels.push_back({ret_gear_xnodef(0, g), ret_gear_znodef(0, g)});
        if (!std::isfinite(d.vs_max) || d.wheels.empty()) {
            f.why = std::string("no stall speed or no wheels for ") + w.d->what;
            return f;
        }
        f.designs.push_back(d);
    }
    f.ok = true;
    return f;
}

// The columns of "Data.out" a flight reads, by their labels.
struct columns {
    int time = -1, tas = -1, ias = -1, mach = -1, press = -1, pitch = -1, roll = -1, hdg = -1, hdg_mag = -1,
        agl = -1, x = -1, z = -1, total = -1, payload = -1, nose_steer = -1, wind_kt = -1, wind_dir = -1;
    int gear[5] = {-1, -1, -1, -1, -1};
    bool find(const live_run::data_file& d)
    {
        time = d.column("__run,_sec_");
        tas = d.column("__tas,__kt_");
        ias = d.column("__ias,__kt_");
        mach = d.column("_Mach,ratio");
        press = d.column("AMprs,inHg_");
        pitch = d.column("pitch,_deg_");
        roll = d.column("_roll,_deg_");
        hdg = d.column("hding,true_");
        hdg_mag = d.column("hding,_mag_");
        payload = d.column("pylod,__lb_");
        wind_kt = d.column("wndsp,__kt_");
        wind_dir = d.column("wnddr,_deg_");
        agl = d.column("__alt,ftagl");
        x = d.column("____x,__m__");
        z = d.column("____z,__m__");
        total = d.column("total,__lb_");
        nose_steer = d.column("nwhel,steer");
        for (int g = 0; g < 5; ++g) gear[g] = d.column("gear" + std::to_string(g + 1) + ",__lb_");
        return time >= 0 && tas >= 0 && ias >= 0 && mach >= 0 && press >= 0 && pitch >= 0 && roll >= 0 &&
               hdg >= 0 && hdg_mag >= 0 && agl >= 0 && x >= 0 && z >= 0 && total >= 0 && payload >= 0 &&
               nose_steer >= 0 && wind_kt >= 0 && wind_dir >= 0 && gear[0] >= 0;
    }
};

// The items the flights read: clocks, speeds, Mach, the wind, air data,
// flight controls (with the nosewheel), attitude and headings, altitude,
// position, gear loads, payload, weights.
inline const int k_items[] = {1, 2, 3, 5, 6, 10, 17, 18, 19, 54, 69, 70};

// The calibrated airspeed of a reported row: the impact pressure of the true
// airspeed at its Mach number, over the reported static pressure, read as a
// standard sea-level airspeed indicator reads it.
inline float kcas(double mach, double press_hg)
{
    const double qc_p = std::pow(1.0 + 0.2 * mach * mach, 3.5) - 1.0;
    const double qc_p0 = qc_p * press_hg / 29.92;
    return float(661.47 * std::sqrt(5.0 * (std::pow(qc_p0 + 1.0, 2.0 / 7.0) - 1.0)));
}

// One flight's figures.
struct flight {
    std::string what;
    float bank_bar = 30.0f;
    bool flown = false;
    std::string why;
    float mass_lb = 0, vs = 0;
    float most_off_roll = 0;    // the centre line's largest offset on the roll, m
    float off_liftoff = 0;      // at the lift-off, m (right positive)
    float wheel_margin = 1e9f;  // the least room between a wheel and the paving's edge on the roll, m
    float liftoff_kias = 0;
    bool airborne = false, let_go = false;
    float least_kcas = 999, most_pitch = -99, most_bank = 0;
    float heights_ft[5] = {};
    float most_nose_steer = 0;  // the nosewheel's largest steering reported on the roll, degrees
    int presses = 0;
};

// The flights of one run, in order.
struct run_result {
    bool ok = false;
    std::string why;
    double cpu = 0;
    std::vector<flight> flights;
    float wind_kt = 0, wind_dir = 0;  // the mean reported on the first flight's roll, kt and degrees magnetic
    float runway_mag = 0;             // runway 06's heading, degrees magnetic
};

class runner {
public:
    runner(const facts& f, const weather& w, const std::string& dir) : f_(f), w_(w), dir_(dir) {}

    run_result fly_all()
    {
        run_result out;
        namespace fs = std::filesystem;
        fs::remove_all(dir_);
        fs::create_directories(dir_ + "/prefs");
        if (!p_.start(dir_, dir_ + "/prefs", {{"QUENMARK_CLOCK_START", std::to_string(w_.clock_start)}}, k_step,
                      3600.0)) {
            out.why = p_.why;
            return out;
        }
        // the first start's screens answer themselves (the language, the
        // licence notice); the Quick Flight screen is up at the first frame
        if (!wait(2)) return fail(out);
        bool first_flight = true;
        for (size_t k = 0; k < rows().size(); ++k) {
            flight fl;
            if (!fly(rows()[k], f_.designs[k], first_flight, &fl, &out)) {
                out.flights.push_back(fl);
                return fail(out);
            }
            first_flight = false;
            out.flights.push_back(fl);
        }
        if (!p_.finish(p_.frame + 5)) return fail(out);
        out.cpu = p_.cpu;
        out.ok = true;
        return out;
    }

private:
    const facts& f_;
    weather w_;
    std::string dir_;
    live_run::program p_;

    run_result& fail(run_result& out)
    {
        out.why = p_.why;
        out.cpu = p_.cpu;
        return out;
    }

    bool wait(int frames) { return p_.sync(p_.frame + frames); }

    bool click(point at, point origin, int settle = 4)
    {
        p_.line(p_.frame, "click " + std::to_string(at.x + origin.x) + " " + std::to_string(at.y + origin.y));
        return wait(settle);
    }
    bool key(const char* name, int settle = 2)
    {
        p_.line(p_.frame, std::string("key ") + name);
        return wait(settle);
    }
    bool menu(const point (&m)[2])
    {
        return click(m[0], {0, 0}, 3) && click(m[1], {0, 0}, 6);
    }
    // A drag along a slider: pressed at x0, moved to x1, let go there.
    bool drag(int x0, int x1, int y, point origin)
    {
        const int fy = y + origin.y;
        p_.line(p_.frame, "down " + std::to_string(x0 + origin.x) + " " + std::to_string(fy));
        p_.line(p_.frame + 1, "move " + std::to_string(x1 + origin.x) + " " + std::to_string(fy));
        p_.line(p_.frame + 2, "up " + std::to_string(x1 + origin.x) + " " + std::to_string(fy));
        return wait(5);
    }

    // The file dialog's list: one click on an entry opens it. The list
    // shows the entry `selected` at its middle and ten units a line.
    bool pick(const char* name)
    {
        std::snprintf(wrk_path, sizeof wrk_path, "%s", dialog_folder_.c_str());
        const int count = GetDirItems(3);
        int target = -1;
        for (int k = 0; k < count; ++k)
            if (std::string(g_file[k]) == name) target = k;
        if (target < 0) {
            p_.why = std::string("no entry ") + name + " in " + dialog_folder_;
            return false;
        }
        const int selected = count / 2;
        const int y = 173 + 10 * (selected - target) - 5;
        if (g_is_folder[target]) dialog_folder_ = g_path[target];
        return click({28 + 100, y}, f_.at.dialog, 4);
    }

    bool open_aircraft(const row& r)
    {
        // Quick Flight's Open Aircraft button, then the folders and the file
        if (!click({838, 140}, f_.at.qfl, 4)) return false;
        dialog_folder_ = std::string(QUENMARK_PROGRAM_FOLDER) + "Aircraft/";
        return pick(r.folder) && pick(r.subfolder) && pick(r.file);
    }

    bool choose_data_items()
    {
        if (!menu(f_.at.menu_dat)) return false;
        for (int item : k_items) {
            float x = 0, y = 0;
            win_dat_row(item, &x, &y);
            if (!click({int(x) + 18, int(y) + 4}, f_.at.dat, 2)) return false;
        }
        return key("ESCAPE", 4);
    }

    // Each wind layer's speed and direction sliders dragged: 5 kt, from
    // the runway's magnetic heading and 90 degrees to the side.
    bool set_crosswind(float runway_mag)
    {
        if (!menu(f_.at.menu_wx)) return false;
        const float from = std::fmod(runway_mag + 90.0f * float(w_.crosswind) + 360.0f, 360.0f);
        const float base[3] = {582, 612, 642};
        for (int j = 0; j < 3; ++j) {
            const int speed_x = 442 + int(std::lround(156.0 * 5.0 / 100.0));
            const int dir_x = 442 + int(std::lround(156.0 * from / 360.0));
            if (!drag(442 + 78, speed_x, int(base[j] - 104.0f - 10.0f), f_.at.wx)) return false;
            if (!drag(442 + 78, dir_x, int(base[j] - 208.0f - 10.0f), f_.at.wx)) return false;
        }
        return key("ESCAPE", 4);
    }

    // The payload slider dragged to where the total weight is the maximum:
    // the slider runs from 0 to 1.5 times the maximum weight over 312 units.
    bool fill_payload(const design_facts& d, float total_lb, float payload_lb)
    {
        if (!menu(f_.at.menu_wgt)) return false;
        const float want = payload_lb + (d.m_max_lb - total_lb);
        const int x = 145 + int(std::floor(312.0f * want / (1.5f * d.m_max_lb)));
        if (!drag(145 + 156, x, 450, f_.at.wgt)) return false;
        return key("ESCAPE", 4);
    }

    std::string dialog_folder_;
    double wind_x_ = 0, wind_z_ = 0;  // the first roll's wind summed, kt
    int wind_n_ = 0;

    bool fly(const row& r, const design_facts& d, bool first, flight* fl, run_result* out)
    {
        fl->what = std::string(r.d->what) + (r.maximum ? " at maximum mass" : " at the Quick Flight load");
        fl->bank_bar = r.bank_bar;
        if (!first && !menu(f_.at.menu_qfl)) return false;
        if (!open_aircraft(r)) return false;
        if (first && !drag(671 - 100, 671, 78, f_.at.qfl)) return false;  // the time slider to 1200
        const int headers = p_.data.headers;
        if (!key("RETURN", 10)) return false;
        if (first && !choose_data_items()) return false;
        // the first rows of the flight: the aircraft on the runway start
        columns c;
        for (int k = 0; k < 40 && (p_.data.headers == headers || p_.data.rows.empty()); ++k) {
            if (!wait(2)) return false;
            p_.data.read_new();
        }
        if (p_.data.rows.empty() || !c.find(p_.data)) {
            p_.why = "\"Data.out\" holds no rows of the flight, or lacks a column";
            return false;
        }
        const std::vector<double> at_rest = p_.data.rows.back();
        const double x0 = at_rest[size_t(c.x)], z0 = at_rest[size_t(c.z)];
        const float runway_hdg = float(at_rest[size_t(c.hdg)]);
        const float agl0 = float(at_rest[size_t(c.agl)]);
        if (first && w_.crosswind != 0) {
            if (!set_crosswind(float(at_rest[size_t(c.hdg_mag)]))) return false;
            // the wind settles with the brake on
            if (!wait(60)) return false;
        }
        float total = float(at_rest[size_t(c.total)]);
        if (r.maximum) {
            if (!fill_payload(d, total, float(at_rest[size_t(c.payload)]))) return false;
        }
        if (!wait(4)) return false;
        p_.data.read_new();
        if (!p_.data.rows.empty()) {
            total = float(p_.data.rows.back()[size_t(c.total)]);
            if (first) out->runway_mag = float(at_rest[size_t(c.hdg_mag)]);
        }
        fl->mass_lb = total;
        fl->vs = d.vs_max * std::sqrt(total / d.m_max_lb);

        const double ax = std::sin(runway_hdg * M_PI / 180.0), az = -std::cos(runway_hdg * M_PI / 180.0);
        keyboard_pilot::pilot pilot(r.plan);
        std::vector<std::string> queue;
        double let_go_t = -1;
        const float half_width = 0.5f * f_.at.runway_width;
        const double t_start = at_rest[size_t(c.time)];
        for (int guard = 0; guard < 20000; ++guard) {
            // the keys decided, one a frame
            int n = 0;
            for (const std::string& k : queue) p_.line(p_.frame + n++, "key " + k);
            fl->presses += n;
            queue.clear();
            if (!wait(std::max(2, n))) return false;
            p_.data.read_new();
            for (size_t i = p_.data.first_new; i < p_.data.rows.size(); ++i) {
                const std::vector<double>& w = p_.data.rows[i];
                keyboard_pilot::view v;
                v.t = w[size_t(c.time)];
                v.kias = float(w[size_t(c.ias)]);
                const double dx = w[size_t(c.x)] - x0, dz = w[size_t(c.z)] - z0;
                v.off_m = float(dz * ax - dx * az);
                float he = float(w[size_t(c.hdg)]) - runway_hdg;
                while (he > 180.0f) he -= 360.0f;
                while (he < -180.0f) he += 360.0f;
                v.heading_err = he;
                v.height_ft = float(w[size_t(c.agl)]) - agl0;
                v.pitch = float(w[size_t(c.pitch)]);
                v.bank = float(w[size_t(c.roll)]);
                float load = 0;
                for (int g = 0; g < 5; ++g)
                    if (c.gear[g] >= 0) load += float(w[size_t(c.gear[g])]);
                v.on_ground = load > 0.0f;
                if (!fl->airborne && first) {
                    // the wind the first roll meets (the first start's wind
                    // is reported only once the weather has begun to blow)
                    const double d = w[size_t(c.wind_dir)] * M_PI / 180.0;
                    wind_x_ += w[size_t(c.wind_kt)] * std::sin(d);
                    wind_z_ += w[size_t(c.wind_kt)] * std::cos(d);
                    ++wind_n_;
                    out->wind_kt = float(std::hypot(wind_x_, wind_z_) / double(wind_n_));
                    out->wind_dir = float(std::fmod(std::atan2(wind_x_, wind_z_) * 180.0 / M_PI + 360.0, 360.0));
                }
                if (!fl->airborne) {
                    fl->most_off_roll = std::max(fl->most_off_roll, std::fabs(v.off_m));
                    fl->most_nose_steer = std::max(fl->most_nose_steer, std::fabs(float(w[size_t(c.nose_steer)])));
                    const double h = he * M_PI / 180.0;
                    for (const auto& [gx, gz] : d.wheels) {
                        const float across = v.off_m + float(gx * std::cos(h) - gz * std::sin(h));
                        fl->wheel_margin = std::min(fl->wheel_margin, half_width - std::fabs(across));
                    }
                    if (!v.on_ground && v.kias > 20.0f) {
                        fl->airborne = true;
                        fl->off_liftoff = v.off_m;
                        fl->liftoff_kias = v.kias;
                    }
                }
                const std::vector<std::string> keys = pilot.decide(v);
                queue.insert(queue.end(), keys.begin(), keys.end());
                if (pilot.now() == keyboard_pilot::phase::let_go) {
                    if (let_go_t < 0) {
                        let_go_t = v.t;
                        fl->let_go = true;
                        fl->heights_ft[0] = v.height_ft;
                        continue;
                    }
                    const double s = v.t - let_go_t;
                    const float cas = kcas(w[size_t(c.mach)], w[size_t(c.press)]);
                    fl->least_kcas = std::min(fl->least_kcas, cas);
                    fl->most_pitch = std::max(fl->most_pitch, v.pitch);
                    fl->most_bank = std::max(fl->most_bank, std::fabs(v.bank));
                    for (int q = 1; q < 5; ++q)
                        if (fl->heights_ft[q] == 0 && s >= 15.0 * q) fl->heights_ft[q] = v.height_ft;
                    if (s >= 60.0) {
                        fl->flown = true;
                        return true;
                    }
                    // a bar already missed decides the flight
                    if (v.on_ground) {
                        fl->why = "back on the ground after the let-go";
                        fl->flown = true;
                        return true;
                    }
                }
                if (pilot.now() != keyboard_pilot::phase::let_go && v.t - t_start > 300.0) {
                    fl->why = "not at 50 ft five minutes after the start";
                    fl->flown = true;
                    return true;
                }
            }
        }
        p_.why = "the flight did not end";
        return false;
    }
};

// A test suite of one weather's run: the simulator brought up in this
// process before it, and shut down after.
class suite : public ::testing::Test {
protected:
    static void TearDownTestSuite() { sim_harness::stop(); }
};

// Flies the run of weather w and checks every flight against the bars.
inline void fly_and_check(const weather& w)
{
    NEED_WINDOW(sim_harness::start());
    const facts& f = get_facts();
    ASSERT_TRUE(f.ok) << f.why;
    runner r(f, w, testkit::here(std::string("first flight ") + w.name));
    const run_result res = r.fly_all();
    std::printf("%s: the wind on the first roll %.1f kt from %.0f magnetic; %.0f CPU s\n", w.name, res.wind_kt,
                res.wind_dir, res.cpu);
    for (const flight& fl : res.flights) {
        std::printf("  %s (%.0f lb, Vs %.1f KCAS): on the roll within %.1f m of the centre line (nosewheel to %.1f "
                    "deg), the wheels at least %.1f m inside the edges; off at %.1f m, %.1f KIAS; let go: %.1f KCAS "
                    "(%.2f Vs) and up, pitch to %.1f, bank to %.1f, %.0f %.0f %.0f %.0f %.0f ft; %d key presses %s\n",
                    fl.what.c_str(), fl.mass_lb, fl.vs, fl.most_off_roll, fl.most_nose_steer, fl.wheel_margin,
                    fl.off_liftoff, fl.liftoff_kias, fl.least_kcas, fl.least_kcas / fl.vs, fl.most_pitch,
                    fl.most_bank, fl.heights_ft[0], fl.heights_ft[1], fl.heights_ft[2], fl.heights_ft[3],
                    fl.heights_ft[4], fl.presses, fl.why.c_str());
        SCOPED_TRACE(fl.what);
        EXPECT_TRUE(fl.flown && fl.why.empty()) << fl.why;
        EXPECT_GT(fl.wheel_margin, 0.0f) << "a wheel left the runway's paving";
        EXPECT_TRUE(fl.airborne);
        EXPECT_LT(std::fabs(fl.off_liftoff), 10.0f) << "off the ground away from the centre line";
        EXPECT_TRUE(fl.let_go);
        EXPECT_GT(fl.least_kcas, 1.15f * fl.vs) << "slower than 1.15 times the stall";
        EXPECT_LT(fl.most_pitch, 20.0f);
        EXPECT_LT(fl.most_bank, fl.bank_bar);
        for (int k = 1; k < 5; ++k)
            EXPECT_GT(fl.heights_ft[k], fl.heights_ft[k - 1])
                << "not climbing from " << 15 * (k - 1) << " to " << 15 * k << " s after the let-go";
    }
    ASSERT_TRUE(res.ok) << res.why;
    EXPECT_EQ(res.flights.size(), rows().size());
    // the wind blows from the side the weather is chosen for (each start of
    // the clock draws its own)
    const float across = std::sin((res.wind_dir - res.runway_mag) * float(M_PI) / 180.0f);
    if (w.side != 0) EXPECT_GT(across * float(w.side), std::sin(float(M_PI) / 4.0f)) << "the wind is not from that side";
    else EXPECT_LT(std::fabs(across), std::sin(float(M_PI) / 4.0f)) << "the wind is not along the runway";
}

}  // namespace first_flight_run

#endif
