# Geometry of the Czech module's dialogs where it differs from the program's
# templates: the Czech texts are longer, so several dialogs have wider labels,
# their fields further right, or grow. make_rc.py applies these changes to the
# English scripts (resources/*.rc) before it translates their texts; ids,
# styles and the order of the controls stay the program's.
#
# Per dialog (by its symbol), each key names controls: "DIALOG" the dialog
# itself, a control by its id as the script writes it ("IDC_TLG_LINE1 + 1",
# "IDOK"), a label without id (IDC_STATIC) by its English text; a tuple names
# several. A key that names no control of its dialog stops the script. The
# change sets x, y, w or h, or moves or grows by dx, dy, dw or dh (dialog
# units). Texts are measured in Wine's "MS Sans Serif" 8, one dialog unit
# being 7/4 pixels across.
import re

NAV = ("IDC_NAV_FIRST", "IDC_NAV_PREVIOUS", "IDC_NAV_NEXT", "IDC_NAV_LAST")
BUTTONS = ("IDOK", "IDCANCEL")


def numbered(fmt, numbers):
    """Keys of numbered controls ("Line%d" -> Line1, Line2 ...)."""
    return tuple(fmt % n for n in numbers)


def label_column(labels, fields, width, move, grow=False):
    """Labels widened to width and the fields beside them moved by move; with
    grow the dialog, its frame (the group box without text) and its OK and
    Cancel buttons follow."""
    out = {labels: dict(w=width), fields: dict(dx=move)}
    if grow:
        out.update({"DIALOG": dict(dw=move), "": dict(dw=move), BUTTONS: dict(dx=move)})
    return out


