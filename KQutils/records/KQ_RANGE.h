// The physical ranges of the values the simulator takes from outside (a
// peer's packet, a file, a plugin's write): such a value is held to its range
// before the simulator uses it, so that no later conversion, table index or
// loop meets a number that no aircraft, place or weather could have. One
// range per kind of quantity; range_of says which simulator variables are
// held to which. The flight model holds the body rates and speeds it
// integrates to the same ranges.
#ifndef KQ_RANGE_H
#define KQ_RANGE_H

struct kq_range {
    float lo, hi;
};

inline constexpr kq_range range_lat{-90.0f, 90.0f};          // degrees north
inline constexpr kq_range range_lon{-180.0f, 180.0f};        // degrees east
// Height above sea level, m: the deepest trench to well above the orbiter's
// re-entry start (137 km).
inline constexpr kq_range range_height{-11000.0f, 1.0e6f};
// A horizontal position in the local frame of the region, m: as far as the
// parked aircraft slots and ships (9.9e9 m, out of every region), where a
// peer's record of a parked slot puts them too.
inline constexpr kq_range range_local{-9.9e9f, 9.9e9f};
// A velocity or one of its components, m/s: beyond the escape speed.
inline constexpr kq_range range_speed{-2.0e4f, 2.0e4f};
inline constexpr kq_range range_mass{0.0f, 1.0e7f};          // kg
// An attitude angle, degrees: any of them wraps into its own span at once.
inline constexpr kq_range range_angle{-360.0f, 360.0f};
inline constexpr kq_range range_rate{-3600.0f, 3600.0f};     // body rate, deg/s
inline constexpr kq_range range_rate_dot{-1.0e5f, 1.0e5f};   // body acceleration, deg/s²
inline constexpr kq_range range_accel{-1.0e4f, 1.0e4f};      // linear acceleration, m/s²
inline constexpr kq_range range_load{-1000.0f, 1000.0f};     // load factor, g
// A shaft's turning speed (engine, propeller, rotor), rad/s: about 100,000
// revolutions a minute, the fastest small turbines'.
inline constexpr kq_range range_spin{-1.0e4f, 1.0e4f};
// A length within or about the aircraft (the centre of gravity's offset), m.
inline constexpr kq_range range_length{-1000.0f, 1000.0f};
// A clock or timer, s: from its start to about thirty years on.
inline constexpr kq_range range_clock{0.0f, 1.0e9f};
// Sea-level pressure, inHg: from none to the highest the weather settings
// offer (Earth's; Mars's lie far below).
inline constexpr kq_range range_sea_press{0.0f, 35.0f};

// v held to r; not a number gives the value of r nearest 0.
float range_hold(const kq_range& r, float v);

// The range of a simulator variable that a peer's data item or a plugin may
// write (places, surface heights, speeds, loads, load factors, rates,
// shaft speeds, attitude and flow angles, the centre of gravity's offset,
// the clocks, the wind layers' directions, the sea-level pressure); false
// when the variable has none. Fuel tanks and the jettisonable
// load are held to what the aircraft carries (range_fuel, range_jettison),
// the payload and the centre of gravity to what the weight screen offers
// (range_payload, range_cg).
bool range_of(const float* var, kq_range* r);

// v as it is to be written into var from outside: held to var's range when
// it has one, else unchanged.
float range_hold_var(const float* var, float v);

// Fuel of tank t of aircraft p: 0 to the tank's share of the aircraft's
// fuel; the jettisonable load: 0 to what the aircraft can drop (an index out
// of its table gives the empty range).
kq_range range_fuel(int p, int t);
kq_range range_jettison(int p);
// The weight screen's mass scales reach this many times the aircraft's
// maximum mass.
inline constexpr float mass_scale_rat = 1.5f;
// The payload of aircraft p: 0 to the top of the weight screen's scales,
// or to the displaced mass of a lighter-than-air design where that is more
// (its load starts it there): an aircraft far heavier than its maximum
// mass sinks through its gear, which bears at most ten times that mass.
// The centre of gravity's offset: the design's forward to aft limit, as on
// the weight screen. An index out of the table gives the empty range.
kq_range range_payload(int p);
kq_range range_cg(int p);

// The empty and maximum masses of each aircraft's design as its file gave
// them (kg), kept by each load of it (zero for a slot never loaded): what a
// received mass is held near, and what a crash's restart takes back.
void design_masses_keep(int p);
// Aircraft p's masses set back to its design's; false when they were
// already (or no design was kept).
bool design_masses_back(int p);
// The masses a received empty or maximum mass of aircraft p may take: the
// design's empty mass over mass_scale_rat up to its maximum mass times it,
// the weight screen's scale (without a design kept: range_mass). An
// aircraft far lighter than its design flies none of its forces as built;
// one far heavier sinks through its gear.
kq_range range_design_mass(int p);

#endif
