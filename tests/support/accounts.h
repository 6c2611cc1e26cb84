#pragma once
// Running work as another local account, for the tests of who may read and
// write the program's files. Needs root (the tests run as root in CI); a
// test without it skips with the reason.

#include <QString>
#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

// Accounts that exist nowhere else: plain numbers are enough for the system.
inline constexpr uid_t FirstTestAccount = 61001;
inline constexpr uid_t SecondTestAccount = 61002;
inline constexpr uid_t OutsideTestAccount = 61003;
inline constexpr gid_t HotelTestGroup = 61000;
inline constexpr gid_t OtherTestGroup = 61009;

inline bool CanSwitchAccounts() {
    return ::geteuid() == 0;
}

// Runs `work` in a child process as account `uid` whose only group is `gid`
// (its primary and supplementary group). The work returns an empty text when
// all went as expected; the result is that text, or why the child failed.
inline QString RunAsAccount(uid_t uid, gid_t gid, const std::function<QString()>& work) {
    int ends[2];
    if (::pipe(ends) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        QString verdict;
        if (::setgroups(1, &gid) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            verdict = QStringLiteral("cannot switch to account %1").arg(uid);
        else
            verdict = work();
        const QByteArray bytes = verdict.toUtf8();
        [[maybe_unused]] const auto written = ::write(ends[1], bytes.constData(), size_t(bytes.size()));
        ::_exit(0);
    }
    ::close(ends[1]);
    QByteArray answer;
    char buffer[512];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, n);
    ::close(ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return QStringLiteral("the child died (status %1)").arg(status);
    return QString::fromUtf8(answer);
}
