// Joysticks.
#ifndef KQ_JOY_H
#define KQ_JOY_H

// Finds the joysticks and reads their first positions (once, at start-up).
void JOY_init();
void JOY_close();

#endif
