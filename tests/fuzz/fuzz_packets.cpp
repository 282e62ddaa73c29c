// Fuzzing harness of the UDP packet handlers: the input's first byte picks
// the IP slots the datagram comes from (its roles decide which labels are
// taken), the rest is the datagram, handed to the receive ring as the socket
// hands it and drained as the message pump drains it.
#include <cstring>

#include "KQ_NET.h"
#include "fuzzkit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzkit::start();
    if (size < 1) return 0;
    static bool slots_set = false;
    if (!slots_set) {
        slots_set = true;
        for (int s = 0; s < NET_IP_DIM; ++s) net.use_ip[s] = net.got_ip[s] = 1;
    }
    // one slot (0..19) or, past them, every slot
    const uint32_t slots = data[0] < NET_IP_DIM ? (1u << data[0]) : (1u << NET_IP_DIM) - 1;
    unsigned char d[net_SIZE_buff + 16] = {};
    const size_t n = size - 1 < sizeof d ? size - 1 : sizeof d;
    std::memcpy(d, data + 1, n);
    if (n == 0) return 0;
    d[0] |= (d[0] == 0);  // a ring slot whose first byte is 0 reads as empty
    net_ring_put(d, int32_t(size - 1), slots, 0x7f000001u);  // from 127.0.0.1
    net_listen();
    return 0;
}
