#!/usr/bin/env python3
"""Writes translation/QuintaroCzf.rc (Windows-1250) and docs/czech-texts.md
(the reviewable table: id, English, Czech) from the texts below.

The .rc is committed; run this script again after changing a text here:
    python3 translation/tools/make_rc.py
"""
import glob
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from czech_texts import BY_DIALOG, GIVEN, TEXTS  # noqa: E402
from czech_layout import LAYOUT, relayout  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# (id, English, Czech). Ids as in the program's string tables; the English
# text is the program's, for the reviewer.
STRINGS = [
    ("IDS_ABOUTBOX", "&About Casmira...", "&O programu Casmira..."),
    ("IDS_ERROR_CAPTION", '"Error"', '"Chyba"'),
    ("IDS_READING_FILE", "Reading file...", "Čtení souboru..."),
    ("IDS_WRITING_FILE", "Writing file...", "Zápis souboru..."),
    ("IDS_COMM_PORT", "Communication Port (COM%d)", "Komunikační port (COM%d)"),
    ("IDS_OPERATION_OK", "Operation executed successfully.", "Operace byla úspěšně provedena."),
    ("IDS_PAPER_TYPE_NORMAL", "TF50KS-E2C - normal", "TF50KS-E2C - normální"),
    ("IDS_PAPER_TYPE_MIDDLE_PROOF", "PD160R-N - middle proof", "PD160R-N - středně odolný"),
    ("IDS_PAPER_TYPE_HIGH_PROOF", "AFP235 - high proof", "AFP235 - vysoce odolný"),
    ("IDS_PAPER_TYPE_REZPA", "KT55F20 - REZPA (prefered)", "KT55F20 - REZPA (doporučený)"),
    ("IDS_PAPER_TYPE_UNKNOWN", "Unknown type", "Neznámý typ"),
    ("IDS_HEX_PAIRS", "Please enter whole pairs of hexadecimal digits (0-9, A-F).",
     "Zadejte celé dvojice šestnáctkových číslic (0-9, A-F)."),
    ("IDS_LOAD_LEFT_OUT_KEY",
     "%d record(s) of the file were left out: their record number is outside the table's range.",
     "Vynechané záznamy souboru: %d. Jejich číslo záznamu je mimo rozsah tabulky."),
    ("IDS_LOAD_LEFT_OUT_FULL", "%d record(s) of the file were left out: the table holds at most %d records.",
     "Vynechané záznamy souboru: %d. Tabulka pojme nejvýše %d záznamů."),
    ("IDS_DDX_INT_RANGE", "Please enter an integer between %1 and %2.", "Zadejte celé číslo od %1 do %2."),
    ("IDS_DDX_MAX_CHARS", "Please enter no more than %1 characters.", "Zadejte nejvýše %1 znaků."),
    ("IDS_DDX_BYTE", "Please enter an integer between 0 and 255.", "Zadejte celé číslo od 0 do 255."),
    ("3000", "PLUs", "Položky zboží"),
    ("3001", "DPTs", "Skupiny zboží"),
    ("3002", "Surcharge/Discount", "Přirážky a slevy"),
    ("3003", "Payments", "Platby"),
    ("3004", "Cashiers", "Pokladníci"),
    ("3005", "Customers", "Zákazníci"),
    ("3006", "DPT Groups", "Skupiny DPT"),
    ("3007", "Link PLUs", "Linkovaná PLU"),
    ("3008", "Promotions", "Akce"),
    ("3009", "Sale Units", "Prodejní jednotky"),
    ("3010", "Description Texts", "Popisné texty"),
    ("3011", "Link Texts", "Linkované texty"),
    ("3012", "Direct Keys", "Přímé klávesy"),
    ("3013", "Additional Texts", "Přídavné texty"),
    ("3014", "Customer Texts", "Zákaznické texty"),
    ("3015", "Happy Hours", "Šťastné hodiny"),
    ("3016", "Tax levels", "Daňové hladiny"),
    ("3017", "Program mode parameters", "Systémové příznaky"),
    ("3018", "Electronic Journal Flags", "Příznaky elektronického žurnálu"),
    ("3019", "Text logo", "Textové logo"),
    ("3020", "Graphical logo", "Grafické logo"),
    ("3021", "Fiscal core flags", "Parametry fiskálního jádra"),
    ("3022", "Identification numbers", "Identifikační čísla"),
    ("3023", "Texts", "Texty"),
    ("3024", "Memory range", "Rozsah paměti"),
    ("3025", "Service mode parameters", "Parametry servisního režimu"),
    ("3026", "LOG flags", "Příznaky LOGu"),
    ("3027", "External communicatin devices", "Přídavná zařízení"),
    ("3028", "Man currency settings", "Nastavení hlavné měny"),
    ("3029", "Reregisetr ECR", "Přeregistrace pokladny"),
    ("3412", "(none)", "Zobrazit zprávu"),
    ("4100", "(none)", "Celkový záporný obrat"),
    ("4101", "(none)", "Počet vrácených položek"),
    ("4102", "(none)", "Hodnota vrácených položek"),
] + [
    ("10000", '"Not enough memory!"', '"Nedostatek paměti!"'),
    ("10001", '"Bad attribute value!"', '"Chybná hodnota atributu!"'),
    ("10002", '"Attribute not exist!"', '"Atribut neexistuje!"'),
    ("10003", '"Record not exist!"', '"Záznam neexistuje!"'),
    ("10004", '"No record selected!"', '"Není vybrán žádný záznam!"'),
    ("10005", '"Cannot change flag value!"', '"Hodnotu příznaku nelze změnit!"'),
    ("10006", '"Printer error!"', '"Chyba tiskárny!"'),
    ("10007", '"Printer init error!"', '"Chyba inicializace tiskárny!"'),
    ("10008", '"Printer startpage error!"', '"Chyba při zahájení stránky tisku!"'),
    ("10009", '"Cannot create file!"', '"Soubor nelze vytvořit!"'),
    ("10010", '"Cannot open file!"', '"Soubor nelze otevřít!"'),
    ("10011", '"Cannot close file!"', '"Soubor nelze zavřít!"'),
    ("10012", '"Cannot read file!"', '"Soubor nelze číst!"'),
    ("10013", '"Cannot write file!"', '"Do souboru nelze zapisovat!"'),
    ("10014", '"Bad file ID!"', '"Chybný identifikátor souboru!"'),
    ("10015", '"Cannot create communication!"', '"Komunikaci nelze vytvořit!"'),
    ("10016", '"Cannot release communication!"', '"Komunikaci nelze uvolnit!"'),
    ("10017", '"Time out!"', '"Vypršel časový limit!"'),
    ("10018", '"Access point error!"', '"Chyba přístupového bodu!"'),
    ("10019", '"No record in ECR!"', '"V pokladně není žádný záznam!"'),
    ("10020", '"Operation not supproted!"', '"Operace není podporována!"'),
    ("10021", '"Atribute value out of fange"', '"Hodnota atributu je mimo rozsah"'),
    ("IDS_IMPORT_WRONG_RECORD", 'Can not import line %L. Wrong record number "%R".',
     'Řádek %L nelze importovat. Chybné číslo záznamu "%R".'),
    ("IDS_IMPORT_RECORD_RANGE", "Can not import line %L. Record number %R is out of range.",
     "Řádek %L nelze importovat. Číslo záznamu %R je mimo rozsah."),
    ("IDS_IMPORT_LINE_ERROR", "Error on line %L, record number %R:", "Chyba na řádku %L, číslo záznamu %R:"),
    ("IDS_IMPORT_VALUE_RANGE", ' - Value "%v" of attribute "%a" (%n) is out of range.',
     ' - Hodnota "%v" atributu "%a" (%n) je mimo rozsah.'),
    ("IDS_IMPORT_BAD_VALUE", ' - Bad (incorrect) value "%v" of attribute "%a" (%n).',
     ' - Chybná (nesprávná) hodnota "%v" atributu "%a" (%n).'),
    ("IDS_IMPORT_LINE_DATA", " - Line %L contains data: '%D'", " - Řádek %L obsahuje data: '%D'"),
    ("IDS_IMPORT_NOT_FOUND", ' - Atribute "%a" (%n) not found.%v', ' - Atribut "%a" (%n) nebyl nalezen.%v'),
    ("IDS_IMPORT_READ_ERROR", ' - Error on read of atribute "%a" (%n) - value "%v".',
     ' - Chyba při čtení atributu "%a" (%n) - hodnota "%v".'),
    ("12289", '"Incorrect operation or data identifier"', '"Nesprávný identifikátor operace nebo dat"'),
    ("12290", '"Incorrect data type"', '"Nesprávný typ dat"'),
    ("12291", '"Incorrect data length"', '"Nesprávná délka dat"'),
    ("12292", '"Incorrect data value"', '"Nesprávná hodnota dat"'),
    ("12293", '"Incorrect operator value"', '"Nesprávná hodnota operátoru"'),
    ("12294", '"Reserved"', '"Rezervováno"'),
    ("12295", '"Incorrect command parameter"', '"Nesprávný parametr příkazu"'),
    ("12296", '"Cannot change system parameter - change condition is not meet"',
     '"Systémový parametr nelze změnit - není splněna podmínka změny"'),
    ("12297", '"Cannot change set item data"', '"Data položky sady nelze změnit"'),
    ("12298", '"Cannot read set item data"', '"Data položky sady nelze přečíst"'),
    ("12299", '"Cannot create object"', '"Objekt nelze vytvořit"'),
    ("12300", '"Connection is not created"', '"Spojení není vytvořeno"'),
    ("12301", '"Connection always exist"', '"Spojení již existuje"'),
    ("12302", '"Set is not existing"', '"Sada neexistuje"'),
    ("12303", '"Incorrect set operation"', '"Nesprávná operace se sadou"'),
    ("12304", '"Object is not created"', '"Objekt není vytvořen"'),
    ("12305", '"Incorrect object size"', '"Nesprávná velikost objektu"'),
    ("12306", '"Incorrect data object number"', '"Nesprávné číslo datového objektu"'),
    ("12307", '"Reserved"', '"Rezervováno"'),
    ("12308", '"Not entered primary key for object reading"', '"Pro čtení objektu nebyl zadán primární klíč"'),
    ("12309", '"Cannot read system parameter"', '"Systémový parametr nelze přečíst"'),
    ("12310", '"Incorrect operator for set reading"', '"Nesprávný operátor pro čtení sady"'),
    ("12311", '"Function always exist"', '"Funkce již existuje"'),
    ("12312", '"Function was not created"', '"Funkce nebyla vytvořena"'),
    ("12313", '"Function does not exist"', '"Funkce neexistuje"'),
    ("12314", '"Function executing"', '"Funkce se provádí"'),
    ("12315", '"Incorrect number of function parameters"', '"Nesprávný počet parametrů funkce"'),
    ("12316", '"Function was not executed"', '"Funkce nebyla provedena"'),
    ("12317", '"Incorrect function parameters"', '"Nesprávné parametry funkce"'),
    ("12318", '"Incorrect function parameters"', '"Nesprávné parametry funkce"'),
    ("12319", '"Cannot change set data - change condition is not meet"',
     '"Data sady nelze změnit - není splněna podmínka změny"'),
    ("12320", '"Cannot remove set data - remove condition is not meet"',
     '"Data sady nelze odstranit - není splněna podmínka odstranění"'),
    ("12321", '"Incorrect command"', '"Nesprávný příkaz"'),
    ("12322", '"Incorrect packet length"', '"Nesprávná délka paketu"'),
    ("12323", '"Incorrect connect string"', '"Nesprávný řetězec spojení"'),
    ("12324", '"Unknown error"', '"Neznámá chyba"'),
    # The "New..." dialog and the file commands' questions.
    ("IDS_NEW_TAB", "File", "Soubor"),
    ("IDS_ASK_SAVE_FILE", '"Save file %s changes?"', '"Uložit změny souboru %s?"'),
    ("IDS_ASK_ADD_TO_PROJECT", '"Add file to project?"', '"Přidat soubor do projektu?"'),
    ("IDS_ASK_REMOVE_RECORDS", '"Really remove record(s)?"', '"Opravdu odstranit záznam(y)?"'),
]

