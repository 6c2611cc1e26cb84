#pragma once
// Everything the program asks of the user in a window of its own goes
// through here: message boxes, file choosers, modal dialogs and opening a
// file with the desktop's program for it. Tests (and the offscreen
// screenshot mode) answer in the user's place through this one hook,
// TScopedUserAnswers; an answer left empty is asked of the user as usual.

#include <QSize>
#include <QString>
#include <functional>

class QDialog;
class QMessageBox;
class QWidget;

enum class TMessageKind { Info, Question, Error };

struct TFileRequest {
    enum class TMode { Open, Save };
    TMode Mode = TMode::Open;
    QString Filter;               // a Qt name filter, "Corvane Database Backup Files(*.bak)"
    QString DefaultSuffix;        // added by the dialog when none is typed
    QString SuggestedName;        // the name a save dialog proposes
    QString Folder;               // where the dialog starts; empty: the toolkit's choice
    bool ConfirmOverwrite = true; // a save dialog asks before naming an existing file
};

struct TUserAnswers {
    // A message box: true for Yes (questions) or OK.
    std::function<bool(TMessageKind kind, const QString& text)> Message;
    // A file chooser: the file chosen, empty for a cancel.
    std::function<QString(const TFileRequest& request)> File;
    // A modal dialog, ready to be shown: fill it in and close it; true when accepted.
    std::function<bool(QDialog& dialog)> Dialog;
    // A written file or a web address to be opened with the desktop's
    // program for it; true when one was started.
    std::function<bool(const QString& fileNameOrAddress)> OpenFile;
};

// Answers for as long as it lives; the answers in place before come back
// when it goes, so scopes nest.
class TScopedUserAnswers {
public:
    explicit TScopedUserAnswers(TUserAnswers answers);
    ~TScopedUserAnswers();
    TScopedUserAnswers(const TScopedUserAnswers&) = delete;
    TScopedUserAnswers& operator=(const TScopedUserAnswers&) = delete;

private:
    TUserAnswers Previous;
};

// A message box with the title, the style's standard icon for the kind
// (information, a warning for errors, a question; the program's own SVG
// picture of it where the desktop has no icon theme) and plain buttons (OK,
// or Yes and No with No preselected); true for Yes or OK.
bool ShowMessage(QWidget* owner, TMessageKind kind, const QString& title, const QString& text);
// Fills in the box ShowMessage shows, wide enough for its whole title.
void PrepareMessageBox(QMessageBox& box, TMessageKind kind, const QString& title, const QString& text);
// The width a window needs for the window manager to show the whole title.
int MessageBoxTitleWidth(const QString& title);
// A file chooser; empty when cancelled.
QString ChooseFile(QWidget* owner, const TFileRequest& request);
// Runs a dialog modally; true when it was accepted. A dialog larger than the
// screen's free area is first made to fit (FitDialogToScreen).
bool RunModal(QDialog& dialog);
// A dialog that would open larger than `available` (a large scale factor on
// a small screen) would leave its lower buttons out of reach: its contents
// move into a scroll area and the dialog shrinks to fit. True when it did;
// a dialog that fits is left as it is.
bool FitDialogToScreen(QDialog& dialog, const QSize& available);
// Opens the file (a path) or the address (a URL with a scheme, such as
// https: or mailto:) with the desktop's program for it; false when no
// program could be started, which the caller tells the user. A desktop
// that names no program for the file's type (no PDF viewer installed)
// counts as none: the opener would start and fail unseen.
bool OpenWithDesktop(const QString& fileNameOrAddress);
// Whether the desktop names a program for the file's type or the address's
// scheme, as xdg-mime tells; true when that cannot be asked (no xdg-mime),
// so the opener is tried.
bool DesktopHasProgramFor(const QString& fileNameOrAddress);
