// The CSV text stream: field cutting, line reading, buffered writing,
// placeholders and the time-named logs.
#include "records/CsvFile.h"
#include "records/LogFile.h"

#include <gtest/gtest.h>

#include "tests/records/TestFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using testfiles::ReadAll;
using testfiles::WriteAll;

// A scratch folder that is also the current directory (logs are made there).
class CsvDir : public ::testing::Test {
protected:
    // The folder is emptied before use, so files left by a broken run cannot change a result. Its
    // name carries the suite and test names, so different tests running at the same time in
    // separate processes do not share it.
    void SetUp() override
    {
        m_old = fs::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / (std::string("casmira_csv_") + info->test_suite_name() + "_" + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        fs::current_path(m_dir);
        // Showing a log goes through the launcher; this one only notes the name, so no viewer
        // starts during the tests.
        m_oldLauncher = SetLogLauncher([this](const std::string& n) { m_shown.push_back(n); });
        // A fixed time makes the log names predictable, and lets two logs ask for the same name.
        m_oldClock = SetLogClock([] {
            LogTime t;
            t.year = 2008; t.month = 2; t.day = 3; t.hour = 9; t.minute = 5; t.second = 7;
            return t;
        });
    }
    // The current directory goes back before the folder is removed, because Windows does not
    // delete a folder that is a process's current directory. The error_code form keeps a failed
    // removal from throwing.
    void TearDown() override
    {
        SetLogClock(m_oldClock);
        SetLogLauncher(m_oldLauncher);
        fs::current_path(m_old);
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    std::vector<std::string> Logs() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(m_dir))
            if (e.path().extension() == ".log")
                names.push_back(e.path().filename().string());
        // A directory is read in no promised order. Sorted, the plain name comes before its "_2"
        // variant, since '.' is less than '_'.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_old;
    fs::path m_dir;
    // Names handed to the launcher, in the order the logs were shown.
    std::vector<std::string> m_shown;
    LogLauncher m_oldLauncher;
    LogClock m_oldClock;
};

} // namespace

TEST(SplitCsvField, CutsFieldsAsTheLineFormatSays)
{
    struct Case {
        const char* line;
        std::vector<std::string> fields;   // every field, cut until the line is empty
    };
    const Case cases[] = {
        {"1;\"A\"", {"1", "A"}},
        {"12;5", {"12", "5"}},
        {"1;X", {"1", "X"}},
        {"\"a;b\";2", {"a;b", "2"}},
        {"'x';y", {"x", "y"}},
        {"\"whole\"", {"whole"}},
        {"'whole'", {"whole"}},
        {";5", {"", "5"}},
        {"7;", {"7"}},                       // a trailing ';' has no field after it
        {";", {""}},
        {"\"open;rest", {"\"open", "rest"}}, // unclosed quote: cut at ';', mark kept
        {"\"say \"\";x\";y", {"say \"", "x\"", "y"}}, // a quote followed by ';' ends the text
        {"\"", {"\""}},
        {"abc", {"abc"}},
    };
    for (const Case& c : cases) {
        std::string line = c.line;
        std::vector<std::string> got;
        // Each call takes one field and its ';' off the front of the line. The loop stops at an
        // empty line, which is why "7;" gives one field and ";" gives a single empty one.
        while (!line.empty())
            got.push_back(SplitCsvField(line));
        EXPECT_EQ(got, c.fields) << "line: " << c.line;
    }
    // With nothing left to cut the result is an empty field, the same as a real empty one; a
    // caller has to look at the line itself to tell them apart.
    std::string empty;
    EXPECT_EQ(SplitCsvField(empty), "");
    EXPECT_TRUE(empty.empty());
}

