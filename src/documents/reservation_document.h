#pragma once
// The invoice and the receipt of a reservation: an A4 PDF with the hotel's
// logo, name and address, the document's title, number and date, the
// guest's details, a table of the room stay and the booked services (over
// as many pages as they need) and the totals; the receipt leaves out the
// deposit and the balance due. Coordinates are points (1/72 inch) from the
// top-left corner of the page; the text is real text, in DejaVu Sans,
// embedded, so a reader can select and search it.
//
// The file is written whole or not at all: it is painted in memory and then
// saved under a temporary name that replaces the target only when complete,
// so a failure leaves no partial file and an older file of the same name as
// it was. The caller opens the finished file.

#include "core/config/hotel_information.h"
#include "core/store/reservation_records.h"

#include <QString>
#include <functional>

enum class TReservationDocumentKind { Invoice, Receipt };

class TReservationDocument {
public:
    // The hotel's texts and logo come from the data folder's settings; the
    // services are printed in list order.
    TReservationDocument(TReservationDocumentKind kind, const QString& fileName,
                         const TReservationServiceList& services, const TReservation& reservation);
    virtual ~TReservationDocument() = default;

    void SetHotel(const THotelInformation& hotel) { Hotel = hotel; }
    // The display format of money amounts (the program's money format by default).
    void SetMoneyFormat(const QString& format) { MoneyFormat = format; }

    // Paints the document and writes the file. Throws THotelError naming the
    // file and the cause when it cannot be written.
    void Generate();

    // After Generate: how many pages the document has.
    int PageCount() const { return Pages; }
    TReservationDocumentKind Kind() const { return DocumentKind; }
    // "INVOICE" or "RECEIPT".
    QString Title() const;

private:
    TReservationDocumentKind DocumentKind;
    QString FileName;
    const TReservationServiceList& Services;
    const TReservation& Reservation;
    THotelInformation Hotel;
    QString MoneyFormat;
    int Pages = 0;
};

class TPDFInvoice : public TReservationDocument {
public:
    TPDFInvoice(const QString& fileName, const TReservationServiceList& services,
                const TReservation& reservation)
        : TReservationDocument(TReservationDocumentKind::Invoice, fileName, services, reservation) {}
};

class TPDFReceipt : public TReservationDocument {
public:
    TPDFReceipt(const QString& fileName, const TReservationServiceList& services,
                const TReservation& reservation)
        : TReservationDocument(TReservationDocumentKind::Receipt, fileName, services, reservation) {}
};

// Nights of the stay in calendar days (a stay across a clock change is not
// a night short); 0 when check-out is not after check-in or a date is unreadable.
int NightsOfStay(const TReservation& reservation);
// "1 Night", otherwise "%d Nights" ("0 Nights", "3 Nights").
QString NightsText(int nights);
// The two lines of a hotel name in the header: words (split at single
// blanks, so runs of blanks give empty words) go into the first line while
// the line with a blank and the word stays within `maxWidth`, as `width`
// measures it; empty words are left out of it. The first word that does not
// fit ends the first line; it and every word after it, joined by blanks, are
// the second line.
struct TNameLines {
    QString First;
    QString Second;
};
TNameLines SplitHotelName(const QString& name, double maxWidth,
                          const std::function<double(const QString&)>& width);
