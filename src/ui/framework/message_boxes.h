#pragma once
// The program's message boxes: every box carries the application title, and
// every failure reaches the user through ShowError. They go through the
// user prompts of the widgets (ShowMessage), so tests answer them there.

#include "ui/widgets/fonts.h"
#include "ui/widgets/user_prompts.h"

#include <QString>

class QWidget;

// Information box with one OK button.
void ShowInfo(QWidget* owner, const QString& text);
// Question box with Yes and No, No preselected; true only for Yes.
bool AskYesNo(QWidget* owner, const QString& text);

// What the user reads when the desktop found no program to open a written
// file, or none to show the user guide that ships with the program.
QString NoProgramText(const QString& fileName);
QString NoGuideViewerText(const QString& guideFile);
// What the user reads when the user guide is not where it was installed.
QString MissingGuideText(const QString& guideFile);
// Error box with one OK button.
void ShowError(QWidget* owner, const QString& text);
