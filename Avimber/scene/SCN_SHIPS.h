// The carrier, the frigate, the offshore platform and the oil rig: drawn once
// per frame by plot_ships (declared with the scene's layers), with the deck,
// wire, catapult and landing-aid logic that makes them usable.
#ifndef SCN_SHIPS_H
#define SCN_SHIPS_H

// Slots of the structures in env.boat_*.
inline constexpr int SHIP_CARR = 0;
inline constexpr int SHIP_FRIG = 1;
inline constexpr int SHIP_ORIG = 3;
inline constexpr int SHIP_OPLA = 4;

// The edge (x1, z1)-(x2, z2) of a model-frame polygon turned by the heading
// of sine sinpsi and cosine cospsi; 1 when (x, z), relative to the
// structure, lies on its inner side (margin 0).
bool inside_cw_reg_rotated(float x1, float z1, float x2, float z2, float x, float z, float sinpsi, float cospsi);

// Each structure's deck logic for the user's aircraft, with the structure at
// world (xcg, ycg, zcg); the carrier's also catches the wires and arms the
// catapult. The draw routines run it before drawing.
void carr_deck_logic(float xcg, float zcg);
void frig_deck_logic(float xcg, float zcg);
void opla_deck_logic(float xcg, float ycg, float zcg);
void orig_deck_logic(float xcg, float ycg, float zcg);

// The carrier's landing-aid ball in metres above (+) or below (-) its datum
// for the eye's offset dxyz from the carrier (x, y - 17, z); red is set when
// the ball stands more than 2 m low.
float carr_ball(const float dxyz[3], int* red);

// The structures in a frame already moved (ships also turned) to them.
void draw_a_carr(float xcg, float zcg);
void draw_a_frig(float xcg, float zcg);
void draw_a_opla(float xcg, float ycg, float zcg);
void draw_a_orig(float xcg, float ycg, float zcg);

// The oil rig's three crane tips (x, y, z), computed on first use.
const float (*orig_crane_tips())[3];

#endif
