/*
 * Edits one rate in a dialog. BuildLayout creates the name and code fields, a rate-type box with a
 * "..." button, a grid of eight money fields, a description and an availability check. PriceRows
 * drives both that grid and the mapping to TRate fields, so edit index i always pairs with the
 * same member through PriceField. Prepare points the form at the caller's TRate and fills the
 * fields, or sets defaults for ID 0. ConfirmOK validates the input, saves a copy through
 * FrameManager, and only then copies it into the caller's rate. Without a prior Prepare, ConfirmOK
 * returns false.
 */
#include "ui/masterdata/rate_edit_form.h"

#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/room_type_records.h"
#include "ui/framework/lookup_list_form.h"
#include "ui/framework/message_boxes.h"
#include "ui/framework/section_helpers.h"
#include "ui/widgets/money_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// One row of prices: who pays, then the first night and each further night.
struct TPriceRow {
    // Object name of the row's leading label; its text comes from Caption through ApplyCaptions.
    const char* Label;
    const char* Caption;
    // Stem of the first-night widgets: the layout appends "First", so "Single" gives
    // edtSingleFirst and lblSingleFirst.
    const char* FirstName;
    // Used as it stands, so "SingleExtension" gives edtSingleExtension and lblSingleExtension.
    const char* ExtensionName;
    // Member pointers into TRate; Prepare reads them and ConfirmOK writes them, both through
    // PriceField.
    double TRate::*First;
    double TRate::*Extension;
};
// Row order fixes the edit order: row r fills Prices[2r] with the first night and Prices[2r+1]
// with the extension. This is the order PriceCount documents.
constexpr TPriceRow PriceRows[] = {
    {"lblSingle", "Single (one adult)", "Single", "SingleExtension", &TRate::SingleFirst,
     &TRate::SingleExtension},
    {"lblMulti", "Twin/Triple (per adult)", "Multi", "MultiExtension", &TRate::MultiFirst,
     &TRate::MultiExtension},
    {"lblChild", "Child", "Child", "ChildExtension", &TRate::ChildFirst, &TRate::ChildExtension},
    {"lblInfant", "Infant", "Infant", "InfantExtension", &TRate::InfantFirst, &TRate::InfantExtension},
};

// Decodes an edit index in 0..PriceCount-1. For example, index 5 gives row 5/2 = 2 (Child), and
// since 5 is odd it gives ChildExtension.
double TRate::*PriceField(int index) {
    const TPriceRow& row = PriceRows[index / 2];
    return index % 2 == 0 ? row.First : row.Extension;
}
} // namespace

TRateEditForm::TRateEditForm(QWidget* parent) : TEditDialog(QStringLiteral("RateEditForm"), parent) {
    BuildLayout();
}

void TRateEditForm::BuildLayout() {
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtCode = new QLineEdit(this);
    edtCode->setObjectName(QStringLiteral("edtCode"));
    cbbRateType = new QComboBox(this);
    cbbRateType->setObjectName(QStringLiteral("cbbRateType"));
    btnRateType = CreateEllipsisButton("btnRateType");

    auto* fields = new QGridLayout;
    // AddFieldRow returns the label it creates, so ApplyCaptions can set all the captions in one
    // call.
    QLabel* lblName = AddFieldRow(fields, 0, "lblName", edtName, 0, 4);
    QLabel* lblCode = AddFieldRow(fields, 1, "lblCode", edtCode, 0, 4);
    QLabel* lblRateType = AddFieldRow(fields, 2, "lblRateType", WithButton(cbbRateType, btnRateType), 0, 4);
    ApplyCaptions({{lblName, "&Name *"}, {lblCode, "&Code"}, {lblRateType, "&Type *"}});

    // The prices: one row per kind of guest, first night then extension.
    const QString moneyFormat = MoneyFormat();
    // Prices start on grid row 3, under name, code and type. gridRow advances once per price row,
    // so the description lands on row 7 and the check on row 8.
    int gridRow = 3;
    for (int row = 0; row < 4; ++row, ++gridRow) {
        const TPriceRow& info = PriceRows[row];
        auto* rowLabel = new QLabel(this);
        rowLabel->setObjectName(QString::fromLatin1(info.Label));
        fields->addWidget(rowLabel, gridRow, 0);
        ApplyCaptions({{rowLabel, info.Caption}});
        // half 0 is the first night and half 1 the extension. Labels go in columns 1 and 3, edits
        // in columns 2 and 4.
        for (int half = 0; half < 2; ++half) {
            const QString part = half == 0 ? QString::fromLatin1(info.FirstName) + QStringLiteral("First")
                                           : QString::fromLatin1(info.ExtensionName);
            auto* edit = new TMoneyEdit(this);
            edit->setObjectName(QStringLiteral("edt") + part);
            edit->SetDisplayFormat(moneyFormat);
            auto* label = new QLabel(this);
            label->setObjectName(QStringLiteral("lbl") + part);
            label->setBuddy(edit);
            // The label's caption is fetched with its object name as the key and "1st Night" or
            // "Extension" as the default.
            label->setText(Text(label->objectName(),
                                half == 0 ? QStringLiteral("1st Night") : QStringLiteral("Extension")));
            fields->addWidget(label, gridRow, 1 + half * 2);
            fields->addWidget(edit, gridRow, 2 + half * 2);
            // row * 2 + half is the same index that PriceField decodes.
            Prices[row * 2 + half] = edit;
        }
    }

    memDescription = new QPlainTextEdit(this);
    memDescription->setObjectName(QStringLiteral("memDescription"));
    // Tab moves to the next field instead of typing a tab into the description.
    memDescription->setTabChangesFocus(true);
    memDescription->setFixedHeight(64);
    QLabel* lblDescription = AddFieldRow(fields, gridRow++, "lblDescription", memDescription, 0, 4);
    edtStatus = new QCheckBox(this);
    edtStatus->setObjectName(QStringLiteral("edtStatus"));
    fields->addWidget(edtStatus, gridRow, 1, 1, 4);
    ApplyCaptions({{lblDescription, "&Description"}, {edtStatus, "&Available"}});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(CreateButtonRow("&OK", "Cancel"));
    LimitTextLengths(this);
    FixSize();

    // OK is enabled only while the trimmed name is non-empty.
    connect(edtName, &QLineEdit::textChanged, this, [this] { UpdateOKButton(); });
    connect(btnRateType, &QToolButton::clicked, this, ShowingErrors(this, [this] { EditRateTypes(); }));
}