# The strings whose Czech the register's Czech variant has always shown (the
# "New..." list's names and the module's own strings): they stand as they are.
GIVEN_STRINGS = {str(i) for i in range(3000, 3029) if i != 3026} | {"3412", "4100", "4101", "4102"}

PROG = [  # the programming-data items, every menu
    ("Položky zboží", 32935), ("Skupiny zboží", 32936), ("Přirážky a slevy", 32806),
    ("Platby", 32807), ("Pokladníci", 32937), ("Zákazníci", 32938), ("Skupiny DPT", 32939),
    ("Linkovaná PLU", 32940), ("Akce", 32941), ("Prodejní jednotky", 32942),
    ("Popisné texty", 32943), ("Linkované texty", 32944), ("Přímé klávesy", 32945),
    ("Přídavné texty", 32946), ("Zákaznické texty", 32947), ("Šťastné hodiny", 32948),
    ("Textová loga", 32949), ("Grafická loga", 32950), ("Systémové příznaky", 32951),
]
SERVICE = [  # service menus only, after a separator
    ("Daňové hladiny", 32952), ("Identifikační čísla", 32953), ("Funkční texty", 32954),
    ("Parametry fiskálního jádra", 32956), ("Parametry servisního režimu", 32955),
    ("Přídavná zařízení", 32957), ("Rozsahy paměti", 32958),
    ("Příznaky elektronického žurnálu", 32961),
]
LOG_FLAGS = ("Příznaky LOGu", 32960)
SALE = [
    ("PLU", 32916), ("PLU s nenulovým prodejem", 32889), ("Skupiny zboží", 32917),
    ("Přirážky a slevy", 32918), ("Platby", 32919), ("Pokladníci", 32920), ("Stoly", 32921),
    ("Zákazníci", 32922), ("Platby pokladníků", 32923), ("Hodinová zpráva", 32924),
    ("Časy zpráv", 32891), ("Finanční", 32925),
]
EXECUTE = [
    ("PLU", 32907), ("Skupiny zboží", 32908), ("Přirážky a slevy", 32909), ("Platby", 32910),
    ("Pokladníci", 32911), ("Stoly", 32912), ("Zákazníci", 32913), ("Hodinová", 32904),
    ("Zásoby PLU", 32914), ("Finanční", 32915),
]


