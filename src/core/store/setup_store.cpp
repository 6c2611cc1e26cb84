#include "core/store/setup_store.h"

#include "core/platform/sql_dataset.h"
#include "core/store/password_hash.h"

TSetupProgress TSetupStore::LoadSetupProgress(const QDate& today) {
    TSetupProgress progress;
    // Asked of whole tables at every start and after each change: one row each.
    progress.HasReservations = HasRows(QStringLiteral("Select Top 1 ID From Reservation "));
    progress.HasRoomTypes = HasRows(QStringLiteral("Select Top 1 ID From RoomType Where IsDelete = 0 "));
    progress.HasRooms = HasRows(QStringLiteral("Select Top 1 ID From Room Where IsDelete = 0 "));
    progress.HasRatePlanThisYear =
        HasRows(QStringLiteral("Select Top 1 [Year] From RatePlan Where [Year] = ? And RateTypeIDStr <> '' "),
                {today.year()});
    OpenQuery(QStringLiteral("Select Password From SysUser Where ID = ? "), {BuiltInAdministratorID});
    // An administrator that cannot be read counts as set up: the checklist
    // is no place to report a damaged user table.
    if (Main->RecordCount() == 0) {
        progress.AdministratorHasPassword = true;
        return progress;
    }
    const QString hash = Main->TextOf("Password");
    if (hash != CheckedHash) {
        CheckedHash = hash;
        CheckedHashIsEmptyPassword = VerifyPassword(hash, QString());
    }
    progress.AdministratorHasPassword = !CheckedHashIsEmptyPassword;
    return progress;
}
