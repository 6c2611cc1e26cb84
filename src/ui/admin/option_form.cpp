/*
 * Builds the Settings dialog: a page list on the left, the chosen page in a captioned panel, and
 * OK and Cancel. Each page loads its stored values when built, compares its fields with the stored
 * ones in IsModified and writes them in Save: the currency through the resource manager, the hotel
 * fields to the config file's company section, the logo as a JPEG in the data folder. The dialog
 * owns all pages, parents only the shown one to its panel, and on OK saves every modified page in
 * list order before showing the collected notices and closing.
 */
#include "ui/admin/option_form.h"

#include "core/config/config_keys.h"
#include "core/config/data_folder.h"
#include "core/config/resource_manager.h"
#include "core/platform/errors.h"
#include "core/platform/file_writing.h"
#include "core/platform/ini_file.h"
#include "core/store/hotel_application.h"
#include "ui/framework/message_boxes.h"
#include "ui/framework/section_helpers.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// Only the chooser's filter; BrowseLogo decides the format from the file's content.
const QString LogoFilter = QStringLiteral("LOGO Files(*.jpg)");
// Side in pixels of the square logo preview; pictures are scaled to fit inside it, keeping their
// aspect ratio.
constexpr int LogoSize = 97;

// The currency is read through the shared manager when there is one; the
// manager keeps no state, so a local one reads the same file.
QString StoredCurrency() {
    return ResourceManager() ? ResourceManager()->GetCurrency() : TResourceManager().GetCurrency();
}

// Mirrors StoredCurrency: the shared manager when present, otherwise a temporary one.
void StoreCurrency(const QString& symbol) {
    if (ResourceManager())
        ResourceManager()->SetCurrency(symbol);
    else
        TResourceManager().SetCurrency(symbol);
}

// The hotel fields in the order they are compared and saved.
struct TCompanyKey {
    // References into the config key constants, so the table holds no copies; the order must match
    // the edit arrays in Initialize, IsModified and Save.
    const QString& Key;
    const QString& Default;
};

// Index i pairs with the i-th edit: name, address, city, phone, slogan.
const TCompanyKey CompanyKeys[] = {
    {CompanyNameKey, DefaultCompanyName},     {CompanyAddressKey, DefaultCompanyAddress},
    {CompanyCityKey, DefaultCompanyCity},     {CompanyPhoneKey, DefaultCompanyPhone},
    {CompanySloganKey, DefaultCompanySlogan},
};

