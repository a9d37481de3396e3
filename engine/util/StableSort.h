#pragma once
// A stable sort that allocates nothing: for the short lists sorted again every frame (the
// characters' draw order, a figure's bones), which are nearly in order from the frame before.
// The result is std::stable_sort's: equal elements keep their order.
#include <iterator>
#include <utility>

namespace Ravelin {

template <typename It, typename Less> void StableSortInPlace(It first, It last, Less less)
{
    if (first == last)
        return;
    for (It i = std::next(first); i != last; ++i) {
        if (!less(*i, *std::prev(i)))
            continue;
        auto value = std::move(*i);
        It j = i;
        do {
            *j = std::move(*std::prev(j));
            --j;
        } while (j != first && less(value, *std::prev(j)));
        *j = std::move(value);
    }
}

} // namespace Ravelin
