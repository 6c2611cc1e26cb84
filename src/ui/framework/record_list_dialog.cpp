/*
 * Builds the shared list dialog: a heading, the grid, Add, Edit and Delete buttons, and Close.
 * Each button is bound to an action, and each action runs the matching entry method through
 * ShowingErrors, so a failure is shown while the dialog stays open. The entry methods hand the
 * work to the flows object the derived dialog set, but only while the action is enabled. After
 * each entry method, and whenever the grid's focused record moves, the actions are re-enabled
 * against the role rule.
 */
#include "ui/framework/record_list_dialog.h"

#include "ui/widgets/data_grid.h"
#include "ui/widgets/fonts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TRecordListDialog::TRecordListDialog(const QString& name, const QString& textSection, QWidget* parent)
    : QDialog(parent), TextSection(textSection) {
    setObjectName(name);
    // This is set before BuildLayout, so the caption label's font, which is read there and made
    // bold, starts from the standard font.
    QFont standard = font();
    ApplyStandardFont(standard);
    setFont(standard);
    BuildLayout();
}

TRecordListDialog::~TRecordListDialog() {
    // The grid outlives the derived dialog's lists; it lets go of the data source first.
    GridTable->SetDataSource(nullptr);
}

QString TRecordListDialog::ListText(const QString& key, const QString& defaultText) const {
    return CatalogueText(TextSection, key, defaultText);
}

void TRecordListDialog::BuildLayout() {
    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont heading = lblCaption->font();
    heading.setBold(true);
    lblCaption->setFont(heading);

    GridTable = new TDataGrid(this);
    GridTable->setObjectName(QStringLiteral("GridTable"));

    // Action texts are looked up in the dialog's catalogue section under the action's object name,
    // with the English text as the fallback.
    auto makeAction = [this](const char* name, const char* text) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setText(ListText(action->objectName(), QString::fromLatin1(text)));
        return action;
    };
    actAdd = makeAction("AddAction", "&Add...");
    actEdit = makeAction("EditAction", "&Edit...");
    actDelete = makeAction("DeleteAction", "&Delete");
    // Add, Edit and Delete get no text of their own here; each is bound to its action below, and
    // only Close is given a text directly.
    auto makeButton = [this](const char* name) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(name));
        return button;
    };
    btnAdd = makeButton("btnAdd");
    btnEdit = makeButton("btnEdit");
    btnDelete = makeButton("btnDelete");
    btnClose = makeButton("btnClose");
    btnClose->setText(ListText(btnClose->objectName(), QStringLiteral("&Close")));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnEdit);
    buttons->addWidget(btnDelete);
    buttons->addStretch();
    buttons->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addWidget(GridTable, 1);
    layout->addLayout(buttons);

    // Adapts a bool-returning entry method to a signal slot: the result is dropped, and
    // ShowingErrors, with this dialog as owner, deals with a failure so the dialog stays open.
    auto guarded = [this](bool (TRecordListDialog::*flow)()) {
        return ShowingErrors(this, [this, flow] { (this->*flow)(); });
    };
    connect(actAdd, &QAction::triggered, this, guarded(&TRecordListDialog::AddEntry));
    connect(actEdit, &QAction::triggered, this, guarded(&TRecordListDialog::EditEntry));
    connect(actDelete, &QAction::triggered, this, guarded(&TRecordListDialog::DeleteEntry));
    BindButtonToAction(btnAdd, actAdd);
    BindButtonToAction(btnEdit, actEdit);
    BindButtonToAction(btnDelete, actDelete);
    // A double click on the grid goes through the Edit action, so it obeys the same enabled state
    // and role rule as the button.
    RunActionOnDoubleClick(*GridTable, actEdit);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(GridTable, &TDataGrid::FocusedRecordChanged, this, [this] { UpdateActions(); });
}

// The rule takes effect at once for the currently focused record, not only on the next focus
// change.
void TRecordListDialog::SetRoleRule(TRoleRule rule) {
    Rule = rule;
    RuleSet = true;
    UpdateActions();
}

// Until SetRoleRule has been called this does nothing, so the actions keep whatever enabled state
// they have.
void TRecordListDialog::UpdateActions() {
    if (RuleSet)
        EnableRecordActions(*GridTable, Rule, actAdd, actEdit, actDelete);
}

bool TRecordListDialog::AddEntry() {
    // Short-circuit order matters here. With no flows, or with a disabled action, the flow is not
    // run and the result is false. The actions are refreshed in every case, because the flow may
    // have changed the rows or the focused record.
    const bool changed = Flows && actAdd->isEnabled() && Flows->Add();
    UpdateActions();
    return changed;
}

bool TRecordListDialog::EditEntry() {
    const bool changed = Flows && actEdit->isEnabled() && Flows->Edit();
    UpdateActions();
    return changed;
}

bool TRecordListDialog::DeleteEntry() {
    const bool changed = Flows && actDelete->isEnabled() && Flows->Delete();
    UpdateActions();
    return changed;
}