def rc_text(s):
    return '"' + s.replace('"', '""') + '"'


def items(rows, indent):
    return "".join(f"{indent}MENUITEM {rc_text(t)}, {i}\n" for t, i in rows)


def menu(ident, comment, lists, service, log_flags):
    out = [f"// {comment}\n{ident} MENU\nBEGIN\n"]
    out.append('    POPUP "&Soubor"\n    BEGIN\n'
               '        MENUITEM "&Nový...\\tCtrl+N", 57600\n'
               '        MENUITEM "&Otevřít...\\tCtrl+O", 57601\n'
               '        MENUITEM "&Uložit\\tCtrl+S", 57603\n'
               '        MENUITEM "Uložit &jako...", 57604\n'
               '        MENUITEM "&Zavřít", 57602\n'
               '        MENUITEM SEPARATOR\n')
    if lists:
        out.append('        POPUP "Export"\n        BEGIN\n'
                   '            MENUITEM "Vybrané", 32968\n'
                   '            MENUITEM "Rozsah...", 32967\n        END\n')
    else:
        out.append('        MENUITEM "Export", 32849\n')
    out.append('        MENUITEM "Import", 32969\n'
               '        MENUITEM SEPARATOR\n'
               '        MENUITEM "Nastavení...", 32875\n'
               '        MENUITEM "Servisní režim...", 32934\n'
               '        MENUITEM SEPARATOR\n'
               '        MENUITEM "&Konec", 32781\n    END\n')
    if lists:
        out.append('    POPUP "&Záznam"\n    BEGIN\n'
                   '        MENUITEM "Vložit", 32852\n'
                   '        POPUP "Smazat"\n        BEGIN\n'
                   '            MENUITEM "Vybrané", 32879\n'
                   '            MENUITEM "Rozsah...", 32880\n        END\n'
                   '        MENUITEM "Upravit", 32854\n'
                   '        POPUP "Tisk"\n        BEGIN\n'
                   '            MENUITEM "Vybrané", 32881\n'
                   '            MENUITEM "Rozsah...", 32882\n        END\n'
                   '        MENUITEM "Přijmout z pokladny...", 32859\n'
                   '        MENUITEM SEPARATOR\n'
                   '        POPUP "Vyslat do pokladny"\n        BEGIN\n'
                   '            MENUITEM "Vybrané", 32883\n'
                   '            MENUITEM "Rozsah...", 32885\n        END\n'
                   '        POPUP "Smazat v pokladně"\n        BEGIN\n'
                   '            MENUITEM "Vybrané", 32884\n'
                   '            MENUITEM "Rozsah...", 32886\n'
                   '            MENUITEM "Vše", 32890\n        END\n'
                   '        MENUITEM SEPARATOR\n'
                   '        MENUITEM "Přepočítat ceny", 32972\n'
                   '        MENUITEM SEPARATOR\n'
                   '        MENUITEM "Atributy...", 32887\n    END\n')
    out.append('    POPUP "&Příjem"\n    BEGIN\n'
               '        POPUP "&Naprogramované údaje"\n        BEGIN\n')
    out.append(items(PROG, "            "))
    if service:
        out.append("            MENUITEM SEPARATOR\n")
        out.append(items(SERVICE, "            "))
        if log_flags:
            out.append(items([LOG_FLAGS], "            "))
    out.append('        END\n        POPUP "P&rodejní zprávy"\n        BEGIN\n')
    out.append(items(SALE, "            "))
    out.append('        END\n    END\n')
    out.append('    POPUP "&Uzávěrky"\n    BEGIN\n')
    out.append(items(EXECUTE, "        "))
    out.append('    END\n')
    out.append('    POPUP "Žu&rnál"\n    BEGIN\n'
               '        POPUP "Přečíst"\n        BEGIN\n'
               '            MENUITEM "Binární", 32929\n'
               '            MENUITEM "Textový", 32930\n        END\n'
               '        POPUP "Vymazat"\n        BEGIN\n'
               '            MENUITEM "Binární", 32931\n'
               '            MENUITEM "Textový", 32932\n        END\n    END\n')
    out.append('    POPUP "Č&as"\n    BEGIN\n'
               '        MENUITEM "Nastavit datum a čas", 32965\n    END\n'
               '    POPUP "&Nápověda"\n    BEGIN\n'
               '        MENUITEM "&Obsah", 32933\n'
               '        MENUITEM "O &programu", 32782\n    END\nEND\n\n')
    return "".join(out)


