// The one UDP socket of the simulator: set-up on port 49000, non-blocking
// receive with the sender's address, send to an address and port, and this
// machine's own IPv4 address. Nothing outside this folder calls the socket
// functions.
#ifndef QUENMARK_PLAT_NET_H
#define QUENMARK_PLAT_NET_H

#include <cstddef>
#include <cstdint>

// Answers of plat_net_open.
enum {
    PLAT_NET_OK = 0,
    PLAT_NET_NO_SOCKET,   // the socket could not be created
    PLAT_NET_NO_BUFFER,   // the buffer sizes or address reuse were refused
    PLAT_NET_NO_BIND,     // the port could not be bound
};

// Creates the UDP socket, allows address reuse, enlarges the receive buffer
// to at least recv_buf bytes and the send buffer to send_buf, makes it
// non-blocking and binds it to any local address at port. Closes a socket
// already open first.
int plat_net_open(int port, int recv_buf, int send_buf);
// 1 when, as the socket was opened, another process held the port (which
// then no longer receives: datagrams go to the newest socket); that process
// was told so with a notice datagram from the loopback address, which
// carries a token this process wrote first into the user's private folder.
int plat_net_port_shared();
// 1 once such a notice came with a token that the user's private folder
// holds for its sender: another copy of the program has since opened the
// port, and this socket receives nothing more. No notice is handed on, and
// one without that proof changes nothing.
int plat_net_port_taken();
// 1 while the socket is open.
int plat_net_is_open();
// 1 when a datagram waits to be read.
int plat_net_waiting();
// The socket's descriptor, for the platform's wait for an input; -1 when
// the socket is closed.
int plat_net_wait_fd();
// Takes one waiting datagram into buf (at most cap bytes). Answers the
// datagram's full length (more than cap when it was cut; *cut is then 1), or
// -1 when none waits or the socket is closed. The sender's IPv4 address in
// network byte order goes to *from_addr.
int plat_net_recv(unsigned char* buf, int cap, uint32_t* from_addr, int* cut);
// Sends len bytes to the IPv4 address (network byte order) and port. Answers
// the bytes sent, -1 on failure or with the socket closed.
int plat_net_send(const unsigned char* buf, int len, uint32_t to_addr, int port);
// Closes the socket (and removes the token this process left for the
// port's holder).
void plat_net_close();
// Seconds on the machine's monotonic clock: for bounded waits on the
// network, which must end whatever clock the frames run on (a fixed step
// under QUENMARK_FIXED_STEP advances only with the frames).
double plat_net_clock();
// Sleeps the calling thread for about `seconds` of that clock (nothing for
// 0 or less).
void plat_net_sleep(double seconds);
// Parses dotted-decimal IPv4 text into an address in network byte order.
// 0 for anything else, names included; the limited broadcast address
// 255.255.255.255 also answers 0, as the old parser did.
int plat_net_parse(const char* text, uint32_t* addr);
// This machine's first non-loopback IPv4 address as dotted text (at most
// 15 characters and the zero in out, outsz >= 16); "127.0.0.1" when it has
// none.
void plat_net_own_address(char* out, size_t outsz);

#endif
