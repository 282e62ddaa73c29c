// Serial ports for cockpit hardware over termios: COM1 to COM4 are
// /dev/ttyS0 to /dev/ttyS3 unless QUENMARK_COM1 .. QUENMARK_COM4 name
// another device. A port is set up in steps, each of which can fail on its
// own so that the caller can say which one did: open, prepare the line
// settings, apply them, set the read time-outs, purge. Nothing outside this
// folder calls termios.
#ifndef QUENMARK_PLAT_SERIAL_H
#define QUENMARK_PLAT_SERIAL_H

#include <cstddef>
#include <cstdint>

// Purge flags, one per call of plat_serial_purge.
enum {
    PLAT_SER_ABORT_WRITE = 1,
    PLAT_SER_ABORT_READ = 2,
    PLAT_SER_CLEAR_SEND = 4,
    PLAT_SER_CLEAR_RECEIVE = 8,
};

// The device file of port com (1..4); "" for another number.
const char* plat_serial_device(int com);
// Opens port com (1..4) for reading and writing, as an existing device,
// without making it the controlling terminal, non-blocking. Answers a
// handle, or -1 when the device cannot be opened.
int plat_serial_open(int com);
// Reads the port's settings and prepares raw 9600 baud, 8 data bits, no
// parity, 1 stop bit, no flow control, receiver on, modem lines ignored.
// 0 when the port has no terminal settings to read.
int plat_serial_prepare_line(int h);
// Applies the prepared line settings. 0 on failure.
int plat_serial_apply_line(int h);
// Makes every read return at once with what has arrived, also nothing.
// 0 on failure.
int plat_serial_set_timeouts(int h);
// Drops what waits to be sent (PLAT_SER_ABORT_WRITE, PLAT_SER_CLEAR_SEND)
// or what has been received (PLAT_SER_ABORT_READ, PLAT_SER_CLEAR_RECEIVE).
// 0 on failure.
int plat_serial_purge(int h, int flag);
// Reads at most cap bytes. Answers the count read, 0 when nothing waits,
// -1 on an error or a handle that is not open.
int plat_serial_read(int h, uint8_t* buf, int cap);
// Writes len bytes without waiting. Answers the count written (less than
// len when the port takes no more), -1 on an error.
int plat_serial_write(int h, const uint8_t* buf, int len);
// Closes the port; a handle that is not open is ignored.
void plat_serial_close(int h);

#endif
