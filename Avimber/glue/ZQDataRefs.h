// The named data references offered to plugins: each name stands for one
// 32-bit integer or float variable of the simulator's records, read and
// written by the plugin manager through the accessors below.
#ifndef ZQDATAREFS_H
#define ZQDATAREFS_H

#include <cstdint>

struct ZQDataItem {
    const char* name;  // null ends a table
    int32_t write;     // 1 writable, 0 read-only
    void* data;        // the variable
};

inline constexpr int ZQ_INT_REF_COUNT = 194;
inline constexpr int ZQ_FLOAT_REF_COUNT = 177;
// References that hand out a world or panel table: each points at a
// pointer-wide variable holding the table's address.
inline constexpr int ZQ_TABLE_REF_COUNT = 31;

extern ZQDataItem gIntItems[ZQ_INT_REF_COUNT + 1];
extern ZQDataItem gFloatItems[ZQ_FLOAT_REF_COUNT + 1];
// The table addresses, in reference order.
extern intptr_t zq_table_addr[ZQ_TABLE_REF_COUNT];

// Reads and writes through a reference. A table-address reference reads 0
// and ignores writes (an address does not fit 32 bits); writes of the world
// counts are kept within their tables (-1 .. size - 1). A float write that
// is not a number or infinite is refused (the variable keeps its value);
// positions, speeds, masses and rates are held to their physical ranges
// (range_of).
int32_t ZQGetIntData(void* inRef);
void ZQSetIntData(void* inRef, int32_t inValue);
float ZQGetFloatData(void* inRef);
void ZQSetFloatData(void* inRef, float inValue);

// Registers every integer reference, then every float one, with the plugin
// manager's register entry point (nothing without one).
void RegisterDataAccessors();

#endif
