#pragma once
#include "Log/Assert.h"
#include "Util/StringConv.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Ravelin {

// Appends one line to the array log while one is open; otherwise the line is dropped.
void FormatArrayLog(const std::string& line);
// The array log is made new (emptied) at the path; the log manager opens it beside the log
// when a log was asked for. False when it cannot be made; lines are then dropped.
bool OpenArrayLog(const std::string& path);
void CloseArrayLog();

// The engine's growable array. Growth to 2n + 1; a named array logs growth and clearing.
// Copies are deep and a move empties its source, so no block is ever freed twice.
template <class T>
class Array {
public:
    T* data = nullptr;
    int capacity = 0;
    int mUsed = 0;
    std::string name;

    Array() = default;
    explicit Array(std::string arrayName) : name(std::move(arrayName)) {}
    Array(const Array& other) : name(other.name) { CopyFrom(other); }
    Array(Array&& other) noexcept
        : data(other.data), capacity(other.capacity), mUsed(other.mUsed), name(std::move(other.name))
    {
        other.data = nullptr;
        other.capacity = 0;
        other.mUsed = 0;
        other.name.clear();
    }
    Array& operator=(const Array& other)
    {
        if (this != &other) {
            Release();
            name = other.name;
            CopyFrom(other);
        }
        return *this;
    }
    Array& operator=(Array&& other) noexcept
    {
        if (this != &other) {
            Release();
            data = std::exchange(other.data, nullptr);
            capacity = std::exchange(other.capacity, 0);
            mUsed = std::exchange(other.mUsed, 0);
            name = std::move(other.name);
            other.name.clear();
        }
        return *this;
    }
    ~Array()
    {
        Clear();
        name.clear();
    }

    void Add(const T& value)
    {
        if (capacity < mUsed + 1) {
            T copy = value; // the value may live inside the block being replaced
            Reallocate(2 * mUsed + 1);
            data[mUsed++] = std::move(copy);
            return;
        }
        data[mUsed++] = value;
    }

    void Reallocate(int newCapacity)
    {
        if (newCapacity < 0)
            newCapacity = 0;
        T* block = newCapacity > 0 ? new T[static_cast<size_t>(newCapacity)]() : nullptr;
        int keep = std::min(mUsed, newCapacity);
        for (int i = 0; i < keep; ++i)
            block[i] = std::move(data[i]);
        delete[] data;
        data = block;
        capacity = newCapacity;
        if (mUsed > newCapacity)
            mUsed = newCapacity;
        if (!name.empty())
            FormatArrayLog("Reallocate = " + name);
    }

    void Clear()
    {
        delete[] data;
        data = nullptr;
        capacity = 0;
        mUsed = 0;
        if (!name.empty())
            FormatArrayLog(name);
    }

    T& operator[](unsigned index)
    {
        if (index >= static_cast<unsigned>(mUsed)) {
            RAVELIN_REPORT_AT("Ravelin.dll", "util/Array", __LINE__,
                "index>size index=" + UIntToString(index) + "mUsed=" + IntToString(mUsed) + " " + name);
        }
        return data[index];
    }
    const T& operator[](unsigned index) const { return const_cast<Array*>(this)->operator[](index); }

private:
    void Release()
    {
        delete[] data;
        data = nullptr;
        capacity = 0;
        mUsed = 0;
    }
    void CopyFrom(const Array& other)
    {
        if (other.capacity > 0) {
            data = new T[static_cast<size_t>(other.capacity)]();
            std::copy(other.data, other.data + other.mUsed, data);
        }
        capacity = other.capacity;
        mUsed = other.mUsed;
    }
};

} // namespace Ravelin
