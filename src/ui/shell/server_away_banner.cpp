/*
 * Shows a pink band while the database server cannot be reached and hides it when the server
 * returns, leaving a short note in the status bar. Follow connects the notifier's ServerAway and
 * ServerBack signals to ShowAway and ShowBack. Both texts are looked up in the catalogue section
 * "ServerAway", and the built-in wording is used when the catalogue gives none.
 */
#include "ui/shell/server_away_banner.h"

#include "core/store/change_notifier.h"
#include "ui/framework/section_helpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>

namespace {
const QString Section = QStringLiteral("ServerAway");
// How long the status bar keeps the back message, in milliseconds: 8000 is eight seconds.
constexpr int BackMessageMs = 8000;
} // namespace

TServerAwayBanner::TServerAwayBanner(QStatusBar* statusBar, QWidget* parent)
    : QFrame(parent), StatusBar(statusBar) {
    setObjectName(QStringLiteral("ServerAwayBanner"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 228, 225));
    setPalette(colours);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(lblMessage);
    // As tall as its lines: the screen below keeps the rest.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The band starts hidden, and only ShowAway makes it appear.
    hide();
}

void TServerAwayBanner::Follow(TChangeNotifier& changes) {
    connect(&changes, &TChangeNotifier::ServerAway, this, &TServerAwayBanner::ShowAway);
    connect(&changes, &TChangeNotifier::ServerBack, this, &TServerAwayBanner::ShowBack);
}

QString TServerAwayBanner::Text(const QString& key, const QString& defaultText) const {
    return CatalogueText(Section, key, defaultText);
}

void TServerAwayBanner::ShowAway(const QString& server, const QString& reason) {
    // The client library's words come first line only: the rest is advice for administrators.
    const QString cause = reason.section(QLatin1Char('\n'), 0, 0).trimmed();
    lblMessage->setText(
        Text(QStringLiteral("Away"),
             QStringLiteral("<b>The database server %1 cannot be reached</b> (%2).<br>The program tries "
                            "again by itself and carries on when the server is back. Open windows keep what "
                            "you typed; a save made meanwhile is not stored, so save it again then."))
            .arg(server.toHtmlEscaped(), cause.toHtmlEscaped()));
    show();
}

void TServerAwayBanner::ShowBack() {
    hide();
    // The status bar is optional; without one the band simply disappears.
    if (StatusBar)
        StatusBar->showMessage(
            Text(QStringLiteral("Back"),
                 QStringLiteral("The database server is back; the lists show what is stored now.")),
            BackMessageMs);
}
