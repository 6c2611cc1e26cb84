#pragma once
// A modal dialog over one list of records: a bold heading, the grid, Add,
// Edit and Delete under it and Close at the right. The dialog that derives
// from it binds the grid to its data source and hands over the flows that do
// the work (TRecordFlows); the buttons run them, a double click edits, and a
// failure is shown while the dialog stays open. The lookup lists and the
// service types are edited in such dialogs.

#include "ui/framework/section_helpers.h"

#include <QDialog>

class QAction;
class QLabel;
class QPushButton;

class TRecordListDialog : public QDialog {
    Q_OBJECT
public:
    // `name` is the dialog's objectName; the button texts come from the
    // catalogue section `textSection`.
    TRecordListDialog(const QString& name, const QString& textSection, QWidget* parent = nullptr);
    ~TRecordListDialog() override;

    TDataGrid* Grid() const { return GridTable; }
    QLabel* CaptionLabel() const { return lblCaption; }
    QAction* AddAction() const { return actAdd; }
    QAction* EditAction() const { return actEdit; }
    QAction* DeleteAction() const { return actDelete; }
    QPushButton* CloseButton() const { return btnClose; }

    // The flows behind the buttons; each returns true when it changed something.
    bool AddEntry();
    bool EditEntry();
    bool DeleteEntry();

protected:
    // The flows the buttons run (owned by the derived dialog); null: none yet.
    void SetFlows(IRecordFlows* flows) { Flows = flows; }
    // Who may use the buttons; from then on Edit and Delete also need a
    // focused row. Without a rule every button stays enabled, and Edit and
    // Delete without a focused row do nothing.
    void SetRoleRule(TRoleRule rule);
    void UpdateActions();
    QString ListText(const QString& key, const QString& defaultText) const;

private:
    void BuildLayout();

    QString TextSection;
    IRecordFlows* Flows = nullptr;
    TRoleRule Rule = TRoleRule::Everyone;
    bool RuleSet = false;
    QLabel* lblCaption = nullptr;
    TDataGrid* GridTable = nullptr;
    QAction* actAdd = nullptr;
    QAction* actEdit = nullptr;
    QAction* actDelete = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnClose = nullptr;
};
