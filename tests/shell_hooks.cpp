// The hooks every program supplies to the shell (its step, menu commands and
// key commands), for the test and benchmark programs that link the shared
// library without a program's modules. Weak: a test that watches one
// defines its own.
#include <cstdint>

#include "Kq_MNW.h"

__attribute__((weak)) void APPLICATION_update() {}
// As in a companion program: its quit command ends it.
__attribute__((weak)) void APPLICATION_handlemenu(int32_t item)
{
    if (MACIBM_is_editor() && item == MACIBM_quit_code()) gdone = 1;
}
__attribute__((weak)) void APPLICATION_handlekey(int32_t use_code, int32_t int_key)
{
    (void)use_code;
    (void)int_key;
}
