#pragma once
#include <string>

// What the adapter tags carry: a kind, the network's code (the weight table's key) and, for feed
// members, the feed slot (0, 1 or 2). Two tags are equal when all three are.
template <class Kind>
class AdTag {
public:
    using MethodType = Kind;

    AdTag(Kind type, std::string brand, int methodIndex = 0) : type_(type), brand_(std::move(brand)), index_(methodIndex) {}

    Kind Type() const { return type_; }
    const std::string& Brand() const { return brand_; }
    int Index() const { return index_; }
    bool operator==(const AdTag&) const = default;

private:
    Kind type_;
    std::string brand_;
    int index_;
};
