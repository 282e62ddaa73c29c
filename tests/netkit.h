// A UDP socket playing another station for the network tests: bound to an
// address of its own on a port the system picks, sending to the
// simulator's port and receiving with a bounded wait.
#ifndef QUENMARK_TESTS_NETKIT_H
#define QUENMARK_TESTS_NETKIT_H

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "KQ_NET.h"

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

    // The next datagram; empty when none comes within wait_ms.
    std::vector<unsigned char> recv(int wait_ms = 2000) const
    {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, wait_ms) <= 0) return {};
        std::vector<unsigned char> d(4000);
        const ssize_t n = ::recv(fd, d.data(), d.size(), 0);
        d.resize(n < 0 ? 0 : size_t(n));
        return d;
    }
    void drain() const
    {
        while (!recv(0).empty()) {}
    }
};

}  // namespace netkit

#endif
