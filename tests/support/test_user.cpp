/*
 * Installs answer hooks for the object's lifetime that first record each request in the public
 * lists, then answer from the test's callbacks or flags. Without callbacks, questions follow
 * AnswerYes, other message boxes return true, choosers give an empty name, dialogs return false.
 */
#include "test_user.h"

#include <QDialog>

TTestUser::TTestUser()
    : Scope(TUserAnswers{
          .Message =
              [this](TMessageKind kind, const QString& text) {
                  Messages << text;
                  MessageKinds << kind;
                  if (OnMessage)
                      return OnMessage(kind, text);
                  return kind == TMessageKind::Question ? AnswerYes : true;
              },
          .File =
              [this](const TFileRequest& request) {
                  FileRequests << request;
                  return OnFile ? OnFile(request) : QString();
              },
          .Dialog =
              [this](QDialog& dialog) {
                  Dialogs << dialog.objectName();
                  return OnDialog ? OnDialog(dialog) : false;
              },
          .OpenFile =
              [this](const QString& fileName) {
                  OpenedFiles << fileName;
                  return OpeningSucceeds;
              },
      }) {}
