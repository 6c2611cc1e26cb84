// The reservation center over the small booking hotel: the period and text
// filters, the details that follow the focused reservation, adding, editing
// and deleting through the editor and the flows, the services with the
// totals they change, and what an ordinary user may do.

#include "booking_hotel.h"
#include "core/store/password_hash.h"
#include "core/store/service_records.h"
#include "core/store/user_records.h"
#include "support/test_files.h"
#include "ui/framework/detail_list.h"
#include "ui/framework/period_chooser.h"
#include "ui/reservations/reservation_edit_form.h"
#include "ui/reservations/reservation_section_form.h"
#include "ui/reservations/reservation_service_edit_form.h"
#include "ui/reservations/service_select_form.h"
#include "ui/widgets/money_edit.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace booking;

// Fixture that joins gtest with the TBookingHotel fixture and owns at most one reservation section
// form at a time in Center.
class ReservationCenterTest : public ::testing::Test, public TBookingHotel {
protected:
    // Destroys the form in the destructor body, so it is gone before the TBookingHotel base is
    // torn down.
    ~ReservationCenterTest() override { Center.reset(); }

    // Books a stay whose dates are always Day(3, 10) to Day(3, 12), and only the booking time
    // varies. The period filters in these tests therefore select by BuildTime and not by the stay
    // dates.
    TReservation BookAt(const QString& code, int roomID, const QString& bookTime, int status = StatusNew) {
        TReservation r = Book(code, roomID, Day(3, 10), Day(3, 12), status);
        r.BuildTime = bookTime;
        // Saves the reservation again so that the stored row carries bookTime. The returned copy
        // keeps the ID later used by AddService and Stored.
        Store().SaveReservation(r);
        return r;
    }

    // Replaces any earlier form, and the old one is destroyed by the reset. It sizes the form,
    // then runs Initialize before Activate.
    TReservationSectionForm& Open() {
        Center = std::make_unique<TReservationSectionForm>();
        Center->resize(1000, 700);
        Center->Initialize();
        Center->Activate();
        return *Center;
    }
    // Searches January 2030 with the texts, as typed into the filters.
    void SearchJanuary(const QString& guest = QString(), const QString& room = QString()) {
        Center->FromEdit()->SetDate(Day(1, 1));
        Center->ToEdit()->SetDate(Day(1, 31));
        Center->GuestEdit()->setText(guest);
        Center->RoomEdit()->setText(room);
        // Searches through the action, as the toolbar button would, so the filter texts set above
        // take effect only here.
        Center->SearchAction()->trigger();
    }
    // Returns one column's cell texts in the grid's row order, so callers that do not care about
    // order sort the result first.
    QStringList Shown(const QString& column = QStringLiteral("colCode")) const {
        const TDataGrid& grid = *Center->ReservationTable();
        QStringList texts;
        for (int row = 0; row < grid.RowCount(); ++row)
            texts << grid.CellText(row, grid.ColumnIndex(column));
        return texts;
    }
    // Reads the given column in whichever row the grid currently has focused.
    QString FocusedCell(const QString& column) const {
        const TDataGrid& grid = *Center->ReservationTable();
        return grid.CellText(grid.FocusedRow(), grid.ColumnIndex(column));
    }
    // Moves the grid focus to the first reservation with this code. The result is FocusWhere's,
    // checked by callers with ASSERT_TRUE before they read any details.
    bool FocusCode(const QString& code) {
        return FocusWhere(*Center->ReservationTable(), Center->Reservations(),
                          [&](const TReservation& r) { return r.Code == code; });
    }
    // Returns the status names of the focused reservation's history, in list order: a reservation
    // moved to CheckIn shows {"New", "CheckIn"}.
    QStringList StatusRows() const {
        QStringList rows;
        for (const auto& s : Center->StatusHistory())
            rows << s->StatusName;
        return rows;
    }
    // Stores a user with UserRoleID and the hash of an empty password. clerk.ID is read after
    // SaveSysUser, and the assertion requires CheckLogin with that empty password to return the
    // same ID. Forms opened afterwards are tested as this user.
    void LogInClerk() {
        TSysUser clerk;
        clerk.Name = QStringLiteral("Clerk");
        clerk.Password = HashPassword(QString());
        clerk.RoleID = UserRoleID;
        clerk.Status = 1;
        Store().SaveSysUser(clerk);
        ASSERT_EQ(Store().CheckLogin(clerk.ID, QString()), clerk.ID);
    }

