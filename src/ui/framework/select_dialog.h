#pragma once
// What the selection dialogs share (a guest, a room, a service): search
// fields in the group "Search", a grid of what the search found, and OK,
// Cancel and Reset. The search runs 600 ms after the last change of a search
// field (and once 600 ms after the dialog was made), at once with F5; F6 and
// Reset empty the search fields; Up and Down in a search field move through
// the grid; OK, or a double click on a row, takes the selected row and
// closes the dialog. OK is enabled only while a row is selected. OK while a
// search still waits for its pause runs that search first: the row taken is
// the one highlighted only when the new search still lists it.

#include <QDialog>

class QAction;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QTimer;
class TDataGrid;

class TSelectDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int InputDelay = 600; // milliseconds

    // `name` is the catalogue section and the dialog's objectName.
    TSelectDialog(const QString& name, QWidget* parent = nullptr);
    ~TSelectDialog() override;

    QString Text(const QString& key, const QString& defaultText) const;

    // Runs the search now: the grid is held in one update while the list is
    // refilled, then the first row is focused.
    void Search();
    // OK: without a selected row nothing happens (false); otherwise the row
    // goes to the caller's record and the dialog closes with OK. A search
    // waiting for its pause runs first, and a row it no longer lists is not
    // taken: the user is told and chooses again.
    bool ConfirmOK();
    // Empties the search fields (Reset, F6); the delayed search follows.
    void Reset();
    // Shows the dialog modally; true when it closed with OK.
    bool Run();

    TDataGrid* Grid() const { return GridTable; }
    QPushButton* OKButton() const { return btnOK; }
    QPushButton* CancelButton() const { return btnCancel; }
    QPushButton* ResetButton() const { return btnReset; }
    QTimer* InputTimer() const { return Timer; }
    QAction* QueryAction() const { return ActionQuery; }
    QAction* ClearAction() const { return ActionClear; }
    // The record index of the selected row, -1 when none.
    int SelectedIndex() const;

protected:
    // Fills the list shown in the grid from the search fields.
    virtual void RunSearch() = 0;
    // Empties the search fields.
    virtual void ClearFields() = 0;
    // Copies the record at the index into the caller's record.
    virtual void TakeRecord(int recordIndex) = 0;
    // The ID of the record at the index, and the index of the record with
    // the ID in the list shown (-1 when the list does not hold it).
    virtual int RecordID(int recordIndex) const = 0;
    virtual int IndexOfRecordID(int id) const = 0;

    // The search group and its grid of fields, for the subclass to fill.
    QGroupBox* SearchGroup() const { return grpOption; }
    QGridLayout* SearchFields() const { return Fields; }
    // The button row: Reset at the left, OK and Cancel at the right; other
    // buttons go in after Reset.
    QHBoxLayout* ButtonRow() const { return Buttons; }
    // A change of the field (a text, a drop-down's choice, a number) restarts
    // the delayed search; Up and Down in it move through the grid instead.
    void WatchField(QWidget* field);
    // Only Up and Down: for fields whose changes wait for F5.
    void WatchUpDown(QWidget* field) { field->installEventFilter(this); }
    void RestartTimer();
    // OK (and whatever else needs a row) is enabled only while a row is
    // selected; runs after every search and change of the selected row.
    virtual void UpdateButtons();

    bool eventFilter(QObject* watched, QEvent* event) override;
    // On the first show: Tab runs through the search fields (the subclass
    // made them after the grid and the buttons), the grid, then the buttons
    // along the bottom from left to right.
    void showEvent(QShowEvent* event) override;

private:
    void OrderTabs();

    bool TabsOrdered = false;
    QGroupBox* grpOption = nullptr;
    QGridLayout* Fields = nullptr;
    TDataGrid* GridTable = nullptr;
    QHBoxLayout* Buttons = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnReset = nullptr;
    QTimer* Timer = nullptr;
    QAction* ActionQuery = nullptr;
    QAction* ActionClear = nullptr;
};
