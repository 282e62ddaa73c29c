// The application shell: start-up, the frame, alerts and shut-down.
#ifndef KQ_MNW_H
#define KQ_MNW_H

#include <cstdint>

#include "platform.h"

extern int32_t gdone;      // set by the quit command; ends the main loop
extern int32_t ogl_ready;  // 1 once the window and its OpenGL context are up

// Tells the user about a problem (or shows the about box / language picker).
// Kind 16 shuts the program down and never returns.
void MACIBM_alert(int32_t close_to, const char* C_string1, const char* C_string2,
                  const char* C_string3, const char* C_string4, int32_t type);

void MACIBM_init();
void MACIBM_event_proc();
void MACIBM_finishup();

#endif