HEAD = """// quintaro_czf.dll: the Czech user interface (language 1029) under the ids
// of the program's English resources. This file is in Windows-1250; it is
// written by translation/tools/make_rc.py, which also writes the review
// table docs/czech-texts.md: change the texts there and run it again.
#pragma code_page(1250)

#include <windows.h>
#include <commctrl.h>

#include "CasmiraRes.h"
#include "NewTable.h"
#include "framework/win/FrameworkIds.h"

LANGUAGE 0x05, 0x01

IDR_MAINFRAME ICON "resources/res/Casmira.ico"

IDR_TOOLBAR BITMAP "resources/res/Toolbar.bmp"

IDR_TOOLBAR TOOLBAR 16, 15
BEGIN
    BUTTON ID_TOOL_NEW
    BUTTON ID_TOOL_OPEN
    BUTTON ID_TOOL_SAVE
    SEPARATOR
    BUTTON ID_TOOL_RECEIVE
    BUTTON ID_TOOL_TRANSMIT
END

// The keys the File menu names after its texts.
150 ACCELERATORS
BEGIN
    "N", 57600, VIRTKEY, CONTROL
    "O", 57601, VIRTKEY, CONTROL
    "S", 57603, VIRTKEY, CONTROL
END

IDD_ABOUTBOX DIALOGEX 0, 0, 235, 70
STYLE DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "O programu"
FONT 8, "MS Sans Serif"
BEGIN
    ICON            IDR_MAINFRAME, -1, 11, 17, 20, 20
    LTEXT           "Quintaro - Tessarin", -1, 40, 10, 130, 8, SS_NOPREFIX
    LTEXT           "Verze:", -1, 40, 22, 30, 8
    LTEXT           "1.0", IDC_VERSION, 72, 22, 98, 8, SS_NOPREFIX
    LTEXT           "Copyright (C) 2026", IDC_LEGAL, 40, 34, 130, 8, SS_NOPREFIX
    LTEXT           "Korvana", -1, 40, 46, 130, 8
    DEFPUSHBUTTON   "OK", IDOK, 178, 7, 50, 14, WS_GROUP
END

IDD_CASMIRA_DIALOG DIALOGEX 0, 0, 483, 42
STYLE DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX
EXSTYLE WS_EX_APPWINDOW
CAPTION "Quintaro pro Norva-900RK"
FONT 8, "MS Sans Serif"
BEGIN
    DEFPUSHBUTTON   "OK", IDOK, 0, 0, 50, 14, NOT WS_VISIBLE
    PUSHBUTTON      "Storno", IDCANCEL, 0, 0, 50, 14, NOT WS_VISIBLE
END

IDD_NEW_TABLE DIALOGEX 0, 0, 277, 225
STYLE DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Nový..."
FONT 8, "MS Sans Serif"
BEGIN
    CONTROL         "", IDC_NEW_TAB, "SysTabControl32", WS_TABSTOP, 7, 7, 263, 190
    CONTROL         "", IDC_NEW_LIST, "SysListView32",
                    LVS_LIST | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | WS_BORDER | WS_TABSTOP,
                    14, 25, 249, 165
    DEFPUSHBUTTON   "OK", IDOK, 166, 204, 50, 14, WS_DISABLED
    PUSHBUTTON      "Storno", IDCANCEL, 220, 204, 50, 14
END

"""

