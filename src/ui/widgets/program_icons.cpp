#include "ui/widgets/program_icons.h"

#include "core/platform/log_categories.h"

#include <QFile>
#include <QHash>

// The icons are compiled into this static library; a program that links it
// must register them before the first use, which Q_INIT_RESOURCE does (it
// may not be called from inside a namespace).
static void RegisterProgramIcons() {
    Q_INIT_RESOURCE(resources);
}

QIcon ProgramIcon(const QString& name) {
    static const bool registered = (RegisterProgramIcons(), true);
    Q_UNUSED(registered);
    // One icon per name for the whole program: every section asks for the
    // same pictures (Add, Edit, Delete...), and a shared icon parses its SVG
    // once and keeps each size it was drawn at, where a new icon per request
    // would parse and draw it again. (Icons are made on the GUI thread only.)
    static QHash<QString, QIcon> made;
    const auto found = made.constFind(name);
    if (found != made.constEnd())
        return *found;
    const QString path = QStringLiteral(":/ui/icons/%1.svg").arg(name);
    if (!QFile::exists(path)) {
        qCWarning(lcUi).noquote() << "no icon named" << name;
        return {};
    }
    return *made.insert(name, QIcon(path));
}
