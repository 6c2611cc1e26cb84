#include "ui/framework/lookup_list_form.h"

#include "core/platform/errors.h"
#include "core/platform/log_categories.h"
#include "core/platform/text_format.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "ui/framework/message_boxes.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString ListSection = QStringLiteral("LookupEditForm");
const QString EntrySection = QStringLiteral("TypeEditForm");

// Grid columns and the data-source columns they show; the ID column stays hidden.
struct TLookupColumn {
    const char* Name;
    const char* Caption;
    TLookupDataSource::TColumn SourceColumn;
};
constexpr TLookupColumn LookupGridColumns[] = {
    {"colName", "Name", TLookupDataSource::Name},
    {"colCode", "Code", TLookupDataSource::Code},
    {"colDescription", "Description", TLookupDataSource::Description},
    {"colID", "ID", TLookupDataSource::ID},
};

// A catalogue text with one %s for the list caption. A translated text whose
// placeholders do not fit is shown as it is rather than failing the dialog.
QString WithCaption(const QString& pattern, const QString& caption) {
    try {
        return Format(pattern, {caption});
    } catch (const THotelError& e) {
        qCWarning(lcUi).noquote() << "catalogue text" << pattern << "does not fit:" << e.Text();
        return pattern;
    }
}

} // namespace

// --- TTypeEditForm

TTypeEditForm::TTypeEditForm(QWidget* parent) : TEditDialog(EntrySection, parent) {
    BuildLayout();
    setFixedSize(238, 196);
}

void TTypeEditForm::BuildLayout() {
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    edtCode = new QLineEdit(this);
    edtCode->setObjectName(QStringLiteral("edtCode"));
    memDescription = new QPlainTextEdit(this);
    memDescription->setObjectName(QStringLiteral("memDescription"));
    // Tab moves on, as in the other editors.
    memDescription->setTabChangesFocus(true);
    auto* fields = new QGridLayout;
    QLabel* lblName = AddFieldRow(fields, 0, "lblName", edtName);
    QLabel* lblCode = AddFieldRow(fields, 1, "lblCode", edtCode);
    QLabel* lblDescription = AddFieldRow(fields, 2, "lblDescription", memDescription);
    ApplyCaptions({{lblName, "&Name"}, {lblCode, "Co&de"}, {lblDescription, "&Description"}});

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addLayout(fields);
    layout->addLayout(CreateButtonRow());
    LimitTextLengths(this);

    connect(edtName, &QLineEdit::textChanged, this, [this] { UpdateOKButton(); });
}

void TTypeEditForm::Prepare(TLookup& entry, const QString& caption) {
    Entry = &entry;
    ListCaption = caption;
    if (entry.ID <= 0) {
        setWindowTitle(WithCaption(Text(QStringLiteral("AddCaption"), QStringLiteral("Add %s")), caption));
        edtName->clear();
        edtCode->clear();
        memDescription->clear();
    } else {
        edtName->setText(entry.Name);
        edtCode->setText(entry.Code);
        memDescription->setPlainText(entry.Description);
        setWindowTitle(WithCaption(Text(QStringLiteral("EditCaption"), QStringLiteral("Edit %s")), caption));
    }
    UpdateOKButton();
}

void TTypeEditForm::UpdateOKButton() {
    // A name of blanks is no name.
    OKButton()->setEnabled(!edtName->text().trimmed().isEmpty());
}

bool TTypeEditForm::ConfirmOK() {
    // Kept trimmed: "Cash " beside "Cash" would be two entries that look the same.
    const QString name = edtName->text().trimmed();
    if (!Entry || name.isEmpty())
        return false;
    if (FrameManager().LookupNameExists(Entry->ID, Entry->LookupID, name)) {
        ShowInfo(this,
                 WithCaption(Text(QStringLiteral("Exist"), QStringLiteral("This %s exists")), ListCaption));
        edtName->setFocus();
        return false;
    }
    // The entry is only changed once the store has taken it, so a failed
    // save leaves the list's entry as it was.
    TLookup changed = *Entry;
    changed.Name = name;
    changed.Code = edtCode->text();
    changed.Description = memDescription->toPlainText();
    FrameManager().SaveLookup(changed);
    *Entry = changed;
    accept();
    return true;
}

bool EditLookupEntry(QWidget* owner, TLookup& entry, const QString& caption) {
    return RunRecordEditor<TTypeEditForm>(owner, entry, caption);
}

// --- TLookupEditForm

TLookupEditForm::TLookupEditForm(QWidget* parent)
    : TRecordListDialog(QStringLiteral("LookupEditForm"), ListSection, parent),
      List(std::make_unique<TLookupList>()) {
    AddColumns();
    MakeFlows();
    setFixedSize(536, 348);
}

// The grid lets go of the data source in the base, after the list and the
// source here are gone; it is detached first so it never reads them freed.
TLookupEditForm::~TLookupEditForm() {
    Grid()->SetDataSource(nullptr);
}

void TLookupEditForm::AddColumns() {
    TDataGrid* grid = Grid();
    for (const TLookupColumn& column : LookupGridColumns)
        grid->AddColumn(
            QString::fromLatin1(column.Name),
            CatalogueText(ListSection, QString::fromLatin1(column.Name), QString::fromLatin1(column.Caption)),
            column.SourceColumn);
    grid->SetColumnVisible(grid->ColumnIndex(QStringLiteral("colID")), false);
}

void TLookupEditForm::MakeFlows() {
    Flows = std::make_unique<TRecordFlows<TLookupList>>(this, *Grid(), *List);
    SetFlows(Flows.get());
    Flows->NewRecord = [this] {
        auto entry = std::make_unique<TLookup>(0);
        entry->LookupID = Kind;
        entry->IsSystem = 0; // the hotel's own entry, which it may delete later
        return entry;
    };
    Flows->RunEditor = [this](TLookup& entry) { return EditLookupEntry(this, entry, Caption()); };
    Flows->Refusal = [](const TLookup& entry) {
        return entry.IsSystem == 1 ? CatalogueText(ListSection, QStringLiteral("CantDeleteLookup"),
                                                   QStringLiteral("can not delete the system record"))
                                   : QString();
    };
    Flows->Confirmation = [this](const TLookup&) {
        return WithCaption(CatalogueText(ListSection, QStringLiteral("DeleteLookup"),
                                         QStringLiteral("Are you sure you want to delete this %s?")),
                           Caption());
    };
    Flows->StoreDelete = [](const TLookup& entry) { FrameManager().DeleteLookup(entry.ID); };
}

QString TLookupEditForm::Caption() const {
    return CaptionLabel()->text();
}

void TLookupEditForm::Prepare(int lookupID, const QString& caption, const QString& nameCaption) {
    setWindowTitle(caption);
    CaptionLabel()->setText(caption);
    TDataGrid* grid = Grid();
    grid->SetColumnCaption(grid->ColumnIndex(QStringLiteral("colName")), nameCaption);
    Kind = lookupID;
    LoadGrid(*grid, [this, grid, lookupID] {
        grid->SetDataSource(nullptr);
        Source.reset();
        List = FrameManager().LoadLookups(lookupID);
        Source = std::make_unique<TLookupDataSource>(*List);
        grid->SetDataSource(Source.get());
        MakeFlows(); // the flows work on the list just loaded
    });
}

void EditLookupList(int lookupID, const QString& caption, const QString& nameCaption, QWidget* owner) {
    TLookupEditForm form(owner ? owner->window() : nullptr);
    form.Prepare(lookupID, caption, nameCaption);
    RunModal(form);
}
