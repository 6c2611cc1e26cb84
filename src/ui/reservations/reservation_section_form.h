#pragma once
// The reservation center: the reservations booked in a period (optionally
// only those of a guest or a room) in the main grid, and for the focused one
// its status history and its services in two tabs below. Reservations are
// added and changed in the reservation editor; every user adds and edits,
// only administrators delete them or change their services (each service
// change brings the reservation's totals up to date at once). The focused
// reservation's invoice or receipt is written as a PDF and opened.

#include "core/store/reservation_records.h"
#include "ui/framework/section_base_form.h"

#include <QDate>
#include <memory>

class QComboBox;
class QLineEdit;
class QTabWidget;
class TDateField;
class TDetailList;

class TReservationSectionForm : public TSectionBaseForm {
    Q_OBJECT
public:
    explicit TReservationSectionForm(QWidget* parent = nullptr);
    ~TReservationSectionForm() override;

    TDataGrid* ReservationTable() const { return GridTable; }
    TDataGrid* StatusChangeTable() const { return StatusTable; }
    TDetailList* Services() const { return ServiceList; }
    QAction* BatchAction() const { return ActionBatch; }
    QAction* PrintInvoiceAction() const { return ActionPrintInvoice; }
    QAction* PrintReceiptAction() const { return ActionPrintReceipt; }

    QComboBox* BookTimeBox() const { return cbbBookTime; }
    TDateField* FromEdit() const { return edtFrom; }
    TDateField* ToEdit() const { return edtTo; }
    QLineEdit* GuestEdit() const { return edtGuest; }
    QLineEdit* RoomEdit() const { return edtRoom; }

    const TReservationList& Reservations() const { return ReservationRecords; }
    const TReservationStatusList& StatusHistory() const { return StatusRecords; }
    const TReservationServiceList& ServiceRecords() const { return ServiceRecordList; }
    // The focused reservation; null when none.
    TReservation* FocusedReservation() const;

protected:
    void InitializeSection() override;
    void ActivateSection() override;
    void SearchRecords() override;
    void ReloadForOtherDesk() override;
    void EditRecord() override;
    void UpdateSectionActions() override;

private:
    void BuildLayout();
    QWidget* BuildFilterPanel();
    void SetUpColumns();
    void SetUpFlows();
    // Status history and services of the focused reservation; empty when there is none.
    void LoadDetails();
    // The focused reservation's service total, total and balance from its stored services.
    void RecalcFocusedReservation();
    // Batch Add...: several rooms for one guest and stay in the batch dialog.
    void BatchAdd();
    // After a batch: the list shows the new bookings (the filters are widened
    // to them when the last search would hide them), the first is focused,
    // and the user is told how many were made.
    void ShowBooked(const QList<TReservation>& booked);
    // Asks for the file, writes the focused reservation's invoice or receipt
    // there and opens it; a failure is shown with its cause.
    void PrintDocument(bool invoice);

    TReservationList ReservationRecords;
    // The search the grid shows (the fields may hold another one meanwhile).
    struct TShownSearch {
        QDate From;
        QDate To;
        QString Guest;
        QString Room;
    } Shown;
    void LoadShownSearch();
    TReservationStatusList StatusRecords;
    TReservationServiceList ServiceRecordList;
    std::unique_ptr<TReservationDataSource> ReservationSource;
    std::unique_ptr<TReservationStatusDataSource> StatusSource;
    std::unique_ptr<TReservationServiceDataSource> ServiceSource;

    QComboBox* cbbBookTime = nullptr;
    TDateField* edtFrom = nullptr;
    TDateField* edtTo = nullptr;
    QLineEdit* edtGuest = nullptr;
    QLineEdit* edtRoom = nullptr;
    TDataGrid* GridTable = nullptr;
    QTabWidget* DetailTabs = nullptr;
    TDataGrid* StatusTable = nullptr;
    TDetailList* ServiceList = nullptr;
    QAction* ActionBatch = nullptr;
    QAction* ActionPrintInvoice = nullptr;
    QAction* ActionPrintReceipt = nullptr;
};
