#include "app/startup.h"

#include "app/app_title.h"
#include "app/core/data_folder.h"
#include "app/core/first_start.h"
#include "app/core/main_data_module.h"
#include "app/main_form.h"
#include "app/message_boxes.h"
#include "app/single_instance.h"
#include "platform/errors.h"
#include "store/frame_manager.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

namespace {

struct TOptions {
    QString DataFolder;
};

// Bad arguments end the program with a one-line message and status 2.
bool ParseOptions(const QApplication& app, TOptions& options) {
    QCommandLineParser parser;
    parser.setApplicationDescription(ApplicationTitle);
    parser.addHelpOption();
    QCommandLineOption dataFolder(QStringList{QStringLiteral("data-folder")},
                                  QStringLiteral("Use DIR as the data folder (database, Config.ini, logo)."),
                                  QStringLiteral("DIR"));
    parser.addOption(dataFolder);
    if (!parser.parse(app.arguments())) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fprintf(stdout, "%s", qPrintable(parser.helpText()));
        std::exit(0);
    }
    options.DataFolder = parser.value(dataFolder);
    return true;
}

// With no screen to show a box on (offscreen runs), the message goes to stderr.
void ReportFatal(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        ShowError(nullptr, text);
}

} // namespace

int RunHotel(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("hotel"));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    InstallFontSubstitutions();

    TOptions options;
    if (!ParseOptions(app, options))
        return 2;
    SetDataFolderOverride(options.DataFolder);

    TSingleInstance instance(SingleInstanceName);
    if (!instance.Acquire())
        return 0; // the running copy has been asked to come to the front

    // Dates are formatted and parsed by our own fixed-format functions
    // ("yyyy-mm-dd", "hh:nn:ss"), never by the user's locale; numbers keep
    // the user's regional separators.

    TMainDataModule dataModule;
    try {
        PrepareDataFolder();
        FrameManager = new TFrameManager(dataModule);
    } catch (const THotelError& e) {
        const QString reason = dataModule.LastError();
        ReportFatal(reason.isEmpty() || e.Text() != QLatin1String("database error")
                        ? e.Text()
                        : e.Text() + QStringLiteral("\n") + reason);
        return 1;
    }

    auto mainForm = std::make_unique<TMainForm>();
    instance.SetWindow(mainForm.get());
    mainForm->showMaximized();
    const int status = app.exec();
    mainForm.reset(); // frees FrameManager, ResourceManager and ConfigManager
    return status;
}
