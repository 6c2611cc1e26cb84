#pragma once
// Help (F1): the user guide that ships with the program, an HTML page made
// from the README when the program is built, opened with the desktop's
// program for web pages.

#include <QString>

class QWidget;

// Opens `guideFile`; tells the user when the file is missing or when no
// program could be started to show it.
void OpenUserGuide(QWidget* owner, const QString& guideFile);
