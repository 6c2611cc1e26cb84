#pragma once
// What the workspace sections and list dialogs share besides their base
// form: the busy cursor, text limits, the rich-text escape of the group list,
// action states under the user's role, buttons bound to actions, the export
// picture, loading a grid, and the Add / Edit / Delete flows over a record
// list shown in a data grid.

#include "core/domain/roles.h"
#include "ui/framework/message_boxes.h"
#include "ui/widgets/busy_cursor.h"
#include "ui/widgets/data_grid.h"

#include <QLabel>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class THotelError;

class QAbstractButton;
class QAction;
class QComboBox;
class QLineEdit;

inline constexpr int MaxTextLength = 255;

// Every single-line text field placed directly on the panel (not inside a
// child panel, a combo box or a spin box) gets at most 255 characters.
void LimitTextLengths(QWidget* panel);

// Tab visits the window's widgets of these names in this order, for a window
// whose widgets are made in another order than its layout reads (a two-column
// form, a list with its buttons beside it). A name the window lacks is logged
// and skipped.
void SetTabOrder(QWidget& window, std::initializer_list<const char*> names);
// The same for widgets at hand; null ones (a part a screen may lack) are skipped.
void SetTabOrder(const QList<QWidget*>& widgets);
// Tab reaches each tab widget's tabs before the page under them (a tab widget
// makes its tab bar after the widgets its pages were given).
void PutTabBarsBeforePages(QWidget& window);

// Catalogue text of the running program, the default where no store is connected.
QString CatalogueText(const QString& section, const QString& key, const QString& defaultText);

// The logged-in user has RoleID 1.
bool IsAdministrator();

// The money display formats, also where the program's resource manager is not created yet.
QString MoneyFormat();
QString TotalMoneyFormat();

// Applies RecordActionStates for the grid's focused record and the logged-in user; null actions are skipped.
void EnableRecordActions(const TDataGrid& grid, TRoleRule rule, QAction* add, QAction* edit, QAction* remove);

// The button shows the action's caption and enabled state, and runs it when clicked.
void BindButtonToAction(QAbstractButton* button, QAction* action);

// Wraps a user action so that a failure is shown to the user (ShowError) and
// the window stays as it was, instead of the error escaping the event loop.
// A refusal under the store's rules (TRuleError) is shown as information in
// the catalogue's words (RuleErrorText, with the owner's name as section).
std::function<void()> ShowingErrors(QWidget* owner, std::function<void()> work);
// What a message box shows of an error: a failed statement's reason without
// the statement (which goes to the log), and never more than a few lines.
QString ShortErrorText(const THotelError& error);
// Enter in the field runs the action.
void RunActionOnEnter(QLineEdit* edit, QAction* action);
// Enter on the drop-down (while its list is closed) runs the action.
void RunActionOnEnter(QComboBox* box, QAction* action);
// A double click on a record runs the action when it is enabled.
void RunActionOnDoubleClick(TDataGrid& grid, QAction* action);

// Columns of a grid over its data source (set on the grid first), in the
// order shown: the source's column by its name (the source's TColumn), the
// component name, and the caption, which the catalogue section may replace
// (keyed by the component name). A money column of the source gets the money
// display format.
struct TGridColumnSpec {
    int SourceColumn;
    const char* Name;
    const char* Caption;
};
void AddGridColumns(TDataGrid& grid, const QString& catalogueSection,
                    std::initializer_list<TGridColumnSpec> columns);

// Widths of named columns, for a screen's first showing (widths the user set
// are loaded over them). Unknown names are skipped.
void SetColumnWidths(TDataGrid& grid, std::initializer_list<std::pair<const char*, int>> widths);

// Loading a grid: busy cursor, the load inside one grid update, then the first row focused.
void LoadGrid(TDataGrid& grid, const std::function<void()>& load);

// A picture that acts as a button (hand cursor, Clicked on a left click).
class TClickableImage : public QLabel {
    Q_OBJECT
public:
    explicit TClickableImage(QWidget* parent = nullptr);

signals:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool Pressed = false;
};

// The 32 x 32 export picture with the hint "Export" (catalogue section "Global", key "ExportHint").
TClickableImage* CreateExportImage(QWidget* parent, const QString& name = QStringLiteral("ExportImage"));

// Focuses the new record's row: from the last row upwards until a row's
// record has the ID, else the first row. Works whatever the sort order.
template <class TList> void FocusRecordWithId(TDataGrid& grid, const TList& list, int id) {
    int row = grid.RowCount() - 1;
    for (; row > 0; --row) {
        const auto* record = list.Item(grid.RecordAtRow(row));
        if (record && record->ID == id)
            break;
    }
    grid.FocusRow(row);
}

