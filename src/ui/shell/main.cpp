#include "ui/shell/startup.h"

#include <csignal>

int main(int argc, char** argv) {
    // A file-size limit reached is a failed write, reported like a full disk,
    // not a silent end of the program.
    std::signal(SIGXFSZ, SIG_IGN);
    return RunHotel(argc, argv);
}