VERSION = """VS_VERSION_INFO VERSIONINFO
 FILEVERSION 1,0,0,1
 PRODUCTVERSION 1,0,0,1
 FILEFLAGSMASK 0x3fL
 FILEFLAGS 0x0L
 FILEOS 0x4L
 FILETYPE 0x2L
 FILESUBTYPE 0x0L
BEGIN
    BLOCK "StringFileInfo"
    BEGIN
        BLOCK "040504e2"
        BEGIN
            VALUE "CompanyName", "Tessarin\\0"
            VALUE "FileDescription", "Quintaro - český překlad\\0"
            VALUE "FileVersion", "1.00 CZf\\0"
            VALUE "InternalName", "Quintaro_CZf\\0"
            VALUE "LegalCopyright", "Copyright (C) 2026 Tessarin\\0"
            VALUE "OriginalFilename", "quintaro_czf.dll\\0"
            VALUE "ProductName", "Casmira\\0"
            VALUE "ProductVersion", "1.00\\0"
        END
    END
    BLOCK "VarFileInfo"
    BEGIN
        VALUE "Translation", 0x405, 1250
    END
END
"""


# The module's templates differ from the program's in these controls (each
# edit must match exactly once): fragment, English text, Czech text.
DIALOG_CHANGES = [
    # 190: the second print choice has id 1083 (the dialog code takes it
    # where the template has no 1081).
    ("Requests.rc",
     'AUTORADIOBUTTON "print the report", IDC_REQ_PRINT_2,',
     'AUTORADIOBUTTON "print the report", IDC_REQ_PRINT_2_ALT,'),
    # 222: no "do not print the report".
    ("Requests.rc",
     '    AUTORADIOBUTTON "do not print the report", IDC_REQ_PRINT_3, 14, 85, 190, 10\n', ''),
    # 219: the invoice permission is hidden and disabled.
    ("Cashier.rc",
     '"Allow INVOICE operation", IDC_CSH_INVOICE, "Button", CSH_CHECK,',
     '"Allow INVOICE operation", IDC_CSH_INVOICE, "Button", CSH_CHECK | NOT WS_VISIBLE | WS_DISABLED,'),
    # 245: the invoice printing combo hidden; three printing combos disabled.
    ("ParamServiceMode.rc",
     'COMBOBOX        IDC_SMP_INVOICE, 434, 105, 108, 80, SMP_LIST',
     'COMBOBOX        IDC_SMP_INVOICE, 434, 105, 108, 80, SMP_LIST | NOT WS_VISIBLE'),
    ("ParamServiceMode.rc",
     'COMBOBOX        IDC_SMP_REG_PRINTING, 434, 30, 108, 80, SMP_LIST',
     'COMBOBOX        IDC_SMP_REG_PRINTING, 434, 30, 108, 80, SMP_LIST | WS_DISABLED'),
    ("ParamServiceMode.rc",
     'COMBOBOX        IDC_SMP_SWITCH_OFF_REG, 434, 75, 108, 80, SMP_LIST',
     'COMBOBOX        IDC_SMP_SWITCH_OFF_REG, 434, 75, 108, 80, SMP_LIST | WS_DISABLED'),
    ("ParamServiceMode.rc",
     'COMBOBOX        IDC_SMP_PO_RA_PRINTING, 434, 216, 108, 80, SMP_LIST',
     'COMBOBOX        IDC_SMP_PO_RA_PRINTING, 434, 216, 108, 80, SMP_LIST | WS_DISABLED'),
    # 242: the report printing combo is shown.
    ("ParamFiscCore.rc",
     "COMBOBOX        IDC_FCP_REPORT_PRINTING, 130, 28, 250, 80, FCP_LIST | NOT WS_VISIBLE",
     "COMBOBOX        IDC_FCP_REPORT_PRINTING, 130, 28, 250, 80, FCP_LIST"),
    # 237: number 3 and every print position are never sent: disabled.
    ("ParamIdNumbers.rc",
     "EDITTEXT        IDC_IDN_TEXT_3, 28, 60, 180, 12, IDN_TEXT",
     "EDITTEXT        IDC_IDN_TEXT_3, 28, 60, 180, 12, IDN_TEXT | WS_DISABLED"),
] + [
    ("ParamIdNumbers.rc", f"COMBOBOX        IDC_IDN_POS_{n}, 216, {y}, 110, 60, IDN_LIST",
     f"COMBOBOX        IDC_IDN_POS_{n}, 216, {y}, 110, 60, IDN_LIST | WS_DISABLED")
    for n, y in zip(range(1, 10), range(24, 169, 18))
] + [
    # 252: the six demand edits are hidden (their texts are empty in Czech).
    ("ParamFuncText.rc", f"EDITTEXT        {ident}, {pos}, FTX_EDIT",
     f"EDITTEXT        {ident}, {pos}, FTX_EDIT | NOT WS_VISIBLE")
    for ident, pos in (("IDC_FTX_ENTER_NAME_1", "304, 68, 100, 12"), ("IDC_FTX_ENTER_NAME_2", "304, 82, 100, 12"),
                       ("IDC_FTX_ENTER_ADDRESS_1", "304, 128, 100, 12"),
                       ("IDC_FTX_ENTER_ADDRESS_2", "304, 142, 100, 12"),
                       ("IDC_FTX_ENTER_ADDRESS_3", "304, 156, 100, 12"),
                       ("IDC_FTX_ENTER_VAT_NUMBER", "304, 190, 100, 12"))
]

