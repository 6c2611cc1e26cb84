#include "core/platform/ini_file.h"

#include "core/platform/cp1252.h"
#include "core/platform/errors.h"
#include "core/platform/file_system.h"
#include "core/platform/file_writing.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QStringDecoder>
#include <QStringEncoder>

#include <climits>
#include <optional>
#include <utility>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ---------------------------------------------------------------------------
// Windows-1252 (platform/cp1252.h). Files written by the Windows version of
// the program use it.

bool FitsCp1252(const QString& text) {
    QByteArray ignored;
    return EncodeCp1252(text, ignored);
}

// Callers check FitsCp1252 first.
QByteArray Cp1252Bytes(const QString& text) {
    QByteArray bytes;
    EncodeCp1252(text, bytes);
    return bytes;
}

bool IsValidUtf8(const QByteArray& bytes) {
    // Stateless: a sequence cut off at the end of the data is an error too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString ignored = decoder(bytes);
    return !decoder.hasError();
}

// ---------------------------------------------------------------------------
// Names and values

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

qsizetype SkipBlanks(const QString& text, qsizetype from) {
    while (from < text.size() && IsBlank(text[from]))
        ++from;
    return from;
}

// Only blanks and tabs: other white space (a no-break space, say) is part of
// the value.
QString Trim(const QString& text) {
    const qsizetype first = SkipBlanks(text, 0);
    qsizetype last = text.size();
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

// Section and key names compare without regard to case. Upper-casing first
// applies the one-to-many mappings ("ß" -> "SS", "ﬁ" -> "FI") that simple case
// folding leaves out, so "Straße" and "STRASSE" are the same name.
QString Fold(const QString& name) {
    return Trim(name).toUpper().toCaseFolded();
}

// ---------------------------------------------------------------------------
// The file as a list of lines. Every line keeps its original bytes; only lines
// a write changes (or all of them, when the file must change its encoding) are
// encoded again on saving.

enum class TEncoding { Utf8, Cp1252, Utf16LE, Utf16BE };
enum class TKind { Blank, Comment, Section, Key, Other };

struct TLine {
    QByteArray Raw;     // bytes as read, without the line end
    QByteArray Eol;     // "\r\n", "\n", or empty for a last line without line end
    QString Text;       // Raw decoded
    bool Dirty = false; // Text is newer than Raw

    // What the line means, from Text.
    TKind Kind = TKind::Blank;
    QString Name; // section or key name, trimmed, as spelled
    QString FoldedName;
    QString Value;            // for keys: trimmed value
    qsizetype ValueStart = 0; // for keys: where the value starts in Text
};

void Classify(TLine& line) {
    const QString& text = line.Text;
    line.Name.clear();
    line.FoldedName.clear();
    line.Value.clear();
    line.ValueStart = 0;

    const qsizetype start = SkipBlanks(text, 0);
    if (start == text.size()) {
        line.Kind = TKind::Blank;
        return;
    }
    const QChar first = text[start];
    if (first == u';' || first == u'#') {
        line.Kind = TKind::Comment;
        return;
    }
    if (first == u'[') {
        // The last ']' closes the name, so a name may itself contain ']'.
        const qsizetype close = text.lastIndexOf(u']');
        line.Kind = close > start ? TKind::Section : TKind::Other;
        if (line.Kind == TKind::Section)
            line.Name = Trim(text.mid(start + 1, close - start - 1));
    } else {
        const qsizetype equals = text.indexOf(u'=', start);
        line.Name = equals < 0 ? QString() : Trim(text.mid(start, equals - start));
        line.Kind = line.Name.isEmpty() ? TKind::Other : TKind::Key;
        if (line.Kind == TKind::Key) {
            line.ValueStart = SkipBlanks(text, equals + 1);
            line.Value = Trim(text.mid(line.ValueStart));
        }
    }
    if (line.Kind == TKind::Other)
        line.Name.clear();
    line.FoldedName = Fold(line.Name);
}

TLine MakeLine(const QString& text, const QByteArray& eol) {
    TLine line;
    line.Text = text;
    line.Eol = eol;
    line.Dirty = true;
    Classify(line);
    return line;
}

struct TDocument {
    bool Bom = false;
    TEncoding Encoding = TEncoding::Utf8; // new files are UTF-8
    QByteArray Eol = "\n";                // for lines we add
    QList<TLine> Lines;
};

QString NativeName(const QString& fileName) {
    return QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
}

// Editors on Windows save "Unicode" text as UTF-16 with a byte-order mark.
// Such a file is read through UTF-8 and written back in UTF-16 (Serialize).
std::optional<TEncoding> Utf16Encoding(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE"))
        return TEncoding::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return TEncoding::Utf16BE;
    return std::nullopt;
}

TDocument Parse(QByteArray bytes) {
    TDocument doc;
    static const QByteArray Bom("\xEF\xBB\xBF");
    const std::optional<TEncoding> utf16 = Utf16Encoding(bytes);
    if (utf16) {
        QStringDecoder decoder(*utf16 == TEncoding::Utf16LE ? QStringDecoder::Utf16LE
                                                            : QStringDecoder::Utf16BE);
        bytes = QString(decoder(bytes.mid(2))).toUtf8();
        doc.Bom = true;
    } else if (bytes.startsWith(Bom)) {
        doc.Bom = true;
        bytes.remove(0, Bom.size());
    }
    doc.Encoding = utf16 ? *utf16 : IsValidUtf8(bytes) ? TEncoding::Utf8 : TEncoding::Cp1252;

    bool eolSeen = false;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        TLine line;
        // A line ends at a line feed, with every carriage return before it
        // (files passed through a converter twice end lines in CR CR LF), or
        // at a carriage return alone: the line end of old Macintosh editors.
        qsizetype end = pos;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        qsizetype next = end;
        if (end < bytes.size()) {
            qsizetype after = end;
            while (after < bytes.size() && bytes[after] == '\r')
                ++after;
            next = after < bytes.size() && bytes[after] == '\n' ? after + 1 : end + 1;
            line.Eol = bytes.mid(end, next - end);
            if (!eolSeen)
                doc.Eol = line.Eol;
            eolSeen = true;
        }
        line.Raw = bytes.mid(pos, end - pos);
        line.Text = doc.Encoding == TEncoding::Cp1252 ? DecodeCp1252(line.Raw) : QString::fromUtf8(line.Raw);
        Classify(line);
        doc.Lines.append(std::move(line));
        pos = next;
    }
    return doc;
}

