// Feeds arbitrary bytes as a dialog's initialisation data. Nothing may
// crash or read past the bytes given; every item read is one of the two
// add-string messages for a non-zero control with a text free of NULs;
// and the items, written back as a well-formed block, read back the same.
#include <cstdint>
#include <vector>

#include "framework/DlgInit.h"

#include "fuzz/FuzzRequire.h"

namespace {
void PutU16(std::vector<uint8_t>& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The input in an allocation of exactly its size.
    std::vector<uint8_t> block(data, data + size);
    std::vector<DlgInitItem> items;
    ParseDlgInit(block.data(), block.size(), &items);

    std::vector<uint8_t> again;
    for (const DlgInitItem& item : items) {
        Require(item.control != 0);
        Require(item.message == kDlgInitAddComboString || item.message == kDlgInitAddListString);
        Require(item.text.find('\0') == std::string::npos);
        const uint32_t length = static_cast<uint32_t>(item.text.size() + 1);
        Require(length <= size);
        PutU16(again, item.control);
        PutU16(again, item.message);
        PutU16(again, static_cast<uint16_t>(length));
        PutU16(again, static_cast<uint16_t>(length >> 16));
        again.insert(again.end(), item.text.begin(), item.text.end());
        again.push_back(0);
    }
    PutU16(again, 0);
    std::vector<DlgInitItem> reread;
    Require(ParseDlgInit(again.data(), again.size(), &reread));
    Require(reread.size() == items.size());
    for (size_t i = 0; i < items.size(); ++i)
        Require(reread[i].control == items[i].control && reread[i].message == items[i].message &&
                reread[i].text == items[i].text);
    return 0;
}
