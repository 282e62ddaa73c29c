// The UDP transport: the IP slots, sending, the receive ring and the receivers of every packet label.
#include "KQ_NET.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "KQ_FILE.h"
#include "KQ_GEO.h"
#include "KQ_MATH_FUN.h"
#include "KQ_RANGE.h"
#include "KQ_SOUND.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_shell.h"
#include "KQ_TYPES_sim.h"
#include "KQ_TYPES_world.h"
#include "Kq_MNW.h"
#include "plat_net.h"
#include "platform.h"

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

unsigned char data_read[NET_RING_DIM][net_SIZE_buff];
int32_t  data_size[NET_RING_DIM];
int32_t  buffer_filled = 0;
unsigned char data_send[net_SIZE_buff];
uint32_t their_address[NET_IP_DIM];
int32_t  ip_index_send = 0;
int32_t  g_inited = 0;

void (*net_send_watch)(const char* label, int32_t index, const char* data_in, int32_t len, int32_t ip_index) = nullptr;
void (*net_receive_watch)(const char* label, int32_t index, const char* payload, int32_t len) = nullptr;

namespace {

constexpr int k_handshake_len = 15;
const char k_receiving[] = "I am receiving!";
const char k_no_response[] = "No response!   ";
const char k_denies[] = "Server denies! ";
constexpr int k_cmd_len = 15;  // a text command, blanks included

unsigned char g_scratch[net_SIZE_buff];  // a datagram before it is let into the ring
int32_t g_overwritten = 0;               // undrained datagrams overwritten by newer ones
// Per ring slot: the usable IP slots whose address sent the datagram (bit s
// for slot s); several slots may hold the same address.
uint32_t g_from[NET_RING_DIM];
uint32_t g_from_addr[NET_RING_DIM];  // per ring slot: the sender's address

// The datagram being handled: taken out of the ring before it is handled, so
// that it is handled once whatever its handler opens.
unsigned char g_handled[net_SIZE_buff];
bool g_draining = false;    // a datagram is being handled
uint32_t g_sender = 0;      // the address of the one being handled

// ---- bad packets in the log
// The first bad packet of each sender and kind is written out; later ones
// are counted, and the count is written at most once a minute, so that a
// peer sending nothing but bad packets cannot fill the disk. A kind names
// the reason a packet was refused, never bytes the sender chose, so a
// sender has only as many kinds as there are reasons. A table once full
// stays as it is (a kind it holds is never written in full again): the
// kinds past it are counted together in one more entry, whatever they are.
constexpr int k_log_kinds = 64;
constexpr int k_kind_len = 64;
constexpr double k_count_period = 60.0;
struct log_kind {
    uint32_t from;
    char kind[k_kind_len];
    uint32_t count;   // occurrences since the last line
    double last;      // when its last line was written
    bool used;
};
log_kind g_log_kinds[k_log_kinds];
log_kind g_log_others;  // the kinds past the table, from every sender

// An address in network byte order as dotted numbers.
void address_text(uint32_t a, char out[16])
{
    unsigned char b[4];
    std::memcpy(b, &a, 4);
    std::snprintf(out, 16, "%u.%u.%u.%u", unsigned(b[0]), unsigned(b[1]), unsigned(b[2]), unsigned(b[3]));
}

void log_count(log_kind& k, double now)
{
    xer << "Network: " << k.count << " more of \"" << k.kind << "\"";
    if (&k != &g_log_others) {
        char addr[16];
        address_text(k.from, addr);
        xer << " from " << addr;
    }
    xer << " in the last " << int(now - k.last + 0.5) << " s.\n";
    xer.flush();
    k.count = 0;
    k.last = now;
}

// Counts one more of entry k; its count is written when its minute is up.
void count_kind(log_kind& k)
{
    ++k.count;
    const double now = plat_net_clock();
    if (now - k.last >= k_count_period) log_count(k, now);
}

// Counts a bad packet of this kind from the sender being handled: true when
// it is the first of its sender and kind and is to be written out in full.
bool first_of_kind(const char* kind)
{
    if (!g_draining) return true;  // not from a packet: always written
    for (log_kind& k : g_log_kinds) {
        if (!k.used) {
            k = log_kind{};
            k.used = true;
            k.from = g_sender;
            std::snprintf(k.kind, sizeof k.kind, "%s", kind);
            k.last = plat_net_clock();
            return true;
        }
        if (k.from != g_sender || std::strncmp(k.kind, kind, k_kind_len - 1) != 0) continue;
        count_kind(k);
        return false;
    }
    if (!g_log_others.used) {
        g_log_others = log_kind{};
        g_log_others.used = true;
        std::snprintf(g_log_others.kind, sizeof g_log_others.kind, "%s", "bad packets of further kinds");
        g_log_others.last = plat_net_clock();
        xer << "Network: " << k_log_kinds
            << " kinds of bad packets logged; further kinds are counted together, once a minute.\n";
        xer.flush();
    }
    count_kind(g_log_others);
    return false;
}

// The counts whose minute is up.
void log_due_counts()
{
    const double now = plat_net_clock();
    for (log_kind& k : g_log_kinds)
        if (k.used && k.count > 0 && now - k.last >= k_count_period) log_count(k, now);
    if (g_log_others.count > 0 && now - g_log_others.last >= k_count_period) log_count(g_log_others, now);
}

// ---- alerts raised by what a peer sent
// An alert raised while a datagram is handled is not opened: an alert holds
// the flight until it is answered, and no peer may hold the flight. It is
// logged (as a bad packet of the kind of its first line) and its text goes
// to the simulator's message line, once for each first line.
constexpr int k_shown_dim = k_log_kinds;
char g_shown[k_shown_dim][k_kind_len];  // first lines of the alerts already shown
int g_shown_n = 0;

bool alert_shown_before(const char* first)
{
    for (int k = 0; k < g_shown_n; ++k)
        if (std::strncmp(g_shown[k], first, k_kind_len - 1) == 0) return true;
    return false;
}

// The alert's lines that have text, one after another on the message line.
void show_alert_text(const char line[4][str_dim])
{
    char text[MNW_STR_LEN];
    size_t n = 0;
    for (int k = 0; k < 4; ++k) {
        const size_t len = strnlen(line[k], str_dim);
        if (len == 0 || n + 2 >= sizeof text) continue;
        if (n > 0) text[n++] = ' ';
        const size_t take = len < sizeof text - 1 - n ? len : sizeof text - 1 - n;
        std::memcpy(text + n, line[k], take);
        n += take;
    }
    text[n] = 0;
    showstring(text);
}

// ---- costly requests from peers
// Per sender, the time each kind of costly request was last carried out;
// a slot's address sends from one entry. An entry whose every period has
// run out counts as free.
constexpr float k_rate_period[NET_RATE_DIM] = {1.0f, 1.0f, 60.0f, 1.0f};
const char* const k_rate_what[NET_RATE_DIM] = {"an aircraft load", "a weather rebuild", "a screenshot",
                                               "a region load"};
struct rate_entry {
    uint32_t from;
    float last[NET_RATE_DIM];
    bool used;
};
rate_entry g_rates[NET_IP_DIM];

bool rate_due(float last, float now, float period) { return now < last || now - last >= period; }

bool rate_entry_free(const rate_entry& e, float now)
{
    if (!e.used) return true;
    for (int k = 0; k < NET_RATE_DIM; ++k)
        if (!rate_due(e.last[k], now, k_rate_period[k])) return false;
    return true;
}

// The sender's entry, a free one taken for it, or null when every entry
// holds another sender's request still within its period.
rate_entry* rate_entry_of(uint32_t from, float now)
{
    for (rate_entry& e : g_rates)
        if (e.used && e.from == from) return &e;
    for (rate_entry& e : g_rates) {
        if (!rate_entry_free(e, now)) continue;
        e.used = true;
        e.from = from;
        for (float& t : e.last) t = -1e30f;
        return &e;
    }
    return nullptr;
}

void field_text(const char* field, size_t n, char* out);

// Another copy started on this machine and took the port over: said once,
// when no alert is up.
bool g_taken_said = false;
void port_taken_alert()
{
    if (g_taken_said || !plat_net_port_taken() || g_draining || mnw.top_win == 996) return;
    g_taken_said = true;
    char first[str_dim];
    std::snprintf(first, sizeof first, "Another copy has taken UDP port %d!", NET_PORT);
    MACIBM_alert(0, first,
                 "Another copy of Avimber started on this machine and took the port over: this copy no longer "
                 "receives network data.",
                 "Run one copy per machine to fly on the network.", "", 0);
}

bool command_is(const char* text, int32_t len, const char* cmd);
void log_refused(const char* label, const char* why);
// The slots whose snapshots may hold the user's own aircraft (index 0): the
// machines this one shows the flight of (6 to 9); a multiplayer partner
// (slot 0) sends its own aircraft only.
constexpr uint32_t k_snap_user_senders = 0xFu << 6;
int32_t net_label_senders(const unsigned char* label, const char* payload, int32_t len);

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
    const size_t len = strnlen(field, n);
    std::memcpy(out, field, len);
    out[len] = 0;
}

