/*
 * Turns a refusal under a store rule into the text shown to the user. Worded picks a catalogue key
 * and an English default by the refusal's kind. For a record still in use, it picks them by which
 * record it is instead. It then fills in the facts the error carries through Format. RuleText
 * looks each key up in the caller's section first, then in StoreRules, with the English default as
 * the last fallback. RuleErrorText wraps all of this: when a catalogue text's placeholders do not
 * fit the facts, the error's own text is returned instead.
 */
#include "ui/framework/rule_messages.h"

#include "core/platform/log_categories.h"
#include "core/platform/text_format.h"
#include "core/store/reservation_records.h"
#include "core/store/rule_error.h"
#include "ui/framework/section_helpers.h"

namespace {

const QString RulesSection = QStringLiteral("StoreRules");

QString RuleText(const QString& section, const char* key, const char* defaultText) {
    const QString name = QString::fromLatin1(key);
    // An empty section skips the first lookup. A text found there that is empty counts as absent,
    // so a blank entry falls through to StoreRules.
    if (!section.isEmpty()) {
        const QString own = CatalogueText(section, name, QString());
        if (!own.isEmpty())
            return own;
    }
    return CatalogueText(RulesSection, name, QString::fromUtf8(defaultText));
}

QString StatusText(const QString& section, int status) {
    // A status for which StatusNameOf gives no name is worded as "no status" from the catalogue,
    // so the sentence still reads.
    const QString name = StatusNameOf(status);
    return name.isEmpty() ? RuleText(section, "NoStatus", "no status") : name;
}

QString Worded(const TRuleError& e, const QString& section) {
    using K = TRuleError::TKind;
    switch (e.Kind) {
    case K::RoomTaken:
        // Named by the booking that holds the room, and its guest when it has one.
        if (e.Code.isEmpty())
            return RuleText(section, "RoomTaken",
                            "This room is booked by another reservation for some of these nights.");
        // With a code but no guest name, one %s is filled with the code; with both, the code and
        // then the guest fill two.
        return e.GuestName.isEmpty()
                   ? Format(RuleText(section, "RoomTakenByReservation",
                                     "This room is booked by reservation %s for some of these nights."),
                            {e.Code})
                   : Format(RuleText(section, "RoomTakenByGuest",
                                     "This room is booked by reservation %s of %s for some of these nights."),
                            {e.Code, e.GuestName});
    case K::RoomGone:
        return Format(RuleText(section, "RoomGone", "Room %s no longer exists. Choose another room."),
                      {e.RoomName});
    case K::OverCapacity:
        // The placeholders are the room name, then the adult and child maxima. A room with
        // MaxAdults 2 and MaxChildren 1 reads "takes at most 2 adult(s) and 1 child(ren)".
        return Format(RuleText(section, "OverCapacity",
                               "Room %s takes at most %d adult(s) and %d child(ren). Choose a larger room or "
                               "book more rooms."),
                      {e.RoomName, e.MaxAdults, e.MaxChildren});
    case K::StatusNotAllowed:
        // The stored status comes first, then the wanted one; each goes through StatusText, so a
        // status without a name still reads.
        return Format(RuleText(section, "StatusNotAllowed",
                               "A reservation with the status %s cannot be given the status %s. It may have "
                               "been changed at another desk: open it again."),
                      {StatusText(section, e.StoredStatus), StatusText(section, e.WantedStatus)});
    case K::CodeTaken: return RuleText(section, "Exist", "This reservation code exists");
    // StillInUse leaves this switch and is worded below by the kind of record, with the usage
    // counts filling the placeholders.
    case K::StillInUse: break;
    }
    using R = TRuleError::TRecord;
    switch (e.Record) {
    case R::Room:
        return Format(
            RuleText(section, "RoomStillBooked",
                     "This room still has %d reservation(s) that have not ended. Move them to another "
                     "room or cancel them before deleting the room."),
            {e.Usage.Reservations});
    case R::RoomType:
        return Format(
            RuleText(section, "RoomTypeInUse",
                     "This room type is still used by %d room(s) and %d rate(s). Delete them or give "
                     "them another room type first."),
            {e.Usage.Rooms, e.Usage.Rates});
    case R::RateType:
        return Format(
            RuleText(section, "RateTypeInUse",
                     "This rate type is still used by %d rate(s) and %d day(s) of the rate plan from "
                     "today on."),
            {e.Usage.Rates, e.Usage.PlanDays});
    case R::ServiceType:
        return Format(
            RuleText(section, "ServiceTypeInUse", "This service type is still used by %d service(s)."),
            {e.Usage.Services});
    }
    // Reached for a record kind not handled above, or for any value neither switch returns for;
    // the store's own text is used.
    return e.Text();
}

} // namespace

// Only THotelError is caught here; any other exception still propagates to the caller.
QString RuleErrorText(const TRuleError& error, const QString& section) {
    try {
        return Worded(error, section);
    } catch (const THotelError& wrong) {
        // A catalogue text whose placeholders do not fit: the store's own words.
        qCWarning(lcUi).noquote() << "catalogue text for a refusal does not fit:" << wrong.Text();
        return error.Text();
    }
}
