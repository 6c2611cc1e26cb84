#include "ui/widgets/program_icons.h"

#include "core/platform/log_categories.h"

#include <QFile>

// The icons are compiled into this static library; a program that links it
// must register them before the first use, which Q_INIT_RESOURCE does (it
// may not be called from inside a namespace).
static void RegisterProgramIcons() {
    Q_INIT_RESOURCE(resources);
}

QIcon ProgramIcon(const QString& name) {
    static const bool registered = (RegisterProgramIcons(), true);
    Q_UNUSED(registered);
    const QString path = QStringLiteral(":/ui/icons/%1.svg").arg(name);
    if (!QFile::exists(path)) {
        qCWarning(lcUi).noquote() << "no icon named" << name;
        return {};
    }
    return QIcon(path);
}
