// The process entry of every program: the command line is ignored, the
// frames are paced to the display, and the program's main routine runs.
#include <signal.h>

#include "platform.h"

int WinMain();

int main()
{
    // A write past the system's limit on a file's size fails with "File too
    // large", which the save in hand reports as it reports a full disk, its
    // temporary copy given up and the file on disk kept; the signal's
    // default would end the program in the middle of the save.
    ::signal(SIGXFSZ, SIG_IGN);
    plat_set_paced(1);
    return WinMain();
}
