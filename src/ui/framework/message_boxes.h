#pragma once
// The program's message boxes and standard font. All boxes carry the
// application title; every failure reaches the user through ShowError.

#include <QString>
#include <functional>

class QFont;
class QWidget;

enum class TMessageKind { Info, Question, Error };

// Information box with one OK button.
void ShowInfo(QWidget* owner, const QString& text);
// Question box with Yes and No, No preselected; true only for Yes.
bool AskYesNo(QWidget* owner, const QString& text);
// Error box with one OK button.
void ShowError(QWidget* owner, const QString& text);

// "MS Sans Serif", 8 points (shown with the substituted sans font).
void ApplyStandardFont(QFont& font);
// Maps the font names the screens ask for onto fonts this system has.
void InstallFontSubstitutions();

// Tests and the offscreen screenshot mode answer boxes without a user:
// the handler gets the kind and text and returns the answer (true = Yes/OK).
using TMessageBoxHandler = std::function<bool(TMessageKind, const QString&)>;
void SetMessageBoxHandler(TMessageBoxHandler handler);
