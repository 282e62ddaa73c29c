/*
 * Exchanges labelled datagrams with the peers held in numbered IP slots. net_re_init_IPs opens the
 * socket, parses the slot addresses and offers one handshake text per call. net_interrupt stores
 * datagrams from known addresses in a ring; net_listen drains it later, putting each payload into
 * native byte order and handing it to the handler for its label. net_send frames payloads in the
 * shared data_send and holds back all but a few labels until net.con_result is 2. Handshake texts
 * arriving through the ring set that value, so normal sending depends on net_listen being run.
 */
#include "KQ_NET.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "KQ_MATH_FUN.h"
#include "KQ_TYPES_shell.h"
#include "Kq_MNW.h"
#include "plat_net.h"

inet_struct net;

snap_struct net_snap_snd, net_snap_rcv;
stat_struct net_stat_snd, net_stat_rcv;
plan_struct net_plan_snd, net_plan_rcv;
data_struct net_data_snd[NET_DATA_DIM], net_data_rcv[NET_DATA_DIM];
need_struct net_need_rcv;
text_struct net_text_rcv;
ata1_struct net_ata1_rcv;
ata3_struct net_ata3_rcv;
fire_struct net_fire_rcv;
nlag_struct net_nlag_rcv;

// A first byte of 0 marks a slot as free. net_interrupt tests it to notice an overwrite and
// net_listen to skip the slot, so a drained slot has to be cleared.
unsigned char data_read[NET_RING_DIM][net_SIZE_buff];
// Size of the whole datagram as received, framing included, not of the payload alone.
int32_t  data_size[NET_RING_DIM];
// The slot filled last. It is advanced before each write, so after a reset the first datagram
// lands in slot 1.
int32_t  buffer_filled = 0;
unsigned char data_send[net_SIZE_buff];
uint32_t their_address[NET_IP_DIM];
int32_t  ip_index_send = 0;
int32_t  g_inited = 0;

