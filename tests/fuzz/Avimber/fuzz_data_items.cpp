// Fuzzing harness of the data items a peer sends in "DATA" packets: the
// input is a list of records of 9 bytes, an item number (taken modulo the
// 103 items) and 8 value codes (simkit::value_of: the hostile values, then
// ordinary ones). They go out as DATA datagrams from a peer on 127.0.0.1
// whose IP slots all take them, through the receive ring and its drain, into
// the flying simulator; then the simulator steps (the world step, the
// aircraft, their snapshots), where a value no aircraft could have would
// end in a conversion, a table index or a loop that does not end. Before
// the steps, every variable the records may write holds its physical range.
#include <cstring>

#include "KQ_DATAOUT.h"
#include "KQ_NET.h"
#include "simkit.h"

namespace {

constexpr int k_record_bytes = 9;
constexpr int k_records_max = 2 * DAT_PACKET_RECORDS;  // two packets' worth per input

// Records first .. first + n - 1 of the input as one DATA datagram.
void send(const data_struct* records, int n)
{
    unsigned char d[net_SIZE_buff] = {};
    std::memcpy(d, "DATA", 4);
    d[4] = 0;
    d[5] = '0';  // little-endian numbers
    std::memcpy(d + 6, records, size_t(n) * sizeof(data_struct));
    const int32_t whole = 6 + n * int32_t(sizeof(data_struct)) + 1;
    net_ring_put(d, whole, (1u << NET_IP_DIM) - 1, 0x7f000001u);
    net_listen();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    simkit::start();
    fuzzkit::trim_log();
    simkit::restore();
    for (int s = 0; s < NET_IP_DIM; ++s) net.use_ip[s] = net.got_ip[s] = 1;

    data_struct records[k_records_max];
    int n = 0;
    for (size_t at = 0; at + k_record_bytes <= size && n < k_records_max; at += k_record_bytes, ++n) {
        records[n].index = int32_t(data[at] % DAT_ITEM_DIM);
        for (int k = 0; k < 8; ++k) records[n].data[k] = simkit::value_of(data[at + 1 + k]);
    }
    for (int first = 0; first < n; first += DAT_PACKET_RECORDS)
        send(records + first, n - first < DAT_PACKET_RECORDS ? n - first : DAT_PACKET_RECORDS);

    // what the records wrote holds its physical range
    simkit::check_ranges();

    // the steps send nothing back to the peer
    std::memset(net.use_ip, 0, sizeof net.use_ip);
    std::memset(net.got_ip, 0, sizeof net.got_ip);
    simkit::steps(4);
    return 0;
}