void log_bad_datagram(const unsigned char* d, int32_t payload_len)
{
    if (!first_of_kind("Bad UDP data!")) return;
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

// A datagram dropped for the reason what; ours says that the label is one
// of this system's (its kind then names the label, one of a fixed few).
void log_dropped(const char* what, const unsigned char* d, int32_t len, bool ours)
{
    char label[5];
    label_text(d, label);
    char kind[k_kind_len];
    std::snprintf(kind, sizeof kind, "%s%s%s", what, ours ? " " : "", ours ? label : "");
    if (!first_of_kind(kind)) return;
    xer << what << "\n" << "label " << label << ", " << len << " bytes: dropped.\n";
    xer.flush();
}

void swap_words(unsigned char* p, int32_t len)
{
    for (int32_t k = 0; k < len; k += 4) {
        std::swap(p[k], p[k + 3]);
        std::swap(p[k + 1], p[k + 2]);
    }
}

// Bytes of the payload that hold text, whole words: they keep their order.
int32_t text_region(const unsigned char* label)
{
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
    if (len != int32_t(sizeof(T))) {
        log_dropped("Wrong size struct!", label, len, true);
        return false;
    }
    std::memcpy(rec, d, sizeof(T));
    return true;
}

// The receive watcher, when one is set, sees each label just before its
// receiver.
void watch_receive(const unsigned char* label, int32_t index, const char* payload, int32_t len)
{
    if (!net_receive_watch) return;
    char name[5];
    std::memcpy(name, label, 4);
    name[4] = 0;
    net_receive_watch(name, index, payload, len);
}

void handle_handshake_or_command(const char* text, int32_t len)
{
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
    watch_receive(reinterpret_cast<const unsigned char*>("QNMK"), 0, text, len);
    handle_QNMK(text, len);
}

// Handles the datagram d of whole bytes (a buffer of net_SIZE_buff), sent
// from the address of the usable IP slots in the mask from.
void drain_datagram(unsigned char* d, int32_t whole, uint32_t from)
{
    unsigned char label[4];
    std::memcpy(label, d, 4);

    // 1. a datagram that did not fit the ring slot was cut by the receive
    if (whole >= net_SIZE_buff) {
        log_dropped("Receiving too LARGE a buffer!", label, whole, false);
        return;
    }

    // 2, 3. payload length; the byte-order mark
    const bool short_frame = label_is(label, "DATA") || label_is(label, "DSEL") || label_is(label, "USEL");
    const int32_t len = whole - (short_frame ? 7 : 23);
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
    std::memmove(d, d + 6, size_t(len));
    std::memset(d + len, 0, size_t(net_SIZE_buff - len));

    // 6. byte order: every word of numbers, text regions back in reading order
    if (big_endian && !label_is(label, "QNMK") && !label_is(label, "MESS") && !label_is(label, "PLAN")) {
        swap_words(d, len);
        const int32_t text = text_region(label);
        swap_words(d, text < len ? text : len);
    }

    // 7. only from the slots whose role sends this label
    const char* text = reinterpret_cast<const char*>(d);
    if ((from & uint32_t(net_label_senders(label, text, len))) == 0) {
        if (mnw.track_net) {
            char shown[5];
            label_text(label, shown);
            xer << "time=" << mnw.elapsed_time << ". Refused label " << shown
                << ": no IP slot of its sender's address takes it.\n";
            xer.flush();
        }
        return;
    }

    // 8. dispatch; a fixed-size label goes on only when its record was taken
    auto take = [&](auto* rec) {
        if (!take_record(d, label, len, rec)) return false;
        watch_receive(label, index, text, len);
        return true;
    };
    if (label_is(label, "STAT")) {
        if (take(&net_stat_rcv)) handle_STAT();
    } else if (label_is(label, "SNAP")) {
        // the user's own aircraft only from a machine it is shown for
        if (index == 0 && (from & k_snap_user_senders) == 0) {
            log_refused("SNAP", "index 0 is the user's own aircraft, which this sender may not move");
            return;
        }
        if (take(&net_snap_rcv)) handle_SNAP(index);
    } else if (label_is(label, "PLAN")) {
        if (take(&net_plan_rcv)) handle_PLAN();
    } else if (label_is(label, "NEED")) {
        if (take(&net_need_rcv)) handle_NEED();
    } else if (label_is(label, "TEXT")) {
        if (take(&net_text_rcv)) handle_TEXT();
    } else if (label_is(label, "ATA1")) {
        if (take(&net_ata1_rcv)) handle_ATA1(index);
    } else if (label_is(label, "ATA3")) {
        if (take(&net_ata3_rcv)) handle_ATA3();
    } else if (label_is(label, "FIRE")) {
        if (take(&net_fire_rcv)) handle_FIRE();
    } else if (label_is(label, "NLAG")) {
        if (take(&net_nlag_rcv)) handle_NLAG();
    } else if (label_is(label, "MESS")) {
        watch_receive(label, index, text, len);
        handle_MESS(text, len);
    } else if (label_is(label, "CHAR")) {
        watch_receive(label, index, text, len);
        handle_CHAR(text, len);
    } else if (label_is(label, "DATA")) {
        // whole records only; the bytes of a trailing address are fewer than one
        const int32_t n = len / int32_t(sizeof(data_struct));
        std::memcpy(net_data_rcv, d, size_t(n) * sizeof(data_struct));
        for (int32_t k = 0; k < n; ++k) data_apply(net_data_rcv[k]);
    } else if (label_is(label, "FAIL")) {
        watch_receive(label, index, text, len);
        handle_FAIL(text, len);
    } else if (label_is(label, "RECO")) {
        watch_receive(label, index, text, len);
        handle_RECO(text, len);
    } else if (label_is(label, "DSEL") || label_is(label, "USEL")) {
        data_select(label_is(label, "DSEL") ? 1 : 0, d, len);
    } else if (label_is(label, "MOUS")) {
        watch_receive(label, index, text, len);
        handle_MOUS(text, len);
    } else if (label_is(label, "QNMK")) {
        handle_handshake_or_command(text, len);
    }
}

}  // namespace

