#pragma once
// The service selection dialog: services of the catalogue by the start of
// their name and code and by type. Typing searches 600 ms after the last
// key; choosing a type waits for F5 (or the next key). OK hands the chosen
// service's ID, name, code and rate to the caller.

#include "core/store/service_records.h"
#include "ui/framework/select_dialog.h"

#include <memory>

class QComboBox;
class QLineEdit;

class TServiceSelectForm : public TSelectDialog {
    Q_OBJECT
public:
    explicit TServiceSelectForm(QWidget* parent = nullptr);
    ~TServiceSelectForm() override;

    // The caller's result service and the starting name filter.
    void Prepare(TService& service, const QString& name);

    QLineEdit* NameEdit() const { return edtName; }
    QLineEdit* CodeEdit() const { return edtCode; }
    QComboBox* TypeBox() const { return cbbType; }
    const TServiceList& Services() const { return List; }

protected:
    void RunSearch() override;
    void ClearFields() override;
    void TakeRecord(int recordIndex) override;
    int RecordID(int recordIndex) const override;
    int IndexOfRecordID(int id) const override;

private:
    void BuildLayout();

    TService* Service = nullptr;
    TServiceTypeList Types;
    TServiceList List;
    std::unique_ptr<TServiceDataSource> Source;
    QLineEdit* edtName = nullptr;
    QLineEdit* edtCode = nullptr;
    QComboBox* cbbType = nullptr;
};

// Shows the dialog modally; true when it closed with OK (the record then
// holds the chosen service's ID, name, code and rate).
bool SelectService(QWidget* owner, TService& service, const QString& name);
