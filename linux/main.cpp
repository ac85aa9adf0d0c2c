// The process entry of the game on Linux (the run itself: HostMain).

#include "HostMain.h"

int main(int argc, char** argv)
{
    return Vrn::Host::hostMain(argc, argv);
}
