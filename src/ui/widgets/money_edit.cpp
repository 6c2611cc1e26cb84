#include "ui/widgets/money_edit.h"

#include "core/platform/number_format.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLocale>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <optional>

namespace {

const QString FallbackFormat = QStringLiteral(",0.00");

// The digits the positive section shows after the decimal point: what a
// typed amount is rounded to, so the stored value is what the box shows.
int CountDecimals(const QString& format) {
    return ParseFormatSection(SplitFormatSections(format).value(0)).FractionCount;
}

// The words and symbols the display text adds around the number ("$",
// "Total"), longest first so "US$" goes before "$". Pieces that hold digits or
// separators are left out: removing them could change the number itself.
QStringList FormatWords(const QString& format, const QLocale& locale) {
    QString literals;
    for (const QString& section : SplitFormatSections(format))
        for (const TFormatItem& item : ParseFormatSection(section).Items)
            literals += item.Kind == TFormatItem::Literal ? item.Text : QStringLiteral(" ");
    // The minus a negative section writes is the number's sign, not decoration.
    literals.replace(QLatin1Char('-'), QLatin1Char(' '));
    QStringList words;
    for (const QString& word : literals.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString trimmed = word.trimmed();
        const bool risky = std::any_of(trimmed.begin(), trimmed.end(), [&](QChar c) {
            return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(',') ||
                   locale.decimalPoint().contains(c) || locale.groupSeparator().contains(c);
        });
        if (!trimmed.isEmpty() && !risky && !words.contains(trimmed))
            words << trimmed;
    }
    std::sort(words.begin(), words.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    return words;
}

// Checks the integer part's grouping: 1 to 3 digits first, then groups of
// exactly 3. Any length is fine when no separator was typed.
bool GroupsAreValid(const QStringList& groups) {
    if (groups.size() == 1)
        return true;
    if (groups.first().isEmpty() || groups.first().size() > 3)
        return false;
    return std::all_of(groups.begin() + 1, groups.end(), [](const QString& g) { return g.size() == 3; });
}

bool AllDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The number in a typed text, or nothing when the text cannot be read.
std::optional<double> ReadNumber(const QString& typed, const QString& format, const QLocale& locale) {
    QString text = typed;
    for (const QString& word : FormatWords(format, locale))
        text.remove(word, Qt::CaseInsensitive);
    text = text.trimmed();
    if (text.isEmpty())
        return 0.0;

    bool negative = false;
    const QString localeMinus = locale.negativeSign();
    if (text.startsWith(QLatin1Char('-')) || (!localeMinus.isEmpty() && text.startsWith(localeMinus))) {
        negative = true;
        text = text.mid(text.startsWith(QLatin1Char('-')) ? 1 : localeMinus.size()).trimmed();
    }

    // A comma where it cannot group thousands is a decimal point: the only
    // separator in the text, with anything but three digits after it ("12,5"
    // typed under a locale whose point is "."). "1,234" keeps grouping.
    const QChar comma = QLatin1Char(',');
    if (!text.contains(locale.decimalPoint()) && !text.contains(QLatin1Char('.')) && text.count(comma) == 1) {
        const QString after = text.section(comma, 1);
        if (after.size() != 3 || !AllDigits(after))
            text.replace(comma, QLatin1Char('.'));
    }

    // "." is a decimal point in every locale unless the text also holds the
    // locale's own one; then "." can only be a group separator.
    const QString point = text.contains(locale.decimalPoint()) ? locale.decimalPoint() : QStringLiteral(".");
    QString integerPart = text.section(point, 0, 0);
    const QString fraction = text.section(point, 1);
    if (!AllDigits(fraction))
        return std::nullopt; // letters, or a second decimal point

    QString group = locale.groupSeparator();
    if (group == point)
        group.clear();
    if (!group.isEmpty() && group.at(0).isSpace()) {
        // Locales that group with a (narrow, non-breaking) space: any blank will do.
        for (QChar& c : integerPart)
            if (c.isSpace())
                c = group.at(0);
    }
    const QStringList groups = group.isEmpty() ? QStringList{integerPart} : integerPart.split(group);
    if (!GroupsAreValid(groups))
        return std::nullopt;
    const QString digits = groups.join(QString());
    if (!AllDigits(digits) || (digits.isEmpty() && fraction.isEmpty()))
        return std::nullopt;

    bool ok = false;
    const double magnitude =
        QLocale::c().toDouble((digits.isEmpty() ? QStringLiteral("0") : digits) + QLatin1Char('.') +
                                  (fraction.isEmpty() ? QStringLiteral("0") : fraction),
                              &ok);
    if (!ok)
        return std::nullopt;
    return negative ? -magnitude : magnitude;
}

QString PlainFormat(int decimals) {
    return decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0");
}

// Rounds exactly as FormatNumber does (15 significant digits, then half away
// from zero), by going through its text: 2.675 gives 2.68, not 2.67.
double RoundTo(double value, int decimals) {
    return QLocale::c().toDouble(FormatNumber(PlainFormat(decimals), value, QLocale::c()));
}

} // namespace

TMoneyEdit::TMoneyEdit(QWidget* parent) : QLineEdit(parent), Format(FallbackFormat) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Enter while editing: take the typing and show it tidied up. Leaving the
    // box is handled in focusOutEvent.
    connect(this, &QLineEdit::returnPressed, this, &TMoneyEdit::Commit);
    ShowValue();
}

