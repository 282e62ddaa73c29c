// Serial ports over termios.
#include "plat_serial.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int k_ports = 4;

// A slot is free while fd is -1. line carries the settings from plat_serial_prepare_line to the
// later steps and is all zero after an open, so preparing must come first.
struct port {
    int fd = -1;
    termios line{};
};
port g_port[k_ports];

// A handle is an index into g_port; one out of range or closed gives null, which every call taking
// a handle tests.
port* of(int h) { return h >= 0 && h < k_ports && g_port[h].fd >= 0 ? &g_port[h] : nullptr; }

}  // namespace

const char* plat_serial_device(int com)
{
    // One buffer per port: asking for COM2 leaves the text returned for COM1 intact.
    static char dev[k_ports][256];
    if (com < 1 || com > k_ports) return "";
    char name[16];
    std::snprintf(name, sizeof name, "QUENMARK_COM%d", com);
    const char* over = std::getenv(name);
    if (over && *over) std::snprintf(dev[com - 1], sizeof dev[com - 1], "%s", over);
    else std::snprintf(dev[com - 1], sizeof dev[com - 1], "/dev/ttyS%d", com - 1);
    return dev[com - 1];
}

int plat_serial_open(int com)
{
    const char* dev = plat_serial_device(com);
    if (!*dev) return -1;
    int h = 0;
    while (h < k_ports && g_port[h].fd >= 0) ++h;
    // The handle is the first free slot, not the port number: COM3 opened first gets handle 0.
    if (h == k_ports) return -1;
    // an existing device only: no O_CREAT
    const int fd = open(dev, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    g_port[h].fd = fd;
    g_port[h].line = termios{};
    return h;
}

int plat_serial_prepare_line(int h)
{
    port* p = of(h);
    if (!p) return 0;
    termios t{};
    if (tcgetattr(p->fd, &t) != 0) return 0;
    cfmakeraw(&t);
    t.c_cflag &= ~tcflag_t(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CREAD | CLOCAL;
    t.c_iflag &= ~tcflag_t(IXON | IXOFF | IXANY);
    if (cfsetispeed(&t, B9600) != 0 || cfsetospeed(&t, B9600) != 0) return 0;
    p->line = t;
    return 1;
}

int plat_serial_apply_line(int h)
{
    port* p = of(h);
    return p && tcsetattr(p->fd, TCSANOW, &p->line) == 0 ? 1 : 0;
}

int plat_serial_set_timeouts(int h)
{
    port* p = of(h);
    if (!p) return 0;
    // With both at 0 a read never waits for a byte or a timer. The whole of line is applied again,
    // not only these two.
    p->line.c_cc[VMIN] = 0;
    p->line.c_cc[VTIME] = 0;
    return tcsetattr(p->fd, TCSANOW, &p->line) == 0 ? 1 : 0;
}

int plat_serial_purge(int h, int flag)
{
    port* p = of(h);
    if (!p) return 0;
    // The flags are compared whole, not as bits: 1 and 4 combined make 5, which drops nothing and
    // answers 0.
    switch (flag) {
    case PLAT_SER_ABORT_WRITE:
    case PLAT_SER_CLEAR_SEND: return tcflush(p->fd, TCOFLUSH) == 0 ? 1 : 0;
    case PLAT_SER_ABORT_READ:
    case PLAT_SER_CLEAR_RECEIVE: return tcflush(p->fd, TCIFLUSH) == 0 ? 1 : 0;
    default: return 0;
    }
}

int plat_serial_read(int h, uint8_t* buf, int cap)
{
    port* p = of(h);
    if (!p || cap < 0) return -1;
    for (;;) {
        const ssize_t n = read(p->fd, buf, size_t(cap));
        if (n >= 0) return int(n);
        if (errno == EINTR) continue;
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
}

int plat_serial_write(int h, const uint8_t* buf, int len)
{
    port* p = of(h);
    if (!p || len < 0) return -1;
    int done = 0;
    while (done < len) {
        const ssize_t n = write(p->fd, buf + done, size_t(len - done));
        if (n > 0) {
            done += int(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // An error after a partial write is not reported here: if 10 of 30 bytes went out, the
        // answer is 10.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && done == 0) return -1;
        break;  // the port takes no more now
    }
    return done;
}

void plat_serial_close(int h)
{
    port* p = of(h);
    if (!p) return;
    close(p->fd);
    // Frees the slot, so a later open may give out the same handle again.
    p->fd = -1;
}
