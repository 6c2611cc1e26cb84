// Test entry point: widgets on the offscreen platform, and every folder a test
// could write to (data, configuration, runtime) redirected to a temporary
// directory, so tests never touch the user's real data folder.

#include "ui/widgets/user_prompts.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString path = home.path() + QLatin1Char('/') + QString::fromLatin1(name);
        QDir().mkpath(path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(name, path.toUtf8());
    }
    QApplication app(argc, argv);
    // A test that did not expect the program to ask the user fails here
    // instead of waiting for ever; the question is answered No or cancelled.
    TScopedUserAnswers unexpected(TUserAnswers{
        .Message =
            [](TMessageKind, const QString& text) {
                ADD_FAILURE() << "unexpected message box: " << text.toStdString();
                return false;
            },
        .File =
            [](const TFileRequest& request) {
                ADD_FAILURE() << "unexpected file chooser: " << request.Filter.toStdString();
                return QString();
            },
        .Dialog =
            [](QDialog& dialog) {
                ADD_FAILURE() << "unexpected dialog: " << dialog.objectName().toStdString();
                return false;
            },
        .OpenFile =
            [](const QString& fileName) {
                ADD_FAILURE() << "unexpected opening of " << fileName.toStdString();
                return false;
            },
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
