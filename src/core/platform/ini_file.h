#pragma once
// Reader/writer for the program's INI files ("Config.ini", "Install.ini") with
// the behaviour of Windows profile files: values are kept verbatim (no quoting,
// no escapes), names are case-insensitive, every write goes to disk at once and
// leaves every line it did not change byte for byte as it was.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TIniFile {
public:
    // Whether the file may be a link to another file. The data folder may be
    // shared with a group, and a member could put a link there to a file of
    // another member's: its settings are read only from a file of its own.
    // The program folder belongs to whoever installed the program, who may
    // keep its settings elsewhere.
    enum class TLinks { Refused, Followed };

    explicit TIniFile(QString fileName, TLinks links = TLinks::Refused);

    // Reads see the file as it is on disk, so changes made by another
    // program (or another TIniFile on the same file) are seen at once; a file
    // is parsed again only when it changed (new inode, size or time). A
    // missing file, section or key gives the default; reading creates nothing.
    // A file that is a link (when refused) or no regular file is an error.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // The value's leading decimal integer ("12abc" -> 12, "-3" -> -3,
    // "0x1F" -> 0); the default when there is none or it does not fit an int.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    // Key names of the section in file order, spelled as in the file.
    QStringList ReadSection(const QString& section) const;

    // Writes replace the file atomically (temporary file + rename). They throw
    // THotelError naming the file when it cannot be read or written, or when a
    // name or value cannot be stored in an INI file (line breaks, '=' in a key).
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    // Several keys of one section in one write of the file.
    void WriteStrings(const QString& section, const QList<QPair<QString, QString>>& values);
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);

    QString FileName() const;

    // How often a settings file was read and parsed in this process, for the
    // tests of the above.
    static int DiskReads();

private:
    QString Name;
    TLinks Links;
};
