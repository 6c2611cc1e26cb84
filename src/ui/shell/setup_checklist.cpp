/*
 * Keeps a yellow band on the main window that lists the setup steps still missing. Each line can
 * carry a button that emits OpenRequested with its ribbon action name. Refresh reads the setup
 * progress from the store and rebuilds the lines only when that progress has changed or the band
 * is hidden. It sets Done once the store says no checklist is wanted, and every later call then
 * returns at once. AddLine fills Missing and Buttons, which Refresh empties before rebuilding, so
 * both match the lines just built.
 */
#include "ui/shell/setup_checklist.h"

#include "core/platform/errors.h"
#include "core/platform/log_categories.h"
#include "core/platform/text_format.h"
#include "core/store/frame_manager.h"
#include "core/store/hotel_application.h"
#include "core/store/setup_store.h"
#include "ui/framework/section_helpers.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Section = QStringLiteral("SetupChecklist");
} // namespace

TSetupChecklist::TSetupChecklist(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("SetupChecklist"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 248, 220));
    setPalette(colours);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setWordWrap(true);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    Lines = new QWidget(this);
    auto* lines = new QVBoxLayout(Lines);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(lblTitle);
    layout->addWidget(Lines);
    hide();
}

QString TSetupChecklist::Text(const QString& key, const QString& defaultText) const {
    return CatalogueText(Section, key, defaultText);
}

// Each line is a child of Lines named after its action, such as "RoomActionLine", with a button
// named like "btnRoomAction" when button text is given. An empty button text, as on a
// non-administrator's password line, gives a label alone.
void TSetupChecklist::AddLine(const QString& actionName, const QString& text, const QString& button) {
    auto* line = new QWidget(Lines);
    line->setObjectName(actionName + QStringLiteral("Line"));
    auto* label = new QLabel(text, line);
    label->setWordWrap(true);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label, 1);
    if (!button.isEmpty()) {
        auto* open = new QPushButton(button, line);
        open->setObjectName(QStringLiteral("btn") + actionName);
        open->setAutoDefault(false);
        // The action name is captured by value, so each button keeps emitting its own name after
        // AddLine returns.
        connect(open, &QPushButton::clicked, this, [this, actionName] { emit OpenRequested(actionName); });
        layout->addWidget(open);
        Buttons.insert(actionName, open);
    }
    Lines->layout()->addWidget(line);
    line->show(); // made while the checklist may be on screen already
    Missing << actionName;
}

void TSetupChecklist::Refresh() {
    // Done is never cleared, so once the checklist is finished it stays hidden and unread for the
    // rest of the session.
    if (Done || !HasFrameManager())
        return;
    TSetupProgress progress;
    try {
        progress = FrameManager().LoadSetupProgress(QDate::currentDate());
    } catch (const THotelError& e) {
        // The screens report what the store cannot read; the checklist only waits.
        qCWarning(lcUi).noquote() << "setup checklist not read:" << e.Text();
        return;
    }
    if (!progress.ChecklistWanted()) {
        // The store no longer wants the checklist, so it is hidden for good rather than just
        // emptied.
        Done = true;
        hide();
        return;
    }
    const bool isAdministrator = FrameManager().CurrentUser().ID == BuiltInAdministratorID;
    // Each flag becomes one digit, 1 or 0. For example, room types and rooms present, no rate
    // plan, no Admin password and Admin logged in gives "11001".
    const QString state = QStringLiteral("%1%2%3%4%5")
                              .arg(progress.HasRoomTypes)
                              .arg(progress.HasRooms)
                              .arg(progress.HasRatePlanThisYear)
                              .arg(progress.AdministratorHasPassword)
                              .arg(isAdministrator);
    // With the same state already on screen, the shown lines and their buttons are left untouched.
    if (state == ShownState && isVisible())
        return;
    ShownState = state;
    // The lines are made anew: each one stands for what is missing now. A
    // line goes later, since its own button may be what led here.
    for (QWidget* line : Lines->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        Lines->layout()->removeWidget(line);
        // Clearing the name stops a lookup by name, such as "RoomActionLine", from finding the old
        // line before deleteLater removes it.
        line->setObjectName(QString());
        line->hide();
        line->deleteLater();
    }
    // Both are emptied together with the lines, because AddLine refills them for the new set.
    Missing.clear();
    Buttons.clear();
    lblTitle->setText(Text(QStringLiteral("lblTitle"),
                           QStringLiteral("Setting up the hotel: still missing before the first booking "
                                          "(F1, \"Setting up a new hotel\", tells the whole way)")));
    if (!progress.HasRoomTypes)
        AddLine(QStringLiteral("RoomTypeAction"),
                Text(QStringLiteral("NoRoomTypes"), QStringLiteral("Room types with their rates: none yet.")),
                Text(QStringLiteral("btnRoomTypeAction"), QStringLiteral("RoomType Management")));
    if (!progress.HasRooms)
        AddLine(QStringLiteral("RoomAction"),
                Text(QStringLiteral("NoRooms"), QStringLiteral("Rooms: none yet.")),
                Text(QStringLiteral("btnRoomAction"), QStringLiteral("Room Management")));
    if (!progress.HasRatePlanThisYear)
        AddLine(QStringLiteral("RatePlanAction"),
                Format(Text(QStringLiteral("NoRatePlan"),
                            QStringLiteral("Rate plan of %d: none yet, so no night can be priced.")),
                       {QDate::currentDate().year()}),
                Text(QStringLiteral("btnRatePlanAction"), QStringLiteral("RatePlan")));
    if (!progress.AdministratorHasPassword) {
        // Only Admin can choose Admin's password.
        AddLine(QStringLiteral("PasswordAction"),
                isAdministrator
                    ? Text(QStringLiteral("NoPassword"),
                           QStringLiteral("Admin has no password: anyone can log in as Admin."))
                    : Text(QStringLiteral("NoPasswordOther"),
                           QStringLiteral("Admin has no password: log in as Admin and choose one.")),
                isAdministrator ? Text(QStringLiteral("btnPasswordAction"), QStringLiteral("Change Password"))
                                : QString());
    }
    // This also shows the band the first time, since the constructor leaves it hidden.
    show();
}
