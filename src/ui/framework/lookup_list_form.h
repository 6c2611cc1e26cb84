#pragma once
// The editor of one lookup list (phone types, countries, rate types ...):
// TLookupEditForm lists the entries of one kind with Add, Edit and Delete,
// TTypeEditForm edits one entry. Built-in entries (IsSystem 1) can be
// renamed but never deleted; entries added here are the hotel's own
// (IsSystem 0). Names are unique within a kind, whatever the letter case.

#include "core/store/lookup_records.h"
#include "ui/framework/edit_dialog.h"
#include "ui/framework/record_list_dialog.h"
#include "ui/framework/section_helpers.h"

#include <QDialog>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TTypeEditForm : public TEditDialog {
    Q_OBJECT
public:
    explicit TTypeEditForm(QWidget* parent = nullptr);

    // Keeps the entry and the list caption; a new entry (ID 0 or less) gets
    // the "Add" caption, an existing one shows its fields and the "Edit" caption.
    void Prepare(TLookup& entry, const QString& caption);

    // The OK button: a name another live entry of the kind has is refused
    // with a message and the editor stays open (false); otherwise the fields
    // are copied into the entry, it is stored and the editor closes with OK.
    bool ConfirmOK() override;

    QLineEdit* NameEdit() const { return edtName; }
    QLineEdit* CodeEdit() const { return edtCode; }
    QPlainTextEdit* DescriptionEdit() const { return memDescription; }

private:
    void BuildLayout();
    void UpdateOKButton();

    TLookup* Entry = nullptr;
    QString ListCaption;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtCode = nullptr;
    QPlainTextEdit* memDescription = nullptr;
};

// Shows the entry editor modally, centred on the owner's window; true when
// it closed with OK (the entry is then stored and holds the new fields).
bool EditLookupEntry(QWidget* owner, TLookup& entry, const QString& caption);

class TLookupEditForm : public TRecordListDialog {
    Q_OBJECT
public:
    explicit TLookupEditForm(QWidget* parent = nullptr);
    ~TLookupEditForm() override;

    // Captions, the kind, its entries loaded from the store and bound to the
    // grid, the first row focused.
    void Prepare(int lookupID, const QString& caption, const QString& nameCaption);

    int LookupKind() const { return Kind; }
    TLookupList& Entries() const { return *List; }

private:
    void AddColumns();
    void MakeFlows();
    QString Caption() const;

    int Kind = 0;
    std::unique_ptr<TLookupList> List;
    std::unique_ptr<TLookupDataSource> Source;
    std::unique_ptr<TRecordFlows<TLookupList>> Flows;
};

// Opens the list editor of one lookup kind modally, centred on the owner's window.
void EditLookupList(int lookupID, const QString& caption, const QString& nameCaption,
                    QWidget* owner = nullptr);
