#include "ui/shell/startup.h"

#include "core/config/app_title.h"
#include "core/config/data_folder.h"
#include "core/config/database_server.h"
#include "core/config/installed_files.h"
#include "core/platform/errors.h"
#include "core/platform/file_system.h"
#include "core/platform/log_categories.h"
#include "core/store/first_start.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/main_data_module.h"
#include "ui/admin/set_password_form.h"
#include "ui/framework/message_boxes.h"
#include "ui/reports/report_section_form.h"
#include "ui/shell/about_form.h"
#include "ui/shell/login_form.h"
#include "ui/shell/main_form.h"
#include "ui/shell/network_folder_warning.h"
#include "ui/shell/server_away_banner.h"
#include "ui/shell/server_password_form.h"
#include "ui/shell/single_instance.h"
#include "ui/widgets/program_icons.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;
constexpr int ExitBadArguments = 2;

// Screenshots are taken at one size, so they compare from run to run.
constexpr QSize ScreenshotSize(1280, 800);

struct TOptions {
    bool Verbose = false;
    QString DataFolder;
    QString DatabaseServer;
    QString ScreenshotName; // empty: a normal run
    QString ScreenshotFile;
};

// Bad arguments end the program with a one-line message and status 2. Runs
// before the window system is reached, so --help and a bad command line
// work without a display.
bool ParseOptions(const QStringList& arguments, TOptions& options) {
    QCommandLineParser parser;
    parser.setApplicationDescription(ApplicationTitle);
    parser.addHelpOption();
    QCommandLineOption dataFolder(QStringList{QStringLiteral("data-folder")},
                                  QStringLiteral("Use DIR as the data folder (database, Config.ini, logo)."),
                                  QStringLiteral("DIR"));
    parser.addOption(dataFolder);
    QCommandLineOption database(
        QStringList{QStringLiteral("database")},
        QStringLiteral("Use the hotel on the PostgreSQL server named by URI (a libpq connection string, "
                       "postgresql://user@host/database) instead of the data folder's database file; the "
                       "password comes from ~/.pgpass or PGPASSFILE."),
        QStringLiteral("URI"));
    parser.addOption(database);
    QCommandLineOption verbose(
        QStringList{QStringLiteral("verbose")},
        QStringLiteral("Log every message of the program, also errors it handles itself."));
    parser.addOption(verbose);
    QCommandLineOption screenshot(
        QStringList{QStringLiteral("screenshot")},
        QStringLiteral("Render a window to the PNG file FILE and end, without showing anything: \"login\", "
                       "\"main\" (logged in as the first administrator), \"about\", or a section by its "
                       "ribbon action's name without \"Action\" (for example \"Staff\"). \"list\" prints "
                       "the names that can be drawn."),
        QStringLiteral("NAME"));
    parser.addOption(screenshot);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The PNG file of --screenshot."),
                                 QStringLiteral("[FILE]"));
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        std::fprintf(stdout, "%s", qPrintable(parser.helpText()));
        std::exit(0);
    }
    options.Verbose = parser.isSet(verbose);
    options.DataFolder = parser.value(dataFolder);
    options.DatabaseServer = parser.value(database);
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(screenshot)) {
        options.ScreenshotName = parser.value(screenshot);
        if (options.ScreenshotName == QLatin1String("list") && files.isEmpty())
            return true;
        if (files.size() != 1 || options.ScreenshotName.isEmpty()) {
            std::fprintf(stderr, "--screenshot needs a NAME and one FILE\n");
            return false;
        }
        options.ScreenshotFile = files.first();
    } else if (!files.isEmpty()) {
        std::fprintf(stderr, "Unexpected argument: %s\n", qPrintable(files.first()));
        return false;
    }
    return true;
}

// A screenshot run never needs a screen: it draws offscreen unless told otherwise.
void PreferOffscreenForScreenshots(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--screenshot") == 0 || std::strncmp(argv[i], "--screenshot=", 13) == 0)
            qputenv("QT_QPA_PLATFORM", "offscreen");
}

// With no screen to show a box on (offscreen runs), the message goes to stderr.
void ReportFatal(const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        ShowError(nullptr, text);
}

