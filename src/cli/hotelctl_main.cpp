// hotelctl: see cli_commands.h.

#include "cli/cli_commands.h"
#include "core/platform/file_access.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

QtMessageHandler QtHandler = nullptr;

// Standard error carries hotelctl's own one-line messages (and, with
// --verbose, the program's log); the GUI toolkit's notes about the session it
// runs in (no runtime folder, no display) are not for a script's reader.
void OnlyOwnMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (context.category && std::strncmp(context.category, "hotel.", 6) == 0)
        QtHandler(type, context, text);
}

} // namespace

int main(int argc, char** argv) {
    // A file-size limit reached is a failed write, reported like a full disk,
    // not a silent end of the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // Guests' data is for this account: nothing created is readable by others.
    KeepNewFilesPrivate();
    // Documents are painted with fonts, which takes a GUI application; it
    // never shows a window, so it needs no display either.
    std::unique_ptr<QCoreApplication> app;
    if (argc > 1 && IsDocumentCommand(QString::fromLocal8Bit(argv[1]))) {
        bool verbose = false;
        for (int i = 1; i < argc; ++i)
            verbose = verbose || std::strcmp(argv[i], "--verbose") == 0;
        if (!verbose)
            QtHandler = qInstallMessageHandler(OnlyOwnMessages);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("hotelctl"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    int status = RunHotelCtl(app->arguments().mid(1), out, err);
    // A report that did not reach its reader (a full disk, a closed pipe,
    // /dev/full) is a failure, whatever the command did.
    out.flush();
    errno = 0;
    const bool written = out.status() == QTextStream::Ok && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!written && status == CtlExitOk) {
        const int error = errno;
        err << "hotelctl: the output could not be written"
            << (error != 0 ? QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)) : QString())
            << '\n';
        status = CtlExitFailure;
    }
    err.flush();
    return status;
}
