/*
 * Turns a dialog's raw resource bytes into a list of items in one forward pass, checking every
 * size against the bytes left before it is used.
 */
#include "framework/DlgInit.h"

#include <cstring>

namespace {
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t Le32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
}  // namespace

bool ParseDlgInit(const uint8_t* data, size_t size, std::vector<DlgInitItem>* out)
{
    out->clear();
    const size_t kHeader = 8;   // control, message, length
    size_t pos = 0;
    for (;;) {
        // pos never passes size, so this unsigned subtraction cannot wrap; empty data ends here.
        if (size - pos < 2)
            return false;   // no end marker
        const uint16_t control = Le16(data + pos);
        if (control == 0)
            return true;
        if (size - pos < kHeader)
            return false;
        const uint16_t message = Le16(data + pos + 2);
        const uint32_t length = Le32(data + pos + 4);
        pos += kHeader;
        if (message != kDlgInitAddComboString && message != kDlgInitAddListString)
            return false;
        // Comparing with the bytes left avoids pos + length, which could wrap for a huge length.
        if (length == 0 || length > size - pos)
            return false;
        const uint8_t* text = data + pos;
        const void* nul = std::memchr(text, 0, length);
        if (!nul)
            return false;
        out->push_back({control, message,
                        std::string(reinterpret_cast<const char*>(text), static_cast<const uint8_t*>(nul) - text)});
        // Steps by the stored length, not the text's: length 5 holding "ab", NUL and two more
        // bytes yields "ab" and moves 5.
        pos += length;
    }
}
