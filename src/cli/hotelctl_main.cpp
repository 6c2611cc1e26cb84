// hotelctl: see cli_commands.h.

#include "cli/cli_commands.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hotelctl"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = RunHotelCtl(app.arguments().mid(1), out, err);
    out.flush();
    err.flush();
    return status;
}