# Written by hand above (the main script) or not a fragment.
OWN = ("Casmira.rc", "NewTable.rc")

QUOTED = re.compile(r'"((?:[^"]|"")*)"')
# The start of a resource: its name (a dialog's template, its combo items) or
# a string table.
RESOURCE = re.compile(r'^(\w+)\s+(?:DIALOGEX|DIALOG|MENU|MENUEX|240)\b|^(STRINGTABLE)\b')
DLGINIT_ITEM = re.compile(r'^(\s*\w+,\s*0x403,\s*)(\d+)L(,\s*)"((?:[^"]|"")*)"')


def item_bytes(text):
    """Bytes of a raw-data string as the resource compiler stores them."""
    n, i = 0, 0
    while i < len(text):
        if text[i] == "\\" and re.match(r"[0-7]{3}", text[i + 1:i + 4]):
            i += 4
        elif text[i] == "\\":
            i += 2
        elif text.startswith('""', i):
            i += 2
        else:
            i += 1
        n += 1
    return n


def czech(text, used, resource=None):
    own = BY_DIALOG.get(resource, {})
    if text in own:
        used.add((resource, text))
        return own[text]
    if text in TEXTS:
        used.add(text)
        return TEXTS[text]
    return text


def fragment(name, used):
    with open(os.path.join(ROOT, "resources", name), encoding="cp1252") as f:
        text = f.read()
    for frag, old, new in DIALOG_CHANGES:
        if frag == name:
            if text.count(old) != 1:
                raise SystemExit(f"{name}: the change of {old!r} does not match exactly once")
            text = text.replace(old, new)
    text, laid_out = relayout(name, text)
    LAID_OUT.update(laid_out)
    out = []
    resource = None
    for line in text.split("\n"):
        stripped = line.strip()
        if stripped.startswith("#pragma code_page") or stripped.startswith("LANGUAGE "):
            continue
        if stripped.startswith("#") or stripped.startswith("//"):
            out.append(line)
            continue
        start = RESOURCE.match(line)
        if start:
            resource = start.group(1) or start.group(2)
        m = DLGINIT_ITEM.match(line)
        if m:
            cz = czech(m.group(4), used, resource)
            line = f'{m.group(1)}{item_bytes(cz)}L{m.group(3)}"{cz}"' + line[m.end():]
            out.append(line)
            continue
        out.append(QUOTED.sub(lambda q: '"' + czech(q.group(1), used, resource) + '"', line))
    return f"// ---- Czech copy of resources/{name}\n" + "\n".join(out) + "\n"


