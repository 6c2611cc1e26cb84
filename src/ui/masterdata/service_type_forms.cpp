/*
 * Two dialogs for the service types. TServiceTypeEditForm edits one type: Prepare keeps a pointer
 * to the caller's record, and ConfirmOK checks the name, saves a copy, writes it back and accepts.
 * TServiceTypeForm lists every type in a grid whose add and edit commands open that editor through
 * EditServiceTypeList's sibling EditServiceType, and whose delete command removes the type from
 * the store. EditServiceTypeList shows the list modally, and the service editor's "..." button
 * calls it. Every change goes through FrameManager, not through the list.
 */
#include "ui/masterdata/service_type_forms.h"

#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/message_boxes.h"
#include "ui/widgets/data_grid.h"
#include "ui/widgets/user_prompts.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The section under which the list dialog keeps its texts and column widths.
const QString ListSection = QStringLiteral("ServiceTypeForm");
} // namespace

// --- TServiceTypeEditForm

TServiceTypeEditForm::TServiceTypeEditForm(QWidget* parent)
    : TEditDialog(QStringLiteral("ServiceTypeEditForm"), parent) {
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    memDescription = new QPlainTextEdit(this);
    memDescription->setObjectName(QStringLiteral("memDescription"));
    // Tab moves on to the next field instead of typing a tab into the description.
    memDescription->setTabChangesFocus(true);
    memDescription->setFixedHeight(80);

    auto* fields = new QGridLayout;
    QLabel* lblName = AddFieldRow(fields, 0, "lblName", edtName);
    QLabel* lblDescription = AddFieldRow(fields, 1, "lblDescription", memDescription);
    ApplyCaptions({{lblName, "&Name *"}, {lblDescription, "&Description"}});
    fields->setColumnMinimumWidth(1, 220);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(CreateButtonRow());
    LimitTextLengths(this);
    FixSize();

    connect(edtName, &QLineEdit::textChanged, this, [this] { UpdateOKButton(); });
}

void TServiceTypeEditForm::Prepare(TServiceType& serviceType) {
    ServiceType = &serviceType;
    SetRecordCaption(serviceType.ID != 0, "Add Type", "Edit Type");
    edtName->setText(serviceType.Name);
    memDescription->setPlainText(serviceType.Description);
    UpdateOKButton();
}

void TServiceTypeEditForm::UpdateOKButton() {
    // A name of blanks would show as an empty group.
    OKButton()->setEnabled(!edtName->text().trimmed().isEmpty());
}

bool TServiceTypeEditForm::ConfirmOK() {
    const QString name = edtName->text().trimmed();
    if (!ServiceType || name.isEmpty())
        return false;
    OKButton()->setFocus();
    TFrameManager& store = FrameManager();
    // The type's own ID is passed so that keeping its current name is not taken as a duplicate.
    if (store.ServiceTypeNameExists(ServiceType->ID, name)) {
        ShowInfo(this, Text(QStringLiteral("Exist"), QStringLiteral("This type exists")));
        edtName->setFocus();
        return false;
    }
    // The caller's record is overwritten only after SaveServiceType returns.
    TServiceType changed = *ServiceType;
    changed.Name = name;
    changed.Description = memDescription->toPlainText();
    store.SaveServiceType(changed);
    *ServiceType = changed;
    accept();
    return true;
}

bool EditServiceType(QWidget* owner, TServiceType& serviceType) {
    return RunRecordEditor<TServiceTypeEditForm>(owner, serviceType);
}

// --- TServiceTypeForm

TServiceTypeForm::TServiceTypeForm(QWidget* parent)
    : TRecordListDialog(QStringLiteral("ServiceTypeForm"), ListSection, parent) {
    const QString caption = ListText(QStringLiteral("Caption"), QStringLiteral("Service Types"));
    setWindowTitle(caption);
    CaptionLabel()->setText(caption);
    // The source reads List in place, so the grid shows each change made to the list.
    Source = std::make_unique<TServiceTypeDataSource>(List);
    TDataGrid* grid = Grid();
    grid->SetDataSource(Source.get());
    using S = TServiceTypeDataSource;
    AddGridColumns(*grid, ListSection,
                   {{S::Name, "colName", "Name"}, {S::Description, "colDescription", "Description"}});

    // The flows drive the grid's add, edit and delete commands. RunEditor opens the editor, which
    // stores the record itself, and StoreDelete deletes it from the store by ID.
    Flows = std::make_unique<TRecordFlows<TServiceTypeList>>(this, *grid, List);
    Flows->RunEditor = [this](TServiceType& type) { return EditServiceType(this, type); };
    Flows->SetConfirmation(ListText(QStringLiteral("DeleteServiceType"),
                                    QStringLiteral("Are you sure you want to delete this service type?")));
    Flows->StoreDelete = [](const TServiceType& type) { FrameManager().DeleteServiceType(type.ID); };
    SetFlows(Flows.get());
    // The types are the hotel's price list, which only an administrator keeps.
    SetRoleRule(RoleRuleOf(TRoleArea::MasterData));

    // The types are read from the store once, when the dialog opens. After that, the flows keep
    // List in step with each change.
    LoadGrid(*grid, [this] { FrameManager().LoadServiceTypes(List); });
    UpdateActions();
    resize(536, 348);
}

TServiceTypeForm::~TServiceTypeForm() {
    // The body runs before the member Source is destroyed, while the grid lives on until the base
    // class deletes it. Clearing the source here means the grid never points at a deleted object.
    Grid()->SetDataSource(nullptr);
}

void EditServiceTypeList(QWidget* owner) {
    // The dialog is parented to the owner's top-level window, or to nothing when owner is null,
    // and it is destroyed when this function returns.
    TServiceTypeForm form(owner ? owner->window() : nullptr);
    RunModal(form);
}