namespace {

// The three texts below are padded with blanks to this one length and compared without their
// terminators, so the blanks are part of the protocol.
constexpr int k_handshake_len = 15;
const char k_receiving[] = "I am receiving!";
const char k_no_response[] = "No response!   ";
const char k_denies[] = "Server denies! ";

unsigned char g_scratch[net_SIZE_buff];  // a datagram before it is let into the ring
int32_t g_overwritten = 0;               // undrained datagrams overwritten by newer ones

bool label_is(const unsigned char* p, const char* label) { return std::memcmp(p, label, 4) == 0; }

// Four label bytes fit for a log line: anything unprintable as '.'.
void label_text(const unsigned char* p, char out[5])
{
    for (int k = 0; k < 4; ++k) out[k] = (p[k] >= 32 && p[k] < 127) ? char(p[k]) : '.';
    out[4] = 0;
}

// A text field of n bytes, terminated within it.
void field_text(const char* field, size_t n, char* out)
{
    // The field may fill all n bytes without a terminator, so out needs room for n + 1.
    const size_t len = strnlen(field, n);
    std::memcpy(out, field, len);
    out[len] = 0;
}

void log_bad_datagram(const unsigned char* d, int32_t payload_len)
{
    char label[5];
    label_text(d, label);
    const char check = (d[5] >= 32 && d[5] < 127) ? char(d[5]) : '.';
    xer << "\nWarning! Bad UDP data! Remember, the length must be the size of your data structure or message, "
           "plus 7 for packaging, plus another 16 if you have the IP address! (123.456.789.123null)\n";
    xer << "This length is " << payload_len
        << " (in bytes, NOT including the 4-byte label, 1-byte index, 1-byte '0'/'1' packaging, second 1-byte "
           "'0'/'1' packaging, and possible 16-byte null-termed IP string)\n";
    xer << "label    [0->3]=" << label << " (4-digit label to be used by Avimber)\n";
    xer << "index    [4   ]=" << int(d[4]) << " (may be any 1-byte integer 0->255)\n";
    xer << "0/1 check[5   ]=" << check
        << " (must be the ASCI character '0' for Windows, the ASCI character '1' for Macintosh).\n";
    xer.flush();
}

// Reads only the four label bytes of d, so take_record can pass the saved label once the payload
// has been moved over the original one.
void log_dropped(const char* what, const unsigned char* d, int32_t len)
{
    char label[5];
    label_text(d, label);
    xer << what << "\n" << "label " << label << ", " << len << " bytes: dropped.\n";
    xer.flush();
}

void swap_words(unsigned char* p, int32_t len)
{
    // Bytes 1 2 3 4 become 4 3 2 1. A length that is no multiple of 4 reaches up to three bytes
    // past its end, which in drain_slot are zeros inside the slot.
    for (int32_t k = 0; k < len; k += 4) {
        std::swap(p[k], p[k + 3]);
        std::swap(p[k + 1], p[k + 2]);
    }
}

// Bytes of the payload that hold text, whole words: they keep their order.
int32_t text_region(const unsigned char* label)
{
    // Each count is a multiple of 4, so undoing the swap touches whole words and leaves the
    // numbers after the text converted.
    if (label_is(label, "STAT")) return 1200;
    if (label_is(label, "FIRE")) return 36;
    if (label_is(label, "MMLO")) return 20;
    if (label_is(label, "STA1")) return 152;
    if (label_is(label, "ATA1")) return 20;
    return 0;
}

// Copies a fixed-size payload into its record; a payload of another size is
// logged and dropped (false).
template <class T>
bool take_record(const unsigned char* d, const unsigned char* label, int32_t len, T* rec)
{
    // The copy is raw, so sender and receiver must agree on the record's exact layout; a longer or
    // shorter payload is not cut or padded to fit.
    if (len != int32_t(sizeof(T))) {
        log_dropped("Wrong size struct!", label, len);
        return false;
    }
    std::memcpy(rec, d, sizeof(T));
    return true;
}

void handle_handshake_or_command(const char* text, int32_t len)
{
    // The length test comes first so that the comparisons stay within the payload. Shorter texts
    // go on to handle_QNMK as commands.
    if (len >= k_handshake_len) {
        if (std::memcmp(text, k_receiving, k_handshake_len) == 0) {
            net.con_result = 2;
            return;
        }
        if (std::memcmp(text, k_no_response, k_handshake_len) == 0 ||
            std::memcmp(text, k_denies, k_handshake_len) == 0) {
            net.con_result = 1;
            return;
        }
    }
    handle_QNMK(text, len);
}

// Handles ring slot i, which holds a datagram.
void drain_slot(int i)
{
    unsigned char* d = data_read[i];
    const int32_t whole = data_size[i];
    unsigned char label[4];
    std::memcpy(label, d, 4);

    // 1. a datagram that did not fit the ring slot was cut by the receive
    if (whole >= net_SIZE_buff) {
        log_dropped("Receiving too LARGE a buffer!", label, whole);
        return;
    }

    // 2, 3. payload length; the byte-order mark
    const bool short_frame = label_is(label, "DATA") || label_is(label, "DSEL") || label_is(label, "USEL");
    // The framing is label 4, index 1, byte-order mark 1 and a closing byte 1, together 7, plus a
    // 16-byte address for the long form. A 15-byte handshake thus arrives as 38 bytes and gives 38
    // - 23 = 15.
    const int32_t len = whole - (short_frame ? 7 : 23);
    // This must precede the move below, which would turn a negative len into a huge size_t.
    if ((d[5] != '0' && d[5] != '1') || len <= 0) {
        log_bad_datagram(d, len);
        return;
    }

    // 4. tracking log
    if (mnw.track_net) {
        char text[5];
        label_text(label, text);
        xer << "time=" << mnw.elapsed_time << ". Recieving label " << text << ". The length is " << whole
            << ", and index is " << int(d[4]) << ".\n";
        xer.flush();
    }

    // 5. the payload to the front of the slot, zeros after it
    const int32_t index = d[4];
    const bool big_endian = d[5] != '0';
    // The ranges overlap, hence memmove. It overwrites label, index and mark, so all three are
    // read before this point.
    std::memmove(d, d + 6, size_t(len));
    std::memset(d + len, 0, size_t(net_SIZE_buff - len));

    // 6. byte order: every word of numbers, text regions back in reading order
    if (big_endian && !label_is(label, "QNMK") && !label_is(label, "MESS") && !label_is(label, "PLAN")) {
        swap_words(d, len);
        // The swap above also reversed the text at the front of the record; swapping that part
        // again restores it. The smaller length keeps a short payload from being swapped beyond
        // its end.
        const int32_t text = text_region(label);
        swap_words(d, text < len ? text : len);
    }

    // 7. dispatch
    const char* text = reinterpret_cast<const char*>(d);
    if (label_is(label, "STAT")) {
        if (take_record(d, label, len, &net_stat_rcv)) handle_STAT();
    } else if (label_is(label, "SNAP")) {
        if (take_record(d, label, len, &net_snap_rcv)) handle_SNAP(index);
    } else if (label_is(label, "PLAN")) {
        if (take_record(d, label, len, &net_plan_rcv)) handle_PLAN();
    } else if (label_is(label, "NEED")) {
        if (take_record(d, label, len, &net_need_rcv)) handle_NEED();
    } else if (label_is(label, "TEXT")) {
        if (take_record(d, label, len, &net_text_rcv)) handle_TEXT();
    } else if (label_is(label, "ATA1")) {
        if (take_record(d, label, len, &net_ata1_rcv)) handle_ATA1(index);
    } else if (label_is(label, "ATA3")) {
        if (take_record(d, label, len, &net_ata3_rcv)) handle_ATA3();
    } else if (label_is(label, "FIRE")) {
        if (take_record(d, label, len, &net_fire_rcv)) handle_FIRE();
    } else if (label_is(label, "NLAG")) {
        if (take_record(d, label, len, &net_nlag_rcv)) handle_NLAG();
    } else if (label_is(label, "MESS")) {
        handle_MESS(text, len);
    } else if (label_is(label, "CHAR")) {
        handle_CHAR(text, len);
    } else if (label_is(label, "DATA")) {
        // whole records only; the bytes of a trailing address are fewer than one
        const int32_t n = len / int32_t(sizeof(data_struct));
        // No check of n is needed, as the static_assert below bounds it. Frames from net_send
        // carry 16 address bytes that the short form counts in len, and the division drops them.
        std::memcpy(net_data_rcv, d, size_t(n) * sizeof(data_struct));
        for (int32_t k = 0; k < n; ++k) data_apply(net_data_rcv[k]);
    } else if (label_is(label, "FAIL")) {
        handle_FAIL(text, len);
    } else if (label_is(label, "RECO")) {
        handle_RECO(text, len);
    } else if (label_is(label, "DSEL") || label_is(label, "USEL")) {
        data_select(label_is(label, "DSEL") ? 1 : 0, d, len);
    } else if (label_is(label, "MOUS")) {
        handle_MOUS(text, len);
    } else if (label_is(label, "QNMK")) {
        handle_handshake_or_command(text, len);
    }
}

}  // namespace

