#pragma once
// A believable small hotel written into a new data folder: staff, room types
// with rates and amenities, rooms, services, rate plans, guests and years of
// reservations in every status, priced by the plan. Used to try the program
// out and, at a larger size, to measure the store on a hotel with history.

#include <QDate>
#include <QString>
#include <QtGlobal>

struct TDemoHotelSize {
    int Rooms = 30; // ten per floor: "101".."110", "201"..
    int Years = 1;  // years of past stays before today
    int Guests = 300;
    quint32 Seed = 1; // the same size and seed give the same hotel
};

// What was written, for the caller's summary line.
struct TDemoHotelSummary {
    QString DatabasePath;
    int RoomTypes = 0;
    int Rooms = 0;
    int Services = 0;
    int Guests = 0;
    int Reservations = 0;
    int ReservationServices = 0;
    int RatePlanYears = 0;
};

// Creates the folder when needed, a new database in it (the name "Config.ini"
// there gives, else the default) and the default logo, then fills the
// database in one transaction. "today" decides which stays lie in the past,
// which guests are in the house and which bookings are still to come.
// Throws THotelError for a size below 1 or a folder that already holds its
// database; on any failure the new database file is removed again.
TDemoHotelSummary GenerateDemoHotel(const QString& dataFolder, const TDemoHotelSize& size,
                                    QDate today = QDate::currentDate());
