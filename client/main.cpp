#include "KEPApplication.h"
#include "KEPClientMain.h"

int main(int argc, char *argv[])
{
    KEPApplication app(argc, argv);
    return KEPClientMain::run();
}
