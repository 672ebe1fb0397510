#include "app/Startup.h"
#include "store/SaveSignals.h"

int main(int argc, char** argv)
{
    // Before anything else, so that no thread starts without it.
    SaveSignals::SetUp();
    return RunEditor(argc, argv);
}
