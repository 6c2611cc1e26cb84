#pragma once
// The fields the reservation editor and the batch booking dialog share, made
// the same way in both: texts, counts of people, whole-day dates, money
// amounts, notes, the booking time and the box of the user who booked.

#include "core/platform/date_time.h"
#include "core/store/room_store.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;
class QWidget;
class TDateField;
class TMoneyEdit;
class TNumberBox;

// A text field; a read-only one is filled by its "..." button and Tab passes it by.
QLineEdit* CreateTextField(QWidget* parent, const char* name, bool readOnly = false);
// People from `minimum` up to 1000; an unreadable entry becomes the minimum.
TNumberBox* CreateCountBox(QWidget* parent, const char* name, int minimum);
// A whole day; left empty it shows today, an unreadable date becomes today as it is left.
TDateField* CreateDayField(QWidget* parent, const char* name);
// An amount in the money format; a read-only one is computed, shown on the
// button face, and Tab passes it by.
TMoneyEdit* CreateMoneyField(QWidget* parent, const char* name, bool readOnly = false);
// A note of the given height in which Tab moves on.
QPlainTextEdit* CreateNoteField(QWidget* parent, const char* name, int height);
// Hours, minutes and seconds; one stop of the Tab key.
QTimeEdit* CreateTimeField(QWidget* parent, const char* name);

// The users in list order, the booker chosen; a booker no longer among the
// users is added with his stored name and ID, so they are kept.
void FillBookerBox(QComboBox* box, const QString& builder, int builderID);
int ChosenBookerID(const QComboBox* box);

// The day and time of a stored text, or now when it cannot be read.
TDateTime StoredOrNow(const QString& text);
