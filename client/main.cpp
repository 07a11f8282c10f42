/*
 * Hands the raw command line to runProgram and returns its exit code.
 */
#include "KEPClientMain.h"

int main(int argc, char *argv[])
{
    return KEPClientMain::runProgram(argc, argv);
}
