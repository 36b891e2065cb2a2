/*
 * Gathers the three modal dialog runners and passes them to the table registration, whose result
 * it returns.
 */
#include "tables/Requests/win/RequestDialogs.h"

#include "tables/Requests/RequestTables.h"

bool RegisterRequestsModule()
{
    RequestDialogs dialogs;
    dialogs.reportExec = &RunReportExecDialog;
    dialogs.reportExecDaily = &RunReportExecDailyDialog;
    dialogs.setClock = &RunSetClockDialog;
    return RegisterRequestTables(dialogs);
}
