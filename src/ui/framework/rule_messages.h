#pragma once
// What the user reads when the store refuses a change under one of its rules
// (a room taken, too small, a status change not offered, a code taken, a
// record still in use): the store's facts worded from the catalogue.

#include <QString>

class TRuleError;

// Each kind of refusal has a catalogue key. It is looked up in the screen's
// own section first, where a dialog already had the text ("RoomTakenByGuest" and
// "Exist" of the reservation editor, "RoomStillBooked" of the rooms
// section), then in the section "StoreRules"; the English default comes last.
QString RuleErrorText(const TRuleError& error, const QString& section = QString());