    std::unique_ptr<TReservationSectionForm> Center;
};

// TODAY1 at 08:00 and TODAY2 at 23:59:59 must both show, so the "Today" preset covers the whole
// current day. EARLIER, a year back, appears only after the LastYear preset is applied and F5 is
// pressed.
TEST_F(ReservationCenterTest, StartsWithTodaysBookingsAndAPresetThenF5ShowsItsPeriod) {
    const QDateTime now = QDateTime::currentDateTime();
    BookAt(QStringLiteral("TODAY1"), Room101, now.toString("yyyy-MM-dd 08:00:00"));
    BookAt(QStringLiteral("TODAY2"), Room102, now.toString("yyyy-MM-dd 23:59:59"));
    BookAt(QStringLiteral("EARLIER"), Room201, now.addYears(-1).toString("yyyy-MM-dd 12:00:00"));
    TReservationSectionForm& center = Open();
    EXPECT_EQ(center.BookTimeBox()->currentText(), "Today");
    EXPECT_EQ(center.FromEdit()->Date(), QDate::currentDate());
    EXPECT_EQ(center.ToEdit()->Date(), QDate::currentDate());
    QStringList shown = Shown();
    shown.sort();
    EXPECT_EQ(shown, QStringList({"TODAY1", "TODAY2"}));

    // Choosing the preset and applying it are separate calls: the first sets the combo box, the
    // second fills the From and To dates from it.
    SelectPeriodPreset(center.BookTimeBox(), TPeriodPreset::LastYear);
    ApplyPeriodPreset(center.FromEdit(), center.ToEdit(), center.BookTimeBox());
    // The form is shown and made the active window, so the F5 press reaches it the way a user's
    // keystroke would.
    center.show();
    QApplication::setActiveWindow(&center);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&center));
    center.GuestEdit()->setFocus();
    QTest::keyClick(center.GuestEdit(), Qt::Key_F5);
    EXPECT_EQ(Shown(), QStringList{"EARLIER"});
}

// One filter case: Label names it in test output through PrintTo, and Codes lists the expected
// codes already sorted, to match the sorted Shown().
struct TFilterCase {
    const char* Label;
    const char* Guest;
    const char* Room;
    QStringList Codes;
};

void PrintTo(const TFilterCase& c, std::ostream* os) {
    *os << c.Label;
}

class ReservationFilterTest : public ReservationCenterTest,
                              public ::testing::WithParamInterface<TFilterCase> {};

// A keeps the default guest in Room101. B gets Ben's name, e-mail and phone in Room201. OUTSIDE is
// booked on 1 February, so January never shows it. Guest text may match anywhere in name, e-mail
// or phone and ignores case ("cole"). Room text must match the start: "01" ends both 101 and 201,
// yet it finds nothing.
TEST_P(ReservationFilterTest, GuestTextAnywhereRoomTextAtTheStart) {
    const TFilterCase& c = GetParam();
    BookAt(QStringLiteral("A"), Room101, QStringLiteral("2030-01-05 10:00:00"));
    TReservation ben = BookAt(QStringLiteral("B"), Room201, QStringLiteral("2030-01-06 10:00:00"));
    ben.GuestID = BenID;
    ben.GuestName = QStringLiteral("Ben Cole");
    ben.GuestEmail = QStringLiteral("ben@example.com");
    ben.GuestPhone = QStringLiteral("555-0202");
    // Saves again after changing the guest fields, or the search would still see the default
    // guest.
    Store().SaveReservation(ben);
    BookAt(QStringLiteral("OUTSIDE"), Room102, QStringLiteral("2030-02-01 00:00:00"));
    Open();
    SearchJanuary(c.Guest, c.Room);
    QStringList shown = Shown();
    shown.sort();
    EXPECT_EQ(shown, c.Codes);
    // The status bar learns whether the search found anything.
    EXPECT_EQ(Center->ListStatus().NothingFound, c.Codes.isEmpty());
}

