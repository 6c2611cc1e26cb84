/*
 * Builds a detail list: a data grid above a button bar holding Add, Edit and Delete actions and
 * their buttons. Each action calls the matching member of the current Flows object and then
 * recomputes the enabled states. UpdateActions decides those states from the grid and role rule,
 * then the owner test, then whether flows were set. Focus changes, double clicks and delete
 * requests from the grid all pass through UpdateActions before anything runs.
 */
#include "ui/framework/detail_list.h"

#include "ui/framework/section_base_form.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TDetailList::TDetailList(TSectionBaseForm* section, const QString& name, const QString& gridName)
    : QWidget(section), Section(section), ListName(name) {
    setObjectName(name + QStringLiteral("List"));
    GridView = new TDataGrid(this);
    GridView->setObjectName(gridName);

    auto* bar = new QWidget(this);
    bar->setObjectName(name + QStringLiteral("ButtonBar"));
    BarLayout = new QHBoxLayout(bar);
    BarLayout->setContentsMargins(4, 4, 4, 4);
    // Each CreateAction call appends its button to BarLayout, so the bar shows Add, Edit and
    // Delete in this order. The stretch added after them keeps the buttons at the left. ListName
    // is already set by the initializer list, which the button names rely on.
    ActionAdd = CreateAction(name + QStringLiteral("AddAction"), &IRecordFlows::Add);
    ActionEdit = CreateAction(name + QStringLiteral("EditAction"), &IRecordFlows::Edit);
    ActionDelete = CreateAction(name + QStringLiteral("DeleteAction"), &IRecordFlows::Delete);
    BarLayout->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(GridView);
    layout->addWidget(bar);

    connect(GridView, &TDataGrid::FocusedRecordChanged, this, [this] { UpdateActions(); });
    // A double click edits only when editing is allowed at that moment.
    connect(GridView, &TDataGrid::RecordDoubleClicked, this, [this] {
        UpdateActions();
        if (ActionEdit->isEnabled())
            ActionEdit->trigger();
    });
    connect(GridView, &TDataGrid::RecordDeleteRequested, this, [this] {
        UpdateActions();
        if (ActionDelete->isEnabled())
            ActionDelete->trigger();
    });
    // The actions must exist before this call, and Section must not be null, because SetCaptions
    // reads both.
    SetCaptions(QStringLiteral("Add..."), QStringLiteral("Edit..."), QStringLiteral("Delete"));
}

TDetailList::~TDetailList() = default;

QAction* TDetailList::CreateAction(const QString& name, bool (IRecordFlows::*flow)()) {
    auto* action = new QAction(this);
    action->setObjectName(name);
    addAction(action);
    // The enabled state and Flows are checked again when the action fires, so a disabled action or
    // a list without flows does nothing. The flow's bool result is ignored, and the states are
    // recomputed afterwards because the flow may have changed the records.
    connect(action, &QAction::triggered, this, ShowingErrors(this, [this, action, flow] {
                if (!action->isEnabled() || !Flows)
                    return;
                (Flows.get()->*flow)();
                UpdateActions();
            }));
    auto* button = new QPushButton(this);
    // btnRateAdd for RateAddAction: the list's name, then the action's verb.
    button->setObjectName(QStringLiteral("btn") + ListName + name.mid(ListName.size()).chopped(6));
    BindButtonToAction(button, action);
    BarLayout->addWidget(button);
    return action;
}

void TDetailList::SetCaptions(const QString& addDefault, const QString& editDefault,
                              const QString& deleteDefault) {
    // Each action's objectName ("RateEditAction") is the catalogue key, and the default is passed
    // along with it.
    for (const auto& [action, caption] :
         {std::pair{ActionAdd, addDefault}, std::pair{ActionEdit, editDefault},
          std::pair{ActionDelete, deleteDefault}})
        action->setText(Section->Text(action->objectName(), caption));
}

void TDetailList::SetOwnerTest(std::function<bool()> hasOwner) {
    // Setting the test recomputes the states at once, so the buttons reflect it without waiting
    // for a reload.
    HasOwner = std::move(hasOwner);
    UpdateActions();
}

void TDetailList::SetRoleRule(TRoleRule rule) {
    Rule = rule;
    UpdateActions();
}

void TDetailList::Load(const std::function<void()>& load) {
    LoadGrid(*GridView, load);
    UpdateActions();
}

void TDetailList::UpdateActions() {
    EnableRecordActions(*GridView, Rule, ActionAdd, ActionEdit, ActionDelete);
    // An empty HasOwner means there is no owner test, and Add keeps whatever EnableRecordActions
    // gave it. A failing test turns off only Add; Edit and Delete still follow the grid.
    if (HasOwner && !HasOwner())
        ActionAdd->setEnabled(false);
    // Without flows all three actions are off, whatever the rule or the owner test said.
    if (!Flows)
        for (QAction* action : {ActionAdd, ActionEdit, ActionDelete})
            action->setEnabled(false);
}
