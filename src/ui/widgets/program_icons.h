#pragma once
// The program's pictures: one family of SVG icons compiled into the program
// (resources/icons, licence beside them), drawn by QIcon's SVG engine so they
// stay sharp at every size and scale factor.

#include <QIcon>
#include <QString>

// The icon resources/icons/<name>.svg; a null icon for a name that is not
// there (logged), so a missing picture never stops a window from opening.
QIcon ProgramIcon(const QString& name);
