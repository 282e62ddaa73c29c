// The UDP transport: the network state record, the IP slots and the receive
// ring drained every frame.
#ifndef KQ_NET_H
#define KQ_NET_H

#include <cstdint>
#include <type_traits>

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

// Handles every datagram waiting in the receive ring.
void net_listen();
// Closes the socket when it was opened.
void net_close();

#endif
