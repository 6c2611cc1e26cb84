#pragma once
// The settings dialog: a list of pages on the left, the selected page on the
// right. The pages edit the settings kept outside the database: the currency
// symbol and the hotel information in "Config.ini", and the logo picture in
// the data folder. OK saves only the pages whose fields differ from what is
// stored, so confirming an untouched dialog writes nothing at all.

#include <QDialog>
#include <QFrame>
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Base of the pages. Derived constructors call Initialize() once their
// fields exist (a virtual call from this base's constructor would not reach them).
class TOptionBaseFrame : public QFrame {
    Q_OBJECT
public:
    explicit TOptionBaseFrame(QWidget* parent = nullptr);

    QString Caption() const { return PageCaption; }

    // Sets the page's texts and loads its values.
    virtual void Initialize() = 0;
    // Puts the focus on the page's first field.
    virtual void FocusFirst() = 0;
    // Writes the page's values; a failed write throws THotelError.
    virtual void Save() = 0;
    // Whether the fields differ from the stored values.
    virtual bool IsModified() const = 0;
    // What the user must know after the page was saved; empty when nothing.
    virtual QString NoticeAfterSave() const { return {}; }

protected:
    void SetCaption(const QString& caption) { PageCaption = caption; }

private:
    QString PageCaption;
};

// The currency symbol. Only a change beyond blanks counts as a change, but
// a change is saved as typed.
class TCommonOptionFrame : public TOptionBaseFrame {
    Q_OBJECT
public:
    explicit TCommonOptionFrame(QWidget* parent = nullptr);

    void Initialize() override;
    void FocusFirst() override;
    void Save() override;
    bool IsModified() const override;
    // A new symbol shows everywhere at the next start, not before.
    QString NoticeAfterSave() const override;

private:
    QGroupBox* grpCurrency = nullptr;
    QLabel* lblCurrency = nullptr;
    QLineEdit* edtCurrency = nullptr;
};

// The hotel information printed on documents, and its logo.
class TCompanyOptionForm : public TOptionBaseFrame {
    Q_OBJECT
public:
    explicit TCompanyOptionForm(QWidget* parent = nullptr);

    void Initialize() override;
    void FocusFirst() override;
    // Writes the five fields trimmed.
    void Save() override;
    // Compares the fields as typed with "Config.ini" (defaults included);
    // a picture chosen with Browse is a change too.
    bool IsModified() const override;

    // The browse button: lets the user choose a picture, whatever its format,
    // and shows it. It stays pending until OK writes it as the data folder's
    // "Logo.jpg" (a real JPEG); Cancel leaves the old logo. True when a
    // readable picture was chosen.
    bool BrowseLogo();
    // Shows the data folder's "Logo.jpg"; empty when it is missing or unreadable.
    void LoadLogo();

private:
    void BuildLayout();

    QGroupBox* grpCompany = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblAddress = nullptr;
    QLabel* lblCity = nullptr;
    QLabel* lblPhone = nullptr;
    QLabel* lblWelcomeSlogan = nullptr;
    QLabel* lblLOGO = nullptr;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtAddress = nullptr;
    QLineEdit* edtCity = nullptr;
    QLineEdit* edtPhone = nullptr;
    QLineEdit* edtWelcomeSlogan = nullptr;
    QLabel* LOGOImage = nullptr;
    QPushButton* btnBrowser = nullptr;
    QImage PendingLogo; // chosen with Browse, written on OK
};

class TOptionForm : public QDialog {
    Q_OBJECT
public:
    explicit TOptionForm(QWidget* parent = nullptr);
    ~TOptionForm() override;

    // Creates the pages, fills the page list and shows the page whose
    // component name is pageName (the first page when there is none).
    void Prepare(const QString& pageName);

    const std::vector<TOptionBaseFrame*>& Pages() const { return PageFrames; }
    TOptionBaseFrame* ShownPage() const { return Shown; }
    // The page list's click (or arrow key, which leaves the focus in the
    // list): shows the page of that row unless its caption is the shown page's.
    void SelectPage(int row, bool focusPage = true);
    // OK: saves every modified page in list order, shown or not, and closes.
    // A failed write is shown to the user and keeps the dialog open.
    void Confirm();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildLayout();
    void PlacePage(TOptionBaseFrame* page);
    // The page's widgets that Tab stops at, in their focus order.
    static QList<QWidget*> FocusableFields(QWidget* page);

    std::vector<TOptionBaseFrame*> PageFrames;
    TOptionBaseFrame* Shown = nullptr;
    QListWidget* lstFrameList = nullptr;
    QGroupBox* grpFrameCaption = nullptr;
    QWidget* MainPanel = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

// The main window's Settings command: prepares the dialog on pageName and
// shows it modally, centred on the owner.
void ShowOptionDialog(QWidget* owner, const QString& pageName = QStringLiteral("CommonOptionFrame"));

// Writes `picture` as the data folder's "Logo.jpg" in JPEG, in one step: the
// old logo stays complete when anything fails. Throws THotelError.
void WriteLogoFile(const QImage& picture);
