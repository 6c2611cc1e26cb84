/*
 * Arranges three labels: the shown section's list status, which takes the free width, and the
 * hotel and user panels, which stay at the right. FollowSection keeps a single connection to
 * ListStatusChanged of the section being followed and re-renders the list panel. ShowUserAndHotel
 * re-reads FrameManager and the hotel information on each show, and the main window calls it again
 * after commands.
 */
#include "ui/shell/main_status_bar.h"

#include "core/config/hotel_information.h"
#include "core/platform/number_format.h"
#include "core/platform/text_format.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/user_records.h"
#include "ui/framework/section_base_form.h"

#include <QLabel>

namespace {

// Texts come from the catalogue's "MainForm" section, with the given English default.
QString StatusText(const char* key, const char* defaultText) {
    return CatalogueText(QStringLiteral("MainForm"), QString::fromLatin1(key),
                         QString::fromLatin1(defaultText));
}

QLabel* AddPanel(QStatusBar* bar, const QString& name) {
    auto* panel = new QLabel(bar);
    panel->setObjectName(name);
    return panel;
}

} // namespace

TMainStatusBar::TMainStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar"));
    setSizeGripEnabled(true);
    // The list's panel takes what is left; the hotel and the user stay at the right.
    ListLabel = AddPanel(this, QStringLiteral("StatusPanel"));
    addWidget(ListLabel, 1);
    HotelLabel = AddPanel(this, QStringLiteral("StatusHotel"));
    addPermanentWidget(HotelLabel);
    UserLabel = AddPanel(this, QStringLiteral("StatusUser"));
    addPermanentWidget(UserLabel);
}

// The checks run in order: a negative Rows means no list and gives empty text, and NothingFound
// outranks a zero count. Only counts of 2 and above use the number pattern.
QString TMainStatusBar::ListStatusText(const TListStatus& status) {
    if (status.Rows < 0)
        return {};
    if (status.NothingFound)
        return StatusText("StatusNothingFound", "The search found nothing.");
    if (status.Rows == 0)
        return StatusText("StatusNoRows", "No rows");
    if (status.Rows == 1)
        return StatusText("StatusOneRow", "1 row");
    return FormatNumber(StatusText("StatusRows", ",0 rows"), status.Rows);
}

QString TMainStatusBar::UserText(const QString& userName, int roleID) {
    if (userName.isEmpty())
        return {};
    return Format(StatusText("StatusUser", "User: %s (%s)"), {userName, RoleTextOf(roleID)});
}

void TMainStatusBar::FollowSection(TSectionBaseForm* section) {
    // The old connection is dropped first, so a section no longer shown cannot overwrite the
    // panel.
    disconnect(FollowedConnection);
    Followed = section;
    if (section)
        FollowedConnection =
            connect(section, &TSectionBaseForm::ListStatusChanged, this, &TMainStatusBar::ShowListStatus);
    ShowListStatus();
}

void TMainStatusBar::ShowListStatus() {
    // Followed is a QPointer, so a section destroyed while followed yields empty text.
    ListLabel->setText(Followed ? ListStatusText(Followed->ListStatus()) : QString());
}

void TMainStatusBar::ShowUserAndHotel() {
    if (HasFrameManager()) {
        const TSysUser& user = FrameManager().CurrentUser();
        UserLabel->setText(UserText(user.Name, user.RoleID));
    } else {
        UserLabel->setText(QString());
    }
    // Without an application instance, the hotel panel is left empty rather than reading the
    // settings.
    HotelLabel->setText(THotelApplication::Instance() ? LoadHotelInformation().Name : QString());
    // An empty panel shows no frame of its own.
    UserLabel->setVisible(!UserLabel->text().isEmpty());
    HotelLabel->setVisible(!HotelLabel->text().isEmpty());
}

void TMainStatusBar::showEvent(QShowEvent* event) {
    QStatusBar::showEvent(event);
    ShowUserAndHotel();
}
