// The window of a listed table as the table sees it, and the window-less
// list that stands in for it when no window factory is installed (the
// table's logic runs, and is tested, without any window).
#pragma once

#include <string>
#include <vector>

#include "records/RecordListModel.h"

class CEditedTable;
class CListedTable;

class IRecordListView {
public:
    virtual ~IRecordListView() = default;
    // The rows, columns, sort and selection of the window.
    virtual CRecordListModel& Model() = 0;
    // Makes the columns and gives the window its first size (at least 500 x 250).
    virtual void InitColumns(int width, int height) = 0;
    virtual void ShowList() = 0;
    virtual void AutosizeColumns() = 0;
    // Enables or disables the window (with the framework's modal state).
    virtual void EnableList(bool on) = 0;
    virtual void FocusList() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual std::string GetCaption() const = 0;
    // The window handle as an opaque pointer (null without a window).
    virtual void* GetWindowHandle() = 0;
};

using RecordListFactory = IRecordListView* (*)(CListedTable* table, bool report);
// Installs the factory of the list window (null: window-less lists).
RecordListFactory SetRecordListFactory(RecordListFactory factory);


// The window-less list: rows and selection in memory.
class CMemoryRecordList : public IRecordListView, public IRecordListSink {
public:
    explicit CMemoryRecordList(CEditedTable* table);

    CRecordListModel& Model() override { return m_model; }
    void InitColumns(int width, int height) override;
    void ShowList() override { m_bVisible = true; }
    void AutosizeColumns() override {}
    void EnableList(bool on) override { m_bEnabled = on; }
    void FocusList() override {}
    void SetCaption(const std::string& caption) override { m_caption = caption; }
    std::string GetCaption() const override { return m_caption; }
    void* GetWindowHandle() override { return nullptr; }

    void SetRowCount(int rows) override;
    void RedrawRows(int first, int last) override {}
    std::vector<int> GetSelectedRows() override;
    void SetSelectedRows(const std::vector<int>& rows) override;
    void SelectRow(int row, bool clearFirstSelected, bool ensureVisible) override;
    void SetHeading(int column, const std::string& text) override;
    void SetControlRedraw(bool on) override {}
    void HideWindow() override { m_bVisible = false; }

    bool IsVisible() const { return m_bVisible; }
    bool IsEnabled() const { return m_bEnabled; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    const std::vector<std::string>& GetHeadings() const { return m_headings; }

private:
    CRecordListModel m_model;
    std::vector<uint8_t> m_selected;
    std::vector<std::string> m_headings;
    std::string m_caption = "Records";
    bool m_bVisible = false;
    bool m_bEnabled = true;
    int m_width = 0;
    int m_height = 0;
};
