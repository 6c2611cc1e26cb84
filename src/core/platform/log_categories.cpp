#include "core/platform/log_categories.h"

// Warnings and worse are shown by default; debug and info only when asked for.
Q_LOGGING_CATEGORY(lcPlatform, "hotel.platform", QtWarningMsg)
Q_LOGGING_CATEGORY(lcConfig, "hotel.config", QtWarningMsg)
Q_LOGGING_CATEGORY(lcStore, "hotel.store", QtWarningMsg)
Q_LOGGING_CATEGORY(lcDemo, "hotel.demo", QtWarningMsg)
Q_LOGGING_CATEGORY(lcUi, "hotel.ui", QtWarningMsg)
Q_LOGGING_CATEGORY(lcCli, "hotel.cli", QtWarningMsg)

void EnableVerboseLogging() {
    QLoggingCategory::setFilterRules(QStringLiteral("hotel.*=true"));
}

void SilenceLogging() {
    QLoggingCategory::setFilterRules(QStringLiteral("hotel.*=false"));
}
