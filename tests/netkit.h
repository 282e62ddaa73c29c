// A UDP socket playing another station for the network tests: bound to an
// address of its own on a port the system picks, sending to the
// simulator's port and receiving with a bounded wait; and the simulator's
// own socket taking what the station sent. A wait for a datagram that must
// come is bounded generously (testkit::k_event_cap): a loaded machine only
// delays it. A short wait is for a datagram that must not come.
#ifndef QUENMARK_TESTS_NETKIT_H
#define QUENMARK_TESTS_NETKIT_H

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "KQ_NET.h"
#include "plat_net.h"
#include "testkit.h"

namespace netkit {

struct peer {
    int fd = -1;
    int port = 0;
    explicit peer(const char* addr = "127.0.0.1")
    {
        fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in me{};
        me.sin_family = AF_INET;
        inet_pton(AF_INET, addr, &me.sin_addr);
        me.sin_port = 0;
        if (bind(fd, reinterpret_cast<sockaddr*>(&me), sizeof me) != 0) ADD_FAILURE() << "bind " << addr;
        socklen_t len = sizeof me;
        getsockname(fd, reinterpret_cast<sockaddr*>(&me), &len);
        port = ntohs(me.sin_port);
        int big = 1 << 20;
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &big, sizeof big);
    }
    peer(const peer&) = delete;
    peer& operator=(const peer&) = delete;
    ~peer() { close(fd); }

    // To the simulator's socket on 127.0.0.1.
    void send(const void* data, size_t size) const
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        to.sin_port = htons(NET_PORT);
        sendto(fd, data, size, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    void send(const std::vector<unsigned char>& d) const { send(d.data(), d.size()); }

    // The next datagram; empty when none comes within wait_ms (by default
    // the generous bound of a datagram that must come).
    std::vector<unsigned char> recv(int wait_ms = int(testkit::k_event_cap * 1000)) const
    {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, wait_ms) <= 0) return {};
        std::vector<unsigned char> d(4000);
        const ssize_t n = ::recv(fd, d.data(), d.size(), 0);
        d.resize(n < 0 ? 0 : size_t(n));
        return d;
    }
    // The next n datagrams, each waited for (generously), then every one
    // waiting or arriving within quiet_ms of the last: what a burst sent at
    // once holds, extras included. Fewer than n when the rest never came.
    std::vector<std::vector<unsigned char>> recv_burst(size_t n, int quiet_ms = 20) const
    {
        std::vector<std::vector<unsigned char>> out;
        while (out.size() < n) {
            std::vector<unsigned char> d = recv();
            if (d.empty()) return out;
            out.push_back(d);
        }
        for (std::vector<unsigned char> d = recv(quiet_ms); !d.empty(); d = recv(quiet_ms)) out.push_back(d);
        return out;
    }
    void drain() const
    {
        while (!recv(0).empty()) {}
    }
};

// Waits (generously) until a datagram waits at the simulator's socket;
// false when none came.
inline bool wait_for_datagram()
{
    return testkit::wait_until([] { return plat_net_waiting() != 0; });
}

// The simulator's socket takes n datagrams into the receive ring, as the
// message pump does, each waited for (generously), then every other one
// waiting; false when one of the n did not come.
inline bool take_datagrams(int n = 1)
{
    bool all = true;
    for (int k = 0; k < n; ++k) {
        if (!wait_for_datagram()) {
            all = false;
            break;
        }
        net_interrupt(1);
    }
    while (plat_net_waiting()) net_interrupt(1);
    return all;
}

// A datagram as a station frames it: the four-letter label, the index and
// byte-order bytes, the payload, '0' and the sender's 16-byte address text.
inline std::vector<unsigned char> frame(const char* label, int index, char order, const void* payload, size_t n)
{
    std::vector<unsigned char> d(label, label + 4);
    d.push_back((unsigned char)index);
    d.push_back((unsigned char)order);
    const unsigned char* b = static_cast<const unsigned char*>(payload);
    d.insert(d.end(), b, b + n);
    d.push_back('0');
    const char addr[16] = "127.0.0.1";
    d.insert(d.end(), addr, addr + 16);
    return d;
}

// A station's "QNMK" text frame (handshake texts, "quit").
inline std::vector<unsigned char> text_frame(const std::string& text)
{
    return frame("QNMK", 0, '0', text.data(), text.size());
}

// The text of a "QNMK" frame; "" when the datagram is not one.
inline std::string qnmk_text(const std::vector<unsigned char>& d)
{
    if (d.size() < 23 || std::memcmp(d.data(), "QNMK", 4) != 0) return "";
    return std::string(d.begin() + 6, d.end() - 17);
}

}  // namespace netkit

#endif
