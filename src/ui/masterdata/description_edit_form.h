#pragma once
// The note editor of the guests section: one long text in a memo. OK stores
// the text through the caller's save (a failure is shown and the editor stays
// open with what was typed), then closes; Cancel closes without writing.

#include "ui/framework/edit_dialog.h"

#include <functional>

class QPlainTextEdit;

class TDescriptionEditForm : public TEditDialog {
    Q_OBJECT
public:
    using TSave = std::function<void(const QString& text)>;

    explicit TDescriptionEditForm(QWidget* parent = nullptr);

    // The text shown at first, and how OK stores the edited one.
    void Prepare(const QString& text, TSave save);
    bool ConfirmOK() override;

    QString Description() const;
    QPlainTextEdit* DescriptionEdit() const { return memDescription; }

private:
    QPlainTextEdit* memDescription = nullptr;
    TSave Save;
};

// Edits the guest's note; on OK it is stored (one note row per guest) and
// `text` holds it. True when it closed with OK.
bool EditGuestDescription(QWidget* owner, int guestID, QString& text);
