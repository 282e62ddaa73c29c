// The notice that another copy has taken the UDP port, over real sockets on
// 127.0.0.1: a second copy that opens the port (a forked child of this
// test, as a second program would) tells the holder, which then knows it
// hears nothing more; the notice's text sent by any other local process,
// alone, with a made-up proof or with another process's number, changes
// nothing, is not handed on, and the socket goes on receiving.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "plat_net.h"

namespace {

const char k_notice[] = "Quenmark: another copy has taken this UDP port.";

// A port no socket holds now, picked by the system.
int free_port()
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in me{};
    me.sin_family = AF_INET;
    me.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    me.sin_port = 0;
    socklen_t len = sizeof me;
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&me), sizeof me) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&me), &len) != 0) {
        if (fd >= 0) close(fd);
        return 0;
    }
    close(fd);
    return ntohs(me.sin_port);
}

void send_to(int port, const std::vector<unsigned char>& d)
{
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(uint16_t(port));
    EXPECT_EQ(sendto(fd, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to), ssize_t(d.size()));
    close(fd);
}

bool wait_datagram()
{
    pollfd p{plat_net_wait_fd(), POLLIN, 0};
    return poll(&p, 1, 20000) == 1;
}

std::vector<unsigned char> bytes(const std::string& s, bool with_zero)
{
    std::vector<unsigned char> d(s.begin(), s.end());
    if (with_zero) d.push_back(0);
    return d;
}

class PortNotice : public testing::Test {
protected:
    int port = 0;
    void SetUp() override
    {
        port = free_port();
        ASSERT_GT(port, 0);
        ASSERT_EQ(plat_net_open(port, 1 << 16, 1 << 16), PLAT_NET_OK);
        ASSERT_EQ(plat_net_port_shared(), 0);
    }
    void TearDown() override { plat_net_close(); }

    // One datagram taken: what plat_net_recv answers.
    int take(std::vector<unsigned char>* got = nullptr)
    {
        if (!wait_datagram()) return -2;
        unsigned char buf[256];
        uint32_t from = 0;
        int cut = 0;
        const int n = plat_net_recv(buf, int(sizeof buf), &from, &cut);
        if (got && n > 0) got->assign(buf, buf + (n < int(sizeof buf) ? n : int(sizeof buf)));
        return n;
    }
};

}  // namespace

TEST_F(PortNotice, TheNoticeWithoutTheSecondCopysProofChangesNothing)
{
    const std::string pid = std::to_string(long(getppid()));
    const std::string made_up = "0123456789abcdef0123456789abcdef";
    struct {
        const char* what;
        std::vector<unsigned char> d;
    } cases[] = {
        {"the text alone", bytes(k_notice, true)},
        {"the text without its terminator", bytes(k_notice, false)},
        {"a made-up token of this process", [&] {
             std::vector<unsigned char> d = bytes(k_notice, true);
             const std::vector<unsigned char> t = bytes(std::to_string(long(getpid())) + " " + made_up, false);
             d.insert(d.end(), t.begin(), t.end());
             return d;
         }()},
        {"a made-up token of another process", [&] {
             std::vector<unsigned char> d = bytes(k_notice, true);
             const std::vector<unsigned char> t = bytes(pid + " " + made_up, false);
             d.insert(d.end(), t.begin(), t.end());
             return d;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        send_to(port, c.d);
        const int n = take();
        EXPECT_EQ(plat_net_port_taken(), 0) << "the port was given up";
        // the text alone is not a notice: it is handed on as any datagram;
        // a datagram that claims to be one is dropped
        if (c.d.size() == sizeof k_notice - 1) EXPECT_EQ(n, int(c.d.size()));
        else EXPECT_EQ(n, -1) << "a notice was handed on";
        // the socket still hears
        send_to(port, bytes("DATA after the notice", true));
        std::vector<unsigned char> got;
        EXPECT_EQ(take(&got), int(sizeof "DATA after the notice"));
        EXPECT_EQ(got, bytes("DATA after the notice", true));
    }
}

TEST_F(PortNotice, ASecondCopyOpeningThePortTellsTheFirst)
{
    int go[2], done[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // the second copy: opens the port, says so, and stays until the
        // first has read its notice
        char c = 0;
        const int r = plat_net_open(port, 1 << 16, 1 << 16);
        c = (r == PLAT_NET_OK && plat_net_port_shared()) ? 'y' : 'n';
        if (write(go[1], &c, 1) != 1) _exit(2);
        if (read(done[0], &c, 1) != 1) _exit(3);
        plat_net_close();
        _exit(0);
    }
    char said = 0;
    ASSERT_EQ(read(go[0], &said, 1), 1);
    EXPECT_EQ(said, 'y') << "the second copy did not find the port held";
    EXPECT_EQ(take(), -1) << "the notice was handed on";
    EXPECT_EQ(plat_net_port_taken(), 1) << "the first copy did not learn that the port was taken";
    const char c = 'x';
    EXPECT_EQ(write(done[1], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {go[0], go[1], done[0], done[1]}) close(fd);
}
