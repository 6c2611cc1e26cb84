#pragma once
// hotelctl run as a process of its own from a test, as a script or a second
// desk runs it: its exit status and what it wrote to each stream. The test
// program names the executable with HOTEL_CTL_EXECUTABLE (CMake).

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

inline QString HotelCtlExecutable() {
#ifdef HOTEL_CTL_EXECUTABLE
    return QStringLiteral(HOTEL_CTL_EXECUTABLE);
#else
    // The build puts the tests in <build>/tests and hotelctl in <build>/src/cli.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../src/cli/hotelctl");
#endif
}

struct TCtlRun {
    int Status = -1; // -1: it crashed or did not finish
    QString Out;
    QString Err;
};

// Waits for a started hotelctl and collects what it wrote.
inline TCtlRun FinishHotelCtl(QProcess& process) {
    TCtlRun run;
    if (!process.waitForFinished(60000)) {
        ADD_FAILURE() << "hotelctl did not finish: " << HotelCtlExecutable().toStdString();
        return run;
    }
    run.Status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    run.Err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

inline TCtlRun
RunHotelCtl(const QStringList& arguments,
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(HotelCtlExecutable(), arguments);
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << "hotelctl did not start: " << HotelCtlExecutable().toStdString();
        return {};
    }
    return FinishHotelCtl(process);
}
