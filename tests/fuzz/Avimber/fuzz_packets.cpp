// Fuzzing harness of the UDP packet handlers in the flying simulator: the
// input's first byte picks the IP slots the datagram comes from (its roles
// decide which labels are taken), the rest is the datagram, handed to the
// receive ring as the socket hands it and drained as the message pump
// drains it; then the simulator steps (the world step, the aircraft, their
// snapshots). Each input starts from the same flight (simkit), whose
// network's memory of senders is cleared too (the bad kinds logged, the
// loads and screenshots each sender had), so that a load one input asked
// for does not hold off the next input's.
//
// After the datagram every variable a peer may write that has a physical
// range (KQ_RANGE) holds it: places, speeds, loads, rates and angles of
// every aircraft, the region's reference, the wind layers' directions (the
// other aircraft's velocities aside: a snapshot sets them to steer each onto
// the place received, from as far as that place is).
#include <cstring>
#include <filesystem>
#include <string>

#include "KQ_NET.h"
#include "simkit.h"

namespace {

// A screenshot a peer asked for lands in the program folder: removed, so
// that a long run does not fill the disk.
void remove_screenshots()
{
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(app_path, ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("screenshot_", 0) == 0) std::filesystem::remove(e.path(), ec);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    simkit::start();
    static bool others_kept = false;
    if (!others_kept) {
        // a packet loads and moves the other aircraft too
        others_kept = true;
        for (int p = 1; p < ACF_PLN_DIM; ++p) {
            simkit::keep(pln[p]);
            simkit::keep(wpn[p]);
        }
    }
    fuzzkit::trim_log();
    if (size < 2) return 0;
    simkit::restore();
    gdone = 0;
    for (int s = 0; s < NET_IP_DIM; ++s) net.use_ip[s] = net.got_ip[s] = 1;

    // one slot (0..19) or, past them, every slot
    const uint32_t slots = data[0] < NET_IP_DIM ? (1u << data[0]) : (1u << NET_IP_DIM) - 1;
    unsigned char d[net_SIZE_buff + 16] = {};
    const size_t n = size - 1 < sizeof d ? size - 1 : sizeof d;
    std::memcpy(d, data + 1, n);
    d[0] |= (d[0] == 0);  // a ring slot whose first byte is 0 reads as empty
    net_ring_put(d, int32_t(size - 1), slots, 0x7f000001u);  // from 127.0.0.1
    net_listen();
    simkit::check_ranges(true);

    // the steps send nothing back to the peer; the peers' aircraft fly
    std::memset(net.use_ip, 0, sizeof net.use_ip);
    std::memset(net.got_ip, 0, sizeof net.got_ip);
    set.draw_planes = 1;
    simkit::steps(4);
    remove_screenshots();
    return 0;
}
