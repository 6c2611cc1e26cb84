#pragma once
// The staff section: the users who may log in, found by the start of their
// name, with add, edit and delete through the user editor. Only an
// administrator changes users; everyone else only looks. The section keeps a
// user list of its own, reloaded on every visit and search; the login list
// is read at start-up only.

#include "core/store/user_records.h"
#include "ui/framework/section_base_form.h"

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TStaffSectionForm : public TSectionBaseForm {
    Q_OBJECT
public:
    explicit TStaffSectionForm(QWidget* parent = nullptr);
    ~TStaffSectionForm() override;

    TDataGrid* StaffTable() const { return GridStaff; }
    QLineEdit* NameEdit() const { return edtName; }
    const TSysUserList& Users() const { return List; }

protected:
    void InitializeSection() override;
    void ActivateSection() override;
    void SearchRecords() override;

private:
    void BuildLayout();
    void SetUpColumns();
    void SetUpFlows();

    TSysUserList List;
    std::unique_ptr<TSysUserDataSource> Source;
    QGroupBox* grpGroups = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* edtName = nullptr;
    QPushButton* btnSearch = nullptr;
    TDataGrid* GridStaff = nullptr;
};
