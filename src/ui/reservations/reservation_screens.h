#pragma once
// The reservation screens: for now the reservation editor and its dialogs,
// which register previews for pictures (hotel --screenshot ReservationEdit,
// GuestSelect, GuestEdit, RoomSelect, RateSelect, ReservationServiceEdit,
// ServiceSelect).

class IScreenRegistry;
class TReservation;

void RegisterReservationScreens(IScreenRegistry& registry);

// A stored reservation worth showing: the latest one with a room, a rate and
// services, else the latest with a room and a rate. False when there is none.
bool PickShowcaseReservation(TReservation& reservation);