// Refills the box from FrameManager's rate types. It selects the item whose name equals shown
// exactly, with case counted; for a name that matches nothing it selects the first item, or none
// when the list is empty.
void TRateEditForm::FillRateTypes(const QString& shown) {
    cbbRateType->clear();
    for (const auto& rateType : FrameManager().RateTypes())
        cbbRateType->addItem(rateType->Name);
    const int index = cbbRateType->findText(shown, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    cbbRateType->setCurrentIndex(index >= 0 ? index : (cbbRateType->count() > 0 ? 0 : -1));
}

void TRateEditForm::Prepare(TRate& rate) {
    Rate = &rate;
    // ID 0 marks a new rate, which gets the "Add Rate" caption and the defaults below. Any other
    // ID loads the stored fields.
    const bool existing = rate.ID != 0;
    SetRecordCaption(existing, "Add Rate", "Edit Rate");
    // A stored rate's type is shown by the name looked up from RateTypeID. A new rate passes no
    // name, so the first type is chosen.
    FillRateTypes(existing ? FrameManager().RateTypeName(rate.RateTypeID) : QString());
    if (existing) {
        edtName->setText(rate.Name);
        edtCode->setText(rate.Code);
        for (int i = 0; i < PriceCount; ++i)
            Prices[i]->SetValue(rate.*PriceField(i));
        memDescription->setPlainText(rate.Description);
        // Only Status 1 checks the box.
        edtStatus->setChecked(rate.Status == 1);
    } else {
        edtName->clear();
        edtCode->clear();
        for (TMoneyEdit* price : Prices)
            price->SetValue(0);
        memDescription->clear();
        edtStatus->setChecked(true);
    }
    // Run at the end so OK matches the filled name even if no textChanged fired.
    UpdateOKButton();
}

void TRateEditForm::UpdateOKButton() {
    OKButton()->setEnabled(!edtName->text().trimmed().isEmpty());
}

void TRateEditForm::EditRateTypes() {
    // The rate type shown, found again by its ID when it was renamed.
    const int shownID = FrameManager().RateTypeID(cbbRateType->currentText());
    EditLookupList(LookupRateType, QStringLiteral("Rate Types"), QStringLiteral("Rate Type"), this);
    FillRateTypes(shownID > 0 ? FrameManager().RateTypeName(shownID) : QString());
}

// Returning false keeps the dialog open. The checks run in this order: a prepared record, a
// non-empty trimmed name, a name no other rate of this room type uses, a chosen rate type, and a
// type no other rate of this room type uses. The rate's own ID goes to both store checks. Each
// failure shows a message and focuses the field at fault.
bool TRateEditForm::ConfirmOK() {
    if (!Rate)
        return false;
    OKButton()->setFocus();
    const QString name = edtName->text().trimmed();
    if (name.isEmpty())
        return false;
    // A result of 0 or less is treated as no rate type chosen.
    const int rateTypeID = FrameManager().RateTypeID(cbbRateType->currentText());
    if (FrameManager().RateNameExists(Rate->ID, Rate->RoomTypeID, name)) {
        ShowInfo(this, Text(QStringLiteral("Exist"), QStringLiteral("This rate exists")));
        edtName->setFocus();
        return false;
    }
    if (rateTypeID <= 0) {
        ShowInfo(this, Text(QStringLiteral("NoRateType"), QStringLiteral("Please choose the rate type.")));
        cbbRateType->setFocus();
        return false;
    }
    if (FrameManager().RateTypeExists(Rate->ID, Rate->RoomTypeID, rateTypeID)) {
        ShowInfo(this, Text(QStringLiteral("TypeExist"), QStringLiteral("This rate type exists")));
        cbbRateType->setFocus();
        return false;
    }
    // The changes are made on a copy. The caller's rate is overwritten only after SaveRate
    // returns.
    TRate changed = *Rate;
    changed.Name = name;
    changed.Code = edtCode->text();
    changed.RateTypeID = rateTypeID;
    // The type's name is stored beside its ID, as the box shows it.
    changed.RateType = cbbRateType->currentText();
    for (int i = 0; i < PriceCount; ++i)
        changed.*PriceField(i) = Prices[i]->Value();
    changed.Description = memDescription->toPlainText();
    // A checked box stores 1 and an unchecked one stores 0, matching what Prepare reads.
    changed.Status = edtStatus->isChecked() ? 1 : 0;
    FrameManager().SaveRate(changed);
    *Rate = changed;
    accept();
    return true;
}

bool EditRate(QWidget* owner, TRate& rate) {
    return RunRecordEditor<TRateEditForm>(owner, rate);
}