LAYOUT = {
    # "Šířka sloupců podle:" and the radio buttons after it.
    "IDD_RECORD_LIST": {
        "Autosize columns:": dict(w=66),
        "IDC_AUTOSIZE_HEAD": dict(x=73, w=36),
        "IDC_AUTOSIZE_DATA": dict(x=111, w=26),
        "IDC_AUTOSIZE_BOTH": dict(x=139, w=38),
        "IDC_AUTOSIZE_WINDOW": dict(x=179, w=30),
        "IDC_AUTOSIZE_NONE": dict(x=211, w=34),
    },
    # "Poslední číslo záznamu:"
    "IDD_RANGE": {
        "DIALOG": dict(w=150),
        "": dict(w=136),
        ("First record ID:", "Last record ID:"): dict(w=80),
        ("IDC_FIRST_ID", "IDC_LAST_ID"): dict(x=95),
        "IDCANCEL": dict(x=93),
    },
    # "Číslo záznamu" in the small text tables.
    "IDD_SALE_UNIT": label_column(("Record ID", "Text"), ("IDC_UNI_ID", "IDC_UNI_TEXT"), 48, 4),
    "IDD_DESC_TEXT": label_column(("Record ID", "Text"), ("IDC_DTX_ID", "IDC_DTX_TEXT"), 48, 8, grow=True),
    "IDD_ADD_TEXT": label_column(("Record ID", "Text"), ("IDC_ATX_ID", "IDC_ATX_TEXT"), 48, 4),
    "IDD_CUST_TEXT": label_column(("Record ID",) + numbered("Text%d", range(1, 6)),
                                  ("IDC_CTX_ID",) + numbered("IDC_CTX_TEXT1 + %d", range(5)), 48, 8, grow=True),
    # "Číslo linkovaného textu 1" ...
    "IDD_LINK_PLU": label_column(("Record ID", "Master PLU ID") + numbered("Linked PLU ID %d", range(1, 7)),
                                 ("IDC_LPL_ID", "IDC_LPL_MASTER") + numbered("IDC_LPL_LINKED1 + %d", range(6)),
                                 84, 20, grow=True),
    "IDD_LINK_TEXT": label_column(("Record ID", "Master PLU ID") + numbered("Linked text ID %d", range(1, 7)),
                                  ("IDC_LTX_ID", "IDC_LTX_MASTER") + numbered("IDC_LTX_LINKED1 + %d", range(6)),
                                  84, 20, grow=True),
    # "Číslo záznamu sady"
    "IDD_DIRECT_KEY": label_column(("Record ID", "Set record ID"), ("IDC_DKE_ID", "IDC_DKE_RECORD"), 66, 6),
    # "Poslední číslo záznamu:"
    "IDD_REPORT_EXEC": label_column(("First record ID:", "Last record ID:"), ("IDC_REQ_FIRST_ID", "IDC_REQ_LAST_ID"),
                                    80, 8),
    # "Množství na skladě"; on the right "Prodejní jednotka" and "Ext.
    # tiskárna": the right half moves over and its labels widen.
    "IDD_PLU": {
        "DIALOG": dict(dw=24),
        "": dict(dw=24),
        ("Record ID", "Barcode", "Name", "Price 1", "Price 2", "Amount on stock"): dict(w=64),
        ("IDC_PLU_ID", "IDC_PLU_BARCODE", "IDC_PLU_NAME", "IDC_PLU_PRICE1", "IDC_PLU_PRICE2",
         "IDC_PLU_STOCK"): dict(dx=6),
        ("Promotion", "DPT", "VAT level", "Sale unit", "HALO", "Ext. printer"): dict(dx=6, w=58),
        ("IDC_PLU_PROMOTION", "IDC_PLU_DPT", "IDC_PLU_VAT", "IDC_PLU_SALE_UNIT", "IDC_PLU_HALO",
         "IDC_PLU_EXT_PRINTER", "IDC_PLU_PROMOTION_MORE", "IDC_PLU_DPT_MORE", "IDC_PLU_VAT_MORE",
         "IDC_PLU_SALE_UNIT_MORE"): dict(dx=24),
        ("Sale type", "Type of registration"): dict(dx=6, dw=18),
        ("IDC_PLU_SALE_FORBIDDEN", "IDC_PLU_SALE_PRESET", "IDC_PLU_SALE_OPEN", "IDC_PLU_SALE_PRESET_OPEN",
         "IDC_PLU_POSITIVE_SALE", "IDC_PLU_NEGATIVE_SALE"): dict(dx=6, dw=18),
        NAV + BUTTONS: dict(dx=24),
    },
    # The right column of permissions: "Povolit přiřazení nového zákazníka k účtu".
    "IDD_CASHIER": {
        "DIALOG": dict(dw=16),
        "": dict(dw=16),
        ("IDC_CSH_PO", "IDC_CSH_DRAWER1", "IDC_CSH_DRAWER2", "IDC_CSH_OTHER_PRICE", "IDC_CSH_SECOND_PRICE",
         "IDC_CSH_MOVING_BILL", "IDC_CSH_MERGING", "IDC_CSH_STOCK", "IDC_CSH_CREDIT", "IDC_CSH_DUPLICATE",
         "IDC_CSH_INVOICE", "IDC_CSH_CHANGE_PRICE", "IDC_CSH_NEW_CUSTOMER"): dict(w=146),
        ("Allow OPEN bill", "Allow CLOSE bill", "IDC_CSH_OPEN_OWN", "IDC_CSH_OPEN_ALL", "IDC_CSH_CLOSE_NONE",
         "IDC_CSH_CLOSE_OWN", "IDC_CSH_CLOSE_ALL") + BUTTONS: dict(dx=16),
    },
    # "horní" and "spodní" (and "nahoře", "dole").
    "IDD_GRAPHIC_LOGO": {
        ("IDC_GLG_TOP", "IDC_GLG_BOTTOM"): dict(w=42),
    },
    # "Řádek 1" ...
    "IDD_TEXT_LOGO": {
        numbered("Line%d", range(1, 7)): dict(w=30),
    },
    # "název podřízeného zařízení:"
    "IDD_EXD_INLINE": {
        ("slave device name:", "link address: (2 \\367 250):"): dict(w=94),
    },
    # "tisk daňových informací na účtence:", "typ desetinného oddělovače (D):"
    # and "formát daňových informací na konci účtenky": the page keeps its size.
    "IDD_FCP_PAGE_FORMAT": {
        "print tax info on receipt:": dict(w=120),
        "IDC_FCP_TAX_INFO": dict(x=129),
        "decimal separator type (D):": dict(x=224, w=108),
        "IDC_FCP_DECIMAL_SEPARATOR": dict(x=334),
        ("IDC_FCP_DISPLAY_THOUSANDS", "IDC_FCP_EQUALS_SIGN"): dict(x=224, w=170),
        "format of tax info at the end of receipt": dict(w=148),
        "IDC_FCP_TAX_INFO_FORMAT": dict(x=157),
    },
    # "ukládat informace LOGu"
    "IDD_PARAM_LOG_FLAGS": label_column(("store LOG info",), ("IDC_LFL_WHERE",), 82, 24),
}


# ---- applying the table to a resource script ----

HEADER = re.compile(r"^(\w+)(\s+DIALOGEX?\s+)(-?\d+),\s*(-?\d+),\s*(\d+),\s*(\d+)")
# Statements whose first argument is the id (no text).
NO_TEXT = {"EDITTEXT", "COMBOBOX", "LISTBOX", "SCROLLBAR"}


