// What the main window shows for the current state: which menu, which
// items are enabled, grayed or removed, and the toolbar's buttons. Portable,
// so the rules are tested without windows; the main window applies them.
#pragma once

#include <vector>

// The main window's view of the current table (filled through the frame's
// table seam; the queries are the table's operations asked with a nonzero
// argument, true when they answered 0).
struct FrameTableState {
    bool open = false;
    int type = 0;
    int recordCount = 0;
    int maxRecords = 0;
    int markedCount = 0;
    bool exportMarkedOffered = false;
    bool importOffered = false;
    bool exportCurrentOffered = false;
    bool convertOffered = false;
};

// Menu resource for the state.
int SelectMenuId(const FrameTableState& table, bool serviceMode);

enum class ItemState { Enabled, Grayed, Removed };

// Where an item is: by command id anywhere in the menu bar, or by position
// in the File (top-level 0) or Record (top-level 1) popup.
enum class ItemPlace { Command, FilePosition, RecordPosition };

struct MenuItemChange {
    ItemPlace place;
    unsigned idOrPos;
    ItemState state;
};

// The File items set whenever a menu is loaded.
std::vector<MenuItemChange> FileItemStates(bool tableOpen, bool serviceMode);
// The item states set when the user moves through the menus.
std::vector<MenuItemChange> MenuSelectStates(const FrameTableState& table);
// The open table holds its maximum number of records (-1: no limit), so
// Record/Insert is grayed and the Insert key does nothing.
bool IsAtMaximum(const FrameTableState& table);

enum class ButtonShow { Hide, Show, Leave };
struct ToolBarState {
    bool saveEnabled;
    ButtonShow receiveTransmit;
};
ToolBarState SelectToolBarState(const FrameTableState& table);
// The single-record types whose Receive and Transmit the toolbar offers.
bool IsSingleRecordType(int type);
