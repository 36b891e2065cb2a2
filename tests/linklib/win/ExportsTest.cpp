// portavo.dll as its callers meet it: loaded by name, every export reached
// by its ordinal, and a program importing by ordinal through the import
// library.
#include <windows.h>

#include <gtest/gtest.h>

#pragma GCC diagnostic ignored "-Wcast-function-type"

#include <cstring>
#include <string>

#include "linklib/Portavo.h"

namespace {

// Checks the DLL's export table from outside, first through GetProcAddress and then through this
// program's own import table as the loader sees it. The array ties the two numberings together:
// entry n holds the name of ordinal n + 1, so its order must not change. No test here gets a line
// created, so the calls that need one return LINK_NOT_CREATED and no far end is required.
const char* const kExportNames[40] = {
    "CreateComm",      "ReleaseComm",      "DialUp",           "Connect",
    "Disconnect",      "OpenSet",          "CloseSet",         "ClearSet",
    "SetFilter",       "CreateObject",     "ReleaseObject",    "SetHeader",
    "AddObject",       "RemoveObject",     "RemoveObjectByKey", "SaveChanges",
    "FetchHeader",     "BindObject",       "FetchFirst",       "FetchLast",
    "FetchNext",       "FetchPrev",        "FetchDist",        "FetchByValue",
    "GetCount",        "OpenFunction",     "CloseFunction",    "ExecuteFunction",
    "QueryExecute",    "GetExecuteResult", "GetRespCount",     "GetParameter",
    "SetParameter",    "Connect_FOX",      "Disconnect_FOX",   "CreateObject_FOX",
    "RemoveObject_FOX", "AddObject_FOX",   "GetVersion",       "SetConnectType",
};

struct Module {
    // This program also imports the DLL, so it is loaded before any test runs; the handle only
    // adds a reference, and the destructor takes away just that one.
    HMODULE h = LoadLibraryA("portavo.dll");
    ~Module()
    {
        if (h)
            FreeLibrary(h);
    }
};

FARPROC ByOrdinal(HMODULE h, int ordinal)
{
    // GetProcAddress reads a pointer whose value fits in the low 16 bits as an ordinal, not a
    // string; ULONG_PTR widens the int to pointer size first.
    return GetProcAddress(h, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(ordinal)));
}

}  // namespace

TEST(PortavoDll, EveryOrdinalResolvesToItsNamedExport)
{
    Module m;
    ASSERT_NE(nullptr, m.h);
    for (int ordinal = 1; ordinal <= 40; ++ordinal) {
        FARPROC byOrdinal = ByOrdinal(m.h, ordinal);
        FARPROC byName = GetProcAddress(m.h, kExportNames[ordinal - 1]);
        // Needed beside the comparison, since an export missing both ways would give two equal
        // null pointers.
        EXPECT_NE(nullptr, byOrdinal) << ordinal;
        EXPECT_EQ(byName, byOrdinal) << ordinal << " " << kExportNames[ordinal - 1];
    }
    EXPECT_EQ(nullptr, ByOrdinal(m.h, 41));
    // PortavoGetVersion is the name C++ callers use; the DLL exports that function as GetVersion,
    // ordinal 39.
    EXPECT_EQ(nullptr, GetProcAddress(m.h, "PortavoGetVersion"));
}

TEST(PortavoDll, ForwardersShareTheirTargetsResults)
{
    Module m;
    ASSERT_NE(nullptr, m.h);
    using Disc = int(PORTAVO_API*)(int, int*);
    auto disconnect = reinterpret_cast<Disc>(ByOrdinal(m.h, 5));
    // Ordinal 35 is Disconnect_FOX, entry 34 of the array; it must fail the same way as ordinal 5,
    // Disconnect.
    auto disconnectFox = reinterpret_cast<Disc>(ByOrdinal(m.h, 35));
    int status = 0;
    EXPECT_EQ(LINK_NOT_CREATED, disconnect(2, &status));
    EXPECT_EQ(LINK_NOT_CREATED, disconnectFox(2, &status));
}

TEST(PortavoDll, VersionAndLineExportsByOrdinal)
{
    Module m;
    ASSERT_NE(nullptr, m.h);
    using Version = void(PORTAVO_API*)(char*);
    using Release = int(PORTAVO_API*)(void);
    using Create = int(PORTAVO_API*)(int, int);
    char buffer[8];
    // Filled with non-zero bytes so that the string compare depends on the DLL writing the
    // terminator: "3.02" takes five of the eight bytes.
    std::memset(buffer, 'x', sizeof buffer);
    reinterpret_cast<Version>(ByOrdinal(m.h, 39))(buffer);
    EXPECT_STREQ("3.02", buffer);
    EXPECT_EQ(LINK_NOT_CREATED, reinterpret_cast<Release>(ByOrdinal(m.h, 2))());
    // No COM250 exists in the test prefix.
    EXPECT_EQ(LINK_CREATE_FAILED, reinterpret_cast<Create>(ByOrdinal(m.h, 1))(250, 9600));
}

// This program imports portavo.dll through the import library: by ordinal,
// with SetConnectType by name.
TEST(PortavoDll, ImportLibraryImportsByOrdinal)
{
    char version[8] = {};
    // These direct calls also put the entries counted below into the import table: three by
    // ordinal, and SetConnectType by name.
    PortavoGetVersion(version);
    EXPECT_STREQ("3.02", version);
    EXPECT_EQ(LINK_NOT_CREATED, ReleaseComm());
    SetConnectType(0);
    int status = 0;
    EXPECT_EQ(LINK_NOT_CREATED, Disconnect(2, &status));

    // The program's module handle is its load address, and the offsets in the headers are relative
    // to it.
    auto* base = reinterpret_cast<const BYTE*>(GetModuleHandleA(nullptr));
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    ASSERT_NE(0u, dir.VirtualAddress);
    auto* desc = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
    bool found = false;
    int byOrdinal = 0;
    std::string byName;
    // The descriptor list has no count; an entry with a zero Name ends it.
    for (; desc->Name; ++desc) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + desc->Name), "portavo.dll") != 0)
            continue;
        found = true;
        // The loader overwrites FirstThunk with function addresses, while OriginalFirstThunk keeps
        // the ordinals and names, so it is preferred when present.
        DWORD table = desc->OriginalFirstThunk ? desc->OriginalFirstThunk : desc->FirstThunk;
        for (auto* t = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + table); t->u1.AddressOfData;
             ++t) {
            // The top bit of an entry marks an ordinal; otherwise the entry is the offset of a
            // hint followed by the name.
            if (IMAGE_SNAP_BY_ORDINAL(t->u1.Ordinal)) {
                ++byOrdinal;
            } else {
                auto* ibn = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + t->u1.AddressOfData);
                byName += reinterpret_cast<const char*>(ibn->Name);
                byName += ' ';
            }
        }
    }
    ASSERT_TRUE(found);
    EXPECT_GE(byOrdinal, 3);
    // Each name is added with a space after it, so this match also proves that nothing else is
    // imported by name.
    EXPECT_EQ("SetConnectType ", byName);
}
