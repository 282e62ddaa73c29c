// A pseudo-terminal standing in for a serial console: the program opens the
// slave side through QUENMARK_COMn, the test writes the console's bytes to
// the master side and reads what the program sent. Bytes pass through the
// kernel's terminal buffers on their own schedule, so both directions wait
// (bounded) until the bytes are there.
#ifndef QUENMARK_PTYKIT_H
#define QUENMARK_PTYKIT_H

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "testkit.h"

namespace ptykit {

struct pty {
    int master = -1;
    int probe = -1;  // a second opening of the slave: shows what waits for the program
    std::string slave;

    // Opens a pseudo-terminal and names its slave in QUENMARK_COM<com>.
    bool open(int com)
    {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return false;
        const char* name = ptsname(master);
        if (!name) return false;
        slave = name;
        probe = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (probe < 0) return false;
        termios t{};
        if (tcgetattr(probe, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(probe, TCSANOW, &t);
        }
        setenv(("QUENMARK_COM" + std::to_string(com)).c_str(), name, 1);
        return true;
    }

    ~pty()
    {
        if (probe >= 0) close(probe);
        if (master >= 0) close(master);
    }

    // Bytes waiting on the slave side for the program to read.
    int waiting() const
    {
        int n = 0;
        return ioctl(probe, FIONREAD, &n) == 0 ? n : -1;
    }

    // Writes the console's bytes and waits (bounded generously) until all of
    // them wait on the slave side.
    bool send(const std::vector<uint8_t>& bytes)
    {
        const int before = waiting();
        if (write(master, bytes.data(), bytes.size()) != ssize_t(bytes.size())) return false;
        return testkit::wait_until([&] { return waiting() >= before + int(bytes.size()); });
    }

    // Reads what the program sent until n bytes are in, or nothing more
    // comes for wait_ms (by default the generous bound of bytes that must
    // come).
    std::vector<uint8_t> take(size_t n, int wait_ms = int(testkit::k_event_cap * 1000))
    {
        std::vector<uint8_t> got;
        uint8_t buf[256];
        while (got.size() < n) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, wait_ms) <= 0) break;
            const ssize_t r = read(master, buf, sizeof buf);
            if (r <= 0) break;
            got.insert(got.end(), buf, buf + r);
        }
        return got;
    }

    // Whatever the program sent, waiting wait_ms for the first byte (a
    // short wait shows that nothing was sent).
    std::vector<uint8_t> take_all(int wait_ms = 150) { return take(size_t(-1), wait_ms); }
};

}  // namespace ptykit

#endif
