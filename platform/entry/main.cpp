// The process entry of every program: the command line is ignored, the
// frames are paced to the display, and the program's main routine runs.
#include "platform.h"

int WinMain();

int main()
{
    plat_set_paced(1);
    return WinMain();
}