double TMoneyEdit::Value() const {
    // Reading is logically const: the amount on screen is the value; this
    // only brings the stored copy up to date (and tells listeners it moved).
    const_cast<TMoneyEdit*>(this)->ReadText();
    return Amount;
}

bool TMoneyEdit::HasUnreadableText() const {
    const_cast<TMoneyEdit*>(this)->ReadText();
    return Unreadable;
}

void TMoneyEdit::SetValue(double value) {
    // The program's value wins over pending typing, also for a listener of
    // ValueChanged that reads Value().
    TextOfValue = text();
    MarkUnreadable(false);
    StoreValue(value);
    ShowValue();
}

void TMoneyEdit::SetDisplayFormat(const QString& format) {
    ReadText(); // pending typing is read with the words of the old format
    Format = format.isEmpty() ? FallbackFormat : format;
    DecimalCount = CountDecimals(Format);
    ShowValue();
}

void TMoneyEdit::SetMinimum(double minimum) {
    Min = minimum;
    Max = std::max(Max, Min);
}

void TMoneyEdit::SetMaximum(double maximum) {
    Max = maximum;
    Min = std::min(Min, Max);
}

void TMoneyEdit::Commit() {
    ReadText();
    ShowValue();
}

void TMoneyEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Coming back from our own context menu: the receptionist is still editing.
    if (Editing && event->reason() == Qt::PopupFocusReason)
        return;
    if (isReadOnly())
        return; // nothing to type: keep the amount readable and copyable as shown
    ReadText();
    Editing = true;
    ShowValue();
    selectAll();
    // A click that gives focus then places the cursor and drops the selection;
    // select again once the click is done.
    if (event->reason() == Qt::MouseFocusReason)
        QTimer::singleShot(0, this, [this] {
            if (Editing)
                selectAll();
        });
}

void TMoneyEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Opening the context menu (to paste) is no end of editing.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    ReadText();
    Editing = false;
    ShowValue();
}

void TMoneyEdit::ReadText() {
    if (text() == TextOfValue)
        return;
    TextOfValue = text();
    const std::optional<double> number = ReadNumber(TextOfValue, Format, QLocale());
    MarkUnreadable(!number);
    if (number)
        StoreValue(std::clamp(RoundTo(*number, DecimalCount), Min, Max));
}

void TMoneyEdit::MarkUnreadable(bool unreadable) {
    if (unreadable == Unreadable)
        return;
    Unreadable = unreadable;
    QPalette colours = palette();
    colours.setColor(QPalette::Text,
                     unreadable ? QColor(192, 0, 0) : QApplication::palette(this).color(QPalette::Text));
    setPalette(colours);
}

void TMoneyEdit::StoreValue(double value) {
    if (value == Amount)
        return;
    Amount = value;
    emit ValueChanged(Amount);
}

void TMoneyEdit::ShowValue() {
    if (Unreadable)
        return; // what was typed stays in sight until it is corrected
    TextOfValue = Editing ? EditText() : FormatNumber(Format, Amount);
    if (text() != TextOfValue)
        setText(TextOfValue);
}

QString TMoneyEdit::EditText() const {
    return FormatNumber(PlainFormat(DecimalCount), Amount);
}