// In "both", "example" matches the e-mails of A and B, and room "10" then keeps only Room101,
// leaving A.
INSTANTIATE_TEST_SUITE_P(Filters, ReservationFilterTest,
                         ::testing::Values(TFilterCase{"nothing typed", "", "", {"A", "B"}},
                                           TFilterCase{"part of a name", "cole", "", {"B"}},
                                           TFilterCase{"part of an e-mail", "anna@ex", "", {"A"}},
                                           TFilterCase{"part of a phone", "0202", "", {"B"}},
                                           TFilterCase{"start of a room", "", "2", {"B"}},
                                           TFilterCase{"end of a room", "", "01", {}},
                                           TFilterCase{"both", "example", "10", {"A"}}));

// A is moved to CheckIn, so its history has two rows, and B gets two breakfasts. The status
// history and the services follow whichever row is focused. Deleting B asks first, and after a yes
// the focus and the details move to A.
TEST_F(ReservationCenterTest, DetailsFollowTheFocusAndADeleteMovesItToTheNeighbour) {
    TReservation a = BookAt(QStringLiteral("A"), Room101, QStringLiteral("2030-01-05 10:00:00"));
    a.Status = StatusCheckIn;
    Store().SaveReservation(a);
    TReservation b = BookAt(QStringLiteral("B"), Room102, QStringLiteral("2030-01-06 10:00:00"));
    AddService(b.ID, BreakfastID, 2);
    Open();
    SearchJanuary();
    ASSERT_EQ(Shown(), QStringList({"A", "B"}));
    ASSERT_TRUE(FocusCode("A"));
    EXPECT_EQ(StatusRows(), QStringList({"New", "CheckIn"}));
    EXPECT_EQ(Center->ServiceRecords().Count(), 0);
    const TDataGrid& services = *Center->Services()->Grid();
    // The service grid's footer under the name column counts rows, here "0 item(s)" for A.
    EXPECT_EQ(services.FooterText(services.ColumnIndex(QStringLiteral("colServiceName"))), "0 item(s)");

    ASSERT_TRUE(FocusCode("B"));
    EXPECT_EQ(StatusRows(), QStringList{"New"});
    ASSERT_EQ(Center->ServiceRecords().Count(), 1);
    EXPECT_EQ(services.FooterText(services.ColumnIndex(QStringLiteral("colServiceName"))), "1 item(s)");

    // With a no answer, the question is still asked but both rows stay.
    User.AnswerYes = false;
    Center->DeleteAction()->trigger();
    EXPECT_EQ(User.Messages, QStringList{"Delete reservation B of Anna Berg?"});
    EXPECT_EQ(Shown(), QStringList({"A", "B"}));
    User.AnswerYes = true;
    Center->DeleteAction()->trigger();
    EXPECT_EQ(Shown(), QStringList{"A"});
    EXPECT_EQ(LiveReservations(), 1);
    EXPECT_EQ(FocusedCell(QStringLiteral("colCode")), "A");
    EXPECT_EQ(StatusRows(), QStringList({"New", "CheckIn"}));
    EXPECT_EQ(Center->ServiceRecords().Count(), 0);
}

