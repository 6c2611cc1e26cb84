/*
 * Puts a rate plan section form in a modal dialog with a Close button. The constructor builds and
 * initializes the section, Prepare activates it and switches it to the requested year, and
 * ShowRatePlanOfYear runs the two in that order on a dialog parented to the owner's window.
 */
#include "ui/reservations/rate_plan_dialog.h"

#include "ui/framework/section_helpers.h"
#include "ui/reservations/rate_plan_section_form.h"
#include "ui/widgets/user_prompts.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TRatePlanDialog::TRatePlanDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RatePlanDialog"));
    QFont standard = font();
    ApplyStandardFont(standard);
    setFont(standard);
    setWindowTitle(CatalogueText(objectName(), QStringLiteral("Caption"), QStringLiteral("RatePlan")));
    Plan = new TRatePlanSectionForm(this);
    // The section is initialized once, here, so that Prepare can later switch the year it shows.
    Plan->Initialize();
    auto* btnClose = new QPushButton(
        CatalogueText(objectName(), QStringLiteral("btnClose"), QStringLiteral("&Close")), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Not auto-default, so pressing Enter inside the calendar does not close the dialog.
    btnClose->setAutoDefault(false);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Plan, 1);
    layout->addLayout(buttons);
    resize(900, 620);
}

TRatePlanDialog::~TRatePlanDialog() = default;

void TRatePlanDialog::Prepare(int year) {
    Plan->Activate();
    // ShowYear sets the year box with its signals on, so a different year is loaded through the
    // box. The year already shown raises no change and keeps the calendar as it is.
    Plan->ShowYear(year);
}

void ShowRatePlanOfYear(QWidget* owner, int year) {
    // The dialog is parented to the owner's top-level window; a null owner gives a dialog with no
    // parent.
    TRatePlanDialog dialog(owner ? owner->window() : nullptr);
    dialog.Prepare(year);
    RunModal(dialog);
}
