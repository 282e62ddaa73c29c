// Joysticks.
#ifndef KQ_JOY_H
#define KQ_JOY_H

// Finds the joysticks and reads their first positions (once, at start-up).
void JOY_init();
void JOY_close();
// Reads the joysticks once into the given outputs (yoke pitch, roll and
// heading, throttle, collective, left and right brake, propeller, mixture,
// carburettor heat, thrust vector, sweep, and the 15 raw axes); an output
// whose role no axis has is left alone. flag 1 also runs the buttons'
// commands, 0 only reads.
void JOY_get(float* ptch, float* roll, float* hdng, float* thro, float* coll, float* lbrk, float* rbrk, float* prop,
             float* mixt, float* heat, float* vect, float* swee, float raw[15], int flag);

#endif