// Runs `reload` and focuses again the row of the record that had the focus
// (by ID), else the first row: a list reloaded for another desk's change
// stays where the user was.
template <class TList>
void ReloadKeepingFocus(TDataGrid& grid, const TList& list, const std::function<void()>& reload) {
    const auto* focused = list.Item(grid.FocusedRecordIndex());
    const int id = focused ? focused->ID : 0;
    reload();
    if (id != 0)
        FocusRecordWithId(grid, list, id);
}

// The standard flows of a list, for a base form that does not know the record type.
class IRecordFlows {
public:
    virtual ~IRecordFlows() = default;
    // Each returns true when it changed something.
    virtual bool Add() = 0;
    virtual bool Edit() = 0;
    virtual bool Delete() = 0;
};

// Add, Edit and Delete of the records of one list shown in one grid. The
// section fills in what is its own: the editor, the store's delete, its
// refusal and its question.
template <class TList> class TRecordFlows : public IRecordFlows {
public:
    using TRecord = typename TList::RecordType;

    TRecordFlows(QWidget* owner, TDataGrid& grid, TList& list) : Owner(owner), GridView(grid), List(list) {}

    // A new record for Add (default: an empty record, ID 0).
    std::function<std::unique_ptr<TRecord>()> NewRecord;
    // Shows the editor modally on the record; true when it closed with OK (the
    // editor has then stored the record and copied its fields into it).
    std::function<bool(TRecord& record)> RunEditor;
    // A non-empty text refuses the delete and is shown as information.
    std::function<QString(const TRecord& record)> Refusal;
    // The question asked before deleting.
    std::function<QString(const TRecord& record)> Confirmation;
    // Deletes the record in the database (a soft delete through FrameManager).
    std::function<void(const TRecord& record)> StoreDelete;
    // Run after a successful flow (dependent data, listeners).
    std::function<void(TRecord& record)> AfterAdd;
    std::function<void(TRecord& record)> AfterEdit;
    std::function<void()> AfterDelete;

    void SetConfirmation(const QString& text) {
        Confirmation = [text](const TRecord&) { return text; };
    }

    TDataGrid& Grid() const { return GridView; }
    TList& RecordList() const { return List; }
    TRecord* Focused() const { return List.Item(GridView.FocusedRecordIndex()); }

    bool Add() override {
        if (!RunEditor)
            return false;
        std::unique_ptr<TRecord> record = NewRecord ? NewRecord() : std::make_unique<TRecord>();
        if (!record || !RunEditor(*record))
            return false; // a cancelled record is freed here
        const int id = record->ID;
        TRecord* added = nullptr;
        {
            TGridUpdate update(GridView);
            added = List.Add(std::move(record));
            FocusRecordWithId(GridView, List, id);
        }
        if (AfterAdd)
            AfterAdd(*added);
        return true;
    }

    // The editor works on the list's own record; the grid is told of the
    // change whatever the result, as the editor may have stored part of it.
    bool Edit() override {
        const int index = GridView.FocusedRecordIndex();
        TRecord* record = List.Item(index);
        if (!record || !RunEditor)
            return false;
        const bool changed = RunEditor(*record);
        GridView.RecordChanged(index);
        if (changed && AfterEdit)
            AfterEdit(*record);
        return changed;
    }

    bool Delete() override {
        const int index = GridView.FocusedRecordIndex();
        const TRecord* record = List.Item(index);
        if (!record)
            return false;
        if (Refusal) {
            const QString refusal = Refusal(*record);
            if (!refusal.isEmpty()) {
                ShowInfo(Owner, refusal);
                return false;
            }
        }
        if (Confirmation && !AskYesNo(Owner, Confirmation(*record)))
            return false;
        if (StoreDelete)
            StoreDelete(*record);
        {
            TGridUpdate update(GridView);
            // The focus goes one row up from where the record was shown, and
            // stays on the first row when the record was there.
            const int row = GridView.RowOfRecord(index);
            List.Delete(index);
            GridView.FocusRow(qMax(row - 1, 0));
            if (GridView.FocusedRecordIndex() < 0)
                GridView.FocusFirstRow();
        }
        if (AfterDelete)
            AfterDelete();
        return true;
    }

private:
    QWidget* Owner;
    TDataGrid& GridView;
    TList& List;
};
