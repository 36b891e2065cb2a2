// Feeds arbitrary bytes to the data-file loader as a file: LoadFile into a
// small table, the file-type test and the project-item facts; whatever was
// loaded is saved again. Nothing may crash, overrun or leak.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "records/DataFile.h"
#include "tests/records/TestTable.h"

namespace {

std::string TempName(const char* what)
{
    return "/tmp/casmira_fuzz_" + std::to_string(getpid()) + "_" + what;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string in = TempName("in.tst");
    static const std::string out = TempName("out.tst");
    std::FILE* f = std::fopen(in.c_str(), "wb");
    if (!f)
        return 0;
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);

    int type = 0;
    GetFileDataType(in, type);
    DataFileInfo info;
    info.path = in;
    GetFileInfo(info);

    {
        // A limited table: a header may announce any number of empty records.
        testtable::CTestTable table(0, size % 2 ? 50 : 1000);
        table.SetPathName(in);
        table.LoadFile();
        // The table stays in key order whatever the file held.
        for (int i = 1; i < table.GetRecordCount(); ++i)
            if (table.GetAt(i - 1)->GetKey() > table.GetAt(i)->GetKey())
                __builtin_trap();
        table.SaveFileAs(out, 0);
    }
    std::remove(out.c_str());
    return 0;
}
