// The UDP transport: the network state record, the IP slots and the receive
// ring drained every frame.
#ifndef KQ_NET_H
#define KQ_NET_H

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "KQ_HOOKS.h"
#include "KQ_STR_FUN.h"
#include "KQ_TYPES_acft.h"
#include "KQ_TYPES_sim.h"

inline constexpr int NET_IP_DIM = 20;   // IP slots
inline constexpr int NET_MESS_LEN = 150;

struct inet_struct {
    int32_t con_result;                    // 0 no handshake yet, 1 the peer does not hear us, 2 two-way
    int32_t listen_error;                  // a datagram of 2800 bytes or more arrived
    int32_t send_in_progress;
    int32_t typing_message;                // the user types a chat message
    float   lag;                           // one-way delay, s
    char    str_ipad_us[16];               // this machine's address
    char    str_ipad_them[NET_IP_DIM][16]; // per slot: the peer's address
    char    str_port_them[NET_IP_DIM][6];  // per slot: the peer's port
    int32_t use_ip[NET_IP_DIM];            // per slot: switched on
    int32_t got_ip[NET_IP_DIM];            // per slot: the address resolved
    char    str_mess_snd[NET_MESS_LEN];    // chat message being typed
    char    str_mess_rcv[NET_MESS_LEN];    // last chat message received
    int32_t getting_rawjoy, getting_astab, getting_flightcon, getting_gearbrake;
    int32_t getting_loc[8];                // per aircraft slot: position from outside
    int32_t getting_nav_NC, getting_nav_ADF, getting_nav_DME, getting_nav_GPS, getting_FD, getting_camera,
        getting_annuns;
};
static_assert(std::is_trivially_copyable_v<inet_struct>);

extern inet_struct net;

// ------------------------------------------------------------ packet records
// Payloads as they travel: 32-bit numbers in the sender's byte order (turned
// on receipt), text fields zero-terminated inside the field.

inline constexpr int NET_PATH_LEN = 150;  // aircraft paths of the state and plan records

// "STAT": the situation shared with the other stations.
struct stat_struct {
    char    lcl_path[8][NET_PATH_LEN];  // per aircraft slot: its file path below the program folder
    int32_t planet;                     // 0 Earth, 1 Mars
    float   z_time;                     // zulu time, s
    float   local_date;                 // day of the year
    int32_t cld_type[2];
    float   tops_h_MSL[2], base_h_MSL[2];  // m
    float   altwnd[3];                     // m
    float   trblnc[3];
    float   wnddir[3];                     // degrees
    float   wndspd[3];                     // kt
    float   shrdir[3];                     // degrees
    float   shrspd[3];                     // kt
    float   vis_rep;                       // m
    float   rain;
    float   tstm;
    float   temp_sea_C;
    float   sea_press_HG;                  // inHg
    int32_t weather_seed;
    float   m_fixed;                       // the user's aircraft: payload, kg
    float   m_fuel[3];                     // fuel per tank, kg
    float   m_jettison;                    // jettisonable load, kg
    int32_t fail_stat[130];                // failure states
    float   fail_tm_v[130];                // failure times or values
    float   wave_amp, wave_length, wave_speed;
    float   wave_dir;                      // whole degrees (an integer in atm), a float on the wire
};

// "PLAN": an aircraft for slot 1.
struct plan_struct {
    char ip_add[16];                  // the sender's address (not used on receipt)
    char local_path[NET_PATH_LEN];    // the aircraft file below the program folder
};

// "NLAG": a lag echo.
struct nlag_struct {
    char  ip_add[16];     // the machine whose lag is measured
    float elapsed_time;   // its elapsed time when it sent the packet echoed
};

// "ATA1": received and kept, nothing more.
struct ata1_struct {
    char    ip_add[16];
    int32_t ATA1_ints, ATA2_ints, FLIT_ints;
    float   thrott_cha_req_RAT, psidot_cha_req_RAT, thepos_tur_req_DEG, psipos_tur_req_DEG;
    float   x, y, z, the, psi, phi;
    float   cycle, shield_left, integrity;
    int32_t convpsi_convthe;
};

// "ATA3": received and kept, nothing more.
struct ata3_struct {
    float loc[20];
};

// "FIRE": received and kept, nothing more.
struct fire_struct {
    char    ip_add_fire[16];
    char    ip_add_targ[16];
    int32_t fire_code;
};

// "DATA": one data-output record: the item number and its eight values
// (-999.0 outgoing: no value; incoming: leave the variable alone).
struct data_struct {
    int32_t index;
    float   data[8];
};

