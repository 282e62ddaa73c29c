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
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
int g_fd = -1;
int g_port = 0;
bool g_shared = false;  // another socket held the port when ours was opened
bool g_taken = false;   // another copy has since opened the port
char g_token_file[128] = "";  // the token this copy left for the holder, removed at the close

// What a copy that opens the port sends the socket already there, before
// binding its own: datagrams to the port go to the newest socket from then
// on. The text (with its terminator) is followed by the sender's process
// number and a token of 32 hexadecimal digits, which the sender has first
// written into a file of the user's own private folder for this port
// (mode 0700, which no other user can read or write). The holder takes the
// notice only from the loopback address and only when that file holds the
// same token: a copy of this program run by the same user. Any other
// datagram with the notice's text is dropped.
const char k_taken_notice[] = "Quenmark: another copy has taken this UDP port.";
constexpr int k_token_len = 32;
constexpr int k_pid_len = 10;

// The user's private folder of the port tokens, made when missing: a
// folder (not a link) of this user's, closed to everyone else. False when
// it cannot be had; no notice is then sent or taken.
bool token_folder(char* out, size_t outsz)
{
    const unsigned uid = unsigned(getuid());
    std::snprintf(out, outsz, "/tmp/quenmark-%u", uid);
    if (mkdir(out, 0700) != 0 && errno != EEXIST) return false;
    struct stat st{};
    if (lstat(out, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != uid || (st.st_mode & 077) != 0) return false;
    return true;
}

bool token_path(int port, long pid, char* out, size_t outsz)
{
    char folder[64];
    if (!token_folder(folder, sizeof folder)) return false;
    const int n = std::snprintf(out, outsz, "%s/udp-%d-%ld", folder, port, pid);
    return n > 0 && size_t(n) < outsz;
}

// A new token written to this copy's file for the port; false when none
// could be made or written.
bool write_token(int port, char token[k_token_len + 1])
{
    unsigned char raw[k_token_len / 2];
    if (getrandom(raw, sizeof raw, 0) != ssize_t(sizeof raw)) return false;
    static const char hex[] = "0123456789abcdef";
    for (int k = 0; k < k_token_len / 2; ++k) {
        token[2 * k] = hex[raw[k] >> 4];
        token[2 * k + 1] = hex[raw[k] & 15];
    }
    token[k_token_len] = 0;
    char path[sizeof g_token_file];
    if (!token_path(port, long(getpid()), path, sizeof path)) return false;
    unlink(path);
    const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok = write(fd, token, k_token_len) == k_token_len;
    close(fd);
    if (!ok) {
        unlink(path);
        return false;
    }
    std::snprintf(g_token_file, sizeof g_token_file, "%s", path);
    return true;
}

// Whether the notice's process number and token match the file that
// process left for this port.
bool token_matches(const unsigned char* d, ssize_t n)
{
    // the text and its terminator, then "<pid> <token>"
    const ssize_t head = ssize_t(sizeof k_taken_notice);
    const ssize_t rest = n - head;
    if (rest < 3 + k_token_len || rest > k_pid_len + 1 + k_token_len) return false;
    const char* p = reinterpret_cast<const char*>(d + head);
    long pid = 0;
    int digits = 0;
    while (digits < rest && p[digits] >= '0' && p[digits] <= '9') pid = pid * 10 + (p[digits++] - '0');
    if (digits == 0 || digits > k_pid_len || pid <= 0 || rest != digits + 1 + k_token_len || p[digits] != ' ')
        return false;
    const char* token = p + digits + 1;
    char path[sizeof g_token_file];
    if (!token_path(g_port, pid, path, sizeof path)) return false;
    const int fd = open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    char kept[k_token_len + 1] = {};
    const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == getuid() && st.st_size == k_token_len &&
                    read(fd, kept, k_token_len) == k_token_len;
    close(fd);
    if (!ok) return false;
    unsigned char diff = 0;
    for (int k = 0; k < k_token_len; ++k) diff |= (unsigned char)(kept[k] ^ token[k]);
    return diff == 0;
}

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
    char token[k_token_len + 1];
    if (!write_token(port, token)) return;  // the holder is only not told
    unsigned char notice[sizeof k_taken_notice + k_pid_len + 1 + k_token_len + 1];
    std::memcpy(notice, k_taken_notice, sizeof k_taken_notice);
    const int tail = std::snprintf(reinterpret_cast<char*>(notice) + sizeof k_taken_notice,
                                   sizeof notice - sizeof k_taken_notice, "%ld %s", long(getpid()), token);
    if (tail <= 0 || size_t(tail) >= sizeof notice - sizeof k_taken_notice) return;
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(uint16_t(port));
    if (sendto(fd, notice, sizeof k_taken_notice + size_t(tail), 0, reinterpret_cast<const sockaddr*>(&to),
               sizeof to) < 0) {
        // the holder is only not told
    }
    close(fd);
}

// Whether a datagram carries the notice's text (with or without a proof).
bool is_notice(const unsigned char* d, ssize_t n, int cap)
{
    const ssize_t head = ssize_t(sizeof k_taken_notice);
    return n >= head && head <= cap && std::memcmp(d, k_taken_notice, sizeof k_taken_notice) == 0;
}
}  // namespace

int plat_net_port_shared() { return g_shared ? 1 : 0; }
int plat_net_port_taken() { return g_taken ? 1 : 0; }

int plat_net_open(int port, int recv_buf, int send_buf)
{
    plat_net_close();
    g_taken = false;
    g_port = port;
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
    if (is_notice(buf, n, cap)) {
        // taken from a copy of this program that proves it; dropped unheard
        // whatever it is otherwise (the proof is read whole: a cut one fails)
        if (from.sin_family == AF_INET && from.sin_addr.s_addr == htonl(INADDR_LOOPBACK) && n <= cap &&
            token_matches(buf, n))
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
    if (g_token_file[0]) unlink(g_token_file);
    g_token_file[0] = 0;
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
