/*
 * Builds and runs the rate plan update dialog: two date fields, a rate type box with a button that
 * edits the rate-type list, and seven weekday boxes. Prepare copies a TRatePlanUpdate into the
 * fields and keeps a pointer to it. UpdateOKButton enables OK only while both dates and a rate
 * type are filled in. ConfirmOK reads the fields into a fresh update and checks them in order,
 * stopping at the first refusal. It then stores the update through FrameManager and only
 * afterwards copies it back into the caller's update and accepts.
 */
#include "ui/reservations/rate_plan_edit_form.h"

#include "core/platform/text_format.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/lookup_records.h"
#include "ui/framework/lookup_list_form.h"
#include "ui/framework/message_boxes.h"
#include "ui/framework/period_chooser.h"
#include "ui/framework/section_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The weekday boxes in calendar order; the mnemonics (Alt+S, Alt+M, Alt+U,
// Alt+W, Alt+H, Alt+F, Alt+A) toggle them.
struct TWeekdayCaption {
    // Box is the check box's object name, Label the catalogue key its caption is read from, and
    // Caption the default text.
    const char* Box;
    const char* Label;
    const char* Caption;
};
// Indexed like WeekdayBoxes and TRatePlanUpdate::Weekdays, so entry 0 is Sunday in all three.
constexpr std::array<TWeekdayCaption, DaysPerWeek> WeekdayCaptions{{
    {"edtSun", "lblSun", "&Sunday"},
    {"edtMon", "lblMon", "&Monday"},
    {"edtTue", "lblTue", "T&uesday"},
    {"edtWed", "lblWed", "&Wednesday"},
    {"edtThu", "lblThu", "T&hursday"},
    {"edtFri", "lblFri", "&Friday"},
    {"edtSat", "lblSat", "S&aturday"},
}};
} // namespace

TRatePlanEditForm::TRatePlanEditForm(QWidget* parent)
    : TEditDialog(QStringLiteral("RatePlanEditForm"), parent) {
    BuildLayout();
}