// What tells whether a file changed since it was parsed: a file replaced by
// rename (as we and most editors save) gets a new inode; one written in place
// a new modification time or size.
struct TFileStamp {
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    qint64 ModifiedNs = 0;
    bool operator==(const TFileStamp&) const = default;
};

std::optional<TFileStamp> StampOf(const QString& fileName, TIniFile::TLinks links) {
    struct stat info {};
    const QByteArray path = QFile::encodeName(fileName);
    const int status = links == TIniFile::TLinks::Followed ? ::stat(path.constData(), &info)
                                                           : ::lstat(path.constData(), &info);
    if (status != 0)
        return std::nullopt;
    return TFileStamp{info.st_dev, info.st_ino, info.st_size,
                      qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// Each file parsed once, then again only when it changed on disk: the
// settings are read at every grid's creation, and a large file would
// otherwise be parsed for every value.
struct TParsedFile {
    TFileStamp Stamp;
    TDocument Document;
};
QMutex ParsedFilesLock;
QHash<QString, TParsedFile> ParsedFiles;
int DiskReads = 0;

// File times advance in steps of a few milliseconds, so a file changed twice
// within one step keeps its time. A file changed within the last two seconds
// is therefore not remembered: it is read again until its time lies safely
// in the past.
bool SettledSince(const TFileStamp& stamp) {
    return QDateTime::currentMSecsSinceEpoch() - stamp.ModifiedNs / 1000000 > 2000;
}

TDocument ReadFromDisk(const QString& fileName, TIniFile::TLinks links);

// What we just wrote needs no parsing again. The file has a new inode (it
// was renamed into place), so a later change by another program shows in
// its stamp, unless that program rewrote it in place, to the same size,
// within one step of the file clock: a risk worth the saved parses.
void RememberOwnWrite(const QString& fileName, const TDocument& doc) {
    // Our own writes never leave a link (WriteWholeFile).
    const std::optional<TFileStamp> stamp = StampOf(fileName, TIniFile::TLinks::Refused);
    QMutexLocker lock(&ParsedFilesLock);
    if (stamp)
        ParsedFiles.insert(QFileInfo(fileName).absoluteFilePath(), TParsedFile{*stamp, doc});
}

// The file as it is now; an empty document when there is no file.
TDocument Load(const QString& fileName, TIniFile::TLinks links) {
    const std::optional<TFileStamp> stamp = StampOf(fileName, links);
    const QString key = QFileInfo(fileName).absoluteFilePath();
    {
        QMutexLocker lock(&ParsedFilesLock);
        const auto found = ParsedFiles.constFind(key);
        if (stamp && found != ParsedFiles.constEnd() && found->Stamp == *stamp)
            return found->Document;
    }
    TDocument doc = ReadFromDisk(fileName, links);
    {
        QMutexLocker lock(&ParsedFilesLock);
        ++DiskReads;
    }
    // Remembered under the stamp taken before reading: a change made while
    // it was read shows at the next look.
    QMutexLocker lock(&ParsedFilesLock);
    if (stamp && SettledSince(*stamp))
        ParsedFiles.insert(key, TParsedFile{*stamp, doc});
    else
        ParsedFiles.remove(key);
    return doc;
}

// A file that exists but cannot be read is an error: carrying on with
// defaults would let the next write replace it with an almost empty one.
// Opened without waiting, so that a pipe under the file's name is refused
// rather than waited on.
TDocument ReadFromDisk(const QString& fileName, TIniFile::TLinks links) {
    const auto cannotRead = [&](const QString& why) {
        return THotelError(
            QStringLiteral("Cannot read the settings file \"%1\": %2").arg(NativeName(fileName), why));
    };
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    if (links == TIniFile::TLinks::Refused)
        flags |= O_NOFOLLOW;
    const int fd = ::open(QFile::encodeName(fileName).constData(), flags);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT)
            return {};
        if (error == ELOOP && links == TIniFile::TLinks::Refused)
            throw cannotRead(
                QStringLiteral("it is a link to another file. Settings are read only from a file "
                               "of the data folder itself: put the file in place of the link."));
        // Behind a private folder of another account: say whose.
        const QString unreachable = error == EACCES ? WhyUnreachable(fileName) : QString();
        throw cannotRead(unreachable.isEmpty() ? QString::fromLocal8Bit(std::strerror(error))
                                               : unreachable + u'.');
    }
    struct stat info {};
    QByteArray bytes;
    int error = 0;
    if (::fstat(fd, &info) != 0) {
        error = errno;
    } else if (S_ISREG(info.st_mode)) {
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                bytes.append(buffer, n);
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                error = errno;
                break;
            }
        }
    }
    ::close(fd);
    if (error != 0)
        throw cannotRead(QString::fromLocal8Bit(std::strerror(error)));
    if (!S_ISREG(info.st_mode))
        throw cannotRead(QStringLiteral("it is not a regular file."));
    return Parse(bytes);
}

