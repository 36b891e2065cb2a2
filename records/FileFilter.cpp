/*
 * Builds the filter string of a file dialog from a list of extensions. BuildFileFilter splits the
 * list at each bar, asks FindFileTypeString for a description id in the fixed table, and loads
 * that text or makes one from the extension itself.
 */
#include "records/FileFilter.h"

#include <cctype>

#include "resources/SharedIds.h"

namespace {

// The search stops at string id 0, so the closing row must stay last and no other row may use that
// id.
const FileTypeRow kFileTypes[] = {
    {IDS_FILTER_TEXT, "txt"}, {IDS_FILTER_CSV, "csv"}, {3000, "plu"},  {3001, "dpt"},  {3002, "add"},
    {3003, "pay"},  {3004, "csh"},  {3005, "cst"},  {3006, "dpg"},  {3007, "lpl"},
    {3008, "prm"},  {3009, "uni"},  {3010, "dtx"},  {3011, "ltx"},  {3012, "dke"},
    {3013, "atx"},  {3014, "ctx"},  {3015, "hhr"},  {3016, "tax"},  {3017, "pmp"},
    {3018, "jfl"},  {3019, "lgo"},  {3020, "bmp"},  {3021, "fcp"},  {3022, "idn"},
    {3023, "txp"},  {3024, "mem"},  {3025, "smp"},  {3026, "lfl"},  {3027, "dev"},
    {3028, "mcf"},  {3029, "dic"},  {10700, "plr"}, {10701, "dpr"}, {10702, "rpt"},
    {10703, "adr"}, {10704, "par"}, {10705, "csr"}, {10706, "tbr"}, {10707, "ctr"},
    {10708, "cpr"}, {10709, "hrr"}, {10710, "rtr"}, {10711, "bxj"}, {10712, "txj"},
    {10713, "gfm"}, {10714, "sdt"}, {0, ""},
};

bool EqualNoCase(const std::string& a, const char* b)
{
    size_t i = 0;
    // The casts keep characters above 127 from reaching tolower as negative values, which it does
    // not accept.
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both texts must end together; "pl" does not match "plu".
    return i == a.size() && b[i] == 0;
}

} // namespace

const FileTypeRow* GetFileTypeTable() { return kFileTypes; }

unsigned FindFileTypeString(const std::string& extension)
{
    for (const FileTypeRow* row = kFileTypes; row->stringId != 0; ++row)
        if (EqualNoCase(extension, row->extension))
            return row->stringId;
    return 0;
}

std::string BuildFileFilter(const std::string& extensions, const StringLoader& load)
{
    std::string result;
    size_t pos = 0;
    while (pos < extensions.size()) {
        size_t bar = extensions.find('|', pos);
        std::string ext = extensions.substr(pos, bar == std::string::npos ? std::string::npos
                                                                           : bar - pos);
        // Without a further bar the position moves to the end, which finishes the loop after this
        // extension.
        pos = bar == std::string::npos ? extensions.size() : bar + 1;
        // Skips the gaps left by doubled or leading bars, so "plu||csv" yields two entries.
        if (ext.empty())
            continue;

        std::string description;
        if (unsigned id = FindFileTypeString(ext))
            description = load ? load(id) : std::string();
        // Reached for an unknown extension and also for a known one whose text is missing or
        // cannot be loaded.
        if (description.empty()) {
            std::string upper = ext;
            for (char& c : upper)
                c = char(std::toupper(static_cast<unsigned char>(c)));
            std::string pattern = load ? load(IDS_FILTER_OTHER) : std::string();
            size_t at = pattern.find("%s");
            // The text is used as it stands: only its first "%s" is replaced,
            // and nothing in it is read as a format.
            if (!pattern.empty() && at != std::string::npos)
                description = pattern.replace(at, 2, upper);
            else
                description = upper + " file";
        }
        // Joins entries with a single bar; the closing pair is added once after the loop. With no
        // loader, "plu|xyz" gives "PLU file (*.plu)|*.plu|XYZ file (*.xyz)|*.xyz||".
        if (!result.empty())
            result += '|';
        result += description + " (*." + ext + ")|*." + ext;
    }
    if (!result.empty())
        result += "||";
    return result;
}
