/*
 * Each test gets a fresh fixture whose constructor fixes the default locale and fills the
 * temporary hotel's tables with native SQL, so every report reads the same rooms, guests and
 * stays. Create is the one way tests make a section: it replaces the single form held in Section,
 * so each new Create destroys the form made before, then sizes, initializes, activates and shows
 * the new one. Choose, Items, Cells and Footer drive the form's combo boxes and read its result
 * grid by item text and column name, and March sets the period most tests search.
 */
#pragma once
// The report sections' test fixture: a small hotel of four rooms in two
// types, three guests and four stays in March 2012 (one cancelled), a test
// user answering the questions, and helpers to create a section, choose in
// its boxes and read its grid.

#include "core/platform/sql_connection.h"
#include "support/temp_hotel.h"
#include "support/test_user.h"
#include "ui/framework/period_chooser.h"
#include "ui/reports/analysis_reports.h"
#include "ui/reports/occupancy_reports.h"
#include "ui/widgets/data_grid.h"

#include <QComboBox>
#include <gtest/gtest.h>
#include <memory>

class ReportSectionTest : public ::testing::Test {
protected:
    ReportSectionTest() {
        // US English makes grid text such as "$1,300.00" and "25.00%" match the strings the tests
        // compare.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Hotel.Connection().ExecuteNative(QStringLiteral(
            "INSERT INTO RoomType (ID, Name) VALUES (1, 'Double'), (2, 'Suite');"
            "INSERT INTO Room (ID, Name, Code, RoomType, RoomTypeID, CanSmoking, AdultNum) VALUES"
            " (1, '101', 'R1', 'Double', 1, 0, 2), (2, '102', 'R2', 'Double', 1, 1, 2),"
            " (3, '201', 'R3', 'Suite', 2, 0, 4), (4, '202', 'R4', 'Suite', 2, 0, 4);"
            "INSERT INTO Guest (ID, Name, Code, Company) VALUES"
            " (1, 'Anna', 'M1', 'Acme'), (2, 'Bert', '', 'Beta'), (3, 'Cara', NULL, '');"));
        // id, guest, room, status, in, out, built, room total, source
        Add(1, 1, 1, 1, "2012-03-05", "2012-03-08", "2012-02-24 10:00:00", 300, "Website");
        Add(2, 2, 2, 3, "2012-03-10", "2012-03-12", "2012-03-10 08:00:00", 200, "Telephone");
        Add(3, 3, 3, 4, "2012-03-01", "2012-03-05", "2012-02-20 12:00:00", 800, "Website");
        Add(4, 1, 4, 5, "2012-03-06", "2012-03-07", "2012-03-01 09:00:00", 999, "Website"); // cancelled
    }
    // Resetting here releases the form in the destructor body, before Hotel and User are
    // destroyed.
    ~ReportSectionTest() override { Section.reset(); }

    void Add(int id, int guest, int room, int status, const char* in, const char* out, const char* built,
             double total, const char* source) {
        // Each .arg fills the lowest-numbered placeholder left, so the calls map onto %1 to %9 in
        // order, and %2, %3 and %8 are filled wherever they repeat: GuestName and Room are copied
        // from the guest and room rows, and the room total goes into both Total and RoomTotal.
        Hotel.Connection().ExecuteNative(
            QStringLiteral(
                "INSERT INTO Reservation (ID, GuestID, GuestName, RoomID, Room, Status, CheckInDate, "
                "CheckOutDate, BuildTime, Total, RoomTotal, Tax, Source, PayType) VALUES (%1, %2, (SELECT "
                "Name FROM Guest WHERE ID = %2), %3, (SELECT Name FROM Room WHERE ID = %3), %4, '%5 "
                "00:00:00', '%6 00:00:00', '%7', %8, %8, 0, '%9', 'Cash')")
                .arg(id)
                .arg(guest)
                .arg(room)
                .arg(status)
                .arg(QLatin1String(in), QLatin1String(out), QLatin1String(built))
                .arg(total)
                .arg(QLatin1String(source)));
    }

    // The reference is taken before the pointer moves into Section; assigning Section destroys the
    // form a previous Create made, so only the latest reference stays usable.
    template <class TForm> TForm& Create() {
        auto form = std::make_unique<TForm>();
        TForm& created = *form;
        Section = std::move(form);
        Section->resize(1100, 700);
        Section->Initialize();
        Section->Activate();
        Section->show();
        return created;
    }

    // March 2012 by arrival.
    static void March(TAnalysisReportSectionForm& form) {
        // On the room reservation report, index 1 is the date field the filters then show as
        // "CheckIn Date".
        form.DateFieldBox()->setCurrentIndex(1);
        form.FromEdit()->SetDate(QDate(2012, 3, 1));
        form.ToEdit()->SetDate(QDate(2012, 3, 31));
    }

    static void Choose(QComboBox* box, const QString& text) {
        const int index = box->findText(text);
        // A failed ASSERT here returns from Choose only; the test goes on with the box left as it
        // was.
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
    }

    static QStringList Items(const QComboBox* box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }

    // A column of the grid as shown, top to bottom.
    static QStringList Cells(const TDataGrid& grid, const char* column) {
        QStringList cells;
        for (int row = 0; row < grid.RowCount(); ++row)
            cells << grid.CellText(row, grid.ColumnIndex(QString::fromLatin1(column)));
        return cells;
    }

    static QString Footer(const TDataGrid& grid, const char* column) {
        return grid.FooterText(grid.ColumnIndex(QString::fromLatin1(column)));
    }

    TTempHotel Hotel;
    TTestUser User;
    std::unique_ptr<TReportSectionForm> Section;
};
