#include "P_UTILS.h"

// The panel pictures come with the cockpit panel; nothing is composed until
// then.
void compose_panel_pictures() {}
