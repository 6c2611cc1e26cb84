#include "ui/shell/startup.h"

int main(int argc, char** argv) {
    return RunHotel(argc, argv);
}
