#pragma once
// A list that belongs to the focused record of a section's main grid (the
// rates of a room type, the amenities of a room type, the reservations of a
// room): its own grid, Add / Edit / Delete actions named after the list,
// buttons bound to them, the standard flows over its record list, and
// enabled states that also ask whether there is an owner record at all.
//
// The section decides what the owner is (HasOwner) and when the list is
// reloaded (Load); the detail list keeps its actions right after every
// load, flow and focus change.

#include "ui/framework/section_helpers.h"

#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QHBoxLayout;
class QPushButton;
class TSectionBaseForm;

class TDetailList : public QWidget {
    Q_OBJECT
public:
    // `name` names the parts: "Rate" gives the actions RateAddAction,
    // RateEditAction, RateDeleteAction and the buttons btnRateAdd,
    // btnRateEdit, btnRateDelete. The grid is named `gridName`. Captions come
    // from the section's catalogue, keyed by the action names.
    TDetailList(TSectionBaseForm* section, const QString& name, const QString& gridName);
    ~TDetailList() override;

    TDataGrid* Grid() const { return GridView; }
    QAction* AddAction() const { return ActionAdd; }
    QAction* EditAction() const { return ActionEdit; }
    QAction* DeleteAction() const { return ActionDelete; }

    // Catalogue captions of the three actions, with these defaults.
    void SetCaptions(const QString& addDefault, const QString& editDefault, const QString& deleteDefault);

    // Makes the list the one shown and changed here; the section fills in
    // the returned flows (editor, delete, question).
    template <class TList> TRecordFlows<TList>& SetList(TList& list) {
        auto flows = std::make_unique<TRecordFlows<TList>>(this, *GridView, list);
        TRecordFlows<TList>& result = *flows;
        Flows = std::move(flows);
        UpdateActions();
        return result;
    }

    // Whether there is an owner record; Add needs one (default: always).
    void SetOwnerTest(std::function<bool()> hasOwner);
    // Who may add, edit and delete (default: everyone).
    void SetRoleRule(TRoleRule rule);

    // Loads the grid (busy cursor, one grid update, first row focused), then
    // recomputes the enabled states.
    void Load(const std::function<void()>& load);
    void UpdateActions();

private:
    QAction* CreateAction(const QString& name, bool (IRecordFlows::*flow)());

    TSectionBaseForm* Section;
    QString ListName;
    TDataGrid* GridView = nullptr;
    QHBoxLayout* BarLayout = nullptr;
    QAction* ActionAdd = nullptr;
    QAction* ActionEdit = nullptr;
    QAction* ActionDelete = nullptr;
    std::unique_ptr<IRecordFlows> Flows;
    std::function<bool()> HasOwner;
    TRoleRule Rule = TRoleRule::Everyone;
};
