// Tab walks every dialog of the program the way its layout reads: top to
// bottom, left to right, OK and Cancel last. The dialogs are built as the
// program builds them, most through the previews the screenshots use, on a
// small demo hotel.

#include "core/config/data_folder.h"
#include "core/store/first_start.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/lookup_records.h"
#include "core/store/room_type_records.h"
#include "core/store/service_records.h"
#include "core/store/user_records.h"
#include "demo/demo_hotel.h"
#include "support/focus_chain.h"
#include "support/test_user.h"
#include "ui/admin/option_form.h"
#include "ui/admin/password_form.h"
#include "ui/admin/sys_user_edit_form.h"
#include "ui/framework/export_form.h"
#include "ui/framework/lookup_list_form.h"
#include "ui/framework/section_base_form.h"
#include "ui/masterdata/amenity_edit_form.h"
#include "ui/masterdata/rate_edit_form.h"
#include "ui/masterdata/room_type_edit_form.h"
#include "ui/masterdata/service_edit_form.h"
#include "ui/masterdata/service_type_forms.h"
#include "ui/shell/about_form.h"
#include "ui/shell/login_form.h"
#include "ui/shell/main_form.h"
#include "ui/widgets/data_grid.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// --- the helper itself

// Three fields stacked, a box of two fields side by side, OK and Cancel.
struct TSmallDialog {
    // Dialog is declared first, so it exists before the member initializers below give it as
    // parent. It deletes the widgets when it goes.
    QDialog Dialog;
    // Qt's default tab order follows the order focus widgets are created: top, middle, left,
    // right, OK, Cancel. The group box takes no focus.
    QLineEdit* edtTop = new QLineEdit(&Dialog);
    QLineEdit* edtMiddle = new QLineEdit(&Dialog);
    QGroupBox* grpBox = new QGroupBox(&Dialog);
    QLineEdit* edtLeft = new QLineEdit(grpBox);
    QLineEdit* edtRight = new QLineEdit(grpBox);
    QPushButton* btnOK = new QPushButton(QStringLiteral("OK"), &Dialog);
    QPushButton* btnCancel = new QPushButton(QStringLiteral("Cancel"), &Dialog);

    TSmallDialog() {
        edtTop->setObjectName("edtTop");
        edtMiddle->setObjectName("edtMiddle");
        edtLeft->setObjectName("edtLeft");
        edtRight->setObjectName("edtRight");
        grpBox->setObjectName("grpBox");
        btnOK->setObjectName("btnOK");
        btnCancel->setObjectName("btnCancel");
        auto* row = new QHBoxLayout(grpBox);
        row->addWidget(edtLeft);
        row->addWidget(edtRight);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(btnOK);
        buttons->addWidget(btnCancel);
        auto* layout = new QVBoxLayout(&Dialog);
        layout->addWidget(edtTop);
        layout->addWidget(edtMiddle);
        layout->addWidget(grpBox);
        layout->addLayout(buttons);
        // Shown so the helper can read real geometry; hidden widgets are not on Tab's way.
        Dialog.show();
    }
};

