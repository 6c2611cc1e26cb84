/*
 * Builds and runs a modal dialog that prices one stay in one room from the rate plan and lets the
 * user take one of the priced options. Prepare keeps the caller's result option and the stay,
 * builds the grid columns (a hidden name and description, the total, then one column per night)
 * and calls PriceStay. PriceStay refills the option list through the frame manager, adds to each
 * night's caption the rate type of the first option's night, and tells the notice which years have
 * no plan. When the notice reports that its plan dialog closed, PriceStay runs again for the same
 * stay. Prepare must come before Run, since until then Rate is null and the grid has no source.
 */
#include "ui/reservations/rate_select_form.h"

#include "core/domain/pricing.h"
#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/message_boxes.h"
#include "ui/framework/section_helpers.h"
#include "ui/reservations/rate_plan_notice.h"
#include "ui/widgets/data_grid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TRateSelectForm::TRateSelectForm(QWidget* parent) : QDialog(parent) {
    // Set before BuildLayout, because Text and the grid column captions look up their texts under
    // this name.
    setObjectName(QStringLiteral("RateSelectForm"));
    QFont standard = font();
    ApplyStandardFont(standard);
    setFont(standard);
    BuildLayout();
}

TRateSelectForm::~TRateSelectForm() {
    // The grid lets go of the source here, before the members Source and List are destroyed after
    // this body.
    GridTable->SetDataSource(nullptr);
}

QString TRateSelectForm::Text(const QString& key, const QString& defaultText) const {
    return CatalogueText(objectName(), key, defaultText);
}

