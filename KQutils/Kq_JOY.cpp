#include "Kq_JOY.h"

// Nothing to release: the joysticks are read, never held open.
void JOY_close() {}

// The joystick work fills this in; until then no stick is found.
__attribute__((weak)) void JOY_init() {}