void TRatePlanEditForm::BuildLayout() {
    setWindowTitle(Text(QStringLiteral("Caption"), QStringLiteral("Update RatePlan")));
    edtBeginDate = new TDateField(this);
    edtBeginDate->setObjectName(QStringLiteral("edtBeginDate"));
    edtEndDate = new TDateField(this);
    edtEndDate->setObjectName(QStringLiteral("edtEndDate"));
    cbbRateType = new QComboBox(this);
    cbbRateType->setObjectName(QStringLiteral("cbbRateType"));
    btnRateType = CreateEllipsisButton("btnRateType");

    auto* fields = new QGridLayout;
    QLabel* lblBeginDate = AddFieldRow(fields, 0, "lblBeginDate", edtBeginDate);
    QLabel* lblEndDate = AddFieldRow(fields, 1, "lblEndDate", edtEndDate);
    QLabel* lblRateType = AddFieldRow(fields, 2, "lblRateType", WithButton(cbbRateType, btnRateType));
    ApplyCaptions({{lblBeginDate, "&Begin Date"}, {lblEndDate, "&End Date"}, {lblRateType, "Rate &Type"}});

    // The weekdays in two columns: Sunday to Wednesday, then Thursday to
    // Saturday. Each column is a panel of its own, so Tab goes down the
    // first, then the second, in the order of the week.
    auto* weekdays = new QHBoxLayout;
    weekdays->setContentsMargins(0, 0, 0, 0);
    // Entry 0 holds the Sunday-to-Wednesday panel and entry 1 the Thursday-to-Saturday one.
    std::array<QVBoxLayout*, 2> columns{};
    for (int half = 0; half < 2; ++half) {
        auto* panel = new QWidget(this);
        panel->setObjectName(half == 0 ? QStringLiteral("WeekdaysStart") : QStringLiteral("WeekdaysEnd"));
        columns[size_t(half)] = new QVBoxLayout(panel);
        columns[size_t(half)]->setContentsMargins(0, 0, 0, 0);
        weekdays->addWidget(panel, 0, Qt::AlignTop);
    }
    for (int column = 0; column < DaysPerWeek; ++column) {
        const TWeekdayCaption& caption = WeekdayCaptions[size_t(column)];
        auto* box = new QCheckBox(this);
        box->setObjectName(QString::fromLatin1(caption.Box));
        // The box's caption is kept under its label's key.
        box->setText(Text(QString::fromLatin1(caption.Label), QString::fromLatin1(caption.Caption)));
        // column / 4 sends columns 0 to 3 (Sunday to Wednesday) to the first panel and 4 to 6
        // (Thursday to Saturday) to the second.
        columns[size_t(column / 4)]->addWidget(box);
        WeekdayBoxes[size_t(column)] = box;
    }
    fields->addLayout(weekdays, 3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(CreateButtonRow("&OK", "&Cancel"));
    FixSize();

    // Any edit of a date or the rate type re-evaluates whether OK is enabled.
    for (TDateField* date : {edtBeginDate, edtEndDate})
        connect(date, &QLineEdit::textChanged, this, [this] { UpdateOKButton(); });
    connect(cbbRateType, &QComboBox::currentTextChanged, this, [this] { UpdateOKButton(); });
    connect(btnRateType, &QToolButton::clicked, this, ShowingErrors(this, [this] { EditRateTypes(); }));
}

// Refills the box from the store's current list and selects `shown` by exact, case-sensitive
// match. A missing name selects the first type, and an empty list selects nothing (-1), which
// leaves the text empty and OK disabled.
void TRatePlanEditForm::FillRateTypes(const QString& shown) {
    cbbRateType->clear();
    for (const auto& rateType : FrameManager().RateTypes())
        cbbRateType->addItem(rateType->Name);
    const int index = cbbRateType->findText(shown, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    cbbRateType->setCurrentIndex(index >= 0 ? index : (cbbRateType->count() > 0 ? 0 : -1));
}

// The pointer is kept so that ConfirmOK can write the result back, so the update must outlive the
// dialog. Begin and End fall back separately: an update with only Begin set shows Begin to 31
// December of the current year.
void TRatePlanEditForm::Prepare(TRatePlanUpdate& update) {
    Update = &update;
    const int thisYear = QDate::currentDate().year();
    edtBeginDate->SetDate(update.Begin.isValid() ? update.Begin : QDate(thisYear, 1, 1));
    edtEndDate->SetDate(update.End.isValid() ? update.End : QDate(thisYear, 12, 31));
    FillRateTypes(update.RateTypeName);
    for (int column = 0; column < DaysPerWeek; ++column)
        WeekdayBoxes[size_t(column)]->setChecked(update.Weekdays[size_t(column)]);
    UpdateOKButton();
}

// Only checks that the fields hold text; whether that text is a valid date is checked in
// ConfirmOK.
void TRatePlanEditForm::UpdateOKButton() {
    OKButton()->setEnabled(!edtBeginDate->IsEmpty() && !edtEndDate->IsEmpty() &&
                           !cbbRateType->currentText().isEmpty());
}

void TRatePlanEditForm::EditRateTypes() {
    // The rate type shown, found again by its ID when it was renamed.
    const int shownID = FrameManager().RateTypeID(cbbRateType->currentText());
    EditLookupList(LookupRateType, QStringLiteral("Rate Types"), QStringLiteral("Rate Type"), this);
    FillRateTypes(shownID > 0 ? FrameManager().RateTypeName(shownID) : QString());
}

// Always returns false, so that ConfirmOK can return its result directly.
bool TRatePlanEditForm::Refuse(const QString& message, QWidget* focus) {
    ShowInfo(this, message);
    focus->setFocus();
    return false;
}

bool TRatePlanEditForm::ConfirmOK() {
    if (!Update)
        return false;
    // Leaving a date field writes its text as a date first.
    OKButton()->setFocus();
    // Checked after the focus has moved, so the check sees the text the date fields hold once they
    // are left.
    if (!OKButton()->isEnabled())
        return false;
    auto text = [this](const char* key, const char* defaultText) {
        return Text(QString::fromLatin1(key), QString::fromLatin1(defaultText));
    };
    // Built apart from *Update so that a refusal, or an exception from the store, leaves the
    // caller's update as it was.
    TRatePlanUpdate changed;
    changed.Begin = edtBeginDate->Date();
    changed.End = edtEndDate->Date();
    if (!changed.Begin.isValid())
        return Refuse(text("NoBeginDate", "Please enter the begin date."), edtBeginDate);
    if (!changed.End.isValid())
        return Refuse(text("NoEndDate", "Please enter the end date."), edtEndDate);
    // Equal dates pass, so a one-day range is accepted.
    if (changed.End < changed.Begin)
        return Refuse(text("EndBeforeBegin", "The end date must not be before the begin date."), edtEndDate);
    // The calendar shows only these years; a typing slip must not write a century of plans.
    if (changed.Begin.year() < EarliestPlanYear || changed.End.year() > LatestPlanYear)
        return Refuse(Format(text("YearOutOfPlan", "The rate plan holds the years %d to %d."),
                             {EarliestPlanYear, LatestPlanYear}),
                      changed.Begin.year() < EarliestPlanYear ? edtBeginDate : edtEndDate);
    changed.RateTypeName = cbbRateType->currentText();
    // Looked up by name; a name the store does not know gives an ID of 0 or less and is refused
    // below.
    changed.RateTypeID = FrameManager().RateTypeID(changed.RateTypeName);
    if (changed.RateTypeID <= 0)
        return Refuse(text("NoRateType", "Please choose the rate type."), cbbRateType);
    bool anyWeekday = false;
    for (int column = 0; column < DaysPerWeek; ++column) {
        changed.Weekdays[size_t(column)] = WeekdayBoxes[size_t(column)]->isChecked();
        anyWeekday = anyWeekday || changed.Weekdays[size_t(column)];
    }
    // Either would store the plan unchanged while the user believes it updated.
    if (!anyWeekday)
        return Refuse(text("NoWeekday", "Please tick at least one weekday."), WeekdayBoxes[0]);
    // For example, a Monday-to-Wednesday range with only Saturday ticked is refused here, although
    // at least one weekday is ticked.
    if (!RangeHasTickedDay(changed))
        return Refuse(
            text("NoDayInRange", "No day from the begin date to the end date falls on a ticked weekday."),
            edtEndDate);
    // Stored before *Update is written and the dialog accepted; if this throws, the dialog stays
    // open and the caller's update is unchanged.
    FrameManager().UpdateRatePlan(changed);
    *Update = changed;
    accept();
    return true;
}

bool EditRatePlan(QWidget* owner, TRatePlanUpdate& update) {
    return RunRecordEditor<TRatePlanEditForm>(owner, update);
}