// Script sets what to do with the next dialog of the given object name, and the action triggered
// afterwards opens that dialog.
TEST_F(ReservationCenterTest, AddAndEditGoThroughTheEditorAndTheListFollows) {
    BookAt(QStringLiteral("A"), Room101, QStringLiteral("2030-01-05 10:00:00"));
    Open();
    SearchJanuary();
    // Edit: the stored status changes, and the history shows it at once.
    Script<TReservationEditForm>(QStringLiteral("ReservationEditForm"), [](TReservationEditForm& form) {
        form.StatusBox()->setCurrentText("CheckIn");
        form.PaidEdit()->SetValue(80);
        form.ConfirmOK();
    });
    // After the edit is confirmed, the focused row shows the new status and paid amount, and the
    // history already has the CheckIn row.
    Center->EditAction()->trigger();
    EXPECT_EQ(FocusedCell(QStringLiteral("colStatus")), "CheckIn");
    EXPECT_EQ(FocusedCell(QStringLiteral("colPaid")), "$80.00");
    EXPECT_EQ(StatusRows(), QStringList({"New", "CheckIn"}));

    // Edit, then Cancel: nothing changes.
    Script<TReservationEditForm>(QStringLiteral("ReservationEditForm"),
                                 [](TReservationEditForm& form) { form.PaidEdit()->SetValue(999); });
    // This script never calls ConfirmOK, so the 999 typed into the editor is dropped and the paid
    // cell stays $80.00.
    Center->EditAction()->trigger();
    EXPECT_EQ(FocusedCell(QStringLiteral("colPaid")), "$80.00");

    // Add: a new booking is appended and focused (booked now, so outside the
    // period searched; it stays shown until the next search).
    Script<TReservationEditForm>(QStringLiteral("ReservationEditForm"), [this](TReservationEditForm& form) {
        form.CodeEdit()->setText("NEW1");
        form.GuestNameEdit()->setText("Walk-in guest");
        form.RoomEdit()->setText("102");
        form.RateEdit()->setText(PlanOptionName);
        form.ConfirmOK();
        // Checked inside the dialog, right after ConfirmOK, so the new booking is stored before
        // the editor returns to the list.
        EXPECT_EQ(LiveReservations(), 2);
    });
    // NEW1 is booked now, outside January, yet it is appended to the list and focused without a
    // new search.
    Center->AddAction()->trigger();
    EXPECT_EQ(Shown(), QStringList({"A", "NEW1"}));
    EXPECT_EQ(FocusedCell(QStringLiteral("colCode")), "NEW1");
    EXPECT_EQ(StatusRows(), QStringList{"New"});
}

// The stored room total is 100, the discount 10 and the paid amount 50. Two breakfasts give a
// service total of 25, so the total is 100 - 10 + 25 = 115 and the balance is 115 - 50 = 65.
// Deleting the service brings them back to 90 and 40.
TEST_F(ReservationCenterTest, ServiceChangesBringTheReservationsTotalsUpToDate) {
    TReservation r = BookAt(QStringLiteral("A"), Room101, QStringLiteral("2030-01-05 10:00:00"));
    r.RoomTotal = 100;
    r.Discount = 10;
    r.Paid = 50;
    Store().SaveReservation(r);
    Open();
    SearchJanuary();
    // Scripted first because the service editor's ChooseService opens this select form while the
    // editor is open. The select form searches by name and confirms the found row.
    Script<TServiceSelectForm>(QStringLiteral("ServiceSelectForm"), [](TServiceSelectForm& form) {
        form.NameEdit()->setText("Breakfast");
        form.Search();
        form.ConfirmOK();
    });
    Script<TReservationServiceEditForm>(QStringLiteral("ReservationServiceEditForm"),
                                        [](TReservationServiceEditForm& form) {
                                            ASSERT_TRUE(form.ChooseService());
                                            form.QuantityEdit()->setValue(2);
                                            form.ConfirmOK();
                                        });
    // Opens the service editor, whose script picks Breakfast through the select form and sets a
    // quantity of 2.
    Center->Services()->AddAction()->trigger();
    ASSERT_EQ(Center->ServiceRecords().Count(), 1);
    // LiveServices lists each stored service as "reservationID:NamexQuantity".
    EXPECT_EQ(LiveServices(), QStringList{QStringLiteral("%1:Breakfastx2").arg(r.ID)});
    // Checks both the in-memory focused reservation and the stored row, so the grid and the store
    // agree on the new totals.
    for (const TReservation& record : {*Center->FocusedReservation(), Stored(r.ID)}) {
        EXPECT_DOUBLE_EQ(record.ServiceTotal, 25);
        EXPECT_DOUBLE_EQ(record.Total, 115);
        EXPECT_DOUBLE_EQ(record.Balance, 65);
    }
    EXPECT_EQ(FocusedCell(QStringLiteral("colTotal")), "$115.00");
    EXPECT_EQ(FocusedCell(QStringLiteral("colBalance")), "$65.00");

    // The test sets no answer here, and the fixture's default lets the delete go through after its
    // question.
    Center->Services()->DeleteAction()->trigger();
    EXPECT_EQ(User.Messages, QStringList{"Are you sure you want to delete this service?"});
    EXPECT_TRUE(LiveServices().isEmpty());
    EXPECT_DOUBLE_EQ(Stored(r.ID).Total, 90);
    EXPECT_EQ(FocusedCell(QStringLiteral("colBalance")), "$40.00");
}

