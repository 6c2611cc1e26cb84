#pragma once
// Preparing the data folder before the database is opened.

#include <QString>

enum class TDataFolderState {
    Ready,   // the folder holds a database (or names one in "Config.ini")
    Created, // first start: folder, database and logo were created now
};

// A data folder that does not exist yet, or exists and is empty (or holds
// only the default logo of a first start that was cut short), is a first
// start: the folder, the default "Logo.jpg" and a new database are created.
// Any other folder is left as it is; a database it names but lacks is
// reported later by the connection ("database error"), never replaced.
// Throws THotelError when the folder cannot be created.
TDataFolderState PrepareDataFolder();

// Writes the default logo into the folder unless a "Logo.jpg" is there.
void WriteDefaultLogo(const QString& folder);
