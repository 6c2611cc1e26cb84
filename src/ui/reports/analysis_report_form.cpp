/*
 * Builds and runs the filter panel shared by the analysis reports. BuildFilters creates the
 * widgets and loads the option lists from the frame manager. It connects the option and field
 * boxes so that cbbLookup, cbbRelation and the value validator follow them. CurrentFilter turns
 * the box indices back into a TReportFilter, and LoadReport loads Results through the subclass's
 * Load and keeps that filter in Searched. DescribeFilters and LoadRevenueByPayTypeOfSearch read
 * Searched later. SetUpGrid binds the grid to a data source over Results that the subclass makes.
 */
#include "ui/reports/analysis_report_form.h"

#include "core/platform/value_conversions.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/lookup_records.h"
#include "ui/framework/period_chooser.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Catalogue section for every CatalogueText lookup in this file, so keys such as ItemDefault are
// shared by all four reports.
const QString ReportSection = QStringLiteral("Report");

// The placeholder kept at index 0 of cbbLookupType, cbbField, cbbGuest and the non-yes/no value
// lists; ChosenOption and ChosenField subtract one for it, so it must stay first.
QString ItemDefault() {
    return CatalogueText(ReportSection, QStringLiteral("ItemDefault"), QStringLiteral("[Select]"));
}

// The choice tables hold char* keys and captions, which are read as Latin-1.
QString Latin(const char* text) {
    return QString::fromLatin1(text);
}

// The value fields accept what their kind can read: digits for whole
// numbers, digits with one point or comma for amounts.
QValidator* ValueValidator(TReportFieldKind kind, QObject* parent) {
    switch (kind) {
    case TReportFieldKind::Integer:
        // Up to nine digits and nothing else; the empty text is accepted too, so the field can be
        // cleared.
        return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), parent);
    case TReportFieldKind::Decimal:
        // Up to twelve digits, then optionally a point or comma and up to four more, e.g. "1234,5"
        // is accepted and "1.2.3" is refused.
        return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,12}([.,]\\d{0,4})?")),
                                               parent);
    // Text and other kinds get no validator; FieldChosen installs this null, which removes any
    // earlier one.
    default: return nullptr;
    }
}

} // namespace

// Report picks the tables (ReportOptions, ReportFields) that fill the option and field boxes.
TAnalysisReportSectionForm::TAnalysisReportSectionForm(TAnalysisReport report, const QString& formName,
                                                       const QString& defaultTitle, QWidget* parent)
    : TReportSectionForm(formName, defaultTitle, parent), Report(report) {}

TAnalysisReportSectionForm::~TAnalysisReportSectionForm() {
    DetachGrids(); // before the data source and its list go
}

