// A stand-in panel device library that exports only its start and two
// module counts, both beyond what the simulator drives (7 radio heads, 3
// switch panels): every other function is missing.
#include <cstdint>

extern "C" {
int GFDev_Init(void*) { return 0; }
int16_t GF45_GetNumDevices() { return 7; }
int16_t GFP8_GetNumDevices() { return 3; }
}