static_assert(sizeof(stat_struct) == 2408, "stat_struct is 2408 bytes on the wire");
static_assert(offsetof(stat_struct, planet) == 1200 && offsetof(stat_struct, z_time) == 1204);
static_assert(offsetof(stat_struct, local_date) == 1208 && offsetof(stat_struct, cld_type) == 1212);
static_assert(offsetof(stat_struct, tops_h_MSL) == 1220 && offsetof(stat_struct, base_h_MSL) == 1228);
static_assert(offsetof(stat_struct, altwnd) == 1236 && offsetof(stat_struct, trblnc) == 1248);
static_assert(offsetof(stat_struct, wnddir) == 1260 && offsetof(stat_struct, wndspd) == 1272);
static_assert(offsetof(stat_struct, shrdir) == 1284 && offsetof(stat_struct, shrspd) == 1296);
static_assert(offsetof(stat_struct, vis_rep) == 1308 && offsetof(stat_struct, rain) == 1312);
static_assert(offsetof(stat_struct, tstm) == 1316 && offsetof(stat_struct, temp_sea_C) == 1320);
static_assert(offsetof(stat_struct, sea_press_HG) == 1324 && offsetof(stat_struct, weather_seed) == 1328);
static_assert(offsetof(stat_struct, m_fixed) == 1332 && offsetof(stat_struct, m_fuel) == 1336);
static_assert(offsetof(stat_struct, m_jettison) == 1348 && offsetof(stat_struct, fail_stat) == 1352);
static_assert(offsetof(stat_struct, fail_tm_v) == 1872 && offsetof(stat_struct, wave_amp) == 2392);
static_assert(offsetof(stat_struct, wave_length) == 2396 && offsetof(stat_struct, wave_speed) == 2400);
static_assert(offsetof(stat_struct, wave_dir) == 2404);
static_assert(sizeof(plan_struct) == 166 && offsetof(plan_struct, local_path) == 16);
static_assert(sizeof(nlag_struct) == 20 && offsetof(nlag_struct, elapsed_time) == 16);
static_assert(sizeof(ata1_struct) == 84 && offsetof(ata1_struct, thrott_cha_req_RAT) == 28);
static_assert(offsetof(ata1_struct, convpsi_convthe) == 80);
static_assert(sizeof(ata3_struct) == 80);
static_assert(sizeof(fire_struct) == 36 && offsetof(fire_struct, fire_code) == 32);
static_assert(sizeof(data_struct) == 36 && offsetof(data_struct, data) == 4);
static_assert(std::is_trivially_copyable_v<stat_struct> && std::is_trivially_copyable_v<data_struct>);

inline constexpr int NET_DATA_DIM = 200;  // data records of one packet

// Records last built to send and last received, one per label.
extern snap_struct net_snap_snd, net_snap_rcv;
extern stat_struct net_stat_snd, net_stat_rcv;
extern plan_struct net_plan_snd, net_plan_rcv;
extern data_struct net_data_snd[NET_DATA_DIM], net_data_rcv[NET_DATA_DIM];
extern need_struct net_need_rcv;
extern text_struct net_text_rcv;
extern ata1_struct net_ata1_rcv;
extern ata3_struct net_ata3_rcv;
extern fire_struct net_fire_rcv;
extern nlag_struct net_nlag_rcv;

// ------------------------------------------------------------ transport
inline constexpr int net_SIZE_buff = 2800;  // the datagram limit
inline constexpr int NET_RING_DIM  = 100;   // receive ring slots
inline constexpr int NET_PORT      = 49000;

// The receive ring (a slot whose first byte is 0 is empty), the byte count
// of each slot's datagram, the slot that received last, the send buffer,
// the resolved address of every IP slot (network byte order) and the slot of
// the last handshake text sent.
extern unsigned char data_read[NET_RING_DIM][net_SIZE_buff];
extern int32_t  data_size[NET_RING_DIM];
extern int32_t  buffer_filled;
extern unsigned char data_send[net_SIZE_buff];
extern uint32_t their_address[NET_IP_DIM];
extern int32_t  ip_index_send;
extern int32_t  g_inited;

// Opens the socket on the first call (a failure is a fatal alert); on every
// call resolves the address texts of the slots switched on and sends one
// handshake text, to the next of slots 1 .. 10, 0 in turn.
void net_re_init_IPs();
// The socket's notice: event 1 takes one waiting datagram into the receive
// ring when it comes from the address of a usable slot; event 2 clears
// send_in_progress.
void net_interrupt(long event);
// The datagrams net_interrupt took into the ring so far (from the address of
// a usable slot): what the frame loop counts as an input from the network. A
// datagram from any other address is dropped unheard and wakes nothing.
uint64_t net_datagrams_heard();
// Checks, turns and hands on every datagram waiting in the receive ring,
// slot 0 first; bad ones are logged to "Error.out" and dropped.
void net_listen();
// One received datagram of n bytes (n past the ring slot: cut, as the
// receive cuts it) into the receive ring, from the IP slots whose bits
// `slots` holds and the sender's address `from`: the socket's receive step
// (net_interrupt) ends here.
void net_ring_put(const unsigned char* d, int32_t n, uint32_t slots, uint32_t from);
// Closes the socket when it was opened (and forgets the bad packets seen
// and the requests taken from each sender).
void net_close();
// While the drain hands on a datagram: 1 when a problem of this kind (a
// short text naming the reason, never bytes the sender chose) is the first
// of its sender and kind and is to be logged in full; otherwise 0, it is
// counted and the count is logged at most once a minute. The table of kinds
// holds 64; kinds past it are counted together, never written in full.
// Outside the drain always 1.
int32_t net_log_first(const char* kind);
// An alert raised while the drain hands on a datagram (what a peer asked
// that cannot be done): 1 when the drain takes it, so it is not opened and
// the flight goes on; its lines are logged once per sender and first line,
// and its text is shown on the simulator's message line once for each
// first line. 0 outside the drain: the alert opens as usual.
int32_t net_defer_alert(const char line[4][str_dim]);
// What a peer's packet may have done only now and then, per sender: an
// aircraft load, a weather rebuild and a region load (a place that moves
// the region, a flight start or a situation) once a second, a screenshot
// once a minute (of mnw.elapsed_time).
enum net_rate_kind : int32_t {
    NET_RATE_LOAD = 0,
    NET_RATE_WEATHER = 1,
    NET_RATE_SHOT = 2,
    NET_RATE_REGION = 3,
    NET_RATE_DIM = 4
};
// While the drain hands on a datagram: 1 when its sender has not had this
// done within its period, and the time is kept; else 0, the request is to
// be dropped (logged once per sender and kind, then counted). Outside the
// drain (the user's own menus and keys) always 1.
int32_t net_rate_allows(int32_t kind);
// net_send (label, index byte, payload, length, IP slot) is declared with
// the shell in Kq_MNW.h.

