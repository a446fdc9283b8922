#pragma once
#include "platform/rtl/Exceptions.h"
#include <cstdint>
#include <initializer_list>
#include <type_traits>

namespace qu {

// A small set over a plain enumeration: bit i stands for member i, as the classic set types.
// Supports up to 32 members; a member outside 0..31 raises EInvalidOp instead of shifting
// out of range.
template <typename E>
class TSet {
    static_assert(std::is_enum_v<E>, "TSet is a set over an enumeration");

public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> members)
    {
        for (E m : members)
            bits_ |= Bit(m);
    }
    static constexpr TSet FromBits(uint32_t bits) { TSet s; s.bits_ = bits; return s; }

    constexpr bool Contains(E m) const { return (bits_ & Bit(m)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr uint32_t Bits() const { return bits_; }

    constexpr TSet& Include(E m) { bits_ |= Bit(m); return *this; }
    constexpr TSet& Exclude(E m) { bits_ &= ~Bit(m); return *this; }

    constexpr TSet operator+(TSet o) const { return FromBits(bits_ | o.bits_); }
    constexpr TSet operator-(TSet o) const { return FromBits(bits_ & ~o.bits_); }
    constexpr TSet operator*(TSet o) const { return FromBits(bits_ & o.bits_); }
    constexpr TSet& operator+=(TSet o) { bits_ |= o.bits_; return *this; }
    constexpr TSet& operator-=(TSet o) { bits_ &= ~o.bits_; return *this; }
    constexpr bool operator==(const TSet&) const = default;

private:
    static constexpr uint32_t Bit(E m)
    {
        const auto index = static_cast<long long>(m);
        if (index < 0 || index >= 32)
            throw EInvalidOp(QStringLiteral("Set member %1 is out of range").arg(index));
        return uint32_t(1) << index;
    }
    uint32_t bits_ = 0;
};

// `m in s` reads as In(m, s).
template <typename E>
constexpr bool In(E m, TSet<E> s) { return s.Contains(m); }

} // namespace qu
