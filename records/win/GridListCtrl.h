// CGridListCtrl: the report-style list of the windows that show records or
// report lines as rows and columns. On top of the list view it
//  1. paints selected rows in colours of its own, with or without the focus;
//  2. gives each row a small record (GridRowData) that holds the caller's
//     item data, so the caller's value survives the control's bookkeeping;
//  3. sorts a range of rows by one column and kind, with an optional second
//     column for ties (SortByType), reporting its progress.
//
// Owners call these non-virtual operations instead of the list view's own
// messages for items (the list view's item data always points at the row's
// record). The sort reads every row's texts once, orders the rows on those
// keys (records/SortKeys.h) and writes each moved row once.
#pragma once

#include <cstdint>
#include <functional>

#include "framework/win/Afx.h"
#include "framework/win/ListCtrl.h"

struct GridRowData {
    DWORD_PTR itemData = 0;   // the caller's item data
    uint8_t supplied = 0;     // 1 when the caller gave item data
};

class CGridListCtrl : public CListCtrl {
public:
    CGridListCtrl();
    ~CGridListCtrl() override;
    CGridListCtrl(const CGridListCtrl&) = delete;
    CGridListCtrl& operator=(const CGridListCtrl&) = delete;

    int InsertItem(const LVITEMA* item);
    int InsertItem(UINT mask, int row, const char* text, UINT state, UINT stateMask, int image,
                   LPARAM itemData);
    int InsertItem(int row, const char* text);
    BOOL SetItem(const LVITEMA* item);
    BOOL SetItem(int row, int subItem, UINT mask, const char* text, int image, UINT state,
                 UINT stateMask, LPARAM itemData);
    BOOL GetItem(LVITEMA* item) const;
    // The caller's item data of a row (0 when none was given or the row
    // does not exist) and its setter.
    DWORD_PTR GetItemData(int row) const;
    BOOL SetItemData(int row, DWORD_PTR data);
    BOOL DeleteItem(int row);
    BOOL DeleteAllItems();

    int InsertColumn(int column, const char* heading, int format = LVCFMT_LEFT, int width = -1,
                     int subItem = -1);
    int InsertColumn(int column, const LVCOLUMNA* col);

    void SetSelTextColor(COLORREF colour) { m_selText = colour; }
    void SetSelBkColor(COLORREF colour) { m_selBk = colour; }
    COLORREF GetSelTextColor() const { return m_selText; }
    COLORREF GetSelBkColor() const { return m_selBk; }

    // Exchanges two rows (texts, image, state, item data); true when the
    // rows are the same or were exchanged, false for an index outside.
    bool MoveItem(int first, int second);
    // Sorts rows first..last (last -1: the last row) by column; kind 0 text,
    // 1 decimal, 2/3 signed, 4/5 unsigned; secondColumn outside the columns
    // means none. False when nothing was done.
    bool SortByType(int column, int kind, int secondColumn, bool secondNumeric, bool ascending,
                    int first, int last);

    // Progress of a sort: called with the rows placed so far (0 up to the
    // rows sorted). The owner attaches its progress window around a long
    // sort; null detaches it.
    void SetSortProgress(std::function<void(int placed)> progress) { m_progress = std::move(progress); }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW* cd);
    void OnDestroy();

private:
    GridRowData* RowData(int row) const;
    bool ValidRow(int row) const { return row >= 0 && row < GetItemCount(); }
    void FreeAllRowData();

    std::function<void(int)> m_progress;
    uint8_t m_paintingSelected = 0;
    COLORREF m_selBk;
    COLORREF m_selText;
};
