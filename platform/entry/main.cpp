// The process entry of every program: the command line is ignored and the
// program's main routine runs.
#include "platform.h"

int WinMain();

int main()
{
    plat_process_start();
    return WinMain();
}
