/*
 * Builds the shared body of a search-and-pick dialog and drives it. A single-shot timer, restarted
 * by the watched fields, runs Search. Search calls the subclass's RunSearch inside one grid update
 * and then focuses the first row. OK and a double click go through ConfirmOK, which reruns a
 * pending search and finds the highlighted record again by ID before handing its index to
 * TakeRecord. An event filter on the watched fields turns Up and Down into moves in the grid, and
 * the first show sets the Tab order: search fields, then the grid, then the buttons.
 */
#include "ui/framework/select_dialog.h"

#include "ui/framework/message_boxes.h"
#include "ui/framework/section_helpers.h"
#include "ui/widgets/data_grid.h"
#include "ui/widgets/user_prompts.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

TSelectDialog::TSelectDialog(const QString& name, QWidget* parent) : QDialog(parent) {
    setObjectName(name);
    QFont standard = font();
    ApplyStandardFont(standard);
    setFont(standard);

    grpOption = new QGroupBox(QStringLiteral("Search"), this); // a fixed caption, not from the catalogue
    grpOption->setObjectName(QStringLiteral("grpOption"));
    Fields = new QGridLayout(grpOption);

    GridTable = new TDataGrid(this);
    GridTable->setObjectName(QStringLiteral("GridTable"));
    GridTable->SetGroupByBoxVisible(false);

    // With autoDefault off, focusing Reset or Cancel does not make it the default button, so Enter
    // keeps pressing OK.
    btnReset = new QPushButton(Text(QStringLiteral("btnReset"), QStringLiteral("&Reset")), this);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    btnReset->setAutoDefault(false);
    btnOK = new QPushButton(Text(QStringLiteral("btnOK"), QStringLiteral("&OK")), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(Text(QStringLiteral("btnCancel"), QStringLiteral("&Cancel")), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    Buttons = new QHBoxLayout;
    Buttons->addWidget(btnReset);
    Buttons->addStretch();
    Buttons->addWidget(btnOK);
    Buttons->addWidget(btnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grpOption);
    layout->addWidget(GridTable, 1);
    layout->addLayout(Buttons);

    ActionQuery = new QAction(this);
    ActionQuery->setObjectName(QStringLiteral("QueryAction"));
    ActionQuery->setShortcut(QKeySequence(Qt::Key_F5));
    // Added to the dialog so its shortcut works wherever the focus is inside the dialog window.
    addAction(ActionQuery);
    ActionClear = new QAction(this);
    ActionClear->setObjectName(QStringLiteral("ClearAction"));
    ActionClear->setShortcut(QKeySequence(Qt::Key_F6));
    addAction(ActionClear);

    // The first search runs when the dialog has been open for the delay, with
    // the starting filter; every change of a field starts the wait again.
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("InputTimer"));
    Timer->setSingleShot(true);
    Timer->setInterval(InputDelay);
    Timer->start();

    // The slots that run RunSearch or TakeRecord are wrapped in ShowingErrors, so a failure is
    // shown and the dialog stays open; Reset is connected without the wrapper.
    connect(Timer, &QTimer::timeout, this, ShowingErrors(this, [this] { Search(); }));
    connect(ActionQuery, &QAction::triggered, this, ShowingErrors(this, [this] { Search(); }));
    connect(ActionClear, &QAction::triggered, this, [this] { Reset(); });
    connect(btnReset, &QPushButton::clicked, this, [this] { Reset(); });
    connect(btnOK, &QPushButton::clicked, this, ShowingErrors(this, [this] { ConfirmOK(); }));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(GridTable, &TDataGrid::FocusedRecordChanged, this, [this] { UpdateButtons(); });
    connect(GridTable, &TDataGrid::RecordDoubleClicked, this, ShowingErrors(this, [this] { ConfirmOK(); }));
    // Because this call is made in the constructor, it runs TSelectDialog's own UpdateButtons and
    // never a subclass override, so OK starts disabled while no row is focused.
    UpdateButtons();
}

TSelectDialog::~TSelectDialog() = default;

QString TSelectDialog::Text(const QString& key, const QString& defaultText) const {
    return CatalogueText(objectName(), key, defaultText);
}

int TSelectDialog::SelectedIndex() const {
    return GridTable->FocusedRecordIndex();
}

void TSelectDialog::Search() {
    // Stopping the timer keeps a delayed search that is still waiting from running this search
    // again, for example after F5 is pressed partway through the 600 ms wait.
    Timer->stop();
    {
        // The update guard closes before FocusFirstRow, so the focus is set on the rows that were
        // just refilled.
        TGridUpdate update(*GridTable);
        RunSearch();
    }
    GridTable->FocusFirstRow();
    // Refreshes OK for the new focus, which is none when the search found nothing.
    UpdateButtons();
}

bool TSelectDialog::ConfirmOK() {
    int index = SelectedIndex();
    // Trace: the timer is still counting and the record with ID 17 is highlighted. Search refills
    // the list. If IndexOfRecordID(17) gives 3, index 3 is focused again and taken. If it gives
    // -1, the user is told and the dialog stays open.
    if (Timer->isActive()) {
        // The fields changed since the list was searched: the highlighted row
        // belongs to the old search (a double room for a party of three).
        const int chosenID = index >= 0 ? RecordID(index) : 0;
        Search();
        // With no earlier choice, index stays -1 and OK does nothing, even when the new search
        // found rows; the user sees the first row focused and presses OK again.
        index = chosenID > 0 ? IndexOfRecordID(chosenID) : -1;
        if (chosenID > 0 && index < 0) {
            ShowInfo(this,
                     Text(QStringLiteral("ChoiceNotOffered"),
                          QStringLiteral("The list was searched again for what you typed, and the row "
                                         "you had chosen is not in it any more. Please choose again.")));
            return false;
        }
        // Search focused the first row, so the chosen record is focused again to show what is
        // being taken.
        if (index >= 0)
            GridTable->FocusRecord(index);
    }
    if (index < 0)
        return false;
    // TakeRecord runs before accept, so the caller's record is already filled when Run returns
    // true.
    TakeRecord(index);
    accept();
    return true;
}

void TSelectDialog::Reset() {
    // Nothing here runs a search: a new one comes only from the watched fields' change signals
    // restarting the timer as ClearFields empties them.
    ClearFields();
}

bool TSelectDialog::Run() {
    return RunModal(*this);
}

void TSelectDialog::RestartTimer() {
    // The full InputDelay counts again from this change: for "Smi" typed with 200 ms between keys,
    // one search runs 600 ms after the "i".
    Timer->stop();
    Timer->start();
}

void TSelectDialog::UpdateButtons() {
    btnOK->setEnabled(SelectedIndex() >= 0);
}

void TSelectDialog::WatchField(QWidget* field) {
    // Every watched field gets the Up/Down filter; only the three types below also restart the
    // search, and a widget of any other type gets only the filter.
    field->installEventFilter(this);
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        connect(edit, &QLineEdit::textChanged, this, [this] { RestartTimer(); });
    else if (auto* box = qobject_cast<QComboBox*>(field))
        connect(box, &QComboBox::currentIndexChanged, this, [this] { RestartTimer(); });
    else if (auto* spin = qobject_cast<QSpinBox*>(field))
        connect(spin, &QSpinBox::valueChanged, this, [this] { RestartTimer(); });
}

bool TSelectDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only plain Up and Down are taken, and only while the grid has rows; otherwise the key
        // reaches the field.
        if ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && key->modifiers() == Qt::NoModifier &&
            GridTable->RowCount() > 0) {
            const int row = GridTable->FocusedRow();
            const int next = key->key() == Qt::Key_Down ? row + 1 : row - 1;
            // Trace with 5 rows: row 4 plus Down gives 5, which is out of range, so the focus
            // stays where it is. With no focused row (-1), Up gives -2, so the first row is
            // focused.
            if (next >= 0 && next < GridTable->RowCount())
                GridTable->FocusRow(next);
            else if (row < 0)
                GridTable->FocusFirstRow();
            // The key is consumed even at either end of the grid, so a watched combo box or spin
            // box never steps its own value with these keys.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TSelectDialog::showEvent(QShowEvent* event) {
    // Done on the first show rather than in the constructor, because the subclass adds its search
    // fields after this constructor has run; the flag keeps later shows from repeating it.
    if (!TabsOrdered) {
        TabsOrdered = true;
        OrderTabs();
    }
    QDialog::showEvent(event);
}

void TSelectDialog::OrderTabs() {
    // The search fields, as the subclass made them.
    QList<QWidget*> fields;
    // Walks the current focus chain so the fields keep the order in which the subclass made them;
    // widgets without Tab focus, or with a focus proxy, are left out.
    for (QWidget* widget = nextInFocusChain(); widget && widget != this; widget = widget->nextInFocusChain())
        if (grpOption->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) &&
            !widget->focusProxy())
            fields << widget;
    // The grid's view takes its focus; setTabOrder ignores the grid itself.
    QList<QWidget*> order = fields;
    order << GridTable->focusProxy();
    // Layout items without a widget, such as the stretch, are skipped, so the buttons follow the
    // row's order: Reset, any added buttons, OK, Cancel.
    for (int i = 0; i < Buttons->count(); ++i)
        if (QWidget* button = Buttons->itemAt(i)->widget())
            order << button;
    // Each pair links one widget to the next, giving one chain from the first field to the last
    // button.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    // The user starts in the first search field, whatever the chain's start.
    if (!fields.isEmpty() && !focusWidget())
        fields.first()->setFocus(Qt::OtherFocusReason);
}
