/*
 * Draws reservation codes from the Reservation table, counting only live rows (IsDelete = 0). The
 * day's highest live code sets the proposal, and FreeReservationCode steps past codes already
 * held, one query per step. Each statement is opened on the caller's dataset, which therefore
 * holds the last result when a function returns.
 */
#include "core/store/reservation_codes.h"

#include "core/platform/date_time.h"
#include "core/platform/errors.h"
#include "core/platform/sql_dataset.h"
#include "core/platform/value_conversions.h"

namespace {
// The code after this one: the counter behind the date digits counts on.
QString FollowingCode(const QString& code) {
    // Keeps the last nine digits, so 250314007 becomes 0250314008, which is cut to 250314008; a
    // short result such as 13 keeps its zero as 013.
    return (QLatin1Char('0') + QString::number(qint64(TextToInt(code)) + 1)).right(9);
}
} // namespace

QString ProposedReservationCode(TSqlDataset& query, const QDate& day) {
    const QString prefix = FormatDateTime(QStringLiteral("yymmdd"), TDateTime::FromDate(day));
    query.Open(
        QStringLiteral("Select Max(Code) As MaxCode From Reservation Where IsDelete = 0 And Code Like ? "),
        {TSqlParam::StartsWith(prefix)});
    const QString maxCode = query.TextOf("MaxCode");
    return maxCode.isEmpty() ? prefix + QStringLiteral("001") : FollowingCode(maxCode);
}

bool LiveReservationCodeExists(TSqlDataset& query, int exceptID, const QString& code) {
    query.Open(QStringLiteral("Select ID From Reservation Where IsDelete = 0 And ID <> ? And Code = ? "),
               {exceptID, code});
    return !query.IsEmpty();
}

QString FreeReservationCode(TSqlDataset& query, const QDate& day) {
    QString code = ProposedReservationCode(query, day);
    // A code typed by hand may stand where the counter goes next.
    for (int step = 0; LiveReservationCodeExists(query, 0, code); ++step) {
        // After ten thousand taken codes in a row it throws rather than keep querying.
        if (step >= 10000)
            throw THotelError(QStringLiteral("No free reservation code follows %1.").arg(code));
        code = FollowingCode(code);
    }
    return code;
}
