// Keyboard commands of the simulator: the Ctrl commands, the special keys,
// the fixed keys (pause, Space, Return), the 93 commands of the user's key
// map set.key_map, and the function keys' engine levers.
#ifndef EVENT_H
#define EVENT_H

#include <cstdint>
#include "KQ_HOOKS.h"

// One key: type 0 a character typed or sent by a plugin, 1 a special key
// (Tab 0x3000, arrows 0x7B00 left, 0x7C00 right, 0x7D00 down, 0x7E00 up,
// with Shift 50000 up, 50001 left, 50002 down, 50003 right; keypad 1..6
// 0x5300..0x5800, keypad 8 0x5B00), 2 a character from cockpit hardware
// (as 0), 3 a character typed with Ctrl (upper case with Shift too).
// Characters run every key-map slot that holds them, in the slots' fixed
// order; a character matches a slot byte compared unsigned.
// (APPLICATION_handlekey: one of the shell's hooks, KQ_HOOKS.h)

// F1..F12 as 50..61, with Shift 62..73: throttle, prop and mixture steps of
// the user's aircraft (one engine per key with the throttle-quadrant option,
// all engines without it). Called only while flying.
// (function_key: one of the shell's hooks, KQ_HOOKS.h)

// The step of a knob key: step for a single press, rate x the time step when
// the previous call (of any caller) came less than 0.1 s of elapsed_time
// ago, the key being held down and repeating.
float del_key(float step, float rate);

#endif
