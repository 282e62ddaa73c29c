// The process entry of every program: the command line is ignored and the
// program's main routine runs.
int WinMain();

int main()
{
    return WinMain();
}