// Ties the buffer size to the record array: enlarging net_SIZE_buff without NET_DATA_DIM stops the
// build instead of letting the DATA copy overrun.
static_assert(net_SIZE_buff / sizeof(data_struct) < NET_DATA_DIM, "a DATA packet fits its receive records");

int32_t net_slot_usable(int32_t s)
{
    // The range test comes before the array reads, so callers may pass an index they have not
    // checked.
    if (s < 0 || s >= NET_IP_DIM) return 0;
    return (net.use_ip[s] && net.got_ip[s]) ? 1 : 0;
}

void net_re_init_IPs()
{
    // The socket and ring are set up once; later calls only refresh addresses and send a
    // handshake. The flag is set before the open, so a failed open is not tried again until
    // net_close clears it.
    if (!g_inited) {
        g_inited = 1;
        std::memset(data_read, 0, sizeof data_read);
        std::memset(data_size, 0, sizeof data_size);
        std::memset(data_send, 0, sizeof data_send);
        buffer_filled = 0;
        // no address of our own is no reason to stop: the loopback stands in
        plat_net_own_address(net.str_ipad_us, sizeof net.str_ipad_us);
        switch (plat_net_open(NET_PORT, NET_RING_DIM * net_SIZE_buff, net_SIZE_buff)) {
        case PLAT_NET_OK:
            break;
        case PLAT_NET_NO_BUFFER:
            MACIBM_alert(0, "Cannot set socket buffer size!", "", "", "", 16);
            break;
        case PLAT_NET_NO_BIND:
            MACIBM_alert(0, "Could not bind socket to port!", "", "", "", 16);
            break;
        default:
            MACIBM_alert(0, "Can not create socket!        ", "", "", "", 16);
            break;
        }
    }

    // slot addresses: dotted numbers only, names are not looked up
    for (int s = 0; s < NET_IP_DIM; ++s) {
        if (!net.use_ip[s]) continue;
        char text[17];
        field_text(net.str_ipad_them[s], sizeof net.str_ipad_them[s], text);
        uint32_t a = 0;
        // net_slot_usable reads this result, so a text that does not parse takes the slot out of
        // use for both sending and hearing.
        net.got_ip[s] = plat_net_parse(text, &a);
        their_address[s] = a;
    }

    // one handshake text per call, to slots 1 .. 10, 0 in turn
    ip_index_send = intwrap(ip_index_send + 1, 0, 10);
    // The turn passes even when the slot is unusable, so a full round takes 11 calls however many
    // peers are set. Slots above 10 get no handshake from here.
    if (net_slot_usable(ip_index_send))
        net_send("QNMK", 0, net.con_result > 0 ? k_receiving : k_no_response, k_handshake_len, ip_index_send);
}

