#pragma once
// The commands of hotelctl: create a demo hotel; print free rooms, plan
// prices, reports, arrivals and departures of a data folder as CSV; copy the
// database; write a reservation's invoice or receipt; book a room.

#include <QString>
#include <QStringList>
#include <QTextStream>

inline constexpr int CtlExitOk = 0;
inline constexpr int CtlExitFailure = 1;      // the database could not be opened or read
inline constexpr int CtlExitBadArguments = 2; // the command line was wrong
inline constexpr int CtlExitRefused = 3;      // the store refused a booking under its rules

// Runs one command line (the arguments after the program name): CSV to
// `out`, a one-line message to `err` when something is wrong. Gives the
// exit status. Dates and amounts are written the same whatever the locale.
int RunHotelCtl(const QStringList& arguments, QTextStream& out, QTextStream& err);

// A CSV field: quoted, with inner quotes doubled, when it holds a comma, a
// quote or a line break; otherwise as it is.
QString CsvField(const QString& text);
// The fields of one CSV line. A spreadsheet is the likely reader: a field it
// would take for a formula gets a leading apostrophe (SpreadsheetSafeText),
// unless the command line has --raw.
QString CsvLine(const QStringList& fields);

// "invoice" and "receipt" paint a PDF: they need a (display-less) GUI application.
bool IsDocumentCommand(const QString& command);
