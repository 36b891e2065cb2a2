#include "records/TableFactory.h"

#include <map>
#include <new>

namespace {

const TableTypeInfo kTypes[] = {
    {0, "CPluTable", 0, "*noname*.plu", "plu", 999999, false, 731, 400},
    {1, "CDeptTable", 0, "*noname*.dpt", "dpt", 64, false, 731, 200},
    {2, "CSurDiscTable", 0, "*noname*.add", "add", 255, false, 731, 200},
    {3, "CPayTable", 0, "*noname*.pay", "pay", 99, false, 731, 200},
    {4, "CCashierTable", 0, "*noname*.csh", "csh", 255, false, 731, 200},
    {5, "CCustomerTable", 0, "*noname*.cst", "cst", 999999999, false, 731, 200},
    {6, "CDptGroupTable", 0, "*noname*.dpg", "dpg", 16, false, 731, 200},
    {7, "CLinkPluTable", 0, "*noname*.lpl", "lpl", 65535, false, 731, 200},
    {8, "CPromoTable", 0, "*noname*.prm", "prm", 255, false, 731, 200},
    {9, "CSaleUnitTable", 0, "*noname*.uni", "uni", 15, false, 731, 200},
    {10, "CDescTextTable", 0, "*noname*.dtx", "dtx", 65535, false, 731, 200},
    {11, "CLinkTextTable", 0, "*noname*.ltx", "ltx", 65535, false, 731, 200},
    {12, "CDirectKeyTable", 0, "*noname*.dke", "dke", 560, false, 731, 200},
    {13, "CAddTextTable", 0, "*noname*.atx", "atx", 255, false, 731, 200},
    {14, "CCustTextTable", 0, "*noname*.ctx", "ctx", 999999999, false, 731, 200},
    {15, "CHappyHourTable", 0, "*noname*.hhr", "hhr", 4, false, 731, 200},
    {100, "CPluTable", 1, "*noname*.plr", "plr", 999999, true, 731, 400},
    {101, "CDeptTable", 1, "*noname*.dpr", "dpr", 64, true, 731, 200},
    {102, "CSurDiscTable", 1, "*noname*.adr", "adr", 255, true, 731, 200},
    {103, "CPayTable", 1, "*noname*.par", "par", 99, true, 731, 200},
    {104, "CCashierTable", 1, "*noname*.csr", "csr", 255, true, 731, 200},
    {105, "CTableReportTable", 1, "*noname*.tbr", "tbr", 99, true, 731, 200},
    {106, "CCustomerTable", 1, "*noname*.ctr", "ctr", 999999999, true, 731, 200},
    {107, "CCashierPayReportTable", 1, "*noname*.cpr", "cpr", 25599, true, 731, 200},
    {108, "CHourReportTable", 1, "*noname*.hrr", "hrr", 24, true, 731, 200},
    {109, "CZReportTimeTable", 1, "*noname*.rtr", "rtr", 9, true, 731, 200},
    {150, "CProgModeTable", -1, "*noname*.pmp", "pmp", 1, false, 0, 0},
    {151, "CTaxTable", -1, "*noname*.tax", "tax", 1, false, 0, 0},
    {152, "CTextLogoTable", -1, "*noname*.lgo", "lgo", 1, false, 0, 0},
    {153, "CGraphicLogoTable", -1, "*noname*.bmp", "bmp", 1, false, 0, 0},
    {154, "CExtDevTable", -1, "*noname*.dev", "dev", 1, false, 0, 0},
    {155, "CJournalParamTable", -1, "*noname*.jfl", "jfl", 1, false, 0, 0},
    {156, "CFiscCoreTable", -1, "*noname*.fcp", "fcp", 1, false, 0, 0},
    {157, "CIdNumbersTable", -1, "*noname*.idn", "idn", 1, false, 0, 0},
    {158, "CFuncTextTable", -1, "*noname*.txp", "txp", 1, false, 0, 0},
    {159, "CMemRangesTable", -1, "*noname*.mem", "mem", 1, false, 0, 0},
    {160, "CServiceModeTable", -1, "*noname*.smp", "smp", 1, false, 0, 0},
    {161, "CLogFlagsTable", -1, "*noname*.lfl", "lfl", 1, false, 0, 0},
    {201, "CReportExecTable", -1, "", "", 1, false, 0, 0},
    {202, "CReportExecTable", -1, "", "", 1, false, 0, 0},
    {203, "CReportExecTable", -1, "", "", 1, false, 0, 0},
    {204, "CReportExecTable", -1, "", "", 1, false, 0, 0},
    {205, "CReportExecTable", -1, "", "", 1, false, 0, 0},
    {206, "CReportExecTable", -1, "", "", 1, false, 0, 0},
    {207, "CReportExecTable", -1, "", "", 1, false, 0, 0},
    {208, "CReportExecTable", -1, "", "", 1, false, 0, 0},
    {209, "CReportExecTable", -1, "", "", 1, false, 0, 0},
    {211, "CReportExecTable", -1, "", "", 1, false, 0, 0},
    {212, "CFinReportTable", -1, "*noname*.rpt", "rpt", 1, false, 0, 0},
    {213, "CJournalTable", 0, "*noname*.bxj", "bxj", -1, false, 0, 0},
    {214, "CJournalTable", 1, "*noname*.txj", "txj", -1, false, 0, 0},
    {215, "CJournalTable", 1, "*noname*.txj", "txj", -1, false, 0, 0},
    {216, "CJournalInfoTable", 0, "", "", 1, false, 0, 0},
    {217, "CJournalInfoTable", 1, "", "", 1, false, 0, 0},
    {218, "CProject", -1, "*noname*.prj", "prj", 1, false, 0, 0},
    {219, "CSetClockTable", -1, "*noname*.sdt", "sdt", 1, false, 0, 0},
    {220, "CFiscCoreTable", -1, "*noname*.fcp", "fcp", 1, false, 0, 0},
    {221, "CIdReregisterTable", -1, "*noname*.dic", "dic", 1, false, 0, 0},
    {-1, nullptr, -1, nullptr, nullptr, 0, false, 0, 0},
};

std::map<int, TableCreator>& Creators()
{
    static std::map<int, TableCreator> creators;
    return creators;
}

TableCreator g_projectCreator = nullptr;
CEditedTable* g_pCurrentTable = nullptr;
uint8_t g_bTableOpen = 0;

} // namespace

