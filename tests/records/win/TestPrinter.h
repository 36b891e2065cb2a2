// A printer for the tests under Wine: Wine's PostScript driver with the
// committed A4 page description (quarter-inch margins, 600 dpi), whose port
// is a file. The driver's files go to the prefix's driver folder the first
// time; a printer of the name is made, or given this port when it had
// another. The print dialog hook of the printing answers with its device
// context.
#pragma once

#include <windows.h>
#include <winspool.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testprinter {

constexpr const char* kDriverName = "Casmira Test PostScript";

// unixPort: the Unix path of the file the printer writes (Wine writes a
// port that names no device to that file).
inline bool EnsureTestPrinter(const std::string& printerName, const std::string& ppdPath,
                              const std::string& unixPort)
{
    std::string ppd = ppdPath;
    for (char& c : ppd)
        if (c == '/')
            c = '\\';
    DRIVER_INFO_3A driver = {};
    driver.cVersion = 3;
    driver.pName = const_cast<char*>(kDriverName);
    driver.pDriverPath = const_cast<char*>("wineps.drv");
    driver.pDataFile = const_cast<char*>(ppd.c_str());
    driver.pConfigFile = const_cast<char*>("wineps.drv");
    driver.pDefaultDataType = const_cast<char*>("RAW");
    if (!AddPrinterDriverExA(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                             APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY))
        return false;

    PRINTER_DEFAULTSA access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE printer = nullptr;
    if (OpenPrinterA(const_cast<char*>(printerName.c_str()), &printer, &access)) {
        DWORD needed = 0;
        GetPrinterA(printer, 2, nullptr, 0, &needed);
        std::vector<BYTE> buf(needed ? needed : 1);
        bool same = GetPrinterA(printer, 2, buf.data(), needed, &needed) &&
                    unixPort == reinterpret_cast<PRINTER_INFO_2A*>(buf.data())->pPortName;
        if (same) {
            ClosePrinter(printer);
            return true;
        }
        DeletePrinter(printer);
        ClosePrinter(printer);
    }
    PRINTER_INFO_2A info = {};
    info.pPrinterName = const_cast<char*>(printerName.c_str());
    info.pPortName = const_cast<char*>(unixPort.c_str());
    info.pDriverName = const_cast<char*>(kDriverName);
    info.pPrintProcessor = const_cast<char*>("WinPrint");
    info.pDatatype = const_cast<char*>("RAW");
    info.pParameters = const_cast<char*>("");
    printer = AddPrinterA(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (!printer)
        return false;
    ClosePrinter(printer);
    return true;
}

inline std::string ReadFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a PostScript file that begin with the prefix.
inline std::vector<std::string> DscLines(const std::string& ps, const std::string& prefix)
{
    std::vector<std::string> found;
    size_t at = 0;
    while (at < ps.size()) {
        size_t end = ps.find('\n', at);
        if (end == std::string::npos)
            end = ps.size();
        std::string line = ps.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, prefix.size(), prefix) == 0)
            found.push_back(line);
        at = end + 1;
    }
    return found;
}

}  // namespace testprinter
