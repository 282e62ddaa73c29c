// Fuzzing harness of the serial cockpit console's input: the input's first
// byte picks the console (its type 1..11 from the byte modulo 11; of the
// rest, bit 0 the pedals with toe brakes, bit 1 the switch panel, bit 2 the
// fixed lever scale), the rest are the bytes the console sends. They pass
// through a pseudo-terminal the simulator opened as its COM1 port (as any
// serial console's bytes reach it) and are decoded as the simulator's read
// of the port decodes them, into the flying simulator (simkit), which then
// steps.
//
// After the read every lever holds its travel: throttles between idle and
// the aircraft's full forward or reverse setting, propellers between the
// governor's low and high settings, mixture, carburettor heat and speed
// brake between 0 and 1, toe brakes between 0 and 1; the ADF's standby
// within 0..999, the tank selector and magnetos on their positions.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "INITGEN.h"
#include "KQ_HARDWARE.h"
#include "simkit.h"

namespace {

constexpr size_t k_bytes_max = 1024;  // well within the terminal's input queue

// The pseudo-terminal: the console's end, and a second opening of the
// port's end that shows what waits there for the simulator.
int g_console = -1, g_probe = -1;

bool open_port()
{
    g_console = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (g_console < 0 || grantpt(g_console) != 0 || unlockpt(g_console) != 0) return false;
    const char* name = ptsname(g_console);
    if (!name) return false;
    g_probe = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (g_probe < 0) return false;
    termios t{};
    if (tcgetattr(g_probe, &t) != 0) return false;
    cfmakeraw(&t);
    if (tcsetattr(g_probe, TCSANOW, &t) != 0) return false;
    return setenv("QUENMARK_COM1", name, 1) == 0;
}

int waiting()
{
    int n = 0;
    return ioctl(g_probe, FIONREAD, &n) == 0 ? n : -1;
}

// The console sends the bytes; they wait at the port's end when this returns.
void send(const uint8_t* b, size_t n)
{
    fuzzkit::check(write(g_console, b, n) == ssize_t(n), "the console's bytes could not be written");
    // the terminal moves them on its own schedule: a few milliseconds at most
    for (int k = 0; k < 2000 && waiting() < int(n); ++k) poll(nullptr, 0, 1);
    fuzzkit::check(waiting() >= int(n), "the console's bytes did not reach the port");
}

bool within(float v, float a, float b) { return v >= std::min(a, b) && v <= std::max(a, b); }

void check_levers()
{
    const acft_struct& a = pln[0];
    const flit_struct& f = flt[0];
    const float full = std::max({a.throtmax_FWD, a.throtmax_REV, 0.0f});
    for (int e = 0; e < FLT_ENGN_DIM; ++e) {
        fuzzkit::check(within(f.ENGN_thro[e], 0.0f, full), "a throttle left its travel");
        fuzzkit::check(within(f.ENGN_prop[e], a.RSC_mingreen_prp, a.RSC_redline_prp), "a propeller left its travel");
        fuzzkit::check(within(f.ENGN_mixt[e], 0.0f, 1.0f), "a mixture left its travel");
        fuzzkit::check(within(f.ENGN_heat[e], 0.0f, 1.0f), "a carburettor heat left its travel");
        fuzzkit::check(within(f.ENGN_rev_rat[e], 0.0f, 1.0f), "a reverser left its travel");
    }
    fuzzkit::check(within(f.sbrkrqst, 0.0f, 1.0f), "the speed brake left its travel");
    fuzzkit::check(within(f.l_brake_add, 0.0f, 1.0f) && within(f.r_brake_add, 0.0f, 1.0f), "a toe brake left its travel");
    fuzzkit::check(nav.rad_stby[2] >= 0 && nav.rad_stby[2] <= 999, "the ADF standby left 0..999");
    const int32_t t = set.fuel_tank_selector;
    fuzzkit::check(t == 0 || t == 1 || t == 2 || t == 4, "the tank selector left its positions");
    for (int m = 0; m < 2; ++m) fuzzkit::check(set.magnetos[m] >= 0 && set.magnetos[m] <= 3, "a magneto left 0..3");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    simkit::start();
    fuzzkit::trim_log();
    static char keys[SET_KEY_DIM];
    static bool port = false;
    if (!port) {
        port = true;
        fuzzkit::check(open_port(), "no pseudo-terminal for the console");
        // the console's buttons press the keys of the user's key map
        init_gen_key_map(QUENMARK_PROGRAM_FOLDER "Resources:keys:Avimber.txt");
        std::memcpy(keys, set.key_map, sizeof keys);
    }
    if (size < 1) return 0;
    simkit::restore();
    std::memcpy(set.key_map, keys, sizeof keys);
    mnw.sercom = 0;  // COM1
    mnw.eq_cirrusII_fun = 1 + data[0] % 11;
    mnw.eq_cirrusII_app = 0;
    const int flags = data[0] / 11;
    mnw.eq_pfc_pedals = flags & 1;
    mnw.eq_pfc_cirrus2 = (flags >> 1) & 1;
    mnw.corbelle = (flags >> 2) & 1;
    init_hardware_out();
    fuzzkit::check(serial_open == 1, "the console's port did not open");

    const size_t n = std::min(size - 1, k_bytes_max);
    if (n > 0) send(data + 1, n);
    UTIL_cirrus_read();
    fuzzkit::check(waiting() == 0, "the console's bytes were not all read");
    check_levers();
    simkit::steps(2);
    return 0;
}