void net_interrupt(long event)
{
    // Event 2 ends a send and event 1 announces a datagram; other events are ignored.
    if (event == 2) {
        net.send_in_progress = 0;
        return;
    }
    if (event != 1) return;

    uint32_t from = 0;
    int cut = 0;
    // Reading into g_scratch first means that a datagram from an unknown address neither advances
    // the ring nor displaces one still waiting.
    const int n = plat_net_recv(g_scratch, net_SIZE_buff, &from, &cut);
    if (n < 0) return;
    if (n >= net_SIZE_buff) net.listen_error = 1;

    // only the addresses of usable slots are heard (the port is not compared)
    bool known = false;
    for (int s = 0; s < NET_IP_DIM && !known; ++s)
        if (net_slot_usable(s) && their_address[s] == from) known = true;
    if (!known) return;

    buffer_filled = intwrap(buffer_filled + 1, 0, NET_RING_DIM - 1);
    unsigned char* slot = data_read[buffer_filled];
    if (slot[0] != 0) {
        // the ring is full: the oldest undrained datagram gives way
        ++g_overwritten;
        if (mnw.track_net) {
            xer << "time=" << mnw.elapsed_time << ". Receive ring full: a datagram not yet handled was overwritten ("
                << g_overwritten << " so far).\n";
            xer.flush();
        }
    }
    // Clearing first removes the tail of a longer earlier datagram. It also makes a datagram of
    // under six bytes read 0 as its byte-order mark, so drain_slot rejects it.
    std::memset(slot, 0, net_SIZE_buff);
    std::memcpy(slot, g_scratch, size_t(n < net_SIZE_buff ? n : net_SIZE_buff));
    // The size goes in uncapped although the copy is capped, because drain_slot recognises a cut
    // datagram by a size of net_SIZE_buff or more.
    data_size[buffer_filled] = n;
}

