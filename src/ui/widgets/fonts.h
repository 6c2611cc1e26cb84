#pragma once
// The fonts the screens ask for by name, on a system that may not have them.

class QFont;

// "MS Sans Serif", 8 points (shown with the substituted sans font).
void ApplyStandardFont(QFont& font);
// Maps the font names the screens ask for ("MS Sans Serif", "Verdana",
// "Tahoma", "Arial") onto DejaVu Sans, which every installation has.
void InstallFontSubstitutions();
