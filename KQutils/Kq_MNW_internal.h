// The shell's own helpers that its files share; the programs use Kq_MNW.h.
#ifndef KQ_MNW_INTERNAL_H
#define KQ_MNW_INTERNAL_H

#include <cstdint>

// An interface text by its index; empty outside the table.
const char* interface_text(int32_t n);

#endif
