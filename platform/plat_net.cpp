// The UDP socket over the POSIX socket interface.
#include "plat_net.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <thread>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_fd = -1;
bool g_shared = false;  // another socket held the port when ours was opened
bool g_taken = false;   // another copy has since opened the port

// What a copy that opens the port sends the socket already there, before
// binding its own: datagrams to the port go to the newest socket from then
// on. Taken only from the loopback address.
const char k_taken_notice[] = "Quenmark: another copy has taken this UDP port.";

// 1 when a socket of another process holds the port: ours binds only with
// address reuse then.
bool port_in_use(int port)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return false;
    sockaddr_in me{};
    me.sin_family = AF_INET;
    me.sin_addr.s_addr = htonl(INADDR_ANY);
    me.sin_port = htons(uint16_t(port));
    const bool used = bind(fd, reinterpret_cast<const sockaddr*>(&me), sizeof me) != 0 && errno == EADDRINUSE;
    close(fd);
    return used;
}

void tell_the_holder(int port)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(uint16_t(port));
    if (sendto(fd, k_taken_notice, sizeof k_taken_notice, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
        // the holder is only not told
    }
    close(fd);
}
}  // namespace

int plat_net_port_shared() { return g_shared ? 1 : 0; }
int plat_net_port_taken() { return g_taken ? 1 : 0; }

int plat_net_open(int port, int recv_buf, int send_buf)
{
    plat_net_close();
    g_taken = false;
    g_shared = port_in_use(port);
    if (g_shared) tell_the_holder(port);
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return PLAT_NET_NO_SOCKET;
    const int one = 1;
    if (setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &recv_buf, sizeof recv_buf) != 0 ||
        setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &send_buf, sizeof send_buf) != 0 ||
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) != 0) {
        close(fd);
        return PLAT_NET_NO_BUFFER;
    }
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
        close(fd);
        return PLAT_NET_NO_SOCKET;
    }
    sockaddr_in me{};
    me.sin_family = AF_INET;
    me.sin_addr.s_addr = htonl(INADDR_ANY);
    me.sin_port = htons(uint16_t(port));
    if (bind(fd, reinterpret_cast<const sockaddr*>(&me), sizeof me) != 0) {
        close(fd);
        return PLAT_NET_NO_BIND;
    }
    g_fd = fd;
    return PLAT_NET_OK;
}

int plat_net_is_open() { return g_fd >= 0 ? 1 : 0; }

int plat_net_waiting()
{
    if (g_fd < 0) return 0;
    unsigned char probe;
    const ssize_t n = recv(g_fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT | MSG_TRUNC);
    return n >= 0 ? 1 : 0;
}

int plat_net_wait_fd() { return g_fd; }

int plat_net_recv(unsigned char* buf, int cap, uint32_t* from_addr, int* cut)
{
    *cut = 0;
    *from_addr = 0;
    if (g_fd < 0 || cap <= 0) return -1;
    sockaddr_in from{};
    socklen_t flen = sizeof from;
    // MSG_TRUNC answers the datagram's real length, so a cut one is seen
    const ssize_t n = recvfrom(g_fd, buf, size_t(cap), MSG_DONTWAIT | MSG_TRUNC,
                               reinterpret_cast<sockaddr*>(&from), &flen);
    if (n < 0) return -1;
    if (from.sin_family == AF_INET && from.sin_addr.s_addr == htonl(INADDR_LOOPBACK) &&
        n == ssize_t(sizeof k_taken_notice) && n <= cap && std::memcmp(buf, k_taken_notice, sizeof k_taken_notice) == 0) {
        g_taken = true;
        return -1;
    }
    if (from.sin_family == AF_INET) *from_addr = from.sin_addr.s_addr;
    if (n > cap) *cut = 1;
    return n > 0x7fffffff ? 0x7fffffff : int(n);
}

int plat_net_send(const unsigned char* buf, int len, uint32_t to_addr, int port)
{
    if (g_fd < 0 || len < 0) return -1;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = to_addr;
    to.sin_port = htons(uint16_t(port));
    const ssize_t n = sendto(g_fd, buf, size_t(len), MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    return n < 0 ? -1 : int(n);
}

void plat_net_close()
{
    if (g_fd >= 0) close(g_fd);
    g_fd = -1;
}

double plat_net_clock()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void plat_net_sleep(double seconds)
{
    if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

int plat_net_parse(const char* text, uint32_t* addr)
{
    *addr = 0;
    if (!text || !text[0]) return 0;
    in_addr a{};
    if (inet_pton(AF_INET, text, &a) != 1) return 0;
    if (a.s_addr == 0xffffffffu) return 0;  // the limited broadcast address
    *addr = a.s_addr;
    return 1;
}

void plat_net_own_address(char* out, size_t outsz)
{
    if (!out || outsz < 16) return;
    std::snprintf(out, outsz, "%s", "127.0.0.1");
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return;
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        if (i->ifa_flags & IFF_LOOPBACK) continue;
        const in_addr a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr;
        if ((ntohl(a.s_addr) >> 24) == 127) continue;
        char text[INET_ADDRSTRLEN] = {};
        if (inet_ntop(AF_INET, &a, text, sizeof text)) {
            std::snprintf(out, outsz, "%s", text);
            break;
        }
    }
    freeifaddrs(list);
}
