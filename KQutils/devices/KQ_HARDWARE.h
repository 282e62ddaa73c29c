// Serial cockpit consoles and desktop panel modules.
//
// A flight-training console (yoke, quadrant, pedals, switch panel, radio
// stack) talks over one serial port in a byte protocol of its own: single
// switch codes and channel/value pairs come in, the radio displays and lamps
// go out as 4-byte command groups, only those that changed. The desktop
// panel modules (radio heads, two kinds of switch panels, a gear module)
// are driven through their device library, libGFDev.so in the program
// folder, loaded at run time.
#ifndef KQ_HARDWARE_H
#define KQ_HARDWARE_H

#include <cstdint>

// Opens the console's serial port and the panel modules when the settings
// ask for them (at start-up and again from the equipment screen).
void init_hardware_out();
// Closes the console's serial port; with last_call set also blanks and
// releases the panel modules.
void close_hardware_out(int32_t last_call);
// Reads and writes the consoles and panel modules; called by JOY_get on
// every call, it may set button lines of that call.
void update_hardware_out();

// ---------------------------------------------------------------- console
inline constexpr int CIRRUS_INP_DIM = 200;  // bytes decoded per read at most
inline constexpr int CIRRUS_BUF_DIM = 100;  // command buffer
inline constexpr int CIRRUS_GROUPS = 17;    // command groups of a full output frame

// 1 once the port has been set up; back to 0 when it is closed or its
// set-up failed.
extern int32_t serial_open;

// The console type 1..11 chosen in either console list, 0 for none.
int32_t cirrus_type();
// Reads what the console sent since the last call (at most the last 200
// bytes are decoded) and decodes every byte as a pair channel with its
// successor and as a single code.
void UTIL_cirrus_read();
// A single-byte code: trims, gear lever, and with the switch panel the
// timer, map, view, heat, brake and electrical switches.
void PFC_1_channel(uint8_t code);
// A channel/value pair: buttons, analog levers and stick, toe brakes,
// switches, radio stack and autopilot.
void PFC_2_channel(uint8_t channel, uint8_t value);
// Appends one 4-byte command group to the command buffer at *n and adds 4;
// 0xFF marks a byte that is not sent.
void UTIL_cirrus_build(int* n, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3);
// Sends, in one write, the groups of the first n bytes of the command
// buffer that differ from the buffer last sent, then keeps the buffer.
void UTIL_cirrus_send(int n);

// ---------------------------------------------------------------- panels
inline constexpr int GF45_MAX = 4;

extern int32_t num_goflightGF45, num_goflightGFP8, num_goflightGFT8, num_goflightGFLGT;

// Loads libGFDev.so from `folder` (absolute, ending in '/') and starts it:
// counts of the connected modules, the radio heads showing "AVMB" and
// "000.00", the switch panels all lit, the gear module's green lamps. A
// library that is absent leaves every count 0 and says nothing; one that
// does not load or start writes one line to "Error.out". A library held
// from an earlier start is released first. init_hardware_out calls it once
// per run with the program folder.
void GF_start(const char* folder);

#endif