QLineEdit* AddEdit(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// ---------------------------------------------------------------- pages

TOptionBaseFrame::TOptionBaseFrame(QWidget* parent) : QFrame(parent) {}

// Builds one currency row and loads the stored symbol through Initialize; the label text is set
// there, not here.
TCommonOptionFrame::TCommonOptionFrame(QWidget* parent) : TOptionBaseFrame(parent) {
    setObjectName(QStringLiteral("CommonOptionFrame"));
    SetCaption(QStringLiteral("Common"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    grpCurrency = new QGroupBox(this);
    grpCurrency->setObjectName(QStringLiteral("grpCurrency"));
    auto* row = new QHBoxLayout(grpCurrency);
    edtCurrency = AddEdit(grpCurrency, QStringLiteral("edtCurrency"));
    lblCurrency = AddLabel(grpCurrency, QStringLiteral("lblCurrency"), QString(), edtCurrency);
    row->addWidget(lblCurrency);
    row->addWidget(edtCurrency, 1);
    layout->addWidget(grpCurrency);
    layout->addStretch(1);
    Initialize();
}

void TCommonOptionFrame::Initialize() {
    grpCurrency->setTitle(QStringLiteral("Currency (Need Restart *)"));
    lblCurrency->setText(QStringLiteral("Currency &Symbol"));
    // The edit starts with the stored symbol, the baseline that IsModified compares against.
    edtCurrency->setText(StoredCurrency());
}

void TCommonOptionFrame::FocusFirst() {
    edtCurrency->setFocus();
}

bool TCommonOptionFrame::IsModified() const {
    // Trimmed, so added spaces alone do not count as a change.
    return edtCurrency->text().trimmed() != StoredCurrency();
}

void TCommonOptionFrame::Save() {
    StoreCurrency(edtCurrency->text());
}

QString TCommonOptionFrame::NoticeAfterSave() const {
    return CatalogueText(
        QStringLiteral("OptionForm"), QStringLiteral("CurrencyAfterRestart"),
        QStringLiteral("The new currency symbol shows everywhere after the next start of the "
                       "program. Until then every screen keeps showing the old one."));
}

// Layout first, so Initialize finds every widget it fills.
TCompanyOptionForm::TCompanyOptionForm(QWidget* parent) : TOptionBaseFrame(parent) {
    setObjectName(QStringLiteral("CompanyOptionForm"));
    SetCaption(QStringLiteral("Hotel Information"));
    BuildLayout();
    Initialize();
}

void TCompanyOptionForm::BuildLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    grpCompany = new QGroupBox(this);
    grpCompany->setObjectName(QStringLiteral("grpCompany"));
    auto* form = new QFormLayout(grpCompany);

    // Edits are created before their labels because each label needs its buddy.
    edtName = AddEdit(grpCompany, QStringLiteral("edtName"));
    edtAddress = AddEdit(grpCompany, QStringLiteral("edtAddress"));
    edtCity = AddEdit(grpCompany, QStringLiteral("edtCity"));
    edtPhone = AddEdit(grpCompany, QStringLiteral("edtPhone"));
    edtWelcomeSlogan = AddEdit(grpCompany, QStringLiteral("edtWelcomeSlogan"));
    lblName = AddLabel(grpCompany, QStringLiteral("lblName"), QString(), edtName);
    lblAddress = AddLabel(grpCompany, QStringLiteral("lblAddress"), QString(), edtAddress);
    lblCity = AddLabel(grpCompany, QStringLiteral("lblCity"), QString(), edtCity);
    lblPhone = AddLabel(grpCompany, QStringLiteral("lblPhone"), QString(), edtPhone);
    lblWelcomeSlogan = AddLabel(grpCompany, QStringLiteral("lblWelcomeSlogan"), QString(), edtWelcomeSlogan);
    form->addRow(lblName, edtName);
    form->addRow(lblAddress, edtAddress);
    form->addRow(lblCity, edtCity);
    form->addRow(lblPhone, edtPhone);
    form->addRow(lblWelcomeSlogan, edtWelcomeSlogan);

    // Fixed square preview; LoadLogo and BrowseLogo scale pictures to fit it.
    LOGOImage = new QLabel(grpCompany);
    LOGOImage->setObjectName(QStringLiteral("LOGOImage"));
    LOGOImage->setFixedSize(LogoSize, LogoSize);
    LOGOImage->setAlignment(Qt::AlignCenter);
    LOGOImage->setFrameShape(QFrame::Box);
    btnBrowser = new QPushButton(grpCompany);
    btnBrowser->setObjectName(QStringLiteral("btnBrowser"));
    lblLOGO = AddLabel(grpCompany, QStringLiteral("lblLOGO"), QString(), btnBrowser);
    auto* logoRow = new QHBoxLayout();
    logoRow->addWidget(LOGOImage);
    logoRow->addWidget(btnBrowser, 0, Qt::AlignBottom);
    logoRow->addStretch(1);
    form->addRow(lblLOGO, logoRow);

    layout->addWidget(grpCompany);
    layout->addStretch(1);
    connect(btnBrowser, &QPushButton::clicked, this, [this] { BrowseLogo(); });
}

void TCompanyOptionForm::Initialize() {
    grpCompany->setTitle(QStringLiteral("Company Information"));
    lblName->setText(QStringLiteral("&Name"));
    lblAddress->setText(QStringLiteral("&Address1"));
    lblCity->setText(QStringLiteral("A&ddress2"));
    lblPhone->setText(QStringLiteral("&Phone"));
    lblWelcomeSlogan->setText(QStringLiteral("&Slogan"));
    lblLOGO->setText(QStringLiteral("&LOGO"));
    btnBrowser->setText(QStringLiteral("&Browser"));

    // A read-only snapshot of the config file; missing keys give the table's defaults.
    const TIniFile config(GetConfigFileName());
    QLineEdit* const edits[] = {edtName, edtAddress, edtCity, edtPhone, edtWelcomeSlogan};
    // Fills edit i from CompanyKeys[i]; e.g. i = 3 reads the phone key into edtPhone.
    for (std::size_t i = 0; i < std::size(edits); ++i)
        edits[i]->setText(config.ReadString(CompanySection, CompanyKeys[i].Key, CompanyKeys[i].Default));
    // The preview shows the stored file; a pending logo exists only after Browse.
    LoadLogo();
}

void TCompanyOptionForm::FocusFirst() {
    edtName->setFocus();
}

bool TCompanyOptionForm::IsModified() const {
    const TIniFile config(GetConfigFileName());
    const QLineEdit* const edits[] = {edtName, edtAddress, edtCity, edtPhone, edtWelcomeSlogan};
    // Any field that differs from the stored value, or from its default when the key is missing,
    // counts as a change.
    for (std::size_t i = 0; i < std::size(edits); ++i) {
        if (edits[i]->text() != config.ReadString(CompanySection, CompanyKeys[i].Key, CompanyKeys[i].Default))
            return true;
    }
    // A chosen but unsaved logo is a change even when every field matches.
    return !PendingLogo.isNull();
}

void TCompanyOptionForm::Save() {
    // The logo is written first: if that throws, the fields are not saved and the choice stays
    // pending for another try.
    if (!PendingLogo.isNull()) {
        WriteLogoFile(PendingLogo);
        // Cleared so IsModified stops reporting the logo once it is on disk.
        PendingLogo = QImage();
    }
    TIniFile config(GetConfigFileName());
    const QLineEdit* const edits[] = {edtName, edtAddress, edtCity, edtPhone, edtWelcomeSlogan};
    for (std::size_t i = 0; i < std::size(edits); ++i)
        config.WriteString(CompanySection, CompanyKeys[i].Key, edits[i]->text().trimmed());
}

void TCompanyOptionForm::LoadLogo() {
    // No file, or one that is not a readable picture, gives a null pixmap and an empty preview.
    const QPixmap picture(GetDataFolder() + LogoFileName);
    if (picture.isNull()) {
        LOGOImage->clear();
        return;
    }
    LOGOImage->setPixmap(picture.scaled(LogoSize, LogoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool TCompanyOptionForm::BrowseLogo() {
    TFileRequest request;
    request.Filter = LogoFilter;
    const QString source = ChooseFile(this, request);
    // An empty result is a cancel: nothing changes.
    if (source.isEmpty())
        return false;
    // Read by its content, not its name: a PNG called "x.jpg" is a picture too.
    QImageReader reader(source);
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        // The error is shown as information, and the current preview and pending logo are kept.
        ShowInfo(this, QStringLiteral("\"%1\" is not a picture that can be read: %2")
                           .arg(QDir::toNativeSeparators(source), reader.errorString()));
        return false;
    }
    // Held in memory until Save; Cancel discards it without touching the stored logo.
    PendingLogo = picture;
    LOGOImage->setPixmap(QPixmap::fromImage(picture).scaled(LogoSize, LogoSize, Qt::KeepAspectRatio,
                                                            Qt::SmoothTransformation));
    return true;
}

void WriteLogoFile(const QImage& picture) {
    // Encoded into memory first, so the file is written only once the JPEG exists.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Documents print "Logo.jpg" as a JPEG: whatever was chosen is stored as one.
    if (!picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", 90))
        throw THotelError(QStringLiteral("The logo could not be converted to JPEG."));
    WriteWholeFile(GetDataFolder() + LogoFileName, bytes);
}

// ---------------------------------------------------------------- dialog

TOptionForm::TOptionForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("OptionForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    BuildLayout();
    setFixedSize(516, 512);
}

TOptionForm::~TOptionForm() {
    // Pages not shown have no parent; the shown one is deleted with MainPanel
    // unless it is detached first, so all of them go the same way here.
    for (TOptionBaseFrame* page : PageFrames) {
        page->setParent(nullptr);
        delete page;
    }
}

void TOptionForm::BuildLayout() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    lstFrameList = new QListWidget(this);
    lstFrameList->setObjectName(QStringLiteral("lstFrameList"));
    lstFrameList->setFixedWidth(130);
    top->addWidget(lstFrameList);
    grpFrameCaption = new QGroupBox(this);
    grpFrameCaption->setObjectName(QStringLiteral("grpFrameCaption"));
    auto* groupLayout = new QVBoxLayout(grpFrameCaption);
    MainPanel = new QWidget(grpFrameCaption);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    auto* panelLayout = new QVBoxLayout(MainPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    groupLayout->addWidget(MainPanel);
    top->addWidget(grpFrameCaption, 1);
    layout->addLayout(top, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    btnOK = new QPushButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    // QDialog already closes on Escape through reject().
    connect(btnOK, &QPushButton::clicked, this, &TOptionForm::Confirm);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A click selects the page and focuses its first field.
    connect(lstFrameList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { SelectPage(lstFrameList->row(item)); });
    // The arrow keys move through the pages too; the focus stays in the list
    // so that the next key press goes on moving.
    connect(lstFrameList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row changes made while the list lacks focus, such as changes made by code, are ignored
        // here.
        if (focusWidget() == lstFrameList)
            SelectPage(row, false);
    });
}

void TOptionForm::Prepare(const QString& pageName) {
    // The standard font is applied to a copy of the current font and set on the whole dialog.
    QFont standard = font();
    ApplyStandardFont(standard);
    setFont(standard);
    setWindowTitle(QStringLiteral("Settings"));
    btnOK->setText(QStringLiteral("&OK"));
    btnCancel->setText(QStringLiteral("&Cancel"));

    // Created without a parent; the destructor deletes them, shown or not.
    PageFrames.push_back(new TCommonOptionFrame());
    PageFrames.push_back(new TCompanyOptionForm());
    // An unknown or empty page name falls back to the first page, index 0.
    int selected = 0;
    for (std::size_t i = 0; i < PageFrames.size(); ++i) {
        // Hidden until PlacePage shows one; each list entry is the page's Caption.
        PageFrames[i]->hide();
        lstFrameList->addItem(PageFrames[i]->Caption());
        if (PageFrames[i]->objectName() == pageName)
            selected = static_cast<int>(i);
    }
    lstFrameList->setCurrentRow(selected);
    PlacePage(PageFrames[selected]);
}

void TOptionForm::PlacePage(TOptionBaseFrame* page) {
    // The old page leaves the panel's layout and loses its parent, so MainPanel cannot delete it
    // along with itself.
    if (Shown) {
        Shown->hide();
        MainPanel->layout()->removeWidget(Shown);
        Shown->setParent(nullptr);
    }
    Shown = page;
    page->setParent(MainPanel);
    MainPanel->layout()->addWidget(page);
    page->show();
    grpFrameCaption->setTitle(page->Caption());
    // A page joins the dialog after its buttons; Tab follows the layout:
    // the page list, the page's fields, then OK and Cancel.
    QWidget* previous = lstFrameList;
    // Chains Tab from the list through the page's fields; e.g. the common page gives list,
    // currency edit, OK, Cancel.
    for (QWidget* field : FocusableFields(page)) {
        setTabOrder(previous, field);
        previous = field;
    }
    setTabOrder(previous, btnOK);
    setTabOrder(btnOK, btnCancel);
}

// Walks the focus chain from the page and keeps only descendants that take Tab focus; it stops at
// the first widget outside the page or when it comes back to the page.
QList<QWidget*> TOptionForm::FocusableFields(QWidget* page) {
    QList<QWidget*> fields;
    for (QWidget* widget = page->nextInFocusChain(); widget != page && page->isAncestorOf(widget);
         widget = widget->nextInFocusChain())
        if (widget->focusPolicy() & Qt::TabFocus)
            fields << widget;
    return fields;
}

void TOptionForm::SelectPage(int row, bool focusPage) {
    // Out-of-range rows, such as -1 when the list has no current row, are ignored.
    if (row < 0 || row >= static_cast<int>(PageFrames.size()))
        return;
    TOptionBaseFrame* page = PageFrames[row];
    // Selecting the shown page again does nothing; pages are matched by caption.
    if (Shown && page->Caption() == Shown->Caption())
        return;
    PlacePage(page);
    if (focusPage)
        page->FocusFirst();
}

void TOptionForm::Confirm() {
    btnOK->setFocus();
    QStringList notices;
    try {
        // Pages are saved in list order; an error stops at the failing page, and earlier pages
        // stay saved.
        for (TOptionBaseFrame* page : PageFrames) {
            if (page->IsModified()) {
                page->Save();
                // Notices wait until all pages are saved; on an error they are dropped and the
                // dialog stays open.
                if (!page->NoticeAfterSave().isEmpty())
                    notices << page->NoticeAfterSave();
            }
        }
    } catch (const THotelError& e) {
        // Only THotelError is caught; the dialog stays open so the user can correct or cancel.
        ShowError(this, e.Text());
        return;
    }
    for (const QString& notice : notices)
        ShowInfo(this, notice);
    accept();
}

void TOptionForm::showEvent(QShowEvent* event) {
    // Base handling first, then the shown page takes focus each time the dialog appears.
    QDialog::showEvent(event);
    if (Shown)
        Shown->FocusFirst();
}

void ShowOptionDialog(QWidget* owner, const QString& pageName) {
    // Stack-allocated: the pages and widgets go when this function returns after the modal run.
    TOptionForm dialog(owner);
    dialog.Prepare(pageName);
    RunModal(dialog);
}