static_assert(net_SIZE_buff / sizeof(data_struct) < NET_DATA_DIM, "a DATA packet fits its receive records");

void net_tell_pause()
{
    const char* text = mnw.paused ? "pause on       " : "pause off      ";
    for (int32_t slot : {9, 10})
        if (net.use_ip[slot]) net_send("QNMK", 0, text, 15, slot);
}

int32_t net_slot_usable(int32_t s)
{
    if (s < 0 || s >= NET_IP_DIM) return 0;
    return (net.use_ip[s] && net.got_ip[s]) ? 1 : 0;
}

void net_re_init_IPs()
{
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
            if (plat_net_port_shared()) {
                char first[str_dim];
                std::snprintf(first, sizeof first, "UDP port %d is already in use on this machine!", NET_PORT);
                MACIBM_alert(0, first,
                             "Another copy of Avimber (or another program) had it open. This copy takes it over: the "
                             "other one no longer receives network data.",
                             "Run one copy per machine to fly on the network.", "", 0);
            }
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
        net.got_ip[s] = plat_net_parse(text, &a);
        their_address[s] = a;
    }

    // one handshake text per call, to slots 1 .. 10, 0 in turn
    ip_index_send = intwrap(ip_index_send + 1, 0, 10);
    if (net_slot_usable(ip_index_send))
        net_send("QNMK", 0, net.con_result > 0 ? k_receiving : k_no_response, k_handshake_len, ip_index_send);
}

namespace {
uint64_t g_heard = 0;  // datagrams taken into the ring from a usable slot's address
}  // namespace

void net_interrupt(long event)
{
    if (event == 2) {
        net.send_in_progress = 0;
        return;
    }
    if (event != 1) return;

    uint32_t from = 0;
    int cut = 0;
    const int n = plat_net_recv(g_scratch, net_SIZE_buff, &from, &cut);
    if (n < 0) return;
    if (n >= net_SIZE_buff) net.listen_error = 1;

    // only the addresses of usable slots are heard (the port is not compared)
    uint32_t slots = 0;
    for (int s = 0; s < NET_IP_DIM; ++s)
        if (net_slot_usable(s) && their_address[s] == from) slots |= 1u << s;
    if (!slots) return;
    ++g_heard;
    net_ring_put(g_scratch, n, slots, from);
}

uint64_t net_datagrams_heard() { return g_heard; }

void net_ring_put(const unsigned char* d, int32_t n, uint32_t slots, uint32_t from)
{
    if (n < 0) return;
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
    std::memset(slot, 0, net_SIZE_buff);
    std::memcpy(slot, d, size_t(n < net_SIZE_buff ? n : net_SIZE_buff));
    data_size[buffer_filled] = n;
    g_from[buffer_filled] = slots;
    g_from_addr[buffer_filled] = from;
}

