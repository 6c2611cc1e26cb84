#pragma once
// The text catalogue's table: 32 chained buckets keyed by text. Keys compare
// byte for byte (case-sensitive); the table owns its values.

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class THashValue {
public:
    virtual ~THashValue() = default;
};

// A catalogue text.
class THashStr : public THashValue {
public:
    explicit THashStr(QString text = QString()) : Text(std::move(text)) {}
    QString Text;
};

class THashTable {
public:
    static constexpr int BucketCount = 32; // a power of two: bucket = hash AND (count - 1)

    THashTable() = default;
    ~THashTable() { Clear(); }
    THashTable(const THashTable&) = delete;
    THashTable& operator=(const THashTable&) = delete;

    // hash = hash * 5 + byte * 37 over the key's UTF-8 bytes, wrapping at 32 bits.
    static std::uint32_t Hash(const QByteArray& key);
    static int BucketOf(const QString& key) { return int(Hash(key.toUtf8()) & (BucketCount - 1)); }

    // Replaces the value of an existing key.
    void Insert(const QString& key, std::unique_ptr<THashValue> value);
    THashValue* Lookup(const QString& key) const;
    void Clear();
    int Count() const { return Size; }

private:
    struct TNode {
        std::unique_ptr<TNode> Next;
        QByteArray Key;
        std::unique_ptr<THashValue> Value;
    };
    std::array<std::unique_ptr<TNode>, BucketCount> Buckets;
    int Size = 0;
};