TEST(FocusChainHelper, PassesTheLayoutsOrderAndNamesTheFirstStepAgainstIt) {
    {
        TSmallDialog small;
        // An empty string means no fault.
        EXPECT_EQ(FocusChainFault(small.Dialog), "");
        QStringList names;
        for (const QWidget* widget : FocusChain(small.Dialog))
            names << widget->objectName();
        // The untouched dialog walks in creation order, which here is also layout order.
        EXPECT_EQ(names, QStringList({"edtTop", "edtMiddle", "edtLeft", "edtRight", "btnOK", "btnCancel"}));
    }
    const struct {
        const char* Label;
        std::function<void(TSmallDialog&)> Spoil;
        const char* Fault;
    } cases[] = {
        {"upwards", [](TSmallDialog& d) { QWidget::setTabOrder(d.edtMiddle, d.edtTop); },
         "edtMiddle (QLineEdit) -> edtTop (QLineEdit): edtTop stands above it"},
        {"right to left in a row", [](TSmallDialog& d) { QWidget::setTabOrder(d.edtRight, d.edtLeft); },
         "edtRight (QLineEdit) -> edtLeft (QLineEdit): edtLeft stands left of it in the same row"},
        {"into a box from below it",
         [](TSmallDialog& d) {
             // Middle then jumps to OK and from OK into the box, so the closing buttons no longer
             // come last.
             QWidget::setTabOrder(d.edtMiddle, d.btnOK);
             QWidget::setTabOrder(d.btnOK, d.edtLeft);
         },
         "btnOK (QPushButton) -> edtLeft (QLineEdit): the closing buttons come last"},
        {"Cancel before OK", [](TSmallDialog& d) { QWidget::setTabOrder(d.btnCancel, d.btnOK); },
         "btnCancel (QPushButton) -> btnOK (QPushButton): btnOK stands left of it in the same row"},
    };
    for (const auto& c : cases) {
        TSmallDialog small;
        c.Spoil(small);
        EXPECT_TRUE(FocusChainFault(small.Dialog).startsWith(QString::fromLatin1(c.Fault)))
            << c.Label << ": " << FocusChainFault(small.Dialog).toStdString();
    }
    // A disabled or hidden field is not on Tab's way.
    TSmallDialog small;
    // The upward step would be a fault, but edtTop is disabled and drops off the chain, so nothing
    // is left against the layout.
    QWidget::setTabOrder(small.edtMiddle, small.edtTop);
    small.edtTop->setEnabled(false);
    EXPECT_EQ(FocusChainFault(small.Dialog), "");
}

// --- the program's dialogs

// A small demo hotel opened as the program opens it, its first administrator logged in.
class DialogTabOrderTest : public ::testing::Test {
protected:
    // The demo hotel, 10 rooms and 20 guests, is generated once for the whole suite; each test
    // opens it afresh.
    static void SetUpTestSuite() {
        Folder = new QTemporaryDir;
        TDemoHotelSize size;
        size.Rooms = 10;
        size.Guests = 20;
        GenerateDemoHotel(Folder->path(), size);
    }
    static void TearDownTestSuite() {
        delete Folder;
        Folder = nullptr;
    }
    void SetUp() override {
        // The data folder must point at the temporary folder before it is prepared and the store
        // opened.
        SetDataFolderOverride(Folder->path());
        PrepareDataFolder();
        Hotel = std::make_unique<THotelApplication>();
        Hotel->OpenStore();
        TFrameManager& store = FrameManager();
        // The first user in the list becomes the current user, so the list must not be empty.
        store.CurrentUser().ID = store.UserList()[0]->ID;
        store.CurrentUser().Name = store.UserList()[0]->Name;
        store.CurrentUser().RoleID = store.UserList()[0]->RoleID;
    }
    // Each test's application is closed before the next one opens the same folder.
    void TearDown() override { Hotel.reset(); }

    // The dialog is shown first, since the helper skips hidden widgets.
    static QString Fault(QDialog& dialog) {
        dialog.show();
        return FocusChainFault(dialog);
    }

    static inline QTemporaryDir* Folder = nullptr;
    std::unique_ptr<THotelApplication> Hotel;
    TTestUser User;
};

// The list must not be empty, or the loop would pass without checking anything.
TEST_F(DialogTabOrderTest, EveryDialogWithAPreviewFollowsItsLayout) {
    TMainForm main;
    ASSERT_FALSE(main.PreviewNames().isEmpty());
    for (const QString& name : main.PreviewNames()) {
        const std::unique_ptr<QDialog> dialog(main.MakePreview(name));
        ASSERT_NE(dialog, nullptr) << name.toStdString();
        EXPECT_EQ(Fault(*dialog), "") << name.toStdString();
    }
}

// A dialog made and then prepared as the screen that opens it prepares it.
template <class TForm>
std::function<std::unique_ptr<QDialog>()> Made(std::function<void(TForm&)> prepare = {}) {
    // prepare is captured by value, so the maker can be called after the caller's lambda is gone.
    // Each call builds a fresh form; an empty prepare is skipped.
    return [prepare] {
        auto form = std::make_unique<TForm>();
        if (prepare)
            prepare(*form);
        // The form is handed back as a QDialog owner, so TForm must derive from QDialog.
        return std::unique_ptr<QDialog>(std::move(form));
    };
}

