#include "ui/app/Startup.h"

int main(int argc, char** argv)
{
    return RunVelorin(argc, argv);
}