TEST(LogName, IsTheUtcTimeWithUnderscores)
{
    LogTime t;
    t.year = 2008; t.month = 2; t.day = 3; t.hour = 9; t.minute = 5; t.second = 7;
    EXPECT_EQ(FormatLogName(t), "2008_02_03__09_05_07.log");
    t.year = 2026; t.month = 12; t.day = 31; t.hour = 23; t.minute = 59; t.second = 59;
    EXPECT_EQ(FormatLogName(t), "2026_12_31__23_59_59.log");
    EXPECT_EQ(LogNameVariant("2008_02_03__09_05_07.log", 0), "2008_02_03__09_05_07.log");
    // The variant index counts from 0 but the suffix from 2: index 0 is the plain name, index 1
    // the second file.
    EXPECT_EQ(LogNameVariant("2008_02_03__09_05_07.log", 1), "2008_02_03__09_05_07_2.log");
    EXPECT_EQ(NotepadCommand("a.log"), "notepad.exe a.log");
}

TEST_F(CsvDir, ReadsLinesEndedByCrLfLfOrNothing)
{
    // Only one CR before the LF belongs to the line end, so "3;C\r\r\n" keeps a CR. The last line
    // has no end mark and is still read.
    WriteAll("in.csv", "1;\"A\"\r\n\r\n2;B\n3;C\r\r\n4;D");
    CCsvFile f;
    ASSERT_TRUE(f.OpenRead("in.csv"));
    std::vector<std::string> lines;
    std::vector<int> numbers;
    while (f.ReadLine()) {
        // A fresh string for each line, so the blank second line cannot show text left from the
        // first.
        std::string all;
        f.ReadCtl(CSV_READ_REST).ReadField(all);
        lines.push_back(all);
        numbers.push_back(f.GetLineNumber());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"1;\"A\"", "", "2;B", "3;C\r", "4;D"}));
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5}));
    // Reading past the end sets the status but does not count a line: the number stays at 5.
    EXPECT_EQ(f.GetStatus(), CSV_NOTHING);
    EXPECT_EQ(f.GetLineNumber(), 5);
    EXPECT_TRUE(f.CloseFile());
    EXPECT_FALSE(f.CloseFile());
    EXPECT_EQ(f.Close(), RC_OK);    // nothing open: nothing to fail
}

TEST_F(CsvDir, FieldStatusTellsAnEmptyBufferFromAField)
{
    WriteAll("in.csv", "7;\r\n");
    CCsvFile f;
    ASSERT_TRUE(f.OpenRead("in.csv"));
    ASSERT_TRUE(f.ReadLine());
    std::string v;
    f.ReadCtl(CSV_READ_FIELD).ReadField(v);
    EXPECT_EQ(v, "7");
    EXPECT_EQ(f.GetStatus(), CSV_OK);
    // The first read took "7;" whole, so the buffer is empty. The status is what tells this from
    // an empty field.
    f.ReadCtl(CSV_READ_FIELD).ReadField(v);
    EXPECT_EQ(f.GetStatus(), CSV_NOTHING);
    // No mode set: wrong use.
    f.ReadField(v);
    EXPECT_EQ(f.GetStatus(), CSV_WRONG);
    f.ReadCtl(99);
    EXPECT_EQ(f.GetStatus(), CSV_WRONG);
    // Save and restore the line.
    WriteAll("in2.csv", "a;b\r\n");
    // The same object opens a second file without closing the first.
    ASSERT_TRUE(f.OpenRead("in2.csv"));
    ASSERT_TRUE(f.ReadLine());
    // Reading a field uses up the buffer, so the line has to be saved before the first cut to be
    // read again from its start.
    f.ReadCtl(CSV_SAVE_LINE).ReadCtl(CSV_READ_FIELD).ReadField(v);
    EXPECT_EQ(f.GetBuffer(), "b");
    f.ReadCtl(CSV_RESTORE_LINE);
    EXPECT_EQ(f.GetBuffer(), "a;b");
}

TEST_F(CsvDir, SkipEmptyReadsToTheNextLineWithText)
{
    WriteAll("in.csv", "\r\n\r\nx\r\n");
    CCsvFile f;
    ASSERT_TRUE(f.OpenRead("in.csv"));
    f.ReadCtl(CSV_SKIP_EMPTY);
    EXPECT_EQ(f.GetBuffer(), "x");
    EXPECT_EQ(f.GetLineNumber(), 3);
}