// Prepares the data folder and opens the store; false (reported) when the
// database cannot be used. A server that asks for a password gets it from
// the user (on a screen), kept for this run only, until it is accepted or
// the user cancels.
bool OpenStore(THotelApplication& hotel) {
    for (;;) {
        try {
            PrepareDataFolder();
            hotel.OpenStore();
            return true;
        } catch (const THotelError& e) {
            const QString reason = hotel.OpenError();
            if (hotel.OpenNeedsPassword() && QGuiApplication::platformName() != QLatin1String("offscreen")) {
                const QString password =
                    AskServerPassword(nullptr, reason, !DatabaseServerPassword().isEmpty());
                if (password.isEmpty())
                    return false;
                SetDatabaseServerPassword(password);
                continue;
            }
            ReportFatal(reason.isEmpty() || e.Text() != QLatin1String("database error")
                            ? e.Text()
                            : e.Text() + QStringLiteral("\n") + reason);
            return false;
        }
    }
}

// Shows the login window modally; true when somebody logged in. An error
// escaping the window ends the login without a user.
bool LogIn(TLoginForm& login) {
    try {
        login.exec();
    } catch (const std::exception& e) {
        qCWarning(lcUi) << "login ended by an error:" << e.what();
    }
    return HasFrameManager() && FrameManager().CurrentUser().ID > 0;
}

// --- screenshot mode

// The first administrator becomes the current user, without a password.
bool LogInAsFirstAdministrator() {
    TSysUserList users;
    FrameManager().LoadSysUsers(users, QString());
    for (const auto& user : users) {
        if (!user->IsAdministrator())
            continue;
        TSysUser& current = FrameManager().CurrentUser();
        current.ID = user->ID;
        current.Name = user->Name;
        current.RoleID = user->RoleID;
        return true;
    }
    return false;
}

// Lets the window lay itself out and paint before it is grabbed.
void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

int SaveShot(QWidget& window, const QString& file) {
    Settle();
    if (!window.grab().save(file, "PNG")) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(file));
        return ExitFailure;
    }
    return ExitOk;
}

int Fail(int status, const QString& text) {
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return status;
}

// The section names a screenshot accepts: ribbon action names without "Action".
QString SectionActionFor(const QString& name) {
    const QString action = name + QStringLiteral("Action");
    return TMainForm::SectionActionNames().contains(action) ? action : QString();
}

// The names --screenshot accepts, one per line: the fixed windows, then every
// section this version has, in ribbon order.
int ListScreens() {
    TMainForm mainForm;
    QStringList names{QStringLiteral("login"), QStringLiteral("main"), QStringLiteral("about"),
                      QStringLiteral("server-away")};
    for (const QString& action : TMainForm::SectionActionNames())
        if (mainForm.HasSection(action))
            names << action.chopped(int(qstrlen("Action")));
    names << mainForm.PreviewNames();
    std::fprintf(stdout, "%s\n", qPrintable(names.join(QLatin1Char('\n'))));
    return ExitOk;
}

