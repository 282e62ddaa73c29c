#include "KQ_HARDWARE.h"

// The consoles come with the hardware work; nothing is open until then.
void close_hardware_out(int32_t last_call) { (void)last_call; }
