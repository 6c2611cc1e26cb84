/*
 * The service picker: BuildLayout lays out the name, code and type fields over a grid bound to a
 * data source on List. Prepare takes the caller's record, sets the starting name, reloads the type
 * box and restarts the search timer. RunSearch refills List through the frame manager from the
 * three filters, and TakeRecord copies the chosen row back into the caller's record. SelectService
 * chains construction, Prepare and Run for callers.
 */
#include "ui/reservations/service_select_form.h"

#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/section_helpers.h"
#include "ui/widgets/data_grid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TServiceSelectForm::TServiceSelectForm(QWidget* parent)
    : TSelectDialog(QStringLiteral("ServiceSelectForm"), parent) {
    Source = std::make_unique<TServiceDataSource>(List);
    BuildLayout();
}

TServiceSelectForm::~TServiceSelectForm() {
    // Source is a member and is destroyed only after this body runs, so the grid is detached from
    // it first and does not keep pointing at a destroyed data source.
    Grid()->SetDataSource(nullptr);
}

void TServiceSelectForm::BuildLayout() {
    setWindowTitle(Text(QStringLiteral("Caption"), QStringLiteral("Select a service")));
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtCode = new QLineEdit(this);
    edtCode->setObjectName(QStringLiteral("edtCode"));
    cbbType = new QComboBox(this);
    cbbType->setObjectName(QStringLiteral("cbbType"));
    // Only the two text fields are watched; the type box is not.
    WatchField(edtName);
    WatchField(edtCode);
    auto label = [this](const char* name, const char* text, QWidget* buddy) {
        auto* caption = new QLabel(Text(QString::fromLatin1(name), QString::fromLatin1(text)), this);
        caption->setObjectName(QString::fromLatin1(name));
        caption->setBuddy(buddy);
        return caption;
    };
    QGridLayout* fields = SearchFields();
    fields->addWidget(label("lblName", "&Name", edtName), 0, 0);
    fields->addWidget(edtName, 0, 1);
    fields->addWidget(label("lblCode", "Co&de", edtCode), 0, 2);
    fields->addWidget(edtCode, 0, 3);
    fields->addWidget(label("lblType", "&Type", cbbType), 0, 4);
    fields->addWidget(cbbType, 0, 5);

    Grid()->SetDataSource(Source.get());
    using S = TServiceDataSource;
    AddGridColumns(*Grid(), objectName(),
                   {{S::Name, "colName", "Name"},
                    {S::Code, "colCode", "Code"},
                    {S::ServiceType, "colServiceType", "Type"},
                    {S::Rate, "colRate", "Rate"},
                    {S::Description, "colDescription", "Description"}});
    resize(620, 400);
}

void TServiceSelectForm::Prepare(TService& service, const QString& name) {
    Service = &service;
    edtName->setText(name);
    FrameManager().LoadServiceTypes(Types);
    cbbType->clear();
    // The empty first entry means no type filter, so box index i maps to Types index i - 1, as
    // RunSearch relies on.
    cbbType->addItem(QString());
    for (const auto& type : Types)
        cbbType->addItem(type->Name);
    RestartTimer();
}

void TServiceSelectForm::RunSearch() {
    // For example, box index 2 picks Types.Item(1), and index 0 (the empty entry) gives no type,
    // so ID 0 is passed.
    const TServiceType* type =
        cbbType->currentIndex() > 0 ? Types.Item(cbbType->currentIndex() - 1) : nullptr;
    FrameManager().SearchServices(List, edtName->text(), edtCode->text(), type ? type->ID : 0);
}

void TServiceSelectForm::ClearFields() {
    edtName->clear();
    edtCode->clear();
}

void TServiceSelectForm::TakeRecord(int recordIndex) {
    const TService* chosen = List.Item(recordIndex);
    // With no such row, or before Prepare has set Service, the caller's record is left unchanged.
    if (!chosen || !Service)
        return;
    Service->ID = chosen->ID;
    Service->Name = chosen->Name;
    Service->Code = chosen->Code;
    Service->Rate = chosen->Rate;
}

int TServiceSelectForm::RecordID(int recordIndex) const {
    const TService* record = List.Item(recordIndex);
    // 0 stands for an index with no record.
    return record ? record->ID : 0;
}

int TServiceSelectForm::IndexOfRecordID(int id) const {
    return List.IndexOfID(id);
}

bool SelectService(QWidget* owner, TService& service, const QString& name) {
    // The dialog is parented to the owner's top-level window; with no owner it has no parent.
    TServiceSelectForm form(owner ? owner->window() : nullptr);
    form.Prepare(service, name);
    return form.Run();
}
