#pragma once
// One logging category per layer. Errors that a layer handles on purpose
// (a loader that keeps what it read, a failed rollback, a column width that
// could not be saved) are logged here with their cause, so they can be found
// again: run the program with --verbose, or set QT_LOGGING_RULES, for
// example QT_LOGGING_RULES="hotel.store.debug=true".

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPlatform) // "hotel.platform": database engine, files
Q_DECLARE_LOGGING_CATEGORY(lcConfig)   // "hotel.config": data folder, settings files
Q_DECLARE_LOGGING_CATEGORY(lcStore)    // "hotel.store": records, statements, backups
Q_DECLARE_LOGGING_CATEGORY(lcDemo)     // "hotel.demo": the demo hotel generator
Q_DECLARE_LOGGING_CATEGORY(lcUi)       // "hotel.ui": screens and dialogs
Q_DECLARE_LOGGING_CATEGORY(lcCli)      // "hotel.cli": the command-line companion

// Shows every message of the program's categories, debug ones included
// (the --verbose option of the program and of hotelctl).
void EnableVerboseLogging();
// Shows none of them unless QT_LOGGING_RULES asks for them (hotelctl, whose
// standard error is its answer).
void SilenceLogging();
