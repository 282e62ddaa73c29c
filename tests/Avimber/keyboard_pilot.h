// A pilot at the keyboard flying the README's first flight: it sees what a
// pilot sees out of the window and on the airspeed indicator and the
// altimeter (the heading against the runway's, the offset from the centre
// line, the airspeed, the height above the runway, pitch and bank) ten times
// a second, and answers with the keys the README names, a few at a time:
//
//   - `b` off the parking brake, `F2` to the take-off power;
//   - on the roll, keypad 4 and 6 (the roll axis, which turns the nosewheel
//     while there are no rudder pedals) and 1 and 3 (the rudder), both
//     toward the side it wants the nose to go, to point the nose a little
//     back toward the centre line, less as it comes back; it knows where its
//     presses left the yoke and the rudder (the yoke's cross in the window
//     shows it);
//   - keypad 2 as often as the README says as the airspeed passes the
//     rotation speed; then the yoke back to the middle in roll (the nosewheel
//     comes off the ground), the rudder alone keeping the heading, and once
//     off the ground 4 and 6 to keep the wings level;
//   - at 50 ft above the runway (the tow plane: or as the nose passes 15
//     degrees up, if that comes first), keypad 8 as often as 2 was pressed,
//     and 5, and F1 as often as the README takes the power back there (the
//     tanker and the drop carrier at their maximum mass): then nothing more.
//
// The pilot's decisions are made in whole presses: each press moves the
// yoke or the rudder a twentieth of its travel.
#ifndef KEYBOARD_PILOT_H
#define KEYBOARD_PILOT_H

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace keyboard_pilot {

// What the pilot sees, once a tenth of a second.
struct view {
    double t = 0;            // s
    float kias = 0;          // the airspeed indicator, kt
    float off_m = 0;         // the offset from the centre line, m, right positive
    float heading_err = 0;   // the heading less the runway's, degrees, right positive
    float height_ft = 0;     // above the runway, ft
    float pitch = 0, bank = 0;  // degrees, nose up and right wing down positive
    bool on_ground = true;
};

// The flight of one README row: the keys' counts it names.
struct plan {
    int power = 20;           // F2 presses off the brake
    float rotate_kias = 65;   // keypad 2 as the airspeed passes this
    int rotate_presses = 1;
    int power_back = 0;       // F1 presses at 50 ft
    float let_go_pitch = 90;  // let go as the nose passes this, degrees up, below 50 ft
};

enum class phase { parked, roll, airborne, let_go };

class pilot {
public:
    explicit pilot(const plan& p) : plan_(p) {}

    phase now() const { return phase_; }
    int roll_presses() const { return roll_; }
    int rudder_presses() const { return rudder_; }

    // The keys to press now, one a frame, in order (the script's key
    // names: "B", "F2", "NUMPAD1" ...).
    std::vector<std::string> decide(const view& v)
    {
        std::vector<std::string> keys;
        // the heading's swing over the last half second, deg/s
        past_.push_back(v);
        if (past_.size() > 6) past_.erase(past_.begin());
        const view& then = past_.front();
        rate_ = v.t - then.t > 1e-3 ? float((v.heading_err - then.heading_err) / (v.t - then.t)) : 0.0f;
        switch (phase_) {
        case phase::parked:
            keys.push_back("B");
            for (int k = 0; k < plan_.power; ++k) keys.push_back("F2");
            phase_ = phase::roll;
            break;
        case phase::roll:
            if (v.kias >= plan_.rotate_kias) {
                for (int k = 0; k < plan_.rotate_presses; ++k) keys.push_back("NUMPAD2");
                phase_ = phase::airborne;
                break;
            }
            steer(v, keys);
            break;
        case phase::airborne:
            if (!v.on_ground && (v.height_ft >= 50.0f || v.pitch >= plan_.let_go_pitch)) {
                for (int k = 0; k < plan_.rotate_presses; ++k) keys.push_back("NUMPAD8");
                centre(keys);
                for (int k = 0; k < plan_.power_back; ++k) keys.push_back("F1");
                phase_ = phase::let_go;
                break;
            }
            // the nosewheel comes off: the yoke back to the middle in roll,
            // the rudder alone keeps the heading, then the wings level
            if (!v.on_ground) level(v, keys);
            else toward(0, &roll_, "NUMPAD4", "NUMPAD6", 2, keys);
            steer_by_rudder(v, keys);
            break;
        case phase::let_go:
            break;
        }
        return keys;
    }

private:
    plan plan_;
    phase phase_ = phase::parked;
    int roll_ = 0, rudder_ = 0;  // presses right of the middle
    std::vector<view> past_;
    float rate_ = 0.0f;

    void centre(std::vector<std::string>& keys)
    {
        keys.push_back("NUMPAD5");
        roll_ = rudder_ = 0;
    }

    // Moves a control toward `want` presses, at most `most` presses now.
    static void toward(int want, int* at, const char* left, const char* right, int most,
                       std::vector<std::string>& keys)
    {
        for (int k = 0; k < most && *at != want; ++k) {
            if (want > *at) {
                keys.push_back(right);
                ++*at;
            } else {
                keys.push_back(left);
                --*at;
            }
        }
    }

    // The nose pointed back toward the centre line: the heading it wants
    // is a degree for every 2 m off (at most 4), reached without
    // overshooting by taking the heading's swing over the last half second
    // into account (a press a degree off, a press a degree a second of
    // swing; a press turns the nosewheel further at a walking pace, so
    // fewer there).
    int nose_command(const view& v, float per_deg, float per_rate) const
    {
        const float want = std::clamp(-0.5f * v.off_m, -4.0f, 4.0f);
        const float err = want - v.heading_err;
        const float u = per_deg * err - per_rate * rate_;
        return int(std::lround(std::clamp(u, -10.0f, 10.0f)));
    }

    void steer(const view& v, std::vector<std::string>& keys)
    {
        // slower, a press turns the nosewheel further: fewer presses
        const bool slow = v.kias < 30.0f;
        const int want = nose_command(v, slow ? 0.4f : 1.0f, slow ? 0.4f : 1.0f);
        toward(want, &roll_, "NUMPAD4", "NUMPAD6", 1, keys);
        toward(want, &rudder_, "NUMPAD1", "NUMPAD3", 1, keys);
    }

    // The nosewheel off the ground before the wheels leave it: the rudder.
    void steer_by_rudder(const view& v, std::vector<std::string>& keys)
    {
        const int want = nose_command(v, 1.0f, 1.0f);
        toward(want, &rudder_, "NUMPAD1", "NUMPAD3", 2, keys);
    }

    void level(const view& v, std::vector<std::string>& keys)
    {
        const int want = int(std::lround(std::clamp(-v.bank / 4.0f, -4.0f, 4.0f)));
        toward(want, &roll_, "NUMPAD4", "NUMPAD6", 2, keys);
    }
};

}  // namespace keyboard_pilot

#endif
