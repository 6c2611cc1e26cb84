#include "ui/framework/period_chooser.h"

#include "core/platform/date_time.h"
#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QValidator>
#include <optional>

namespace {

QString CatalogueCaption(TPeriodPreset preset) {
    const QString defaultText = PeriodPresetDefaultText(preset);
    if (!HasFrameManager())
        return defaultText;
    return FrameManager().GetText(PeriodPresetSection(), PeriodPresetKey(preset), defaultText);
}

// The day a text names, read the way every stored date is read ("yyyy-mm-dd",
// one-digit month and day allowed, an optional time of day that is dropped).
std::optional<QDate> ReadDay(const QString& text) {
    TDateTime value;
    if (!TryTextToDateTime(text, value))
        return std::nullopt;
    return value.Date();
}

QString DayText(const QDate& day) {
    return DateToText(TDateTime::FromDate(day));
}

// Only the fixed form of a day (or nothing) is final. Anything else may be
// typed, and fixup() decides what it becomes once the user is done: the
// named day in the fixed form, else today. QLineEdit runs fixup() on Enter
// (before returnPressed) and when focus leaves the field.
class TDayValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& /*position*/) const override {
        if (input.isEmpty())
            return Acceptable;
        const std::optional<QDate> day = ReadDay(input);
        return day && input == DayText(*day) ? Acceptable : Intermediate;
    }

    void fixup(QString& input) const override {
        if (input.trimmed().isEmpty()) {
            input.clear();
            return;
        }
        const std::optional<QDate> day = ReadDay(input);
        input = DayText(day ? *day : TDateField::Today());
    }
};