void TAnalysisReportSectionForm::BuildFilters(QGroupBox* group, QVBoxLayout* layout) {
    cbbDateField = new QComboBox(group);
    cbbDateField->setObjectName(QStringLiteral("cbbDateField"));
    for (const TReportDateChoice& field : ReportDateFields())
        cbbDateField->addItem(CatalogueText(ReportSection, Latin(field.Key), Latin(field.Caption)));
    // The items follow ReportDateFields in order, so a box index is an index into that table, as
    // CurrentFilter assumes.
    cbbDateField->setCurrentIndex(BookDateField);
    layout->addWidget(cbbDateField);

    const TPeriodFields period = AddPeriodFields(group, layout, TPeriodPreset::Today, false);
    cbbPeriod = period.Period;
    edtFrom = period.From;
    edtTo = period.To;

    cbbLookupType = new QComboBox(group);
    cbbLookupType->setObjectName(QStringLiteral("cbbLookupType"));
    AddLabel(layout, "lblLookupType", "&Option", cbbLookupType);
    layout->addWidget(cbbLookupType);
    cbbLookup = new QComboBox(group);
    cbbLookup->setObjectName(QStringLiteral("cbbLookup"));
    AddLabel(layout, "lblLookupIs", "&Is", cbbLookup);
    layout->addWidget(cbbLookup);
    cbbLookupType->addItem(ItemDefault());
    for (const TReportOptionChoice& option : ReportOptions(Report))
        cbbLookupType->addItem(Text(Latin(option.Key), Latin(option.Caption)));

    cbbField = new QComboBox(group);
    cbbField->setObjectName(QStringLiteral("cbbField"));
    layout->addWidget(cbbField);
    cbbRelation = new QComboBox(group);
    cbbRelation->setObjectName(QStringLiteral("cbbRelation"));
    layout->addWidget(cbbRelation);
    edtValue = new QLineEdit(group);
    edtValue->setObjectName(QStringLiteral("edtValue"));
    edtValue->setMaxLength(MaxTextLength);
    layout->addWidget(edtValue);
    cbbField->addItem(ItemDefault());
    for (const TReportFieldChoice& field : ReportFields(Report))
        cbbField->addItem(Text(Latin(field.Key), Latin(field.Caption)));

    cbbGuest = new QComboBox(group);
    cbbGuest->setObjectName(QStringLiteral("cbbGuest"));
    AddLabel(layout, "lblGuest", "&Guest", cbbGuest);
    layout->addWidget(cbbGuest);
    // The order is read as a TMemberFilter by CurrentFilter: index 0 the placeholder, 1 members, 2
    // non-members.
    cbbGuest->addItems({ItemDefault(), Text(QStringLiteral("GuestMemberYes"), QStringLiteral("Members")),
                        Text(QStringLiteral("GuestMemberNo"), QStringLiteral("Non Members"))});

    // The lists must be loaded before FillLookupValues, because OptionValues reads RoomTypes and
    // Lookups.
    LoadOptionLists();
    // These are connected only after the boxes are filled, so filling emits nothing to them; the
    // two explicit calls below set the first state instead.
    connect(cbbLookupType, &QComboBox::currentIndexChanged, this, [this] { FillLookupValues(); });
    connect(cbbField, &QComboBox::currentIndexChanged, this, [this] { FieldChosen(); });
    FillLookupValues();
    FieldChosen();
    RunActionOnEnter(cbbDateField, SearchAction());
    RunActionOnEnter(edtValue, SearchAction());
}

void TAnalysisReportSectionForm::SetUpGrid(TDataGrid& grid) {
    // The grid gets only Source.get(), so Source, and Results under it, are kept as members for as
    // long as the grid uses them.
    Source = MakeDataSource(Results);
    grid.SetDataSource(Source.get());
    grid.SetGroupByBoxVisible(true);
    SetUpColumns(grid);
    OpenMenuOnDoubleClick();
}

QString TAnalysisReportSectionForm::Summary(const char* key, const char* defaultFormat) const {
    return Text(Latin(key), Latin(defaultFormat));
}

// Only options of this report are loaded; room types are loaded once however many options use
// them. A repeat call replaces each lookup list, freeing the old one.
void TAnalysisReportSectionForm::LoadOptionLists() {
    bool roomTypes = false;
    for (const TReportOptionChoice& option : ReportOptions(Report)) {
        if (option.Values == TReportOptionValues::RoomTypes)
            roomTypes = true;
        else if (option.Values == TReportOptionValues::Lookup)
            Lookups[option.LookupKind] = FrameManager().LoadLookups(option.LookupKind);
    }
    if (roomTypes)
        FrameManager().LoadRoomTypes(RoomTypes);
}

void TAnalysisReportSectionForm::ReloadOptions() {
    // New room types and lookup entries appear without a restart; the value
    // chosen stays chosen while it is still offered.
    const QString chosen = cbbLookup->currentText();
    LoadOptionLists();
    FillLookupValues();
    // The old value is found again by its exact text; if it is gone, FillLookupValues' first item
    // stays chosen.
    const int index = cbbLookup->findText(chosen, Qt::MatchExactly);
    if (index >= 0)
        cbbLookup->setCurrentIndex(index);
}

