#pragma once
// hotelctl book: one reservation made from the command line, stored by the
// store under the same rules as one made in the reservation editor.

#include <QDate>
#include <QString>
#include <QTextStream>

class TFrameManager;

struct TBookingRequest {
    QString Room;  // a live room's name
    QString Guest; // a live guest's whole name (letter case ignored)
    QDate From;    // arrival
    QDate To;      // departure, after the arrival
    int Adults = 1;
    int Children = 0;
};

// Books the room for the stay as the editor does: the code the day proposes
// (the store gives the next free one if another desk took it meanwhile), the
// status New, the room priced by the rate plan, booked now by "hotelctl".
// Writes the stored reservation as CSV. Throws THotelError when the room or
// the guest is unknown, and TRuleError when the store refuses the booking
// (the room taken, too small for the party).
void BookStay(TFrameManager& store, const TBookingRequest& request, QTextStream& out);