int RunScreenshot(const TOptions& options) {
    const QString& name = options.ScreenshotName;
    if (name == QLatin1String("list") && options.ScreenshotFile.isEmpty())
        return ListScreens();
    const bool fixedScreen = name == QLatin1String("login") || name == QLatin1String("main") ||
                             name == QLatin1String("about") || name == QLatin1String("server-away");
    const QString sectionAction = fixedScreen ? QString() : SectionActionFor(name);
    const bool dialog = !fixedScreen && sectionAction.isEmpty() && TMainForm().PreviewNames().contains(name);
    if (!fixedScreen && sectionAction.isEmpty() && !dialog)
        return Fail(ExitBadArguments, QStringLiteral("Unknown screen: %1").arg(name));

    THotelApplication hotel;
    if (!OpenStore(hotel))
        return ExitFailure;

    if (name == QLatin1String("login")) {
        TLoginForm login;
        login.show();
        return SaveShot(login, options.ScreenshotFile);
    }
    if (!LogInAsFirstAdministrator())
        return Fail(ExitFailure, QStringLiteral("No administrator to log in as"));
    TMainForm mainForm;
    if (!sectionAction.isEmpty() && !mainForm.HasSection(sectionAction))
        return Fail(ExitBadArguments, QStringLiteral("Screen not available yet: %1").arg(name));
    mainForm.resize(ScreenshotSize);
    mainForm.show();
    if (name == QLatin1String("about")) {
        TAboutForm about(&mainForm);
        about.show();
        about.FinishFade();
        return SaveShot(about, options.ScreenshotFile);
    }
    if (name == QLatin1String("server-away")) {
        // The band a desk shows while its database server is away, as the client library words it.
        mainForm.ServerAwayBanner()->ShowAway(
            FrameManager().Connection().FileName(),
            QStringLiteral("connection to server at \"db.local\" (192.168.1.20), "
                           "port 5432 failed: Connection refused"));
    }
    if (dialog) {
        // Drawn on its own, filled from the data folder (a demo hotel shows a booking).
        const std::unique_ptr<QDialog> preview(mainForm.MakePreview(name));
        if (!preview)
            return Fail(ExitFailure, QStringLiteral("Nothing to show for %1 in this data folder").arg(name));
        preview->show();
        return SaveShot(*preview, options.ScreenshotFile);
    }
    if (!sectionAction.isEmpty()) {
        TSectionBaseForm* section = mainForm.Section(sectionAction);
        mainForm.ShowSection(section);
        // A report shows nothing until it is searched: the picture shows it searched.
        if (auto* report = qobject_cast<TReportSectionForm*>(section)) {
            Settle();
            report->ShowcaseSearch();
        }
    }
    return SaveShot(mainForm, options.ScreenshotFile);
}

} // namespace

int RunHotel(int argc, char** argv) {
    TOptions options;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (!ParseOptions(arguments, options))
        return ExitBadArguments;

    PreferOffscreenForScreenshots(argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("hotel"));
    QApplication::setOrganizationName(QStringLiteral("Corvane"));
    // Window titles are exactly the program's captions, without the
    // application name some window systems would append.
    QApplication::setApplicationDisplayName(QString());
    // The desktop matches the windows to the installed menu entry and shows
    // its icon; every window of the program carries the same one.
    QGuiApplication::setDesktopFileName(PackageName());
    QApplication::setWindowIcon(ProgramIcon(QStringLiteral("rooms")));
    InstallFontSubstitutions();
    if (options.Verbose)
        EnableVerboseLogging();
    SetDataFolderOverride(options.DataFolder);
    SetDatabaseServerOverride(options.DatabaseServer);

    // Dates are formatted and parsed by our own fixed-format functions
    // ("yyyy-mm-dd", "hh:nn:ss"), never by the user's locale; numbers keep
    // the user's regional separators.

    // A screenshot never waits for input and may run beside an open copy.
    if (!options.ScreenshotName.isEmpty())
        return RunScreenshot(options);

    TSingleInstance instance(SingleInstanceName);
    if (!instance.Acquire())
        return ExitOk; // the running copy has been asked to come to the front

    // Owns the store, the configuration and the resources until the program
    // ends, after the windows that use them.
    THotelApplication hotel;
    if (!OpenStore(hotel))
        return ExitFailure;
    // Only a database file can be damaged by a network share's locks.
    if (FrameManager().EngineHas(TEngineCapability::NetworkFolderRisk))
        WarnIfNetworkFolder(nullptr, GetDataFolder(), NetworkFileSystemOf(GetDataFolder()));

    // The main window waits hidden while the user logs in; the program's
    // event loop runs only for a logged-in user.
    auto mainForm = std::make_unique<TMainForm>();
    instance.SetWindow(mainForm.get());
    TLoginForm login;
    if (!LogIn(login))
        return ExitOk;
    // On a server the screens follow what the other desks change; a desk
    // that cannot listen still works, its lists refreshed by a search.
    mainForm->ServerAwayBanner()->Follow(FrameManager().Changes());
    try {
        FrameManager().HearOtherDesks();
    } catch (const THotelError& e) {
        qCWarning(lcUi).noquote() << "this desk will not hear the other desks' changes:" << e.Text();
    }
    mainForm->showMaximized();
    // Anybody at this computer could log in as a user without a password:
    // asked now, he may set one or postpone it to the next login.
    if (login.LoggedInWithEmptyPassword())
        AskToSetPassword(mainForm.get());
    return app.exec();
}
