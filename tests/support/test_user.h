#pragma once
// The user, played by a test: every message box, file chooser, modal dialog
// and file opening the program asks for goes through the one hook of the
// user prompts (TScopedUserAnswers) to this object for as long as it lives.
// It writes down what was asked and answers as the test set it; nothing
// ever waits for a real user.

#include "ui/widgets/user_prompts.h"

#include <QList>
#include <QStringList>
#include <functional>

class QDialog;

class TTestUser {
public:
    TTestUser();

    // What was asked, in order.
    QStringList Messages;             // every message box's text
    QList<TMessageKind> MessageKinds; // and its kind
    QList<TFileRequest> FileRequests; // every file chooser
    QStringList Dialogs;              // every modal dialog's object name
    QStringList OpenedFiles;          // every file handed to the desktop

    // The answers.
    bool AnswerYes = true; // to every question, unless OnMessage answers
    // A message box answered otherwise (the text decides); true = Yes / OK.
    std::function<bool(TMessageKind, const QString&)> OnMessage;
    // The file a chooser gives; none: every chooser is cancelled.
    std::function<QString(const TFileRequest&)> OnFile;
    // Fills in and closes a modal dialog (true = accepted); none: every
    // dialog is cancelled without being shown.
    std::function<bool(QDialog&)> OnDialog;
    // Whether the desktop finds a program for files and addresses to open.
    bool OpeningSucceeds = true;

private:
    TScopedUserAnswers Scope;
};