void net_listen()
{
    // a screen that a handler opens runs frames of its own: they do not
    // drain again (what arrives meanwhile waits in the ring)
    if (g_draining) return;
    g_draining = true;
    for (int i = 0; i < NET_RING_DIM; ++i) {
        if (data_read[i][0] == 0) continue;
        // 9. the slot is empty again before its datagram is handled
        std::memcpy(g_handled, data_read[i], net_SIZE_buff);
        const int32_t whole = data_size[i];
        const uint32_t from = g_from[i];
        g_sender = g_from_addr[i];
        std::memset(data_read[i], 0, net_SIZE_buff);
        g_from[i] = 0;
        drain_datagram(g_handled, whole, from);
    }
    g_draining = false;
    log_due_counts();
    port_taken_alert();
}

int32_t net_log_first(const char* kind) { return first_of_kind(kind) ? 1 : 0; }

int32_t net_defer_alert(const char line[4][str_dim])
{
    if (!g_draining) return 0;
    if (!first_of_kind(line[0])) return 1;
    for (int k = 0; k < 4; ++k) xer << line[k] << '\n';
    xer.flush();
    if (!alert_shown_before(line[0]) && g_shown_n < k_shown_dim) {
        field_text(line[0], k_kind_len - 1, g_shown[g_shown_n++]);
        show_alert_text(line);
    }
    return 1;
}

int32_t net_rate_allows(int32_t kind)
{
    if (!g_draining) return 1;
    if (kind < 0 || kind >= NET_RATE_DIM) return 0;
    const float now = mnw.elapsed_time;
    rate_entry* e = rate_entry_of(g_sender, now);
    if (e && rate_due(e->last[kind], now, k_rate_period[kind])) {
        e->last[kind] = now;
        return 1;
    }
    char why[k_kind_len];
    std::snprintf(why, sizeof why, "%s too soon", k_rate_what[kind]);
    if (first_of_kind(why)) {
        char addr[16];
        address_text(g_sender, addr);
        xer << "Network: " << k_rate_what[kind] << " asked for by " << addr << " less than "
            << int(k_rate_period[kind]) << " s after the last one: dropped.\n";
        xer.flush();
    }
    return 0;
}

void net_close()
{
    if (g_inited) plat_net_close();
    g_inited = 0;
    // a socket opened again starts its log of bad packets, the alerts shown
    // and its senders' rates afresh
    std::memset(static_cast<void*>(g_log_kinds), 0, sizeof g_log_kinds);
    g_log_others = log_kind{};
    g_shown_n = 0;
    std::memset(static_cast<void*>(g_rates), 0, sizeof g_rates);
}