// A Windows-1252 file stays so while it can hold the new text; otherwise the
// whole file moves to UTF-8 (every line was decoded, so no character is lost).
void ChooseEncoding(TDocument& doc) {
    if (doc.Encoding != TEncoding::Cp1252)
        return;
    for (const TLine& line : doc.Lines) {
        if (line.Dirty && !FitsCp1252(line.Text)) {
            doc.Encoding = TEncoding::Utf8;
            for (TLine& each : doc.Lines)
                each.Dirty = true;
            return;
        }
    }
}

QByteArray Serialize(TDocument& doc) {
    ChooseEncoding(doc);
    QByteArray bytes;
    const bool utf16 = doc.Encoding == TEncoding::Utf16LE || doc.Encoding == TEncoding::Utf16BE;
    if (doc.Bom && !utf16)
        bytes += "\xEF\xBB\xBF";
    for (const TLine& line : doc.Lines) {
        if (!line.Dirty)
            bytes += line.Raw;
        else
            bytes += doc.Encoding == TEncoding::Cp1252 ? Cp1252Bytes(line.Text) : line.Text.toUtf8();
        bytes += line.Eol;
    }
    if (!utf16)
        return bytes;
    QStringEncoder encoder(doc.Encoding == TEncoding::Utf16LE ? QStringEncoder::Utf16LE
                                                              : QStringEncoder::Utf16BE,
                           QStringEncoder::Flag::WriteBom);
    return encoder(QString::fromUtf8(bytes));
}

// Through the one file writer: a crash or a full disk leaves the old file.
void Save(const QString& fileName, TDocument& doc) {
    const QByteArray bytes = Serialize(doc);
    const QFileInfo info(fileName);
    if (!info.absoluteDir().exists())
        throw THotelError(
            QStringLiteral("Cannot write the settings file \"%1\": the folder \"%2\" does not exist.")
                .arg(NativeName(fileName), QDir::toNativeSeparators(info.absolutePath())));
    try {
        WriteWholeFile(fileName, bytes);
        RememberOwnWrite(fileName, doc);
    } catch (const THotelError& e) {
        throw THotelError(
            QStringLiteral("Cannot write the settings file \"%1\": %2").arg(NativeName(fileName), e.Text()));
    }
}

