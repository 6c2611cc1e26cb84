#pragma once
// The room selection dialog: the rooms free for a stay and big enough for its
// guests, each with the plan price of the stay, by name, room type and
// capacity. The dates and the party may be changed here (unless the caller
// fixes them); the caller takes the room, the dates and the party back. While check-out is not after
// check-in nothing is listed. Nights in a year without a rate plan are
// named above the list, with the way to that year's plan.

#include "core/platform/date_time.h"
#include "core/store/room_records.h"
#include "core/store/room_type_records.h"
#include "ui/framework/select_dialog.h"

#include <QHash>
#include <memory>

class QComboBox;
class QLineEdit;
class QSpinBox;
class TDateField;
class TRatePlanNotice;

// Rooms with the plan price of the stay in a last column (Price; empty when
// no stored plan covers the stay).
class TRoomPriceDataSource : public TRoomDataSource {
public:
    static constexpr int Price = TRoomDataSource::ColumnCount;

    TRoomPriceDataSource(TRoomList& list, const QHash<int, double>& prices);

protected:
    QVariant ValueOf(const TRoom& room, int column) const override;

private:
    const QHash<int, double>& Prices;
};

class TRoomSelectForm : public TSelectDialog {
    Q_OBJECT
public:
    explicit TRoomSelectForm(QWidget* parent = nullptr);
    ~TRoomSelectForm() override;

    // The caller's result room and the stay. The reservation being edited
    // (0 for a new one) does not keep its own room from being offered;
    // infants are no search criterion but count in the price.
    void Prepare(TRoom& room, int adults, TDateTime checkIn, TDateTime checkOut, int children,
                 int infants = 0, int exceptReservationID = 0);

    // Batch booking: the stay and the party are fixed (shown, not editable),
    // and the rooms already chosen are not offered again.
    void FixStay(const QList<int>& chosenRoomIDs);

    // The stay as it stands in the dialog, for the caller after OK.
    TDateTime CheckIn() const;
    TDateTime CheckOut() const;
    int Adults() const;
    int Children() const;

    QLineEdit* NameEdit() const { return edtName; }
    TDateField* CheckInEdit() const { return edtCheckIn; }
    TDateField* CheckOutEdit() const { return edtCheckOut; }
    QComboBox* RoomTypeBox() const { return cbbRoomType; }
    QSpinBox* AdultEdit() const { return edtAdultNum; }
    QSpinBox* ChildrenEdit() const { return edtChildrenNum; }
    const TRoomList& Rooms() const { return List; }
    TRatePlanNotice* PlanNotice() const { return Notice; }
    double PriceOf(int roomID) const { return Prices.value(roomID); }

protected:
    void RunSearch() override;
    void ClearFields() override;
    void TakeRecord(int recordIndex) override;
    int RecordID(int recordIndex) const override;
    int IndexOfRecordID(int id) const override;

private:
    void BuildLayout();
    void CheckInChanged();

    TRoom* Room = nullptr;
    int Infants = 0;
    int ExceptReservationID = 0;
    QList<int> LeftOut; // rooms not offered
    TRoomTypeList RoomTypes;
    TRoomList List;
    QHash<int, double> Prices;
    std::unique_ptr<TRoomPriceDataSource> Source;
    QLineEdit* edtName = nullptr;
    TDateField* edtCheckIn = nullptr;
    TDateField* edtCheckOut = nullptr;
    QComboBox* cbbRoomType = nullptr;
    QSpinBox* edtAdultNum = nullptr;
    QSpinBox* edtChildrenNum = nullptr;
    TRatePlanNotice* Notice = nullptr;
};