def arguments(statement):
    """The top-level arguments of a statement after its keyword: (text, start, end)
    for each, positions in the statement; a macro's arguments are those in its
    parentheses."""
    m = re.match(r"\s*(\w+)\s*(\(?)", statement)
    keyword, macro = m.group(1), bool(m.group(2))
    args, depth, start, quoted = [], 0, m.end(), False
    for i in range(m.end(), len(statement)):
        ch = statement[i]
        if ch == '"':
            quoted = not quoted
        elif quoted:
            continue
        elif ch == "(":
            depth += 1
        elif ch == ")" and depth:
            depth -= 1
        elif ch == ")" and macro:
            args.append((statement[start:i], start, i))
            return keyword, macro, args
        elif ch == "," and depth == 0:
            args.append((statement[start:i], start, i))
            start = i + 1
    args.append((statement[start:], start, len(statement)))
    return keyword, macro, args


def control_fields(statement):
    """The control's id and English text (None for none) and the argument
    indices of x, y, w and h (w and h None where a macro fixes them)."""
    keyword, macro, args = arguments(statement)
    if keyword in NO_TEXT:
        ident, text, geometry = 0, None, [1, 2, 3, 4]
    elif keyword == "CONTROL":
        ident, text, geometry = 1, 0, [4, 5, 6, 7]
    else:
        ident, text, geometry = 1, 0, [2, 3, 4, 5]
    if macro:
        geometry = [2, 3] + ([4] if len(args) > 4 else [None]) + [None]
    label = args[text][0].strip() if text is not None else None
    if label is not None and label.startswith('"'):
        label = label[1:-1].replace('""', '"')
    return " ".join(args[ident][0].split()), label, args, geometry


def changed(values, change, where):
    """x, y, w and h after the change."""
    out = list(values)
    for i, name in enumerate("xywh"):
        if name in change:
            out[i] = change[name]
        if "d" + name in change:
            out[i] += change["d" + name]
    unknown = set(change) - set("xywh") - {"d" + n for n in "xywh"}
    if unknown:
        raise SystemExit(f"{where}: unknown change {sorted(unknown)}")
    return out


def keys_of(layout):
    """Each single key of a dialog's table with its change."""
    for key, change in layout.items():
        for k in (key if isinstance(key, tuple) else (key,)):
            yield k, change


def relayout(name, text):
    """The script text with the table's changes of its dialogs applied, and
    the dialogs changed."""
    rows = text.split("\n")
    out, i, done = [], 0, set()
    while i < len(rows):
        m = HEADER.match(rows[i])
        if not m or m.group(1) not in LAYOUT:
            out.append(rows[i])
            i += 1
            continue
        dialog = m.group(1)
        layout = dict(keys_of(LAYOUT[dialog]))
        used = set()
        if "DIALOG" in layout:
            x, y, w, h = changed([int(m.group(n)) for n in range(3, 7)], layout["DIALOG"], dialog)
            rows[i] = f"{dialog}{m.group(2)}{x}, {y}, {w}, {h}" + rows[i][m.end():]
            used.add("DIALOG")
        while rows[i].strip() != "BEGIN":
            out.append(rows[i])
            i += 1
        out.append(rows[i])
        i += 1
        while rows[i].strip() != "END":
            # A statement and its continuation lines (indented further).
            j = i + 1
            while j < len(rows) and re.match(r"\s{5,}\S", rows[j]):
                j += 1
            statement = "\n".join(rows[i:j])
            if rows[i].strip() and not rows[i].strip().startswith("//"):
                statement = moved(statement, layout, used, f"{name}: {dialog}")
            out.extend(statement.split("\n"))
            i = j
        missing = set(layout) - used
        if missing:
            raise SystemExit(f"{name}: {dialog} has no control {sorted(missing)}")
        done.add(dialog)
    return "\n".join(out), done


def moved(statement, layout, used, where):
    """The statement with its control's change applied, if the layout names it."""
    ident, label, args, geometry = control_fields(statement)
    keys = [ident] + ([label] if ident in ("IDC_STATIC", "-1") else [])
    key = next((k for k in keys if k in layout), None)
    if key is None:
        return statement
    used.add(key)
    where += " " + key
    values = [int(args[g][0]) if g is not None else 0 for g in geometry]
    new = changed(values, layout[key], where)
    # From the last argument back, so that the earlier positions hold.
    for g, old, value in sorted(zip(geometry, values, new), key=lambda t: -1 if t[0] is None else -t[0]):
        if value == old:
            continue
        if g is None:
            raise SystemExit(f"{where}: the macro fixes that size")
        _, start, end = args[g]
        arg = statement[start:end]
        statement = statement[:start] + arg[:len(arg) - len(arg.lstrip())] + str(value) + statement[end:]
    return statement
