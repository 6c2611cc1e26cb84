#pragma once
// Where the program keeps its files. The data folder holds the database,
// "Config.ini", the hotel logo and restored database copies.
//
// Resolution, first match wins:
//   1. the --data-folder option of this run (SetDataFolderOverride);
//   2. "Install.ini" [Install] DBFolder in the program folder;
//   3. the shared data folder: $XDG_DATA_HOME/Corvane/Ostrel/.
// The result always ends with "/". Nothing is created or tested here, and the
// result is never cached, so a changed "Install.ini" counts at the next call.

#include <QString>

QString GetProgramFolder();         // folder of the executable, with a trailing "/"
QString GetCommonDocumentsFolder(); // the shared data location, without a trailing "/"
QString GetDataFolder();
QString GetConfigFileName();  // data folder + "Config.ini"
QString GetInstallFileName(); // program folder + "Install.ini"

// The database file of the data folder `folder` (with or without its trailing
// "/"): its "Config.ini" [Config] DBName, default "CDB.mdb". An empty name
// means the default; an absolute path is used as it stands, a relative one
// lies in the folder. Throws THotelError for a name no file can have.
QString DatabaseFileIn(const QString& folder);

// Set from the command line; an empty text removes the override.
void SetDataFolderOverride(const QString& folder);
// Overrides the program folder (tests point it at a folder with an "Install.ini").
void SetProgramFolderOverride(const QString& folder);

// Adds the trailing "/" that the rest of the program relies on.
QString WithTrailingSlash(const QString& folder);
