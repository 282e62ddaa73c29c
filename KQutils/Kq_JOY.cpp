#include "Kq_JOY.h"

// Nothing to release: the joysticks are read, never held open.
void JOY_close() {}

// The joystick work fills this in; until then no stick is found.
__attribute__((weak)) void JOY_init() {}
__attribute__((weak)) void JOY_get(float* ptch, float* roll, float* hdng, float* thro, float* coll, float* lbrk,
                                  float* rbrk, float* prop, float* mixt, float* heat, float* vect, float* swee,
                                  float raw[15], int flag)
{
    (void)ptch, (void)roll, (void)hdng, (void)thro, (void)coll, (void)lbrk, (void)rbrk, (void)prop;
    (void)mixt, (void)heat, (void)vect, (void)swee, (void)raw, (void)flag;
}
