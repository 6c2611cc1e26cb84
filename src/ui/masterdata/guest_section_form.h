#pragma once
// The guests section: the guests of a guest group (with its member count) or
// of a search by name, e-mail and phone in the main grid, which the user may
// group by any column; for the focused guest its reservations, its services
// summed per service and its note in three tabs below.
//
// Every user adds and edits guests and books from the guest's reservations;
// only administrators delete guests and reservations, and anonymise a guest
// who asks to be forgotten. A guest whose bookings the reports still count
// (live and not cancelled) is not deleted.
//
// The reservations are booked and changed in the reservation editor, which
// belongs to a later area of screens: the section is handed it when created.

#include "core/store/group_records.h"
#include "core/store/guest_records.h"
#include "core/store/reservation_records.h"
#include "ui/framework/section_base_form.h"

#include <functional>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TDetailList;

class TGuestSectionForm : public TSectionBaseForm {
    Q_OBJECT
public:
    // Opens the reservation editor modally on the record; true when it
    // closed with OK (the reservation is then stored and the record holds it).
    using TReservationEditor = std::function<bool(QWidget* owner, TReservation& reservation)>;

    explicit TGuestSectionForm(TReservationEditor editReservation, QWidget* parent = nullptr);
    ~TGuestSectionForm() override;

    TDataGrid* GuestTable() const { return GridTable; }
    TDetailList* Reservations() const { return ReservationList; }
    TDataGrid* ServiceTable() const { return ServiceGrid; }
    QTabWidget* DetailTabs() const { return Tabs; }
    QPlainTextEdit* DescriptionMemo() const { return memDescription; }
    QLineEdit* NameEdit() const { return edtName; }
    QLineEdit* EmailEdit() const { return edtEmail; }
    QLineEdit* PhoneEdit() const { return edtPhone; }
    QAction* DescriptionEditAction() const { return ActionDescriptionEdit; }
    QAction* AnonymiseAction() const { return ActionAnonymise; }

    const TGroupList& Groups() const { return *GroupRecords; }
    const TGuestList& Guests() const { return GuestRecords; }
    const TReservationList& ReservationRecords() const { return ReservationRecordList; }
    const TGuestServiceList& ServiceRecords() const { return ServiceRecordList; }
    // The focused guest (with the properties the grid shows); null when none.
    TGuest* FocusedGuest() const;

protected:
    void InitializeSection() override;
    void ActivateSection() override;
    void SearchRecords() override;
    void UpdateSectionActions() override;
    // Loads the chosen group's guests; a group whose condition the store
    // does not accept shows none and tells why.
    void GroupSelected() override;

private:
    void BuildLayout();
    QWidget* BuildSearchPanel();
    QWidget* BuildDetailTabs();
    void SetUpColumns();
    void SetUpFlows();
    // Reservations, services and note of the focused guest; empty without one.
    void LoadTabs();
    // The guest's reservations, the one with the ID focused when it is
    // still among them (else the first).
    void LoadReservationTab(int focusReservationID = 0);
    void LoadServiceTab();
    void RecountGroups();
    // The guest properties the lists are loaded with: what the grid shows
    // and what a booking copies (a list of every guest of a large hotel
    // loads in a fraction of the time). Every other property is read when
    // it is needed, from the database (the editor gets the whole guest).
    QStringList ShownProperties() const;
    void EditDescription();
    void AnonymiseGuest();

    TReservationEditor EditReservation;
    std::unique_ptr<TGroupList> GroupRecords;
    TGuestList GuestRecords;
    TReservationList ReservationRecordList;
    TGuestServiceList ServiceRecordList;
    std::unique_ptr<TGuestDataSource> GuestSource;
    std::unique_ptr<TReservationDataSource> ReservationSource;
    std::unique_ptr<TGuestServiceDataSource> ServiceSource;

    QLineEdit* edtName = nullptr;
    QLineEdit* edtEmail = nullptr;
    QLineEdit* edtPhone = nullptr;
    TDataGrid* GridTable = nullptr;
    QTabWidget* Tabs = nullptr;
    TDetailList* ReservationList = nullptr;
    TDataGrid* ServiceGrid = nullptr;
    QPlainTextEdit* memDescription = nullptr;
    QAction* ActionDescriptionEdit = nullptr;
    QAction* ActionAnonymise = nullptr;
    bool CountsStale = false; // a guest was stored since the groups were counted
    bool GroupsRead = false;  // the groups are read when the section is first shown
};
