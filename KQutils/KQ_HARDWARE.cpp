#include "KQ_HARDWARE.h"

// The consoles come with the hardware work; nothing is open until then.
void close_hardware_out(int32_t last_call) { (void)last_call; }

// The hardware work fills this in; until then nothing is opened.
__attribute__((weak)) void init_hardware_out() {}
__attribute__((weak)) void update_hardware_out() {}