// A small down-pointing triangle in the field's text colour, drawn for the
// usual scale factors so that it stays sharp when the screen is scaled.
QIcon DropDownIcon(const QColor& color) {
    QIcon icon;
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        QPixmap pixmap(QSize(16, 16) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        const QPointF triangle[] = {{4.0, 6.0}, {12.0, 6.0}, {8.0, 11.0}};
        painter.drawPolygon(triangle, 3);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

// ---------------------------------------------------------------------------
// TDateField

TDateField::TDateField(QWidget* parent) : QLineEdit(parent) {
    setValidator(new TDayValidator(this));
    QAction* dropDown = addAction(DropDownIcon(palette().color(QPalette::Text)), QLineEdit::TrailingPosition);
    dropDown->setObjectName(QStringLiteral("actCalendar"));
    connect(dropDown, &QAction::triggered, this, &TDateField::ShowCalendar);
}

TDateField::~TDateField() = default;

QDate TDateField::Date() const {
    return ReadDay(text()).value_or(QDate());
}

void TDateField::SetDate(const QDate& date) {
    const QString newText = date.isValid() ? DayText(date) : QString();
    if (newText != text())
        setText(newText);
}

bool TDateField::IsEmpty() const {
    return text().trimmed().isEmpty();
}

QDate TDateField::Today() {
    return TDateTime::Today().Date();
}

void TDateField::ShowCalendar() {
    if (isReadOnly())
        return; // a fixed date is shown, not chosen
    if (!Popup)
        Popup = new TDateCalendarPopup(this);
    Popup->Open();
}

void TDateField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Opening our own calendar or switching to another window is not leaving
    // the field: focus comes back to it.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        emit Left();
}

void TDateField::keyPressEvent(QKeyEvent* event) {
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (event->key() == Qt::Key_F4 || altDown) {
        ShowCalendar();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// TDateCalendarPopup

TDateCalendarPopup::TDateCalendarPopup(TDateField* field) : QFrame(field, Qt::Popup), Field(field) {
    setObjectName(QStringLiteral("DateCalendarPopup"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    CalendarWidget = new QCalendarWidget(this);
    CalendarWidget->setObjectName(QStringLiteral("calDate"));
    CalendarWidget->setFirstDayOfWeek(Qt::Monday);
    CalendarWidget->setGridVisible(true);
    CalendarWidget->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    layout->addWidget(CalendarWidget);

    Today = new QPushButton(CatalogueCaption(TPeriodPreset::Today), this);
    Today->setObjectName(QStringLiteral("btnToday"));
    Today->setAutoDefault(false);
    layout->addWidget(Today, 0, Qt::AlignHCenter);

    connect(CalendarWidget, &QCalendarWidget::clicked, this, &TDateCalendarPopup::Pick);
    connect(CalendarWidget, &QCalendarWidget::activated, this, &TDateCalendarPopup::Pick);
    connect(Today, &QPushButton::clicked, this, [this] { Pick(TDateField::Today()); });
}

void TDateCalendarPopup::Open() {
    const QDate shown = Field->Date();
    CalendarWidget->setSelectedDate(shown.isValid() ? shown : TDateField::Today());
    adjustSize();

    // Below the field, or above it when the screen ends first; never off the side.
    QPoint position = Field->mapToGlobal(QPoint(0, Field->height()));
    if (const QScreen* screen = Field->screen()) {
        const QRect available = screen->availableGeometry();
        if (position.y() + height() > available.bottom())
            position.setY(Field->mapToGlobal(QPoint(0, 0)).y() - height());
        position.setX(std::max(available.left(), std::min(position.x(), available.right() - width())));
    }
    move(position);
    show();
    CalendarWidget->setFocus(Qt::PopupFocusReason);
}

void TDateCalendarPopup::Pick(const QDate& date) {
    hide();
    Field->SetDate(date);
    Field->setFocus(Qt::PopupFocusReason);
}

// ---------------------------------------------------------------------------
// Preset box

void FillPeriodPresets(QComboBox* box) {
    const QSignalBlocker blocker(box);
    box->setEditable(false);
    box->clear();
    for (TPeriodPreset preset : PeriodPresets())
        box->addItem(CatalogueCaption(preset));
    // Adding to an empty box selects the first item; the screen chooses.
    box->setCurrentIndex(-1);
}

void SelectPeriodPreset(QComboBox* box, TPeriodPreset preset) {
    box->setCurrentIndex(static_cast<int>(preset));
}

void ApplyPeriodPreset(TDateField* from, TDateField* to, QComboBox* box, QDate today) {
    const int index = box->currentIndex();
    const std::optional<TPeriodPreset> preset = PeriodPresetAt(index);
    if (!preset)
        return;
    const std::optional<TPeriod> period = PresetPeriod(*preset, today);
    if (!period)
        return;
    from->SetDate(period->From);
    to->SetDate(period->To);
    // The dates' change events may have switched the box to "Custom". Running
    // again for the restored preset writes the same dates, which raises no
    // change event, so this settles at once.
    box->setCurrentIndex(index);
}

void ApplyPeriodPreset(TDateField* from, TDateField* to, QComboBox* box) {
    ApplyPeriodPreset(from, to, box, TDateField::Today());
}

void SelectCustomPeriod(QComboBox* box) {
    if (box->count() > 0)
        box->setCurrentIndex(box->count() - 1);
}

void EnsureDateFilled(TDateField* field) {
    if (field->IsEmpty())
        field->SetDate(TDateField::Today());
}

void ConnectPeriodChooser(QComboBox* box, TDateField* from, TDateField* to) {
    // Widgets of one form are destroyed one after another; a late signal must
    // not reach a field that is already gone.
    const QPointer<TDateField> fromField(from);
    const QPointer<TDateField> toField(to);
    const auto apply = [fromField, toField, box] {
        if (fromField && toField)
            ApplyPeriodPreset(fromField, toField, box);
    };
    QObject::connect(box, &QComboBox::currentIndexChanged, box, apply);
    // Choosing the preset that is already selected does not change the index.
    QObject::connect(box, &QComboBox::activated, box, apply);
    for (TDateField* field : {from, to}) {
        QObject::connect(field, &QLineEdit::textChanged, box, [box] { SelectCustomPeriod(box); });
        QObject::connect(field, &TDateField::Left, field, [field] { EnsureDateFilled(field); });
    }
}

void SetupPeriodChooser(QComboBox* box, TDateField* from, TDateField* to, TPeriodPreset start) {
    FillPeriodPresets(box);
    ConnectPeriodChooser(box, from, to);
    SelectPeriodPreset(box, start);
}
