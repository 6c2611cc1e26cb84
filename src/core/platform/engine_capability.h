#pragma once
// What only some database engines can do. A screen or command asks the
// store (TStoreCore::EngineHas) before it offers the work; the embedded
// engine, a database in one file, can do all of it; a database server keeps
// its own backups, checks and access rights, and tells the desks that
// share it what the others changed.

enum class TEngineCapability {
    OnlineCopy,        // a consistent copy of the whole database while it is in use (backup, restore)
    IntegrityCheck,    // the engine's own check of the whole database
    ReadOnlyOpen,      // a connection that cannot write at all
    FilePermissions,   // the data lives in files whose owner and mode the program sets
    NetworkFolderRisk, // the data file may lie on a network share whose locks fail
    Announcements      // other programs' changes are announced to whoever listens
};
