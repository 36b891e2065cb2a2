// A dialog's initialisation data: the fixed items of its combo and list
// boxes, kept as a resource of type 240 with the dialog's template id.
//
// The data is a sequence of entries, little-endian:
//   u16 control id, u16 message, u32 length, `length` bytes of text
//   (the text and its terminating NUL)
// ended by a u16 control id of 0. The message says what to do with the
// text: add it to a combo box or to a list box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr unsigned kDlgInitResourceType = 240;
constexpr uint16_t kDlgInitAddComboString = 0x0403;   // sent as CB_ADDSTRING
constexpr uint16_t kDlgInitAddListString = 0x0401;    // sent as LB_ADDSTRING

struct DlgInitItem {
    uint16_t control;
    uint16_t message;   // kDlgInitAddComboString or kDlgInitAddListString
    std::string text;   // up to its NUL
};

// Reads the entries of data[0..size) into *out (cleared first). Returns
// true when the data ends with its end marker; false when it stops at a
// malformed entry: one running past the end, a length of 0, a text with
// no NUL within its length, a message other than the two above, or no
// end marker. The entries before the fault are kept in *out, nothing
// after it is read. Bytes after the end marker are ignored.
bool ParseDlgInit(const uint8_t* data, size_t size, std::vector<DlgInitItem>* out);
