#include "core/platform/file_access.h"
#include "ui/shell/startup.h"

#include <csignal>

int main(int argc, char** argv) {
    // A file-size limit reached is a failed write, reported like a full disk,
    // not a silent end of the program.
    std::signal(SIGXFSZ, SIG_IGN);
    // Guests' data is for this account: nothing created is readable by others.
    KeepNewFilesPrivate();
    return RunHotel(argc, argv);
}
