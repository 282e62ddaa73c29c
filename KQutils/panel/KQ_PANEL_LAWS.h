// The laws of the panel's printed scales: where a fixed-face dial's needle
// points for a value. The instrument routines turn their needles by them and
// the data kit prints the faces' marks by them, so the two always agree.
#ifndef KQ_PANEL_LAWS_H
#define KQ_PANEL_LAWS_H

// The fixed-face airspeed needle's angle, degrees clockwise from twelve
// o'clock (0..360), of type 74..79 at vel (kt or mph, a value that is not a
// number reads 0); NaN for other types.
float a_of_v(int type, float vel);

// The round vertical-speed needle's angle, whole degrees from nine o'clock
// (climb positive), of type 122..129, 172 or 421 at vvi ft/min (a value that
// is not a number reads 0); 0 for other types.
float vvi_needle_angle(int type, float vvi);

// The supplementary gauges' needle laws, degrees clockwise from twelve
// o'clock. The g-meter at g: g x 17 - 90.
float gmeter_needle_angle(float g);
// The round radio altimeter at ft: 0.33 per ft below 500 ft, then
// 165 + (ft - 500) x 74 / 1500 (165 at 500 ft, 239 at 2000).
float radalt_needle_angle(float ft);
// The total-energy variometer at fpm ft/min: -800..800 onto -218..38,
// clamped.
float vario_needle_angle(float fpm);
// The suction gauge at the vacuum value: vacuum x 225 - 180.
float suction_needle_angle(float vacuum);

#endif
