// A stand-in for the panel device library, built by the tests and copied
// into a folder of their own as libGFDev.so. It exports the library's
// functions; what the modules report comes from a state record the test
// fills (found through fake_gf_state), and every write the simulator makes
// is recorded there as a line of text.
#include "fake_gfdev.h"

#include <cstdio>
#include <cstring>

namespace {
fake_gf g_state;

void record(const char* fmt, int unit, const char* text, int bits)
{
    if (g_state.n_log >= FAKE_GF_LOG) return;
    char* line = g_state.log[g_state.n_log++];
    if (text) std::snprintf(line, FAKE_GF_LINE, fmt, unit, text);
    else std::snprintf(line, FAKE_GF_LINE, fmt, unit, bits);
}

bool unit_ok(int16_t unit, int16_t count) { return unit >= 0 && unit < count; }
}  // namespace

extern "C" {

fake_gf* fake_gf_state() { return &g_state; }

int GFDev_Init(void* instance)
{
    g_state.init_calls++;
    g_state.init_instance = instance;
    return g_state.init_result;
}

int GFDev_Terminate()
{
    record("terminate%d", 0, nullptr, 0);
    return 0;
}

int16_t GF45_GetNumDevices() { return g_state.n45; }
int16_t GFP8_GetNumDevices() { return g_state.np8; }
int16_t GFT8_GetNumDevices() { return g_state.nt8; }
int16_t GFLGT_GetNumDevices() { return g_state.nlgt; }

int GF45_GetDialVals(int16_t unit, int16_t* a, int16_t* b)
{
    if (unit < 0 || unit >= 4) return 1;
    *a = g_state.dial_a[unit];
    *b = g_state.dial_b[unit];
    g_state.dial_a[unit] = g_state.dial_b[unit] = 0;  // steps since the last call
    return 0;
}

int GF45_SetAlpha(int16_t unit, const char* text)
{
    char t[8];
    std::snprintf(t, sizeof t, "%.4s", text);
    record("alpha %d %s", unit, t, 0);
    return 0;
}

int GF45_SetNumeric(int16_t unit, const char* text)
{
    char t[8];
    std::snprintf(t, sizeof t, "%.6s", text);
    record("numeric %d %s", unit, t, 0);
    return 0;
}

int GFP8_GetSwitchVals(int16_t unit, uint8_t* bits)
{
    *bits = unit_ok(unit, g_state.np8) ? g_state.p8_bits : 0;
    return 0;
}

int GFT8_GetSwitchVals(int16_t unit, uint8_t* bits)
{
    *bits = unit_ok(unit, g_state.nt8) ? g_state.t8_bits : 0;
    return 0;
}

int GFP8_SetIndicators(int16_t unit, uint8_t bits)
{
    record("p8 %d %d", unit, nullptr, bits);
    return 0;
}

int GFT8_SetIndicators(int16_t unit, uint8_t bits)
{
    record("t8 %d %d", unit, nullptr, bits);
    return 0;
}

int GFLGT_SetIndicators(int16_t unit, uint8_t bits)
{
    record("lgt %d %d", unit, nullptr, bits);
    return 0;
}

int GFLGT_GetControlVals(int16_t unit, int16_t* trim, uint8_t* bits)
{
    *trim = unit_ok(unit, g_state.nlgt) ? g_state.lgt_trim : 0;
    *bits = unit_ok(unit, g_state.nlgt) ? g_state.lgt_bits : 0;
    g_state.lgt_trim = 0;  // steps since the last call
    return 0;
}

}  // extern "C"