void TRateSelectForm::BuildLayout() {
    setWindowTitle(Text(QStringLiteral("Caption"), QStringLiteral("Select a rate")));
    auto* group = new QGroupBox(QStringLiteral("Search"), this); // a fixed caption, not from the catalogue
    group->setObjectName(QStringLiteral("grpOption"));
    auto* fields = new QGridLayout(group);
    // Places a caption label at (row, column) and an empty value label at (row, column + 1), and
    // returns the value label for Prepare to fill. The value label is named after the caption with
    // "Value" appended.
    auto pair = [this, fields](int row, int column, const char* name, const char* text) {
        auto* caption = new QLabel(Text(QString::fromLatin1(name), QString::fromLatin1(text)), this);
        caption->setObjectName(QString::fromLatin1(name));
        auto* value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(name) + QStringLiteral("Value"));
        fields->addWidget(caption, row, column);
        fields->addWidget(value, row, column + 1);
        return value;
    };
    lblRoomValue = pair(0, 0, "lblRoom", "Room");
    lblCheckInValue = pair(0, 2, "lblCheckIn", "Check In");
    lblCheckOutValue = pair(0, 4, "lblCheckOut", "Check Out");
    lblAdultNumValue = pair(1, 0, "lblAdultNum", "Adult No.");
    lblChildrenNumValue = pair(1, 2, "lblChildrenNum", "Children No.");
    lblInfantNumValue = pair(1, 4, "lblInfantNum", "Infant No.");

    GridTable = new TDataGrid(this);
    GridTable->setObjectName(QStringLiteral("GridTable"));
    GridTable->SetGroupByBoxVisible(false);
    GridTable->SetFitColumnsToWidth(false);

    btnOK = new QPushButton(Text(QStringLiteral("btnOK"), QStringLiteral("&OK")), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(Text(QStringLiteral("btnCancel"), QStringLiteral("&Cancel")), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    Notice = new TRatePlanNotice(objectName(), this);
    // PriceStay runs again so that the night captions and the notice follow the plan as it is
    // stored now.
    connect(Notice, &TRatePlanNotice::RatePlanClosed, this, ShowingErrors(this, [this] { PriceStay(); }));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(Notice);
    layout->addWidget(GridTable, 1);
    layout->addLayout(buttons);
    resize(700, 300);

    connect(btnOK, &QPushButton::clicked, this, [this] { ConfirmOK(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(GridTable, &TDataGrid::FocusedRecordChanged, this, [this] { UpdateOKButton(); });
    connect(GridTable, &TDataGrid::RecordDoubleClicked, this, [this] { ConfirmOK(); });
    // OK starts disabled until a row is focused.
    UpdateOKButton();
}

void TRateSelectForm::Prepare(TRateSelect& rate, const QString& roomName, int roomID, TDateTime checkIn,
                              TDateTime checkOut, int adults, int children, int infants) {
    Rate = &rate;
    RoomID = roomID;
    CheckIn = checkIn;
    CheckOut = checkOut;
    Adults = adults;
    Children = children;
    Infants = infants;
    // One money column per night, captioned with the night's date.
    const int nights = NightCount(checkIn, checkOut);
    // qMax turns a check-out before check-in into zero night fields, and the loop below then adds
    // no column. Example: check-in on the 10th and check-out on the 13th give 3 nights, so
    // colNight0 to colNight2 show source fields FirstNight to FirstNight + 2.
    Source = std::make_unique<TRateSelectDataSource>(List, qMax(nights, 0));
    GridTable->SetDataSource(Source.get());
    using R = TRateSelectDataSource;
    AddGridColumns(*GridTable, objectName(),
                   {{R::Name, "colName", "Rate Name"},
                    {R::Description, "colDescription", "Description"},
                    {R::Total, "colAmount", "Amount"}});
    GridTable->SetColumnVisible(GridTable->ColumnIndex(QStringLiteral("colName")), false);
    GridTable->SetColumnVisible(GridTable->ColumnIndex(QStringLiteral("colDescription")), false);
    // Each night column starts with the bare date as its caption; PriceStay adds the rate type as
    // a second line.
    for (int n = 0; n < nights; ++n) {
        const int column =
            GridTable->AddColumn(QStringLiteral("colNight%1").arg(n), DateToText(checkIn.AddDays(n)),
                                 R::FirstNight + n, MoneyFormat());
        GridTable->SetColumnWidth(column, 80);
    }
    GridTable->SetColumnWidth(GridTable->ColumnIndex(QStringLiteral("colAmount")), 90);

    lblRoomValue->setText(roomName);
    lblCheckInValue->setText(DateToText(checkIn));
    lblCheckOutValue->setText(DateToText(checkOut));
    lblAdultNumValue->setText(QString::number(adults));
    lblChildrenNumValue->setText(QString::number(children));
    lblInfantNumValue->setText(QString::number(infants));
    PriceStay();
}

void TRateSelectForm::PriceStay() {
    TFrameManager& store = FrameManager();
    {
        // The grid stays in an update for this block while the list is refilled and the captions
        // are rewritten.
        TGridUpdate update(*GridTable);
        store.PricePlanOption(List, RoomID, CheckIn, CheckOut, Adults, Children, Infants);
        // Under each night's date the rate type that prices it.
        const TRateSelect* option = List.Item(0);
        for (int n = 0; n < NightCount(CheckIn, CheckOut); ++n) {
            const int column = GridTable->ColumnIndex(QStringLiteral("colNight%1").arg(n));
            // An option with fewer nights than the stay leaves the later columns on the no-plan
            // caption rather than reading past its list.
            const TPlanNight* night = option && n < option->Nights.size() ? &option->Nights[n] : nullptr;
            const QString rateType = night && night->State != TPlanNight::NoPlan
                                         ? store.RateTypeName(night->RateTypeID)
                                         : Text(QStringLiteral("NoPlanCaption"), NoPlanText);
            GridTable->SetColumnCaption(column,
                                        DateToText(CheckIn.AddDays(n)) + QLatin1Char('\n') + rateType);
        }
    }
    // The notice is refreshed on every pricing, including the one that follows a plan dialog
    // closing.
    Notice->ShowYears(store.YearsWithoutRatePlan(CheckIn, CheckOut));
    GridTable->FocusFirstRow();
    UpdateOKButton();
}

void TRateSelectForm::UpdateOKButton() {
    btnOK->setEnabled(GridTable->FocusedRecordIndex() >= 0);
}

bool TRateSelectForm::ConfirmOK() {
    // Double-click also lands here, so the focused record is checked again; nothing happens
    // without one or before Prepare.
    const TRateSelect* chosen = List.Item(GridTable->FocusedRecordIndex());
    if (!chosen || !Rate)
        return false;
    Rate->ID = chosen->ID;
    Rate->Name = chosen->Name;
    Rate->Total = chosen->Total;
    // The amounts and nights are appended to the caller's lists, so those lists hold only this
    // option's values when they arrive empty.
    Rate->DailyAmounts << chosen->DailyAmounts;
    Rate->NightAmounts << chosen->NightAmounts;
    Rate->Nights << chosen->Nights;
    accept();
    return true;
}

bool TRateSelectForm::Run() {
    return RunModal(*this);
}