const TableTypeInfo* GetTableTypeInfos()
{
    return kTypes;
}

const TableTypeInfo* FindTableTypeInfo(int type)
{
    for (const TableTypeInfo* p = kTypes; p->type != -1; ++p)
        if (p->type == type)
            return p;
    return nullptr;
}

bool IsListTableType(int type)
{
    return (type >= 0 && type <= 15) || (type >= 100 && type <= 109);
}

bool RegisterTableClass(int type, TableCreator creator)
{
    if (type == 218 || !FindTableTypeInfo(type))
        return false;
    if (creator)
        Creators()[type] = creator;
    else
        Creators().erase(type);
    return true;
}

void RegisterProjectClass(TableCreator creator)
{
    g_projectCreator = creator;
}

bool IsTableClassRegistered(int type)
{
    return Creators().count(type) != 0;
}

int CreateTable(uint32_t type)
{
    if (type > 0x7FFFFFFFu || type == 218)
        return 1;
    const TableTypeInfo* info = FindTableTypeInfo(static_cast<int>(type));
    auto it = Creators().find(static_cast<int>(type));
    if (!info || it == Creators().end())
        return 1;
    CEditedTable* table = nullptr;
    try {
        table = it->second(static_cast<int>(type), *info);
    } catch (const std::bad_alloc&) {
        table = nullptr;
    }
    if (!table)
        return RC_NO_MEMORY;
    g_pCurrentTable = table;
    g_bTableOpen = 1;
    return 0;
}

int CreateProject(int type, CEditedTable** out)
{
    if (!out)
        return 1;
    *out = nullptr;
    if (type != 218 || !g_projectCreator)
        return 1;
    try {
        *out = g_projectCreator(218, *FindTableTypeInfo(218));
    } catch (const std::bad_alloc&) {
        *out = nullptr;
    }
    return *out ? 0 : RC_NO_MEMORY;
}

CEditedTable* GetCurrentTable()
{
    return g_pCurrentTable;
}

uint8_t IsTableOpen()
{
    return g_bTableOpen;
}

void CloseCurrentTable()
{
    CEditedTable* t = g_pCurrentTable;
    g_pCurrentTable = nullptr;
    g_bTableOpen = 0;
    delete t;
}

void CloseTable(CEditedTable* table)
{
    CloseCurrentTable();
}

void ShowCurrentTable()
{
    if (g_pCurrentTable)
        g_pCurrentTable->ShowEditor();
}
