/*
 * Implements the warning line for stay years without a rate plan: a dark-red, word-wrapped label
 * and a button, hidden until ShowYears is given a non-empty list. ShowYears stores the years and
 * fills both texts from the host dialog's catalogue section. OpenRatePlan uses the stored first
 * year to open the modal rate plan dialog, then emits RatePlanClosed.
 */
#include "ui/reservations/rate_plan_notice.h"

#include "core/platform/text_format.h"
#include "ui/framework/section_helpers.h"
#include "ui/reservations/rate_plan_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

TRatePlanNotice::TRatePlanNotice(const QString& section, QWidget* parent)
    : QWidget(parent), Section(section) {
    setObjectName(QStringLiteral("RatePlanNotice"));
    lblNoPlan = new QLabel(this);
    lblNoPlan->setObjectName(QStringLiteral("lblNoPlan"));
    lblNoPlan->setWordWrap(true);
    QPalette colours = lblNoPlan->palette();
    colours.setColor(QPalette::WindowText, QColor(160, 0, 0));
    lblNoPlan->setPalette(colours);
    btnRatePlan = new QPushButton(this);
    btnRatePlan->setObjectName(QStringLiteral("btnRatePlan"));
    btnRatePlan->setAutoDefault(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblNoPlan, 1);
    layout->addWidget(btnRatePlan);
    connect(btnRatePlan, &QPushButton::clicked, this, ShowingErrors(this, [this] { OpenRatePlan(); }));
    // Starts hidden, so a dialog whose stay is fully planned never shows it.
    hide();
}

void TRatePlanNotice::ShowYears(const QList<int>& years) {
    ShownYears = years;
    if (years.isEmpty()) {
        hide();
        return;
    }
    QStringList names;
    for (int year : years)
        names << QString::number(year);
    // With two years, the label lists both, comma-separated, while the button names only the
    // first, the one OpenRatePlan opens.
    lblNoPlan->setText(
        Format(CatalogueText(Section, QStringLiteral("NoRatePlan"),
                             QStringLiteral("%s has no rate plan: its nights are not priced.")),
               {names.join(QStringLiteral(", "))}));
    btnRatePlan->setText(
        Format(CatalogueText(Section, QStringLiteral("btnRatePlan"), QStringLiteral("Rate &Plan of %s...")),
               {QString::number(years.first())}));
    show();
}

void TRatePlanNotice::OpenRatePlan() {
    if (ShownYears.isEmpty())
        return;
    ShowRatePlanOfYear(this, ShownYears.first());
    // Emitted however the dialog was closed, since ShowRatePlanOfYear reports nothing about
    // changes.
    emit RatePlanClosed();
}