// A clerk may add and edit reservations. Reservation delete and every service action are disabled,
// even with a focused reservation that has one service.
TEST_F(ReservationCenterTest, OrdinaryUserAddsAndEditsButNeitherDeletesNorTouchesServices) {
    TReservation r = BookAt(QStringLiteral("A"), Room101, QStringLiteral("2030-01-05 10:00:00"));
    AddService(r.ID, LaundryID, 1);
    LogInClerk();
    TReservationSectionForm& center = Open();
    SearchJanuary();
    ASSERT_NE(center.FocusedReservation(), nullptr);
    ASSERT_EQ(center.ServiceRecords().Count(), 1);
    EXPECT_TRUE(center.AddAction()->isEnabled());
    EXPECT_TRUE(center.EditAction()->isEnabled());
    EXPECT_FALSE(center.DeleteAction()->isEnabled());
    EXPECT_FALSE(center.Services()->AddAction()->isEnabled());
    EXPECT_FALSE(center.Services()->EditAction()->isEnabled());
    EXPECT_FALSE(center.Services()->DeleteAction()->isEnabled());

    center.DeleteAction()->trigger();
    // Emits the grid's double-click signal directly, so the check covers a path that bypasses the
    // disabled actions. No dialog and no message may follow.
    emit center.Services()->Grid()->RecordDoubleClicked(0);
    EXPECT_TRUE(User.Dialogs.isEmpty());
    EXPECT_TRUE(User.Messages.isEmpty());
    EXPECT_EQ(LiveReservations(), 1);
    EXPECT_EQ(LiveServices().size(), 1);
}

// With an empty result, only Add and Search stay enabled, and the status history is empty.
TEST_F(ReservationCenterTest, WithoutAReservationOnlyAddAndSearchAreOffered) {
    TReservationSectionForm& center = Open();
    SearchJanuary();
    EXPECT_EQ(center.ReservationTable()->RowCount(), 0);
    EXPECT_TRUE(center.AddAction()->isEnabled());
    EXPECT_TRUE(center.SearchAction()->isEnabled());
    EXPECT_FALSE(center.EditAction()->isEnabled());
    EXPECT_FALSE(center.DeleteAction()->isEnabled());
    EXPECT_FALSE(center.Services()->AddAction()->isEnabled());
    EXPECT_TRUE(center.StatusHistory().IsEmpty());
}

// Each print asks for one save file: the suggested name is INV or REC plus the reservation code,
// with a pdf suffix, a *.pdf filter and an overwrite prompt.
TEST_F(ReservationCenterTest, PrintingProposesTheCodeWritesTheDocumentAndOpensIt) {
    TReservation r = BookAt(QStringLiteral("300101042"), Room101, QStringLiteral("2030-01-05 10:00:00"));
    AddService(r.ID, BreakfastID, 2);
    Open();
    SearchJanuary();
    ASSERT_TRUE(Center->PrintInvoiceAction()->isEnabled());
    QTemporaryDir folder;
    QList<TFileRequest> asked;
    QString answer; // empty: the chooser is cancelled
    User.OnFile = [&](const TFileRequest& request) {
        asked << request;
        return answer;
    };

    // An empty answer stands for a cancelled chooser, so no file is written into the temporary
    // folder and nothing is opened.
    Center->PrintInvoiceAction()->trigger();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].Mode, TFileRequest::TMode::Save);
    EXPECT_EQ(asked[0].SuggestedName, "INV300101042");
    EXPECT_EQ(asked[0].DefaultSuffix, "pdf");
    EXPECT_TRUE(asked[0].Filter.contains("*.pdf"));
    EXPECT_TRUE(asked[0].ConfirmOverwrite);
    EXPECT_TRUE(User.OpenedFiles.isEmpty());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    // A real path: the receipt is written there, starts with the PDF header and is opened once,
    // and no message is shown.
    answer = folder.filePath(QStringLiteral("receipt.pdf"));
    Center->PrintReceiptAction()->trigger();
    EXPECT_EQ(asked.last().SuggestedName, "REC300101042");
    EXPECT_EQ(User.OpenedFiles, QStringList{answer});
    const QByteArray pdf = ReadBytes(answer);
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(User.Messages.isEmpty());

    // A file that cannot be written: the user is told why, nothing is opened.
    answer = folder.filePath(QStringLiteral("missing/invoice.pdf"));
    // The "missing" subfolder does not exist, so the write fails. The message names the file, and
    // the opened-file count stays at the receipt's 1.
    Center->PrintInvoiceAction()->trigger();
    ASSERT_EQ(User.Messages.size(), 1);
    EXPECT_TRUE(User.Messages[0].startsWith("The document could not be written: "))
        << User.Messages[0].toStdString();
    EXPECT_TRUE(User.Messages[0].contains("invoice.pdf"));
    EXPECT_EQ(User.OpenedFiles.size(), 1);
}