// Frames and sends one packet to IP slot ip_index.
void net_send(const char* label, int32_t index, const char* data_in, int32_t len, int32_t ip_index)
{
    if (net_send_watch) net_send_watch(label, index, data_in, len, ip_index);
    // 1. until a peer hears us only the handshake and the one-way labels go out
    const bool handshake = data_in && len >= k_handshake_len &&
                           (std::memcmp(data_in, k_receiving, k_handshake_len) == 0 ||
                            std::memcmp(data_in, k_no_response, k_handshake_len) == 0);
    const bool one_way = std::strncmp(label, "PLAN", 4) == 0 || std::strncmp(label, "ATA1", 4) == 0 ||
                         std::strncmp(label, "DATA", 4) == 0 || std::strncmp(label, "CORB", 4) == 0 ||
                         std::strncmp(label, "MOTI", 4) == 0;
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
    if (len + 24 >= net_SIZE_buff) {
        // the payload shown as a bounded prefix, anything unprintable escaped
        char shown[4 * 64 + 4] = {};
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
    data_send[5] = '0';
    std::memcpy(data_send + 6, data_in, size_t(len));
    data_send[6 + len] = '0';
    std::memset(data_send + 7 + len, 0, 16);
    std::memcpy(data_send + 7 + len, net.str_ipad_them[ip_index], strnlen(net.str_ipad_them[ip_index], 16));
    const int32_t frame_len = len + 23;

    char port_text[7];
    field_text(net.str_port_them[ip_index], sizeof net.str_port_them[ip_index], port_text);
    char* end = nullptr;
    const long port = std::strtol(port_text, &end, 10);
    int sent = -1;
    if (end != port_text && port > 0 && port < 65536)
        sent = plat_net_send(data_send, frame_len, their_address[ip_index], int(port));
    net.send_in_progress = 1;

    // 6. tracking log
    if (mnw.track_net) {
        char addr[17];
        field_text(net.str_ipad_them[ip_index], sizeof net.str_ipad_them[ip_index], addr);
        const char* caption = "";
        char caption_text[MNW_STR_LEN];
        if (ip_index <= 12) {
            field_text(mnw.text[266 + ip_index], MNW_STR_LEN - 1, caption_text);
            caption = caption_text;
        }
        xer << "At time=" << mnw.elapsed_time << ", sending label " << std::string(label, strnlen(label, 4))
            << " to IP " << addr << ", which is: " << caption << ", with index " << index << ".\n";
        xer << "The length is " << frame_len << " and send failed=" << (sent < frame_len ? 1 : 0)
            << " (0=not failed, 1=failed).\n";
        for (int k = 0; k < 6; ++k) xer << "data_send[" << k << "]=" << char(data_send[k]) << "\n";
        xer.flush();
    }
}

// ---------------------------------------------------------------- receivers
// What each label does on arrival. The drain has checked the frame, the
// payload size of the fixed records and the sender's slot; every field is
// checked again here before it is used (texts terminated within their
// fields, numbers finite, indices inside their tables). A refused packet is
// one line in "Error.out" and changes nothing.

namespace {

void log_refused(const char* label, const char* why)
{
    char kind[k_kind_len];
    std::snprintf(kind, sizeof kind, "%s %s", label, why);
    if (!first_of_kind(kind)) return;
    xer << "Network packet " << label << " refused: " << why << ".\n";
    xer.flush();
}

bool finite_all(const float* v, int n)
{
    for (int k = 0; k < n; ++k)
        if (!std::isfinite(v[k])) return false;
    return true;
}

// The file name of a path: the text after its last ':', '/' or '\'.
const char* file_name_of(const char* path)
{
    const char* name = path;
    for (const char* c = path; *c; ++c)
        if (*c == ':' || *c == '/' || *c == '\\') name = c + 1;
    return name;
}

bool screen_open(int32_t lo, int32_t hi) { return mnw.top_win >= lo && mnw.top_win <= hi; }

// To the flying screen when another screen is open.
void to_flying_screen(const char* from)
{
    if (mnw.top_win != 0) MACIBM_startwind(0, from);
}

// The aircraft file at the path rel below the program folder (a field of a
// received record, terminated within its n bytes), joined to the program
// folder; false when the path is refused by the join rule.
bool net_plane_joined(const char* field, size_t n, char joined[SET_PATH_LEN])
{
    char rel[NET_PATH_LEN + 1];
    field_text(field, n < sizeof rel - 1 ? n : sizeof rel - 1, rel);
    return plat_join_name(app_path, rel, joined, SET_PATH_LEN) != 0;
}

// Per aircraft slot: the file the network last had it load (as joined), and
// the path the slot held once that load was done (another file's when the
// one asked for was missing and a stand-in was loaded).
char g_plane_asked[FLT_PLN_DIM][SET_PATH_LEN];
char g_plane_left[FLT_PLN_DIM][SET_PATH_LEN];

bool same_path(const char* a, const char* b) { return std::strncmp(a, b, SET_PATH_LEN) == 0; }

// A load of slot p from the joined path would change nothing: the slot
// flies that file, or was last asked for it and holds what that load left.
bool net_plane_held(int32_t p, const char* joined)
{
    if (same_path(set.plane_path[p], joined)) return true;
    return same_path(g_plane_asked[p], joined) && same_path(g_plane_left[p], set.plane_path[p]);
}

// Slot p loads the file at the joined path.
void net_plane_load(int32_t p, const char* joined)
{
    std::snprintf(set.plane_path[p], SET_PATH_LEN, "%s", joined);
    std::snprintf(set.plane_name[p], SET_PATH_LEN, "%s", file_name_of(joined));
    std::snprintf(g_plane_asked[p], SET_PATH_LEN, "%s", joined);
    load_plane(p);
    field_text(set.plane_path[p], SET_PATH_LEN - 1, g_plane_left[p]);
}

// Reads n digits (after an optional leading '-') of text at off..off+n-1
// into *out; false when any other character stands there.
bool fixed_number(const char* text, int32_t off, int32_t n, long* out)
{
    long v = 0;
    bool neg = false;
    for (int32_t k = 0; k < n; ++k) {
        const char c = text[off + k];
        if (k == 0 && c == '-' && n > 1) {
            neg = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    *out = neg ? -v : v;
    return true;
}

// The entry of a needle or text table that a received item takes: the
// first entry that matches it or is free, lowest index first; with none,
// the lowest entry whose time has run out; -1 when all are live.
template <class T, class Match>
int32_t table_entry(T* table, int32_t dim, Match match, bool (*is_free)(const T&))
{
    for (int32_t i = 0; i < dim; ++i)
        if (is_free(table[i]) || match(table[i])) return i;
    for (int32_t i = 0; i < dim; ++i)
        if (table[i].timeout < mnw.elapsed_time) return i;
    return -1;
}

bool need_free(const need_struct& e) { return e.t == 0; }
bool text_free(const text_struct& e) { return e.font == 0; }

bool command_is(const char* text, int32_t len, const char* cmd)
{
    return len >= k_cmd_len && std::memcmp(text, cmd, k_cmd_len) == 0;
}

const char k_quit[] = "quit           ";

struct replay_text {
    const char* text;
    int32_t mode;
};
const replay_text k_replay[] = {
    {"str_rep_fly    ", 0}, {"str_rep_fr     ", 2}, {"str_rep_rr     ", 3}, {"str_rep_sr     ", 4},
    {"str_rep_pause  ", 5}, {"str_rep_sf     ", 6}, {"str_rep_rf     ", 7}, {"str_rep_ff     ", 8},
};

void qnmk_apt_placement(const char* text, int32_t len)
{
    if (len < k_cmd_len + 4) {
        log_refused("QNMK", "airport placement without an identifier");
        return;
    }
    char id[5];
    std::memcpy(id, text + k_cmd_len, 4);
    id[4] = 0;
    int found = -1;
    if (!get_index_from_id(id, 1, &found) || found < 0 || found > apt_wrl_max || found >= APT_WRL_DIM) {
        log_refused("QNMK", "airport placement at an unknown airport");
        return;
    }
    if (!net_rate_allows(NET_RATE_REGION)) return;
    msc.loc_apt_wrl = found;
    char relay[k_cmd_len + APT_ID_LEN + 1];
    std::memcpy(relay, "Apt Placement  ", k_cmd_len);
    std::memcpy(relay + k_cmd_len, apt_id[found], APT_ID_LEN);
    relay[k_cmd_len + APT_ID_LEN] = 0;
    for (int32_t s = 1; s <= 5; ++s)
        if (net.use_ip[s]) net_send("QNMK", 0, relay, int32_t(strnlen(relay, sizeof relay)), s);
    if (!MACIBM_start_at_first_runway()) return;
    to_flying_screen("from Apt Placement in net");
    load_region(1, "from Apt Placement in net");
    init_flt_0(208, 201);
}

void qnmk_map_placement(const char* text, int32_t len)
{
    long lon = 0, lat = 0, psi = 0, ele = 0, v = 0;
    if (len < 43 || !fixed_number(text, 15, 7, &lon) || !fixed_number(text, 22, 7, &lat) ||
        !fixed_number(text, 29, 3, &psi) || !fixed_number(text, 32, 6, &ele) || !fixed_number(text, 38, 5, &v)) {
        log_refused("QNMK", "map placement short or not in digits");
        return;
    }
    // the sender writes (degrees + 500) x 10000; the fraction is kept
    const float lat_deg = float(lat) / 10000.0f - 500.0f;
    const float lon_deg = float(lon) / 10000.0f - 500.0f;
    if (lat_deg < -90.0f || lat_deg > 90.0f || lon_deg < -180.0f || lon_deg > 180.0f) {
        log_refused("QNMK", "map placement outside the globe");
        return;
    }
    if (!net_rate_allows(NET_RATE_REGION)) return;
    set.start_v = float(v);
    set.start_ele = float(ele);
    set.start_psi = float(psi);
    set.start_lat = lat_deg;
    set.start_lon = lon_deg;
    init_flt_0(402, 0);
    to_flying_screen("from Map Placement in net");
}

void qnmk_menu_selection(const char* text, int32_t len)
{
    long code = 0;
    if (len < k_cmd_len + 5 || !fixed_number(text, k_cmd_len, 5, &code) || code < 0) {
        log_refused("QNMK", "menu selection without five digits");
        return;
    }
    APPLICATION_handlemenu(int32_t(code));
}

void qnmk_sit_selection(const char* text, int32_t len)
{
    char name[MNW_PATH_LEN];
    const int32_t n = len - k_cmd_len;
    if (n <= 0) {
        log_refused("QNMK", "situation without a name");
        return;
    }
    field_text(text + k_cmd_len, size_t(n < MNW_PATH_LEN - 1 ? n : MNW_PATH_LEN - 1), name);
    char path[MNW_PATH_LEN];
    if (!plat_join_name(sit_path, name, path, sizeof path)) {
        log_refused("QNMK", "situation name is not a file of the situations folder");
        return;
    }
    if (!net_rate_allows(NET_RATE_REGION)) return;
    char kept[SET_PATH_LEN];
    std::memcpy(kept, set.plane_path[0], SET_PATH_LEN);
    if (handle_prefs(4, 7, path) != 1) {
        log_refused("QNMK", "situation file cannot be read");
        return;
    }
    // the file names the aircraft below the program folder
    char rel[SET_PATH_LEN];
    field_text(set.plane_path[0], SET_PATH_LEN - 1, rel);
    char joined[SET_PATH_LEN];
    if (!plat_join_name(app_path, rel, joined, sizeof joined)) {
        std::memcpy(set.plane_path[0], kept, SET_PATH_LEN);
        log_refused("QNMK", "situation names an aircraft outside the program folder");
        return;
    }
    std::snprintf(set.plane_path[0], SET_PATH_LEN, "%s", joined);
    load_plane(0);
    to_flying_screen("from Sit selection in net");
    load_region(1, "from Sit selection in net");
    init_flt_0(103, 0);
}

}  // namespace

void handle_SNAP(int32_t index)
{
    if (index < 0 || index >= FLT_PLN_DIM) return;
    const snap_struct& s = net_snap_rcv;
    if (!std::isfinite(s.net_time) || !finite_all(s.pln_loc, 9) || !finite_all(s.boat_xz, 4) ||
        !finite_all(s.thro_omega, 8)) {
        log_refused("SNAP", "a number is not finite");
        return;
    }
    snap_recall(net_snap_rcv, net_snap_rcv, 0.0f, 5, index);
    set.snap_rcvd = 1;
}

void handle_STAT()
{
    stat_struct& s = net_stat_rcv;
    // every number finite, or the whole record is dropped
    const float* first_float = &s.z_time;
    if (!finite_all(first_float, 2) || !finite_all(s.tops_h_MSL, 2) || !finite_all(s.base_h_MSL, 2) ||
        !finite_all(s.altwnd, 3) || !finite_all(s.trblnc, 3) || !finite_all(s.wnddir, 3) ||
        !finite_all(s.wndspd, 3) || !finite_all(s.shrdir, 3) || !finite_all(s.shrspd, 3) ||
        !finite_all(&s.vis_rep, 5) || !finite_all(&s.m_fixed, 1) || !finite_all(s.m_fuel, 3) ||
        !finite_all(&s.m_jettison, 1) || !finite_all(s.fail_tm_v, FLT_FAIL_DIM) || !finite_all(&s.wave_amp, 4) ||
        std::fabs(s.wave_dir) > 1e9f || std::fabs(s.local_date) > 1e9f) {
        log_refused("STAT", "a number is not finite");
        return;
    }
    // the paths terminated within their fields
    for (auto& path : s.lcl_path) path[NET_PATH_LEN - 1] = 0;

    // 1. a partner's own aircraft is our aircraft 1
    const bool partner = net.use_ip[0] != 0;
    if (partner) std::swap(s.lcl_path[0], s.lcl_path[1]);

    // 2. the file names
    const char* names[FLT_PLN_DIM];
    for (int p = 0; p < FLT_PLN_DIM; ++p) names[p] = file_name_of(s.lcl_path[p]);

    // 3. time
    if (mnw.top_win != 10 && mnw.top_win != 23) {
        msc.time_zulu = s.z_time;
        msc.day_of_year = int32_t(s.local_date);
    }

    // 4. weather
    if (mnw.top_win != 12 && mnw.top_win != 23) {
        for (int k = 0; k < ATM_CLD_DIM; ++k) {
            // a cloud type outside the table keeps ours
            if (s.cld_type[k] >= 0 && s.cld_type[k] <= 4) atm.cld_type[k] = s.cld_type[k];
            atm.tops_h_MSL[k] = s.tops_h_MSL[k];
            atm.base_h_MSL[k] = s.base_h_MSL[k];
        }
        for (int k = 0; k < ATM_WND_DIM; ++k) {
            atm.altwnd[k] = s.altwnd[k];
            atm.trblnc[k] = s.trblnc[k];
            atm.wnddir[k] = range_hold_var(&atm.wnddir[k], s.wnddir[k]);
            atm.wndspd[k] = s.wndspd[k];
            atm.shrdir[k] = range_hold_var(&atm.shrdir[k], s.shrdir[k]);
            atm.shrspd[k] = s.shrspd[k];
        }
        atm.vis_rep = s.vis_rep;
        atm.rain = s.rain;
        atm.tstm = s.tstm;
        atm.temp_sea_C = s.temp_sea_C;
        atm.sea_press_HG = range_hold_var(&atm.sea_press_HG, s.sea_press_HG);
        atm.wave_amp = s.wave_amp;
        atm.wave_length = s.wave_length;
        atm.wave_speed = s.wave_speed;
        atm.wave_dir = int32_t(s.wave_dir);
        // a new seed within a second of the sender's last keeps ours, so
        // that its next state rebuilds the weather
        if (s.weather_seed != atm.weather_seed && net_rate_allows(NET_RATE_WEATHER)) {
            atm.weather_seed = s.weather_seed;
            const int pl = mnw.planet == 1 ? 1 : 0;
            for (int a = 0; a < lon_secs[pl]; ++a)
                for (int b = 0; b < lat_secs[pl]; ++b) gen_wx_for_sec(a, b);
        }
    }

    // 5. masses, when both fly the same aircraft
    if (std::strcmp(names[0], set.plane_name[0]) == 0 && mnw.top_win != 14 && !partner) {
        // held to what the aircraft can carry
        flt[0].m_fixed = range_hold_var(&flt[0].m_fixed, s.m_fixed);
        for (int k = 0; k < FLT_TANK_DIM && k < 3; ++k) flt[0].m_fuel[k] = range_hold_var(&flt[0].m_fuel[k], s.m_fuel[k]);
        flt[0].m_jettison = range_hold_var(&flt[0].m_jettison, s.m_jettison);
    }

    // 6. failures, on the pilot's machine of an instructor; a state outside
    // 0..6 counts as working
    if (net.use_ip[10] && !screen_open(16, 20)) {
        for (int k = 0; k < FLT_FAIL_DIM; ++k) {
            const int32_t f = s.fail_stat[k];
            flt[0].fail_stat[k] = (f >= 0 && f <= 6) ? f : 0;
            flt[0].fail_tm_v[k] = s.fail_tm_v[k];
        }
    }

    // the planet and the aircraft the packet changes are one load request
    // of its sender, asked at the first of them; dropped, they change
    // nothing, so that the sender's next state asks again
    int32_t allowed = -1;
    auto may_load = [&allowed] {
        if (allowed < 0) allowed = net_rate_allows(NET_RATE_LOAD);
        return allowed != 0;
    };

    // 7. planet
    if ((s.planet == 0 || s.planet == 1) && s.planet != mnw.planet) {
        if (!may_load()) return;
        APPLICATION_handlemenu(s.planet == 0 ? 216 : 217);
        mnw.planet = s.planet;
    }

    // 8. aircraft, except on an instructor's console
    if (net.use_ip[9]) return;
    for (int p = 0; p < FLT_PLN_DIM; ++p) {
        if (partner && p != 1) continue;
        if (strnlen(set.plane_name[p], SET_PATH_LEN) < SET_PATH_LEN && std::strcmp(names[p], set.plane_name[p]) == 0)
            continue;
        char joined[SET_PATH_LEN];
        if (!net_plane_joined(s.lcl_path[p], NET_PATH_LEN, joined)) {
            log_refused("STAT", "an aircraft path is not a file of the program folder");
            continue;
        }
        if (net_plane_held(p, joined)) continue;
        if (!may_load()) return;
        net_plane_load(p, joined);
        if (p == 0) {
            init_flt_0(208, 201);
            to_flying_screen("from new plane found in net");
        }
    }
}

void handle_PLAN()
{
    char joined[SET_PATH_LEN];
    if (!net_plane_joined(net_plan_rcv.local_path, NET_PATH_LEN, joined)) {
        log_refused("PLAN", "the aircraft path is not a file of the program folder");
        return;
    }
    if (net_plane_held(1, joined) || !net_rate_allows(NET_RATE_LOAD)) return;
    net_plane_load(1, joined);
}

void handle_NEED()
{
    const need_struct& r = net_need_rcv;
    if (!finite_all(&r.x, 4)) {
        log_refused("NEED", "a number is not finite");
        return;
    }
    const int32_t i = table_entry(
        set.net_need, SET_NEED_DIM,
        [&](const need_struct& e) { return e.t == r.t && std::fabs(e.x - r.x) <= 0.5f && std::fabs(e.y - r.y) <= 0.5f; },
        need_free);
    if (i < 0) {
        log_refused("NEED", "Too many custom needles! I can only take 500!");
        return;
    }
    need_struct& e = set.net_need[i];
    e.t = r.t;
    e.x = r.x;
    e.y = r.y;
    e.a = r.a;
    e.s = r.s;
    e.timeout = mnw.elapsed_time + 1.0f;
}

void handle_TEXT()
{
    const text_struct& r = net_text_rcv;
    if (!std::isfinite(r.x) || !std::isfinite(r.y)) {
        log_refused("TEXT", "a number is not finite");
        return;
    }
    const int32_t i = table_entry(
        set.net_text, SET_TEXT_DIM,
        [&](const text_struct& e) { return std::fabs(e.x - r.x) <= 0.5f && std::fabs(e.y - r.y) <= 0.5f; },
        text_free);
    if (i < 0) {
        log_refused("TEXT", "Too many custom texts! I can only take 250!");
        return;
    }
    text_struct& e = set.net_text[i];
    e.font = r.font;
    e.x = r.x;
    e.y = r.y;
    e.timeout = mnw.elapsed_time + 1.0f;
    field_text(r.text, SET_TEXT_LEN - 1, e.text);
}

void handle_ATA1(int32_t index) { (void)index; }
void handle_ATA3() {}
void handle_FIRE() {}

void handle_NLAG()
{
    char addr[17];
    field_text(net_nlag_rcv.ip_add, sizeof net_nlag_rcv.ip_add, addr);
    char us[17];
    field_text(net.str_ipad_us, sizeof net.str_ipad_us, us);
    if (std::strcmp(addr, us) != 0) return;
    if (!std::isfinite(net_nlag_rcv.elapsed_time)) {
        log_refused("NLAG", "the time is not finite");
        return;
    }
    net.lag = fltlim((mnw.elapsed_time - net_nlag_rcv.elapsed_time) * 0.5f, 0.0f, 1.0f);
}

void handle_MESS(const char* payload, int32_t len)
{
    if (len <= 0) return;
    field_text(payload, size_t(len < NET_MESS_LEN - 1 ? len : NET_MESS_LEN - 1), net.str_mess_rcv);
    speakstring(net.str_mess_rcv);
}

void handle_CHAR(const char* payload, int32_t len)
{
    if (len < 1 || payload[0] == 0) return;
    APPLICATION_handlekey(0, static_cast<unsigned char>(payload[0]));
}

namespace {
// The failure mode of a "FAIL" or "RECO": the first byte, signed, 0..129.
int32_t net_fail_mode(const char* payload) { return intlim(static_cast<signed char>(payload[0]), 0, FLT_FAIL_DIM - 1); }
}  // namespace

void handle_FAIL(const char* payload, int32_t len)
{
    if (len < 1) return;
    flt[0].fail_stat[net_fail_mode(payload)] = 6;
}

void handle_RECO(const char* payload, int32_t len)
{
    if (len < 1) return;
    flt[0].fail_stat[net_fail_mode(payload)] = 0;
}

void handle_MOUS(const char* payload, int32_t len)
{
    long x = 0, y = 0;
    if (len < 8 || !fixed_number(payload, 0, 4, &x) || !fixed_number(payload, 4, 4, &y) || x < 0 || y < 0) {
        log_refused("MOUS", "the position is not eight digits");
        return;
    }
    mnw.mx = float(x);
    mnw.my = float(y);
    MACIBM_handleclick(0);
}

void handle_QNMK(const char* payload, int32_t len)
{
    if (command_is(payload, len, "Apt Placement  ")) {
        qnmk_apt_placement(payload, len);
    } else if (command_is(payload, len, "Map Placement  ")) {
        qnmk_map_placement(payload, len);
    } else if (command_is(payload, len, "Menu selection ")) {
        qnmk_menu_selection(payload, len);
    } else if (command_is(payload, len, "Sit selection  ")) {
        qnmk_sit_selection(payload, len);
    } else if (command_is(payload, len, "pause on       ")) {
        if (!mnw.paused) {
            mnw.paused = 1;
            play_engine_wind_rain(0);
        }
    } else if (command_is(payload, len, "pause off      ")) {
        if (mnw.paused) {
            mnw.paused = 0;
            play_engine_wind_rain(1);
        }
    } else if (command_is(payload, len, k_quit)) {
        for (int32_t s = 1; s <= 10; ++s)
            if (net_slot_usable(s)) net_send("QNMK", 0, k_quit, k_cmd_len, s);
        APPLICATION_handlemenu(108);
    } else {
        for (const replay_text& r : k_replay)
            if (command_is(payload, len, r.text)) set.replay_mode = r.mode;
    }
}

namespace {

// ---------------------------------------------------------------- accepted senders
// Each control label is taken only from the slot roles that send it in
// this system (bit s of the mask: the datagram came from the address of
// usable slot s). This also ends the relay of "Apt Placement  " between
// two masters that list each other: a master's slots 1 to 5 never send it.

int32_t net_label_senders(const unsigned char* label, const char* payload, int32_t len)
{
    constexpr int32_t s0 = 1 << 0, s6to9 = 0xF << 6, s9 = 1 << 9, s10 = 1 << 10, all = (1 << NET_IP_DIM) - 1;
    if (label_is(label, "SNAP")) return s0 | s6to9;
    if (label_is(label, "STAT")) return s0 | s6to9 | s10;
    if (label_is(label, "MESS")) return s0;
    if (!label_is(label, "QNMK")) return all;
    if (command_is(payload, len, "Apt Placement  ") || command_is(payload, len, k_quit)) return s6to9 | s10;
    if (command_is(payload, len, "pause on       ") || command_is(payload, len, "pause off      ")) return s9 | s10;
    if (command_is(payload, len, "Menu selection ") || command_is(payload, len, "Sit selection  ") ||
        command_is(payload, len, "Map Placement  "))
        return s10;
    for (const replay_text& r : k_replay)
        if (command_is(payload, len, r.text)) return s10;
    return all;
}

}  // namespace

// ---------------------------------------------------------------- motion platform

void motion_platform()
{
    const flit_struct& f = flt[0];
    const float m = fltlim(f.m_total, 1.0f, 9.9e9f);
    const float side = (f.fside_prop + f.fside_aero + f.fside_gear) / m;
    const float nrml = fallout(f.fnrml_prop + f.fnrml_aero + f.fnrml_gear, -0.1f, 0.1f) / m;
    const float axil = (f.faxil_prop + f.faxil_aero + f.faxil_gear) / m;
    const float key = float(mnw.key_pressed);

    if (!mnw.corbelle) {
        const float moti[7] = {f.the, f.psi, f.phi, side, nrml, axil, key};
        net_send("MOTI", 0, reinterpret_cast<const char*>(moti), int32_t(sizeof moti), 11);
        return;
    }

    // the state code: on the ground, a gear leg moving, the first frame
    auto moving = [](float dep) { return !(dep < 0.01f) && !(dep > 0.99f); };
    float state = 0.0f;
    if (f.onground_any) state = 1.0f;
    else if (moving(pln[0].gear_deploy[52])) state = 10.0f;
    else if (moving(pln[0].gear_deploy[53])) state = 100.0f;
    else if (moving(pln[0].gear_deploy[54])) state = 1000.0f;
    else if (mnw.cntr == 0) state = 10000.0f;

    const bool paused = mnw.paused != 0;
    const float corb[14] = {
        pln[0].ac_type == 0 ? -990.0f : -991.0f,
        f.v * con.msctokts,
        f.Alph,
        paused ? 0.0f : fltlim(f.Qdot, -30.0f, 30.0f),
        fltlim(f.Rdot, -30.0f, 30.0f),
        paused ? 0.0f : fltlim(f.Pdot, -30.0f, 30.0f),
        -side * con.mtrstoft,
        paused ? 0.0f : nrml * con.mtrstoft,
        axil * con.mtrstoft,
        state,
        f.the,
        f.Beta,
        f.phi,
        key,
    };
    net_send("CORB", '0', reinterpret_cast<const char*>(corb), int32_t(sizeof corb), 11);
}

// The weather of one sector, from the simulator's world generator.
__attribute__((weak)) void gen_wx_for_sec(int a, int b)
{
    (void)a;
    (void)b;
}
