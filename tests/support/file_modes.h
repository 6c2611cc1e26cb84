#pragma once
// Reading a file's mode in tests, and running a test under another umask.

#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <sys/stat.h>

inline struct stat StatOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info;
}

inline mode_t ModeOf(const QString& path) {
    return StatOf(path).st_mode & 07777;
}

// Restores the umask the test found.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : Old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(Old); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t Old;
};
