// The published figures of the classes the data kit's designs belong to, the
// band each flown figure must fall in, and where each comes from: the one
// table the flight tests judge the designs by. Speeds are calibrated
// airspeeds, at maximum mass, in still standard air at sea level unless
// the row says otherwise.
#ifndef CLASS_FIGURES_H
#define CLASS_FIGURES_H

#include <cmath>

namespace class_figures {

struct figure {
    float value;      // the class's figure
    float band;       // the flown figure lies within value * (1 -+ band)
    const char* unit;
    const char* source;
};

inline bool within(const figure& c, float flown) { return std::fabs(flown - c.value) <= c.band * c.value; }

// The four-seat, 180 hp, fixed-pitch, high-wing trainer at 2550 lb (1157 kg)
// and 174 ft2 (16.2 m2): the owner's handbook figures common to the class.
inline constexpr figure k_trainer_stall_clean{48.0f, 0.10f, "KCAS", "class handbook: stall, flaps up, power idle, most forward CG"};
inline constexpr figure k_trainer_stall_flaps{40.0f, 0.10f, "KCAS", "class handbook: stall, flaps 30, power idle, most forward CG"};
inline constexpr figure k_trainer_climb{730.0f, 0.10f, "ft/min", "class handbook: maximum rate of climb at sea level, flaps up, full throttle (730 to 780)"};
inline constexpr figure k_trainer_cruise{124.0f, 0.10f, "KTAS", "class handbook: cruise at 75 % power at 8000 ft, 2700 rpm or less"};
inline constexpr figure k_trainer_takeoff{960.0f, 0.10f, "ft", "class handbook: take-off ground roll, flaps 10, paved, level, calm, sea level, 15 C"};
inline constexpr figure k_trainer_glide{9.0f, 0.10f, "", "class handbook: maximum glide, 68 KIAS, power idle, flaps up (1.5 nm per 1000 ft)"};
inline constexpr float k_trainer_red_line_rpm = 2700.0f;  // the engine's and the fixed-pitch propeller's limit
inline constexpr float k_trainer_glide_kcas = 68.0f;      // the class's best-glide speed
inline constexpr float k_trainer_climb_kcas = 74.0f;      // the class's best-rate-of-climb speed

// The clean stall, flaps and gear up, power idle, at maximum mass.
// The six-seat piston twin (2 x 300 hp, 5500 lb, about 2500 kg).
inline constexpr figure k_twin_stall{84.0f, 0.15f, "KCAS", "class handbook: stall, flaps and gear up, power idle, 5500 lb"};
// The narrow-body twin-jet airliner at 70 t.
inline constexpr figure k_airliner_stall{150.0f, 0.15f, "KCAS", "class: 1-g clean stall at 70 t, slats and flaps up"};
// The twin-turbofan business jet at about 8.4 t.
inline constexpr figure k_bizjet_stall{105.0f, 0.15f, "KCAS", "class: clean stall at about 8.4 t (18500 lb)"};

// The static margin of a conventional aeroplane, power on, at every loading
// the weight-and-balance range allows, as a fraction of the mean chord.
inline constexpr float k_margin_min = 0.05f, k_margin_max = 0.30f;

}  // namespace class_figures

#endif