// The dialogs without a preview, each made and prepared as the screen that
// opens it does, on a record of the demo hotel where one is edited.
TEST_F(DialogTabOrderTest, EveryOtherDialogFollowsItsLayout) {
    // An empty grid serves as the export source.
    TDataGrid grid;
    // New records: an editor lays out the same for a stored one.
    TSysUser user;
    TRoomType roomType;
    TRate rate;
    TAmenity amenity;
    TService service;
    TServiceType serviceType;
    TLookup entry;

    const struct {
        const char* Name;
        std::function<std::unique_ptr<QDialog>()> Make;
    } dialogs[] = {
        {"Login", Made<TLoginForm>([](TLoginForm& form) { form.Prepare(); })},
        {"About", Made<TAboutForm>()},
        {"Export", Made<TExportForm>([&grid](TExportForm& form) { form.SetExportSource(grid); })},
        {"Password", Made<TPasswordForm>()},
        {"SysUserEdit", Made<TSysUserEditForm>([&user](TSysUserEditForm& form) { form.Prepare(user); })},
        {"RoomTypeEdit",
         Made<TRoomTypeEditForm>([&roomType](TRoomTypeEditForm& form) { form.Prepare(roomType); })},
        {"RateEdit", Made<TRateEditForm>([&rate](TRateEditForm& form) { form.Prepare(rate); })},
        {"AmenityEdit",
         Made<TAmenityEditForm>([&amenity](TAmenityEditForm& form) { form.Prepare(amenity); })},
        {"ServiceEdit",
         Made<TServiceEditForm>([&service](TServiceEditForm& form) { form.Prepare(service); })},
        {"ServiceTypeEdit", Made<TServiceTypeEditForm>(
                                [&serviceType](TServiceTypeEditForm& form) { form.Prepare(serviceType); })},
        {"ServiceTypes", Made<TServiceTypeForm>()},
        {"LookupList", Made<TLookupEditForm>([](TLookupEditForm& form) {
             form.Prepare(LookupPayType, QStringLiteral("Pay Types"), QStringLiteral("Name"));
         })},
        {"LookupEntry", Made<TTypeEditForm>([&entry](TTypeEditForm& form) {
             form.Prepare(entry, QStringLiteral("Pay Types"));
         })},
    };
    // Each dialog is made just before its check and destroyed at the end of its turn.
    for (const auto& dialog : dialogs) {
        const std::unique_ptr<QDialog> made = dialog.Make();
        EXPECT_EQ(Fault(*made), "") << dialog.Name;
    }
}

// The settings show one page at a time: each page in turn.
TEST_F(DialogTabOrderTest, EveryPageOfTheSettingsFollowsItsLayout) {
    TOptionForm form;
    form.Prepare(QStringLiteral("CommonOptionFrame"));
    // There must be at least two pages, or the loop would check only one.
    ASSERT_GT(form.Pages().size(), 1u);
    for (int page = 0; page < int(form.Pages().size()); ++page) {
        // Selecting a page makes it the one shown; Fault then shows the form and walks that page.
        form.SelectPage(page);
        EXPECT_EQ(Fault(form), "") << form.ShownPage()->objectName().toStdString();
    }
}

} // namespace

namespace {

// Each section as the main window shows it.
TEST_F(DialogTabOrderTest, EverySectionFollowsItsLayout) {
    TMainForm main;
    // The main window is sized and shown so each section lays out at a realistic size before its
    // chain is walked.
    main.resize(1280, 800);
    main.show();
    for (const QString& action : TMainForm::SectionActionNames()) {
        TSectionBaseForm* section = main.Section(action);
        ASSERT_NE(section, nullptr) << action.toStdString();
        // Each section is brought up as the main window shows it before its focus chain is
        // checked.
        main.ShowSection(section);
        EXPECT_EQ(FocusChainFault(*section), "") << action.toStdString();
    }
}

} // namespace
