/*
 * Extends the standard vector with a subscript that reports and then throws on a bad index. Both
 * subscript overloads end in one private check, which adds the element type and the vector's name
 * to the report. Iterators and access through a std::vector reference bypass it.
 */
#pragma once
#include "Log/Assert.h"
#include "Util/StringConv.h"

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace Ravelin {

// A vector whose indexed access is always checked; the name appears only in reports.
template <class T>
class SafeVector : public std::vector<T> {
public:
    SafeVector() = default;
    explicit SafeVector(std::string name) : mName(std::move(name)) {}

    T& operator[](unsigned index) { return this->at_checked(index); }
    const T& operator[](unsigned index) const { return const_cast<SafeVector*>(this)->at_checked(index); }

    const std::string& GetName() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

private:
    T& at_checked(unsigned index)
    {
        // A negative int arrives as a huge unsigned value and fails here too.
        if (index >= this->size()) {
            RAVELIN_REPORT_AT("Ravelin.dll", "util/SafeVector", __LINE__,
                "index>size index=" + UIntToString(index) + "size=" + UIntToString(static_cast<unsigned>(this->size()))
                    + " " + DemangledTypeName(typeid(T).name()) + "," + mName);
            throw std::out_of_range("invalid vector<T> subscript");
        }
        // The base must be named, or this would call the checked subscript again without end.
        return std::vector<T>::operator[](index);
    }

    std::string mName;
};

} // namespace Ravelin