// Every answer is the temporary folder plus the suggested name. No viewer opens the file, so the
// user is told where it was written.
TEST_F(ReservationCenterTest, DocumentsStartInAFolderOfTheUsersAndTheirPlaceIsNamedWhenNoViewerOpensThem) {
    BookAt(QStringLiteral("300101042"), Room101, QStringLiteral("2030-01-05 10:00:00"));
    Open();
    SearchJanuary();
    QTemporaryDir folder;
    QList<TFileRequest> asked;
    User.OnFile = [&](const TFileRequest& request) {
        asked << request;
        return folder.filePath(request.SuggestedName + QStringLiteral(".pdf"));
    };
    User.OpeningSucceeds = false; // no PDF viewer installed

    Center->PrintInvoiceAction()->trigger();
    ASSERT_EQ(asked.size(), 1);
    // Never the folder the program was started from.
    EXPECT_FALSE(asked[0].Folder.isEmpty());
    // The proposed folder must be an absolute, existing directory, so it does not depend on the
    // working directory.
    EXPECT_TRUE(QDir::isAbsolutePath(asked[0].Folder)) << asked[0].Folder.toStdString();
    EXPECT_TRUE(QFileInfo(asked[0].Folder).isDir()) << asked[0].Folder.toStdString();
    const QString written = folder.filePath(QStringLiteral("INV300101042.pdf"));
    EXPECT_TRUE(QFileInfo::exists(written));
    ASSERT_EQ(User.Messages.size(), 1);
    // The message gives the written path with native separators.
    EXPECT_TRUE(User.Messages[0].contains(QDir::toNativeSeparators(written)))
        << User.Messages[0].toStdString();

    // The next document is proposed where this one went.
    Center->PrintReceiptAction()->trigger();
    // Compared as canonical paths, so two spellings of the same temporary directory count as
    // equal.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(QDir(asked[1].Folder).canonicalPath(), QDir(folder.path()).canonicalPath());
}

// Both print actions are disabled with an empty list, and triggering one anyway asks for no file.
TEST_F(ReservationCenterTest, NothingToPrintWithoutAReservation) {
    TReservationSectionForm& center = Open();
    SearchJanuary();
    EXPECT_FALSE(center.PrintInvoiceAction()->isEnabled());
    EXPECT_FALSE(center.PrintReceiptAction()->isEnabled());
    center.PrintInvoiceAction()->trigger();
    EXPECT_TRUE(User.FileRequests.isEmpty());
}

// Setting the dates by hand switches the preset box to "Custom". Return in each of the five filter
// fields must run a search.
TEST_F(ReservationCenterTest, EnterInAnyFilterFieldSearches) {
    BookAt(QStringLiteral("A"), Room101, QStringLiteral("2030-01-05 10:00:00"));
    BookAt(QStringLiteral("B"), Room201, QStringLiteral("2030-01-06 10:00:00"));
    TReservationSectionForm& center = Open();
    center.FromEdit()->SetDate(Day(1, 1));
    center.ToEdit()->SetDate(Day(1, 31));
    EXPECT_EQ(center.BookTimeBox()->currentText(), "Custom");
    const QList<QWidget*> fields = {center.BookTimeBox(), center.FromEdit(), center.ToEdit(),
                                    center.GuestEdit(), center.RoomEdit()};
    int room = 0;
    for (QWidget* field : fields) {
        SCOPED_TRACE(field->objectName().toStdString());
        // Each time another room, so each search shows another list.
        center.RoomEdit()->setText(room++ % 2 ? QStringLiteral("1") : QStringLiteral("2"));
        const QStringList before = Shown();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_NE(Shown(), before);
        EXPECT_EQ(Shown(), QStringList{room % 2 ? "B" : "A"});
    }
}

} // namespace
