// Serial cockpit consoles and desktop panel modules.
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

#endif