void net_listen()
{
    for (int i = 0; i < NET_RING_DIM; ++i) {
        if (data_read[i][0] == 0) continue;
        drain_slot(i);
        std::memset(data_read[i], 0, net_SIZE_buff);  // 8. empty again
    }
}

void net_close()
{
    if (g_inited) plat_net_close();
    // Lets the next net_re_init_IPs open the socket again, which also empties the ring.
    g_inited = 0;
}

// Frames and sends one packet to IP slot ip_index. Weak so that a test
// program may put a recording sender in its place.
__attribute__((weak)) void net_send(const char* label, int32_t index, const char* data_in, int32_t len,
                                    int32_t ip_index)
{
    // 1. until a peer hears us only the handshake and the one-way labels go out
    const bool handshake = data_in && len >= k_handshake_len &&
                           (std::memcmp(data_in, k_receiving, k_handshake_len) == 0 ||
                            std::memcmp(data_in, k_no_response, k_handshake_len) == 0);
    const bool one_way = std::strncmp(label, "PLAN", 4) == 0 || std::strncmp(label, "ATA1", 4) == 0 ||
                         std::strncmp(label, "DATA", 4) == 0 || std::strncmp(label, "CORB", 4) == 0 ||
                         std::strncmp(label, "MOTI", 4) == 0;
    // Other labels are dropped here without an alert or a log line, so callers need not test the
    // connection themselves.
    if (net.con_result != 2 && !handshake && !one_way) return;

    // 2, 3. the slot
    if (ip_index < 0 || ip_index >= NET_IP_DIM) {
        MACIBM_alert(0, "Trying to send on too high an IP index!", "", "", "", 16);
        return;
    }
    if (!net_slot_usable(ip_index)) return;

    // 4. limits
    if (index < 0 || index > 255) {
        MACIBM_alert(0, "Trying to send on too large index!", "", "", "", 16);
        return;
    }
    if (len < 0 || !data_in) return;
    // The largest payload let through is net_SIZE_buff - 25 bytes. Its frame is net_SIZE_buff - 2
    // bytes, below the size that drain_slot treats as cut.
    if (len + 24 >= net_SIZE_buff) {
        // the payload shown as a bounded prefix, anything unprintable escaped
        char shown[4 * 64 + 4] = {};
        // The buffer fits the worst case exactly: 64 bytes escaped to 4 characters each make 256,
        // and "..." with its terminator takes the last 4.
        size_t o = 0;
        for (int32_t k = 0; k < len && k < 64; ++k) {
            const unsigned char c = static_cast<unsigned char>(data_in[k]);
            if (c >= 32 && c < 127 && c != '\\') shown[o++] = char(c);
            else o += size_t(std::snprintf(shown + o, sizeof shown - o, "\\x%02X", c));
        }
        if (len > 64) std::memcpy(shown + o, "...", 4);
        char label_shown[5];
        label_text(reinterpret_cast<const unsigned char*>(label), label_shown);
        MACIBM_alert(0, "Trying to send too LARGE a buffer!", label_shown, shown, "", 16);
        return;
    }

    // 5. the frame
    std::memcpy(data_send, label, 4);
    data_send[4] = static_cast<unsigned char>(index);
    // '0' tells the receiver that the words are little-endian and need no swap; the payload is
    // copied in the host's order.
    data_send[5] = '0';
    std::memcpy(data_send + 6, data_in, size_t(len));
    data_send[6 + len] = '0';
    std::memset(data_send + 7 + len, 0, 16);
    std::memcpy(data_send + 7 + len, net.str_ipad_them[ip_index], strnlen(net.str_ipad_them[ip_index], 16));
    // 4 + 1 + 1 + len + 1 + 16. The address field goes out at its full 16 bytes, zero-filled,
    // whatever the length of the text.
    const int32_t frame_len = len + 23;

    char port_text[7];
    field_text(net.str_port_them[ip_index], sizeof net.str_port_them[ip_index], port_text);
    char* end = nullptr;
    const long port = std::strtol(port_text, &end, 10);
    int sent = -1;
    // A port text without leading digits or outside 1 to 65535 sends nothing and leaves sent at
    // -1, which the log below reports as a failure.
    if (end != port_text && port > 0 && port < 65536)
        sent = plat_net_send(data_send, frame_len, their_address[ip_index], int(port));
    net.send_in_progress = 1;

    // 6. tracking log
    if (mnw.track_net) {
        char addr[17];
        field_text(net.str_ipad_them[ip_index], sizeof net.str_ipad_them[ip_index], addr);
        const char* caption = "";
        char caption_text[MNW_STR_LEN];
        // Captions for slots 0 to 12 start at text 266, so slot 3 shows text 269; higher slots are
        // logged without one.
        if (ip_index <= 12) {
            field_text(mnw.text[266 + ip_index], MNW_STR_LEN - 1, caption_text);
            caption = caption_text;
        }
        // The label may lack a terminator, so its length is capped at the four bytes that were
        // framed.
        xer << "At time=" << mnw.elapsed_time << ", sending label " << std::string(label, strnlen(label, 4))
            << " to IP " << addr << ", which is: " << caption << ", with index " << index << ".\n";
        xer << "The length is " << frame_len << " and send failed=" << (sent < frame_len ? 1 : 0)
            << " (0=not failed, 1=failed).\n";
        for (int k = 0; k < 6; ++k) xer << "data_send[" << k << "]=" << char(data_send[k]) << "\n";
        xer.flush();
    }
}