const TReportOptionChoice* TAnalysisReportSectionForm::ChosenOption() const {
    // Index 0 (the placeholder) gives -1 and an empty box gives -2; both return null.
    const int index = cbbLookupType->currentIndex() - 1; // after "[Select]"
    const QList<TReportOptionChoice>& options = ReportOptions(Report);
    return index >= 0 && index < options.size() ? &options[index] : nullptr;
}

const TReportFieldChoice* TAnalysisReportSectionForm::ChosenField() const {
    const int index = cbbField->currentIndex() - 1; // after "[Select]"
    const QList<TReportFieldChoice>& fields = ReportFields(Report);
    return index >= 0 && index < fields.size() ? &fields[index] : nullptr;
}

// The yes/no list has no placeholder, so its index 0 is Yes. Room types come in RoomTypes order,
// and a missing or null lookup list offers only the placeholder.
QStringList TAnalysisReportSectionForm::OptionValues(const TReportOptionChoice& option) const {
    switch (option.Values) {
    case TReportOptionValues::YesNo:
        return {CatalogueText(QStringLiteral("Global"), QStringLiteral("Yes"), QStringLiteral("Yes")),
                CatalogueText(QStringLiteral("Global"), QStringLiteral("No"), QStringLiteral("No"))};
    case TReportOptionValues::RoomTypes: {
        QStringList names{ItemDefault()};
        for (const auto& type : RoomTypes)
            names << type->Name;
        return names;
    }
    default: {
        QStringList names{ItemDefault()};
        const auto list = Lookups.find(option.LookupKind);
        if (list != Lookups.end() && list->second)
            names << LookupComboItems(*list->second, LookupComboNamesOnly);
        return names;
    }
    }
}

int TAnalysisReportSectionForm::LookupValueOf(const TReportOptionChoice& option, const QString& name) const {
    switch (option.Values) {
    // The yes/no value is read from the box position, not the name: Yes (index 0) gives 1, No
    // gives 0.
    case TReportOptionValues::YesNo: return cbbLookup->currentIndex() == 0 ? 1 : 0;
    case TReportOptionValues::RoomTypes: {
        // An unknown name, including the placeholder, gives 0, which DescribeFilters treats as no
        // choice for non-yes/no options.
        const TRoomType* type = RoomTypes.FindByName(name);
        return type ? type->ID : 0;
    }
    default: {
        const auto list = Lookups.find(option.LookupKind);
        return list != Lookups.end() && list->second ? LookupIDByName(*list->second, name) : 0;
    }
    }
}

void TAnalysisReportSectionForm::FillLookupValues() {
    // Clearing and refilling emit no change signals from cbbLookup.
    const QSignalBlocker blocker(cbbLookup);
    cbbLookup->clear();
    if (const TReportOptionChoice* option = ChosenOption())
        cbbLookup->addItems(OptionValues(*option));
    // Picks the placeholder, or Yes for a yes/no option; with no option chosen the box is empty at
    // -1.
    cbbLookup->setCurrentIndex(cbbLookup->count() > 0 ? 0 : -1);
}

void TAnalysisReportSectionForm::FieldChosen() {
    const TReportFieldChoice* field = ChosenField();
    // With no field chosen the operators and value are those of the Text kind.
    const TReportFieldKind kind = field ? ReportFieldKind(field->Field) : TReportFieldKind::Text;
    // Operators is rebuilt in the same order as cbbRelation's items, so CurrentFilter can index it
    // by the box position.
    Operators = ReportOperators(kind);
    cbbRelation->clear();
    for (TReportOperator op : Operators) {
        const TReportOperatorCaption caption = ReportOperatorCaption(op);
        cbbRelation->addItem(CatalogueText(ReportSection, Latin(caption.Key), Latin(caption.Caption)));
    }
    cbbRelation->setCurrentIndex(0);
    // The old validator has edtValue as its parent, and setValidator does not free it, so it is
    // deleted here before the new one goes in.
    delete edtValue->validator();
    edtValue->setValidator(ValueValidator(kind, edtValue));
    edtValue->setText(ReportValueStart(kind));
}