LAID_OUT = set()


def dialogs(used):
    rc = ["""// quintaro_czf.dll: Czech copies of the program's dialog families
// (resources/*.rc), with the module's own differences. This file is in
// Windows-1250; translation/tools/make_rc.py writes it from the English
// scripts, translation/tools/czech_texts.py (the texts) and czech_layout.py
// (where the Czech dialogs are laid out otherwise): change those and run it again.
#pragma code_page(1250)

#include <windows.h>
#include <commctrl.h>

LANGUAGE 0x05, 0x01

"""]
    for path in sorted(glob.glob(os.path.join(ROOT, "resources", "*.rc"))):
        name = os.path.basename(path)
        if name in OWN:
            continue
        rc.append(fragment(name, used))
    if set(LAYOUT) - LAID_OUT:
        raise SystemExit(f"no dialog {sorted(set(LAYOUT) - LAID_OUT)} to lay out")
    text = "".join(rc).replace("\n", "\r\n")
    with open(os.path.join(ROOT, "translation", "QuintaroCzfDialogs.rc"), "wb") as f:
        f.write(text.encode("cp1250"))


def main():
    rc = [HEAD]
    rc.append(menu(152, "Menu 152: no table or a single-record table", False, False, False))
    rc.append(menu(230, "Menu 230: list tables", True, False, False))
    rc.append(menu(265, "Menu 265: service mode, no list table", False, True, False))
    rc.append(menu(266, "Menu 266: service mode, list tables", True, True, True))
    rc.append("STRINGTABLE\nBEGIN\n")
    for ident, _, cz in STRINGS:
        rc.append(f"    {ident:<28} {rc_text(cz)}\n")
    rc.append("END\n\n")
    rc.append(VERSION)
    rc.append("\n// Menu 266 once more in Slovak: the same, without the LOG flags.\n"
              "LANGUAGE 0x1B, 0x01\n\n")
    rc.append(menu(266, "Menu 266 (Slovak)", True, True, False))
    # One resource script, so that the icons' numbers do not collide.
    rc.append("\n#include \"QuintaroCzfDialogs.rc\"\n")
    text = "".join(rc).replace("\n", "\r\n")
    with open(os.path.join(ROOT, "translation", "QuintaroCzf.rc"), "wb") as f:
        f.write(text.encode("cp1250"))

    used = set()
    dialogs(used)
    for resource, texts in BY_DIALOG.items():
        for en in texts:
            if (resource, en) not in used:
                raise SystemExit(f"{resource} has no text {en!r} for its own Czech")

    doc = ["# Czech texts of quintaro_czf.dll\n\n",
           "The string table of the Czech module (`translation/QuintaroCzf.rc`), for review:\n",
           "each id with the program's English text and the module's Czech text. \"(none)\"\n",
           "marks a string only the module has. Written by `translation/tools/make_rc.py`;\n",
           "change the texts there and run it again.\n\n",
           "\"kept\" marks a text the register's Czech variant has always shown: it stands\n",
           "as it is, also where other Czech would read better.\n\n",
           "| id | English | Czech | kept |\n|---|---|---|---|\n"]
    for ident, en, cz in STRINGS:
        kept = "kept" if ident in GIVEN_STRINGS else ""
        doc.append(f"| {ident} | {en.replace('|', '/')} | {cz.replace('|', '/')} | {kept} |\n")
    doc.append("\n## Dialogs and the dialog families' strings\n\n"
               "Every quoted text of the program's dialog scripts (`resources/*.rc`), by its English\n"
               "text (`translation/tools/czech_texts.py`), or by dialog and text where a word\n"
               "has another sense in that dialog. Texts not listed stay as they are.\n\n"
               "| English | Czech | kept |\n|---|---|---|\n")
    rows = []
    for key in used:
        if isinstance(key, tuple):
            resource, en = key
            rows.append((f"{en} (in {resource})", BY_DIALOG[resource][en], ""))
        else:
            rows.append((key, TEXTS[key], "kept" if key in GIVEN else ""))
    for en, cz, kept in sorted(rows):
        doc.append(f"| {en.replace('|', '/')} | {cz.replace('|', '/')} | {kept} |\n")
    with open(os.path.join(ROOT, "docs", "czech-texts.md"), "w", encoding="utf-8") as f:
        f.write("".join(doc))


if __name__ == "__main__":
    main()