TEST_F(CsvDir, WrongModeOnlySetsStatus)
{
    CCsvFile f;
    f.WriteText("x");
    EXPECT_EQ(f.GetStatus(), CSV_WRONG);
    std::string v;
    f.ReadCtl(CSV_READ_FIELD);
    EXPECT_EQ(f.GetStatus(), CSV_WRONG);
    // With no file open, ReadLine reports that there is nothing to read, not wrong use.
    EXPECT_FALSE(f.ReadLine());
    EXPECT_EQ(f.GetStatus(), CSV_NOTHING);
    EXPECT_FALSE(f.OpenRead("missing.csv"));
    // A failed OpenRead leaves the object free to be opened for writing.
    ASSERT_TRUE(f.OpenWrite("out.csv", false));
    f.ReadCtl(CSV_READ_FIELD);
    EXPECT_EQ(f.GetStatus(), CSV_WRONG);
    f.WriteCtl(77);
    EXPECT_EQ(f.GetStatus(), CSV_WRONG);
}

TEST_F(CsvDir, WritesCrLfLinesThroughTheBuffer)
{
    CCsvFile f;
    ASSERT_TRUE(f.OpenWrite("out.csv", false));
    // Not deferred: created at once, beside its name until it is closed.
    EXPECT_TRUE(fs::exists("out.csv.tmp~"));
    EXPECT_FALSE(fs::exists("out.csv"));
    // 4000000000 is above the largest 32-bit signed value, 2147483647, so it has to go through
    // WriteUInt.
    f.WriteUInt(4000000000u).WriteCtl(CSV_SEPARATOR).WriteText("\"A\"").WriteCtl(CSV_SEPARATOR).WriteInt(-5);
    f.WriteCtl(CSV_END_LINE_IF_TEXT).WriteCtl(CSV_FLUSH);
    f.WriteCtl(CSV_END_LINE_IF_TEXT);       // empty buffer: no line
    EXPECT_EQ(f.GetLineNumber(), 1);
    f.WriteText("x");
    // Close adds no line end of its own, so the file ends in a bare "x". It also gives the file
    // its final name.
    EXPECT_EQ(f.Close(), RC_OK);            // flushes what is left
    EXPECT_EQ(ReadAll("out.csv"), "4000000000;\"A\";-5\r\nx");
    EXPECT_FALSE(fs::exists("out.csv.tmp~"));
}

TEST_F(CsvDir, PlaceholdersFillTheFirstOccurrenceOnly)
{
    CCsvFile f;
    ASSERT_TRUE(f.OpenWrite("out.txt", true));
    f.WriteText("Line %L of %L, record %R.");
    // Filling takes three steps: the control, the placeholder's letter, then the value. The order
    // is free: %R stands last in the template and is filled first.
    f.WriteCtl(CSV_PLACEHOLDER).WriteChar('R').WriteText("12");
    f.WriteCtl(CSV_PLACEHOLDER).WriteChar('L').WriteInt(3);
    EXPECT_EQ(f.GetBuffer(), "Line 3 of %L, record 12.");
    // A missing placeholder: status 3, then its value is dropped (status 2).
    f.WriteCtl(CSV_PLACEHOLDER).WriteText("%Q");
    EXPECT_EQ(f.GetStatus(), CSV_NO_PLACEHOLDER);
    f.WriteText("lost");
    EXPECT_EQ(f.GetStatus(), CSV_WRONG);
    EXPECT_EQ(f.GetBuffer(), "Line 3 of %L, record 12.");
    // Any other control forgets a named placeholder.
    f.WriteCtl(CSV_PLACEHOLDER).WriteChar('L').WriteCtl(CSV_SEPARATOR).WriteText("z");
    EXPECT_EQ(f.GetBuffer(), "Line 3 of %L, record 12.;z");
    f.Close();
}

