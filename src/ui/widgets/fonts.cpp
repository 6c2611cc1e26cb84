/*
 * Substitutes DejaVu Sans for the font names the screens request, so ApplyStandardFont's 8-point
 * family resolves on any system.
 */
#include "ui/widgets/fonts.h"

#include <QFont>

void InstallFontSubstitutions() {
    for (const char* name : {"MS Sans Serif", "Verdana", "Tahoma", "Arial"})
        QFont::insertSubstitution(QString::fromLatin1(name), QStringLiteral("DejaVu Sans"));
}

void ApplyStandardFont(QFont& font) {
    font.setFamily(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
}
