#pragma once
#include <QString>

// Caption of the main window and of every message box.
inline const QString ApplicationTitle = QStringLiteral("Hotel Management System - Quillon Version");
// Name under which one running copy is found by the next.
inline const QString SingleInstanceName = QStringLiteral("Mervale");
// The project's own page, named in the documents the program writes.
inline const QString ProjectHomePage = QStringLiteral("https://www.corvane.example/ostrel/");
