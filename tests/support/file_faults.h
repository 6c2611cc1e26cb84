#pragma once
// Making file writes fail without root: the work runs in a child process
// whose file-size limit stops every write past `limitBytes` (EFBIG, as a full
// disk would stop it), and the child's verdict comes back as its exit status.

#include <QString>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs `work` in a child with the limit in force. The work returns an empty
// text when all went as the test expects, otherwise what went wrong; the
// result is that text, or a note that the child died.
inline QString RunWithFileSizeLimit(rlim_t limitBytes, const std::function<QString()>& work) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // Past the limit the system sends SIGXFSZ, which would end the child;
        // ignored, the write fails with EFBIG instead.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{limitBytes, limitBytes};
        QString verdict = QStringLiteral("limit not set");
        if (::setrlimit(RLIMIT_FSIZE, &limit) == 0)
            verdict = work();
        const QByteArray bytes = verdict.toUtf8();
        [[maybe_unused]] const auto written = ::write(pipeEnds[1], bytes.constData(), size_t(bytes.size()));
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    QByteArray answer;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, n);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return QStringLiteral("the child died (status %1)").arg(status);
    return QString::fromUtf8(answer);
}
