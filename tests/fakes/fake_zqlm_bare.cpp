// A stand-in plugin manager without its start entry point
// ("ZQLMInitializePlugins"): the other entry points are there.
#define ZQLM_FAKE_WITHOUT_START
#include "fake_zqlm.cpp"
