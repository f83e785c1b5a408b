// A fuzz input read front to back; past its end every value reads as 0.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

class FuzzBytes {
public:
    FuzzBytes(const std::uint8_t* bytes, std::size_t count) : data(bytes), size(count) {}

    template <class T>
    T take()
    {
        T value{};
        const std::size_t n = std::min(sizeof(T), size - at);
        std::memcpy(&value, data + at, n);
        at += n;
        return value;
    }
    bool done() const { return at >= size; }

protected:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};