// Watchers, none in the programs. net_send hands a send watcher its
// arguments as it is called, before any check; the drain hands a receive
// watcher each label it passes on to one of the handle_ receivers below
// (label as text, index byte, payload, length), after the label's record was
// taken and just before the receiver runs. The handshake texts and the
// "DATA", "DSEL" and "USEL" records are not shown.
extern void (*net_send_watch)(const char* label, int32_t index, const char* data_in, int32_t len, int32_t ip_index);
extern void (*net_receive_watch)(const char* label, int32_t index, const char* payload, int32_t len);

// 1 when IP slot s (0..19) is switched on and its address resolved.
int32_t net_slot_usable(int32_t s);

// This machine's pause (mnw.paused), as it now stands, told to the
// instructor's console (slot 9) and to the pilot's machine that has one
// (slot 10), each when switched on.
void net_tell_pause();

// ------------------------------------------------------------ snapshots
// Supplied by the simulator: aircraft p packed into out (only the simulator
// packs one). Its counterpart snap_recall is one of the shell's hooks.
void snap_save(snap_struct* out, int32_t p);

// ------------------------------------------------------------ receivers
// What the drain hands each label to, after its payload was copied into
// the label's receive record (or, for text labels, with the payload and its
// length; the payload is zero-terminated). Each label is handed on only
// when it came from the address of an IP slot whose role sends it: "SNAP"
// from slots 0, 6-9; "STAT" from 0, 6-10; "MESS" from 0; the text commands
// "Apt Placement  " and "quit           " from 6-10, "pause on/off" from 9
// and 10, "Menu selection ", "Sit selection  ", "Map Placement  " and the
// replay texts from 10; every other label from any usable slot.
// SNAP: aircraft `index` (0..7) restored from the snapshot, set.snap_rcvd.
void handle_SNAP(int32_t index);
// STAT: time, weather, masses, failures, planet and aircraft of the shared
// situation, each unless its own screen is open. A new weather seed
// rebuilds the weather, and a planet or aircraft of its own is loaded, each
// within the sender's rate (net_rate_allows; dropped, they leave ours as
// they are, so that the sender's next state asks again).
void handle_STAT();
// PLAN: aircraft 1 from the path below the program folder, within the
// sender's rate. Neither label loads an aircraft slot that already flies
// that file, or that was last asked for it and still holds what that load
// left (a missing aircraft's stand-in).
void handle_PLAN();
// NEED, TEXT: a custom needle or text into set.net_need / set.net_text (the
// entry at the same place, a free one, else one whose time has run out).
void handle_NEED();
void handle_TEXT();
// ATA1, ATA3, FIRE: kept in their records, nothing more.
void handle_ATA1(int32_t index);
void handle_ATA3();
void handle_FIRE();
// NLAG: the echo of our own stamp gives net.lag.
void handle_NLAG();
// MESS: the chat message, shown and spoken.
void handle_MESS(const char* payload, int32_t len);
// CHAR: one key; FAIL, RECO: fail or recover one failure mode; MOUS: one
// click at the given mouse position.
void handle_CHAR(const char* payload, int32_t len);
void handle_FAIL(const char* payload, int32_t len);
void handle_RECO(const char* payload, int32_t len);
void handle_MOUS(const char* payload, int32_t len);
// Text commands other than the three handshake texts. The placements and
// the situation each load a region, within the sender's rate
// (net_rate_allows; a menu selection's start or load is limited where the
// menus carry it out).
void handle_QNMK(const char* payload, int32_t len);
// One received data record (the records of a "DATA" packet in order).
void data_apply(data_struct record);
// The words of a "DSEL" (select 1) or "USEL" (select 0) packet.
void data_select(int32_t select, const unsigned char* payload, int32_t len);

#endif