// ---------------------------------------------------------------------------
// Finding things

// Lines [Header, End) of a section: End is the next section header or the end
// of the file.
struct TSection {
    qsizetype Header;
    qsizetype End;
};

std::optional<TSection> FindSection(const TDocument& doc, const QString& folded, qsizetype from = 0) {
    for (qsizetype i = from; i < doc.Lines.size(); ++i) {
        const TLine& line = doc.Lines[i];
        if (line.Kind != TKind::Section || line.FoldedName != folded)
            continue;
        qsizetype end = i + 1;
        while (end < doc.Lines.size() && doc.Lines[end].Kind != TKind::Section)
            ++end;
        return TSection{i, end};
    }
    return std::nullopt;
}

qsizetype FindKey(const TDocument& doc, const TSection& section, const QString& folded, qsizetype from = -1) {
    for (qsizetype i = std::max(from, section.Header + 1); i < section.End; ++i) {
        if (doc.Lines[i].Kind == TKind::Key && doc.Lines[i].FoldedName == folded)
            return i;
    }
    return -1;
}

// The key's line in the first section of that name, or null.
const TLine* FindValue(const TDocument& doc, const QString& section, const QString& key) {
    const std::optional<TSection> found = FindSection(doc, Fold(section));
    const qsizetype index = found ? FindKey(doc, *found, Fold(key)) : -1;
    return index < 0 ? nullptr : &doc.Lines[index];
}

// One past the section's last line of content: where a new key goes and where
// erasing the section stops. Blank lines at the end are not part of it, and
// neither is a comment block that stands, after a blank line, right above the
// next header: that comment describes the next section.
qsizetype ContentEnd(const TDocument& doc, const TSection& section) {
    qsizetype end = section.End;
    if (section.End < doc.Lines.size()) {
        qsizetype first = section.End;
        while (first > section.Header + 1 && doc.Lines[first - 1].Kind == TKind::Comment)
            --first;
        if (first < section.End && first > section.Header + 1 && doc.Lines[first - 1].Kind == TKind::Blank)
            end = first;
    }
    while (end > section.Header + 1 && doc.Lines[end - 1].Kind == TKind::Blank)
        --end;
    return end;
}

// The line before a line we add must end with a line end, even when it was
// the file's last line and had none.
void EndLine(TDocument& doc, qsizetype index) {
    if (index >= 0 && doc.Lines[index].Eol.isEmpty())
        doc.Lines[index].Eol = doc.Eol;
}

// ---------------------------------------------------------------------------
// Checks on what a write would put into the file

bool HasLineBreak(const QString& text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

void CheckName(const QString& fileName, const QString& what, const QString& name, bool isKey) {
    QString problem;
    if (name.isEmpty())
        problem = QStringLiteral("it is empty");
    else if (HasLineBreak(name))
        problem = QStringLiteral("it contains a line break");
    else if (isKey && name.contains(u'='))
        problem = QStringLiteral("it contains '='");
    else if (isKey && (name[0] == u';' || name[0] == u'#' || name[0] == u'['))
        problem = QStringLiteral("it starts with '%1'").arg(name[0]);
    if (!problem.isEmpty())
        throw THotelError(QStringLiteral("Cannot write the %1 \"%2\" to the settings file \"%3\": %4.")
                              .arg(what, name, NativeName(fileName), problem));
}

void CheckValue(const QString& fileName, const QString& key, const QString& value) {
    if (HasLineBreak(value))
        throw THotelError(QStringLiteral("Cannot write the value of \"%1\" to the settings file \"%2\": "
                                         "it contains a line break.")
                              .arg(key, NativeName(fileName)));
}

// Sets the key in the first section of that name; false when nothing changed.
bool SetValue(TDocument& doc, const QString& section, const QString& key, const QString& value) {
    const std::optional<TSection> found = FindSection(doc, Fold(section));
    if (!found) {
        if (!doc.Lines.isEmpty()) {
            EndLine(doc, doc.Lines.size() - 1);
            if (doc.Lines.last().Kind != TKind::Blank)
                doc.Lines.append(MakeLine(QString(), doc.Eol));
        }
        doc.Lines.append(MakeLine(u'[' + section + u']', doc.Eol));
        doc.Lines.append(MakeLine(key + u'=' + value, doc.Eol));
        return true;
    }
    const qsizetype index = FindKey(doc, *found, Fold(key));
    if (index < 0) {
        const qsizetype at = ContentEnd(doc, *found);
        EndLine(doc, at - 1);
        doc.Lines.insert(at, MakeLine(key + u'=' + value, doc.Eol));
        return true;
    }
    TLine& line = doc.Lines[index];
    // Keep everything in front of the value: the key as spelled, the '=' and
    // any blanks around them.
    const QString text = line.Text.left(line.ValueStart) + value;
    if (text == line.Text)
        return false;
    line.Text = text;
    line.Dirty = true;
    Classify(line);
    return true;
}

// The leading decimal integer of the text, if any, and if it fits an int.
std::optional<int> LeadingInteger(const QString& text) {
    qsizetype i = 0;
    const bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    const qsizetype digits = i;
    qint64 number = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        number = number * 10 + (text[i].unicode() - u'0');
        if (number > qint64(INT_MAX) + 1)
            return std::nullopt;
    }
    if (i == digits)
        return std::nullopt;
    number = negative ? -number : number;
    if (number > INT_MAX || number < INT_MIN)
        return std::nullopt;
    return static_cast<int>(number);
}

} // namespace