TReportFilter TAnalysisReportSectionForm::CurrentFilter() const {
    TReportFilter filter;
    // QList::value falls back to the BookDateField entry when the index is out of range, e.g. -1
    // from an empty box.
    filter.DateField =
        ReportDateFields().value(cbbDateField->currentIndex(), ReportDateFields()[BookDateField]).Field;
    filter.From = edtFrom->Date();
    filter.To = edtTo->Date();
    if (const TReportOptionChoice* option = ChosenOption()) {
        filter.Option = option->Option;
        filter.OptionValue = LookupValueOf(*option, cbbLookup->currentText());
    }
    // An empty box (-1) is read as 0, the placeholder.
    filter.Members = TMemberFilter(qMax(0, cbbGuest->currentIndex()));
    const int op = cbbRelation->currentIndex();
    // The condition is set only with a chosen field and an operator inside Operators; otherwise
    // the filter keeps its default condition.
    if (const TReportFieldChoice* field = ChosenField(); field && op >= 0 && op < Operators.size())
        filter.Condition = {field->Field, Operators[op], edtValue->text()};
    return filter;
}

void TAnalysisReportSectionForm::LoadRevenueByPayTypeOfSearch(TReportList& list) const {
    // Cleared first, so the caller gets an empty list rather than old rows when no period was
    // searched.
    list.Clear();
    if (Searched.From.isValid() && Searched.To.isValid())
        FrameManager().LoadRevenueByPayType(list, Searched);
}

bool TAnalysisReportSectionForm::LoadReport() {
    // Both dates are filled before the period check and before CurrentFilter reads them.
    EnsureDateFilled(edtFrom);
    EnsureDateFilled(edtTo);
    RefuseReversedPeriod(edtFrom->Date(), edtTo->Date());
    const TReportFilter filter = CurrentFilter();
    Load(Results, filter);
    // Assigned after Load, so Searched describes the rows now in Results.
    Searched = filter;
    return true;
}

QStringList TAnalysisReportSectionForm::DescribeFilters() const {
    QStringList lines;
    // The dates come from Searched, as yyyy-MM-dd, and the other lines from the boxes as they are
    // now.
    lines << QStringLiteral("%1 %2 - %3")
                 .arg(cbbDateField->currentText(), Searched.From.toString(QStringLiteral("yyyy-MM-dd")),
                      Searched.To.toString(QStringLiteral("yyyy-MM-dd")));
    const TReportOptionChoice* option = ChosenOption();
    const bool yesNo = option && option->Values == TReportOptionValues::YesNo;
    // A yes/no option is always listed, since its No is 0; other options only with a found value
    // above 0.
    if (option && (Searched.OptionValue > 0 || yesNo))
        lines << QStringLiteral("%1: %2").arg(cbbLookupType->currentText(), cbbLookup->currentText());
    if (const TReportFieldChoice* field = ChosenField()) {
        // The value as the search read it: a number field's typed text is
        // the number it stands for.
        QString value = edtValue->text();
        const TReportFieldKind kind = ReportFieldKind(field->Field);
        if (kind == TReportFieldKind::Integer)
            value = QString::number(ReadIntegerValue(value).value_or(0));
        else if (kind == TReportFieldKind::Decimal)
            value = FloatToText(ReadDecimalValue(value).value_or(0.0));
        else
            value = QLatin1Char('"') + value + QLatin1Char('"');
        lines << QStringLiteral("%1 %2 %3").arg(cbbField->currentText(), cbbRelation->currentText(), value);
    }
    if (cbbGuest->currentIndex() > 0)
        lines << QStringLiteral("%1: %2").arg(
            Text(QStringLiteral("lblGuest"), QStringLiteral("&Guest")).remove(QLatin1Char('&')),
            cbbGuest->currentText());
    return lines;
}

void TAnalysisReportSectionForm::ShowcaseSearch() {
    // A whole year of bookings by arrival, which a demo hotel has.
    cbbDateField->setCurrentIndex(1);
    SelectPeriodPreset(cbbPeriod, TPeriodPreset::ThisYear);
    // The base search runs only after the date field and preset are set, so it sees them.
    TReportSectionForm::ShowcaseSearch();
}
