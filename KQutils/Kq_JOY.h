// Joysticks.
#ifndef KQ_JOY_H
#define KQ_JOY_H

void JOY_close();

#endif
