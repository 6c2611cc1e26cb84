/*
 * Keys are UTF-8 encoded and hashed, and the hash masked to one of the 32 buckets picks a chain
 * that is searched byte for byte. Insert replaces an existing key's value or pushes a new node at
 * the chain's head, and Clear frees every chain.
 */
#include "core/platform/hash_table.h"

std::uint32_t THashTable::Hash(const QByteArray& key) {
    std::uint32_t hash = 0;
    for (char c : key)
        hash = hash * 5u + std::uint32_t(static_cast<unsigned char>(c)) * 37u;
    return hash;
}

void THashTable::Insert(const QString& key, std::unique_ptr<THashValue> value) {
    const QByteArray bytes = key.toUtf8();
    auto& head = Buckets[Hash(bytes) & (BucketCount - 1)];
    for (TNode* node = head.get(); node; node = node->Next.get()) {
        if (node->Key == bytes) {
            // The old value is destroyed here and Size stays the same.
            node->Value = std::move(value);
            return;
        }
    }
    auto node = std::make_unique<TNode>();
    node->Key = bytes;
    node->Value = std::move(value);
    node->Next = std::move(head);
    head = std::move(node);
    // Size counts distinct keys only, since replacing returned above.
    ++Size;
}

THashValue* THashTable::Lookup(const QString& key) const {
    const QByteArray bytes = key.toUtf8();
    for (TNode* node = Buckets[Hash(bytes) & (BucketCount - 1)].get(); node; node = node->Next.get())
        if (node->Key == bytes)
            return node->Value.get();
    return nullptr;
}

void THashTable::Clear() {
    for (auto& head : Buckets) {
        // Unlink iteratively so a long chain cannot overflow the stack.
        while (head)
            head = std::move(head->Next);
    }
    Size = 0;
}
