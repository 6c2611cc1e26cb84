#pragma once
// Guests, their notes, reservations and service histories.

#include "core/store/group_records.h"
#include "core/store/guest_records.h"
#include "core/store/store_core.h"

class TReservation;
class TReservationList;

class TGuestStore : public virtual TStoreCore {
public:
    // The guests of a guest group (LoadGuestGroups), by its stored
    // condition as the store checks it (group_conditions.h): a condition the
    // program does not accept throws TSqlError naming the group, and so
    // does a group of another section.
    void LoadGuests(TGuestList& list, const TGroup& group);
    // The guests section's search: name starts with, e-mail contains, any of
    // the three phones contains; empty criteria are left out. What the user
    // typed is found as typed ("%" and "_" are no wildcards).
    void SearchGuests(TGuestList& list, const QString& name, const QString& email, const QString& phone);
    // The same two for long lists in a grid: only the named properties (the
    // Guest columns of the same names, ID always) are read, the others stay
    // as for a new guest; a name that is not a guest property throws
    // THotelError. Reading the few columns a grid shows of 100,000 guests
    // takes a fraction of reading every column.
    void LoadGuests(TGuestList& list, const TGroup& group, const QStringList& properties);
    void SearchGuests(TGuestList& list, const QString& name, const QString& email, const QString& phone,
                      const QStringList& properties);
    // The live guests who have a note that is not empty.
    void LoadGuestsWithNotes(TGuestList& list);
    // The guest selection dialog: at most 200 partly filled guests (ID, Code,
    // Name, Dear, phones, EMail, Address) whose name contains or code starts
    // with the name text, e-mail starts with, and a phone contains.
    void FindGuests(TGuestList& list, const QString& name, const QString& email, const QString& phone);
    // True when another live guest (not `id`) has the name, letter case ignored.
    bool GuestNameExists(int id, const QString& name);

    // Updates the live row of guest.ID or appends one (setting the creator
    // and creation time on the record first); guest.ID is then the row's ID.
    // A stored guest whose creation time is empty keeps it empty.
    void SaveGuest(TGuest& guest);
    // The guest editor's OK: the guest and its note in one transaction; a
    // failure stores neither and leaves the record as it was.
    void SaveGuestWithDescription(TGuest& guest, const QString& description);
    // Fills the guest from its live row; a missing or deleted guest only sets guest.ID to 0.
    void LoadGuest(int id, TGuest& guest);
    // Soft delete; the guest's reservations and note stay.
    void DeleteGuest(int id);
    // The guest's live reservations that are not cancelled: the ones the
    // reports count, which would drop out of them with a deleted guest.
    int CountGuestBookings(int guestID);

    // Another live guest (not `exceptID`) with the e-mail address (letter
    // case ignored) or one of the phone numbers in any of its three phone
    // fields; blanks around the texts are ignored and empty ones never match.
    // True and the guest in `found` when there is one (the lowest ID).
    bool FindGuestWithContact(int exceptID, const QString& email, const QStringList& phones, TGuest& found);

    // Forgets who a guest was, for a guest who asks for it: the name becomes
    // `name`, every other personal field is emptied (the member code, guest
    // type, country and the audit fields stay), the note becomes `note`, and
    // the reservations' copies of the guest take the new name and lose the
    // e-mail and phone, as the reservations lose their payment details
    // (PayInfo), special demands and notes (Description). The guest row and its reservations stay, so the
    // reports count them as before. All in one transaction; false when the
    // guest is not a live one.
    bool AnonymiseGuest(int guestID, const QString& name, const QString& note);

    void LoadGuestReservations(TReservationList& list, int guestID);
    // The guest's services summed per service over all live lines of all live reservations.
    void LoadGuestServices(TGuestServiceList& list, int guestID);
    // Copies the guest's name, e-mail and first phone into the reservation's row and record.
    void UpdateReservationGuest(TReservation& reservation, const TGuest& guest);

    // The guest's long note (empty when none); saving keeps one row per guest.
    QString GetGuestDescription(int guestID);
    void SaveGuestDescription(int guestID, const QString& description);

private:
    // FindGuests' first 200 keys: from the full-text index of names when the
    // file has it and the text is long enough for it, else by reading the
    // live guests. `others` are the e-mail and phone conditions ("And ...").
    bool UsesNameSearchIndex(const QString& name) const;
    std::vector<int> FindGuestKeysByIndex(const QString& name, const TBoundSql& others);
    std::vector<int> FindGuestKeysByReading(const QString& name, const TBoundSql& others);
    TBoundSql GroupCondition(const TGroup& group) const;
    // Every column of the guests of a condition on Guest (its text ending in a blank).
    void LoadGuestsWhere(TGuestList& list, const TBoundSql& condition);
    // The IDs of the guests of the condition now, the properties of a page as it is reached.
    void LoadGuestsWhere(TGuestList& list, const TBoundSql& condition, const QStringList& properties);
};
