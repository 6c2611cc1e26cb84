#pragma once
// The services panel of the reservation editor: the services booked on the
// reservation with their sum and count, and Add / Edit / Delete, which store
// each change at once (a reservation not saved yet keeps its services under
// ReservationID 0 until it is). Only administrators change services; every
// user sees them. Column widths are kept under "ReservationEdit".

#include "core/domain/roles.h"
#include "core/store/reservation_records.h"

#include <QFrame>
#include <memory>

class QLabel;
class QToolButton;
class TDataGrid;

class TReservationServicesPanel : public QFrame {
    Q_OBJECT
public:
    explicit TReservationServicesPanel(QWidget* parent = nullptr);
    ~TReservationServicesPanel() override;

    // The services of the reservation (live ones), the first focused.
    void Load(int reservationID);
    // The sum of the services' amounts.
    double Sum() const;

    // Each returns true when it stored a change.
    bool AddService();
    bool EditService();
    bool DeleteService();

    TReservationServiceList& Services() { return List; }
    TDataGrid* Grid() const { return ServiceTable; }
    QToolButton* AddButton() const { return btnAdd; }
    QToolButton* EditButton() const { return btnEdit; }
    QToolButton* DeleteButton() const { return btnDelete; }
    QToolButton* CloseButton() const { return btnClose; }

signals:
    // The sum changed (a service was added, edited or deleted, or the list loaded).
    void SumChanged(double sum);
    // The close button at the panel's top was pressed.
    void CloseRequested();

private:
    void UpdateButtons();
    QString Text(const QString& key, const QString& defaultText) const;

    int ReservationID = 0;
    TReservationServiceList List;
    std::unique_ptr<TReservationServiceDataSource> Source;
    TRoleRule Rule;
    QLabel* lblCaption = nullptr;
    QToolButton* btnClose = nullptr;
    QToolButton* btnAdd = nullptr;
    QToolButton* btnEdit = nullptr;
    QToolButton* btnDelete = nullptr;
    TDataGrid* ServiceTable = nullptr;
};
