#pragma once
// Ranges of texts in the order of the UNOCASE collation (case folded code
// points), so a "starts with" search can be asked as a range the engine
// reads from an index on the column, in front of the Like that decides.

#include <QString>

// Every text that starts with the prefix, letter case ignored as the
// collation and like() ignore it, lies in [Lower, Upper): Lower is the
// folded prefix, Upper the first folded text above all of them. Upper is
// empty when no such text exists (the last character has no successor that
// folds above it), and both are empty for an empty prefix. Neither holds a
// control character, which quoting a text for a statement leaves out. The range may hold
// texts that do not start with the prefix, never leave one out.
struct TTextRange {
    QString Lower;
    QString Upper;
};
TTextRange StartsWithRange(const QString& prefix);
