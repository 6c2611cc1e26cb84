#pragma once
// Files the program ships with and finds relative to its own folder: the
// same rule serves the build tree (build/src/hotel beside build/share/...)
// and an installation (/usr/bin/hotel beside /usr/share/...).

#include <QString>

// The name the program is installed under: its share folder, its desktop
// entry and its menu icon.
QString PackageName();

// The user guide page (the README's guide turned into HTML when the program
// is built) for a program in `programFolder`: the first of
// <programFolder>/../share/<package>/guide/index.html and
// <programFolder>/guide/index.html that exists, else the first of them (the
// place an installation puts it), for the message that says it is missing.
QString UserGuideFile(const QString& programFolder);
