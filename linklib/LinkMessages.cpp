/*
 * Measures a packed list by hopping from header to header, adding up each item's size.
 */
#include "linklib/LinkMessages.h"

namespace linklib {

bool PackedListSize(const uint8_t* list, size_t count, size_t headerSize, size_t lengthOffset,
                    size_t limit, size_t& size)
{
    size = 0;
    for (size_t i = 0; i < count; ++i) {
        // Checked before the length is read; size never exceeds limit, so no subtraction wraps.
        if (headerSize > limit - size)
            return false;
        const uint8_t* item = list + size;
        size_t length = item[lengthOffset] | (item[lengthOffset + 1] << 8);
        if (length > limit - size - headerSize)
            return false;
        size += headerSize + length;
    }
    return true;
}

}  // namespace linklib
