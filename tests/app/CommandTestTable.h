// A test table module for the main window's commands: the record core's
// test table under several table types, recording the register and record
// calls the commands make. Registered by the fixtures in place of the
// product's table modules.
#pragma once

#include <string>
#include <vector>

#include "records/TableFactory.h"
#include "tests/records/TestTable.h"

namespace commandtest {

// A test table that records the register and record calls the commands make.
class CCommandTable : public testtable::CTestTable {
public:
    explicit CCommandTable(int type) : CTestTable(type) {}
    ResultCode Receive(bool build, bool nonzero) override
    {
        calls.push_back("Receive(" + std::to_string(build) + "," + std::to_string(nonzero) + ")");
        return next;
    }
    ResultCode Transmit(int selected) override
    {
        calls.push_back("Transmit(" + std::to_string(selected) + ")");
        return next;
    }
    ResultCode DeleteInEcr(int selected, int all) override
    {
        calls.push_back("DeleteInEcr(" + std::to_string(selected) + "," + std::to_string(all) + ")");
        return next;
    }
    ResultCode NewRecord() override
    {
        calls.push_back("NewRecord");
        return next;
    }
    ResultCode ImportCsv(bool query) override
    {
        if (!query)
            calls.push_back("ImportCsv");
        return importOffered ? RC_OK : RC_NOT_SUPPORTED;
    }
    ResultCode ExportMarkedCsvCmd(bool query) override
    {
        if (!query)
            calls.push_back("ExportMarkedCsvCmd");
        return exportOffered ? RC_OK : RC_NOT_SUPPORTED;
    }
    ResultCode SaveFile(int ignored) override
    {
        calls.push_back("SaveFile");
        return failSave ? RC_CANNOT_CREATE_FILE : CTestTable::SaveFile(ignored);
    }
    int ShowEditor() override
    {
        ++shown;
        return 1;
    }

    std::vector<std::string> calls;
    ResultCode next = RC_OK;
    bool importOffered = false;
    bool exportOffered = false;
    bool failSave = false;
    int shown = 0;
};

inline CEditedTable* MakeCommandTable(int type, const TableTypeInfo& info)
{
    auto* t = new CCommandTable(type);
    t->SetReport(info.report ? 1 : 0);
    t->SetDefaultExt(info.extension);
    t->SetPathName(info.path);
    return t;
}

// The types the fixture's module serves: list tables, a report, single
// records of both modes, service sets and a register function.
inline const int kModuleTypes[] = {TT_PLU, TT_DEPT, TT_PLU_REPORT, TT_TEXT_LOGO, TT_TAX, TT_FISC_CORE,
                            TT_MASTER_CURRENCY, TT_ID_REREGISTER, TT_EXEC_PLU};

}  // namespace commandtest