// ---------------------------------------------------------------- receivers
// The packet handlers and the data-output engine replace these.

__attribute__((weak)) void handle_STAT() {}
// index is the frame's fifth byte, 0 to 255. The record itself is already in net_snap_rcv when
// this runs.
__attribute__((weak)) void handle_SNAP(int32_t index) { (void)index; }
__attribute__((weak)) void handle_PLAN() {}
__attribute__((weak)) void handle_NEED() {}
__attribute__((weak)) void handle_TEXT() {}
__attribute__((weak)) void handle_ATA1(int32_t index) { (void)index; }
__attribute__((weak)) void handle_ATA3() {}
__attribute__((weak)) void handle_FIRE() {}
__attribute__((weak)) void handle_NLAG() {}
// payload points into the ring slot, which net_listen clears once the handler returns, so a
// replacement must copy what it keeps. A zero byte follows the len bytes.
__attribute__((weak)) void handle_MESS(const char* payload, int32_t len)
{
    (void)payload;
    (void)len;
}
__attribute__((weak)) void handle_CHAR(const char* payload, int32_t len)
{
    (void)payload;
    (void)len;
}
__attribute__((weak)) void handle_FAIL(const char* payload, int32_t len)
{
    (void)payload;
    (void)len;
}
__attribute__((weak)) void handle_RECO(const char* payload, int32_t len)
{
    (void)payload;
    (void)len;
}
__attribute__((weak)) void handle_MOUS(const char* payload, int32_t len)
{
    (void)payload;
    (void)len;
}
__attribute__((weak)) void handle_QNMK(const char* payload, int32_t len)
{
    (void)payload;
    (void)len;
}
// Called once per record, in packet order, after the whole packet has been copied.
__attribute__((weak)) void data_apply(data_struct record) { (void)record; }
// select is 1 for DSEL and 0 for USEL; payload is the raw byte list in the ring slot.
__attribute__((weak)) void data_select(int32_t select, const unsigned char* payload, int32_t len)
{
    (void)select;
    (void)payload;
    (void)len;
}
