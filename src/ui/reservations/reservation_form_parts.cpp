/*
 * Builds the input widgets that the reservation editor and the batch dialog share. Each factory
 * creates its widget under the given parent and sets its object name from the Latin-1 name. It
 * then applies the read-only, range, format or height rule that the widget kind needs.
 * FillBookerBox and ChosenBookerID work as a pair on one combo box: the first stores each user's
 * ID as item data, and the second reads that ID back from the current item.
 */
#include "ui/reservations/reservation_form_parts.h"

#include "core/platform/text_format.h"
#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/period_chooser.h"
#include "ui/framework/section_helpers.h"
#include "ui/widgets/money_edit.h"
#include "ui/widgets/number_box.h"
#include "ui/widgets/time_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>

namespace {
// Upper bound of every count box made here; the lower bound is the caller's minimum.
constexpr int MostPeople = 1000;
} // namespace

QLineEdit* CreateTextField(QWidget* parent, const char* name, bool readOnly) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (readOnly) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::ClickFocus); // Tab goes on to its "..." button
    }
    return edit;
}

TNumberBox* CreateCountBox(QWidget* parent, const char* name, int minimum) {
    auto* box = new TNumberBox(minimum, MostPeople, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

TDateField* CreateDayField(QWidget* parent, const char* name) {
    auto* field = new TDateField(parent);
    field->setObjectName(QString::fromLatin1(name));
    // Each time the field is left, its date is filled in if needed; the field is also the
    // connection's context, so the connection ends with the field.
    QObject::connect(field, &TDateField::Left, field, [field] { EnsureDateFilled(field); });
    return field;
}

TMoneyEdit* CreateMoneyField(QWidget* parent, const char* name, bool readOnly) {
    auto* edit = new TMoneyEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDisplayFormat(MoneyFormat());
    if (readOnly) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::ClickFocus);
        // Read-only amounts stand on the button face, as computed values.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        edit->setPalette(palette);
    }
    return edit;
}

QPlainTextEdit* CreateNoteField(QWidget* parent, const char* name, int height) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Without this, Tab would type a tab character into the note instead of moving focus on.
    edit->setTabChangesFocus(true);
    edit->setFixedHeight(height);
    return edit;
}

QTimeEdit* CreateTimeField(QWidget* parent, const char* name) {
    auto* edit = new TTimeBox(parent); // one Tab stop, not one per section
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return edit;
}

void FillBookerBox(QComboBox* box, const QString& builder, int builderID) {
    box->clear();
    for (const auto& user : FrameManager().UserList())
        box->addItem(user->Name, user->ID);
    // Exact, case-sensitive match on the stored name: a stored "anna" does not select a user
    // listed as "Anna".
    int index = box->findText(builder, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    // An empty booker is never added, so index stays -1 and the box is left with no current item.
    if (index < 0 && !builder.isEmpty()) {
        box->addItem(builder, builderID);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

int ChosenBookerID(const QComboBox* box) {
    // Reads the ID stored as item data; with no current item the QVariant is invalid and this
    // yields 0.
    return box->currentData().toInt();
}

TDateTime StoredOrNow(const QString& text) {
    TDateTime value;
    // The parsed value is only used when the conversion reports success.
    return TryTextToDateTime(text, value) ? value : TDateTime::Now();
}
