#include "app/win/Services.h"

#include "app/Project.h"
#include "records/TableFactory.h"

#include "app/win/EcrFrameDevices.h"
#include "app/win/FrameSeams.h"
#include "comm/EcrDevice.h"
#include "comm/win/DeviceDialogs.h"
#include "comm/win/EcrWin.h"
#include "comm/win/PortavoLink.h"
#include "comm/win/ProgressDlg.h"
#include "framework/win/Afx.h"
#include "params/FiscCore/win/FiscCoreDlg.h"
#include "params/ExtDev/win/ExtDevDlg.h"
#include "params/JournalFlags/win/JournalFlagsDlg.h"
#include "params/FuncText/win/FuncTextDlg.h"
#include "params/GraphLogo/win/GraphLogoDlg.h"
#include "params/IdNumbers/win/IdNumbersDlg.h"
#include "params/LogFlags/win/LogFlagsDlg.h"
#include "params/MemRanges/win/MemRangesDlg.h"
#include "params/ProgMode/win/ProgModeDlg.h"
#include "params/ServiceMode/win/ServiceModeDlg.h"
#include "params/TextLogo/win/TextLogoDlg.h"
#include "params/TaxLevels/win/TaxLevelsDlg.h"
#include "records/win/RecordListDlg.h"
#include "records/ListedTable.h"
#include "records/win/ListPrinterWin.h"
#include "records/win/RecordUiWin.h"
#include "tables/Cashier/win/CashierDlg.h"
#include "tables/Dept/win/DeptDlg.h"
#include "tables/DirectKey/win/DirectKeyDlg.h"
#include "tables/DptGroup/win/DptGroupDlg.h"
#include "tables/HappyHour/win/HappyHourDlg.h"
#include "tables/Journal/win/JournalDlg.h"
#include "tables/AddText/win/AddTextDlg.h"
#include "tables/CustText/win/CustTextDlg.h"
#include "tables/DescText/win/DescTextDlg.h"
#include "tables/LinkPlu/win/LinkPluDlg.h"
#include "tables/LinkText/win/LinkTextDlg.h"
#include "tables/Plu/win/PluDlg.h"
#include "tables/Promo/win/PromoDlg.h"
#include "tables/Requests/win/RequestDialogs.h"
#include "tables/SaleUnit/win/SaleUnitDlg.h"
#include "tables/SurDisc/win/SurDiscDlg.h"
#include "tables/Pay/win/PayDlg.h"
#include "tables/Customer/win/CustomerDlg.h"
#include "tables/FinReport/win/FinReportDlg.h"
#include "tables/Reports/ReportTables.h"

void InstallCasmiraServices()
{
    // Who answers what (each line names the setters it performs).

    // The portable code's texts from the current resource module and the
    // system's text comparison (SetStringSource, SetTextCompare).
    AfxInstallTextServices();

    // The register link on portavo.dll (SetEcrLink).
    InstallPortavoLink();
    // The program's profile and the COM port probe (SetCasmiraProfile,
    // SetPortProbe).
    InstallEcrWindows();
    // The progress window of transfers and of the records' long operations:
    // mass change, sorts (SetProgressWindowFactory, SetEcrProgressFactory).
    InstallProgressWindowFactory();
    // The register and serial-port dialogs (SetConfigureDeviceHook,
    // SetEditSettingsHook).
    InstallDeviceDialogs();
    // The current register device as the tables and the record dialogs see
    // it (SetCurrentEcrProvider, SetRecordValidator).
    InstallEcrSeams();
    // The "Records" window of the list tables; closed logs open in Notepad
    // (SetRecordListFactory, SetLogLauncher).
    InstallRecordListWindows();
    // The record core's questions, status texts and progress (SetRecordUi).
    InstallRecordUiWin();
    // The list tables' printing on the printer chosen in the print dialog
    // (SetListPrinter).
    SetListPrinter(PrintListOnPrinter);
    // The table modules: their classes, dialogs and register rows
    // (RegisterTableModule); the register function requests bring their
    // request dialogs.
    RegisterPluModule();
    RegisterDeptModule();
    RegisterDptGroupModule();
    RegisterLinkPluModule();
    RegisterSaleUnitModule();
    RegisterAddTextModule();
    RegisterDescTextModule();
    RegisterLinkTextModule();
    RegisterCustTextModule();
    RegisterSurDiscModule();
    RegisterPayModule();
    RegisterCashierModule();
    RegisterDirectKeyModule();
    RegisterHappyHourModule();
    RegisterPromoModule();
    RegisterRequestsModule();
    RegisterJournalModule();
    RegisterCustomerModule();
    RegisterReportTables();
    RegisterFinReportModule();
    // The parameter sets, each with its dialog.
    RegisterServiceModeModule();
    RegisterProgModeModule();
    RegisterLogFlagsModule();
    RegisterMemRangesModule();
    RegisterTextLogoModule();
    RegisterGraphLogoModule();
    RegisterFiscCoreModule();
    RegisterExtDevModule();
    RegisterJournalFlagsModule();
    RegisterTaxLevelsModule();
    RegisterIdNumbersModule();
    RegisterFuncTextModule();
    // The project beside the current table (RegisterProjectClass).
    RegisterProjectClass(MakeProject);
    // The register devices and ports behind the main window (SetFrameDevices).
    static CEcrFrameDevices frameDevices;
    SetFrameDevices(&frameDevices);
}