TEST_F(CsvDir, FilledValuesAreNeverTakenForPlaceholders)
{
    CCsvFile f;
    ASSERT_TRUE(f.OpenWrite("out.txt", true));
    f.WriteText(" - Value \"%v\" of attribute \"%a\" (%n).");
    // The value itself looks like placeholders. A plain search for %a would then hit the copy
    // inside it and give "Name%n%v" as the value, leaving the template's own %a unfilled.
    f.WriteCtl(CSV_PLACEHOLDER).WriteChar('v').WriteText("%a%n%v");
    f.WriteCtl(CSV_PLACEHOLDER).WriteChar('a').WriteText("Name");
    f.WriteCtl(CSV_PLACEHOLDER).WriteChar('n').WriteInt(2);
    EXPECT_EQ(f.GetBuffer(), " - Value \"%a%n%v\" of attribute \"Name\" (2).");
    // A template that lacks the placeholder does not reach into user text.
    f.WriteCtl(CSV_END_LINE).WriteText("raw: ");
    // The template has no %D, so the value meant for it is dropped and its %L never reaches the
    // buffer.
    f.WriteCtl(CSV_PLACEHOLDER).WriteChar('D').WriteText("x%Ly");
    f.WriteCtl(CSV_PLACEHOLDER).WriteChar('L');
    EXPECT_EQ(f.GetStatus(), CSV_NO_PLACEHOLDER);
    f.Close();
}

TEST_F(CsvDir, LogIsCreatedOnlyWhenTextIsFlushedAndShownWhenClosed)
{
    {
        CCsvFile log;
        ASSERT_TRUE(log.OpenLog());
        // An empty buffer gives no line to end and nothing to flush, so no file is made and
        // CloseLog returns false.
        log.WriteCtl(CSV_END_LINE_IF_TEXT).WriteCtl(CSV_FLUSH);
        EXPECT_TRUE(Logs().empty());
        EXPECT_FALSE(log.CloseLog(0));
    }
    EXPECT_TRUE(Logs().empty());
    EXPECT_TRUE(m_shown.empty());

    CCsvFile log;
    ASSERT_TRUE(log.OpenLog());
    log.WriteText("first").WriteCtl(CSV_END_LINE).WriteCtl(CSV_FLUSH);
    EXPECT_EQ(Logs(), (std::vector<std::string>{"2008_02_03__09_05_07.log"}));
    EXPECT_TRUE(log.CloseLog(0));
    EXPECT_EQ(m_shown, (std::vector<std::string>{"2008_02_03__09_05_07.log"}));
    EXPECT_EQ(ReadAll("2008_02_03__09_05_07.log"), "first\r\n");
}

TEST_F(CsvDir, TwoLogsOfTheSameSecondKeepBothTexts)
{
    CCsvFile a, b;
    // Both logs are open before either has a file, so the clash of names first shows when b is
    // flushed after a.
    ASSERT_TRUE(a.OpenLog());
    ASSERT_TRUE(b.OpenLog());
    a.WriteText("A").WriteCtl(CSV_END_LINE).WriteCtl(CSV_FLUSH);
    b.WriteText("B").WriteCtl(CSV_END_LINE).WriteCtl(CSV_FLUSH);
    a.CloseLog(0);
    b.CloseLog(-1);   // negative: closed without being shown
    EXPECT_EQ(Logs(), (std::vector<std::string>{"2008_02_03__09_05_07.log", "2008_02_03__09_05_07_2.log"}));
    EXPECT_EQ(ReadAll("2008_02_03__09_05_07.log"), "A\r\n");
    EXPECT_EQ(ReadAll("2008_02_03__09_05_07_2.log"), "B\r\n");
    EXPECT_EQ(m_shown, (std::vector<std::string>{"2008_02_03__09_05_07.log"}));
}

TEST_F(CsvDir, DestructorShowsAnOpenLog)
{
    {
        // CloseLog is not called: leaving the scope has to close the log and show it. The noting
        // launcher is still in place then, as TearDown runs later.
        CCsvFile log;
        ASSERT_TRUE(log.OpenLog());
        log.WriteText("x").WriteCtl(CSV_FLUSH);
    }
    EXPECT_EQ(m_shown.size(), 1u);
}