// ---------------------------------------------------------------------------

TIniFile::TIniFile(QString fileName, TLinks links) : Name(std::move(fileName)), Links(links) {}

QString TIniFile::FileName() const {
    return Name;
}

int TIniFile::DiskReads() {
    QMutexLocker lock(&ParsedFilesLock);
    return ::DiskReads;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    const TDocument doc = Load(Name, Links);
    const TLine* line = FindValue(doc, section, key);
    return line ? line->Value : defaultValue;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    const TDocument doc = Load(Name, Links);
    const TLine* line = FindValue(doc, section, key);
    return line ? LeadingInteger(line->Value).value_or(defaultValue) : defaultValue;
}

bool TIniFile::SectionExists(const QString& section) const {
    return FindSection(Load(Name, Links), Fold(section)).has_value();
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
    const TDocument doc = Load(Name, Links);
    return FindValue(doc, section, key) != nullptr;
}

QStringList TIniFile::ReadSection(const QString& section) const {
    const TDocument doc = Load(Name, Links);
    const std::optional<TSection> found = FindSection(doc, Fold(section));
    QStringList keys;
    if (!found)
        return keys;
    QStringList folded;
    for (qsizetype i = found->Header + 1; i < found->End; ++i) {
        const TLine& line = doc.Lines[i];
        if (line.Kind == TKind::Key && !folded.contains(line.FoldedName)) {
            keys.append(line.Name);
            folded.append(line.FoldedName);
        }
    }
    return keys;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    WriteStrings(section, {{key, value}});
}

void TIniFile::WriteStrings(const QString& section, const QList<QPair<QString, QString>>& values) {
    const QString sectionName = Trim(section);
    CheckName(Name, QStringLiteral("section"), sectionName, false);
    for (const auto& [key, value] : values) {
        CheckName(Name, QStringLiteral("key"), Trim(key), true);
        CheckValue(Name, Trim(key), Trim(value));
    }
    TDocument doc = Load(Name, Links);
    bool changed = false;
    for (const auto& [key, value] : values)
        changed = SetValue(doc, sectionName, Trim(key), Trim(value)) || changed;
    if (changed)
        Save(Name, doc);
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

// Removes every section of that name (a later duplicate would otherwise come
// to light), each from its header to its last line of content, together with
// the blank lines that separated it from what follows.
void TIniFile::EraseSection(const QString& section) {
    TDocument doc = Load(Name, Links);
    const QString folded = Fold(section);
    bool changed = false;
    for (auto found = FindSection(doc, folded); found; found = FindSection(doc, folded, found->Header)) {
        qsizetype end = ContentEnd(doc, *found);
        while (end < found->End && doc.Lines[end].Kind == TKind::Blank)
            ++end;
        doc.Lines.remove(found->Header, end - found->Header);
        changed = true;
    }
    if (changed)
        Save(Name, doc);
}

// Removes the key, and any duplicates of it, from the first section of that
// name: the one reads look at.
void TIniFile::DeleteKey(const QString& section, const QString& key) {
    TDocument doc = Load(Name, Links);
    const std::optional<TSection> found = FindSection(doc, Fold(section));
    if (!found)
        return;
    const QString folded = Fold(key);
    TSection range = *found;
    bool changed = false;
    for (qsizetype index = FindKey(doc, range, folded); index >= 0;
         index = FindKey(doc, range, folded, index)) {
        doc.Lines.remove(index);
        --range.End;
        changed = true;
    }
    if (changed)
        Save(Name, doc);
}
