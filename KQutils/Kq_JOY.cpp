#include "Kq_JOY.h"

// Nothing to release: the joysticks are read, never held open.
void JOY_close() {}
