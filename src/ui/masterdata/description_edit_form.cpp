/*
 * Runs a small modal text editor. The caller gives Prepare the starting text and a save callback,
 * and ConfirmOK calls that callback with the edited text before it accepts. EditGuestDescription
 * points the callback at the store's guest-note save and copies the text back to the caller only
 * when the dialog ends with OK.
 */
#include "ui/masterdata/description_edit_form.h"

#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TDescriptionEditForm::TDescriptionEditForm(QWidget* parent)
    : TEditDialog(QStringLiteral("DescriptionEditForm"), parent) {
    setWindowTitle(Text(QStringLiteral("Caption"), QStringLiteral("Edit Description")));
    auto* lblDescription = new QLabel(this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    memDescription = new QPlainTextEdit(this);
    memDescription->setObjectName(QStringLiteral("memDescription"));
    memDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memDescription->setTabChangesFocus(true);
    memDescription->setMinimumSize(420, 240);
    lblDescription->setBuddy(memDescription);
    ApplyCaptions({{lblDescription, "&Description"}});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblDescription);
    layout->addWidget(memDescription, 1);
    layout->addLayout(CreateButtonRow());
}

void TDescriptionEditForm::Prepare(const QString& text, TSave save) {
    memDescription->setPlainText(text);
    Save = std::move(save);
}

QString TDescriptionEditForm::Description() const {
    return memDescription->toPlainText();
}

bool TDescriptionEditForm::ConfirmOK() {
    // With no callback set, OK only closes; the text can still be read through Description.
    if (Save)
        Save(Description());
    accept();
    return true;
}

bool EditGuestDescription(QWidget* owner, int guestID, QString& text) {
    // The dialog is parented to the owner's top-level window, or has no parent when owner is null.
    TDescriptionEditForm form(owner ? owner->window() : nullptr);
    form.Prepare(text,
                 [guestID](const QString& edited) { FrameManager().SaveGuestDescription(guestID, edited); });
    if (!form.Run())
        return false;
    // The caller's string is written only after OK, so a cancelled edit leaves it as it was.
    text = form.Description();
    return true;
}
