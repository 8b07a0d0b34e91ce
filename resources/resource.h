// Ids of the program's own resources, strings, controls and commands. The
// resource script includes this file, so it holds #define lines only.
#pragma once

// Window types: each is also the id of its menu, accelerators, caption string,
// tool-bar bitmap and icon.
#define IDR_MAINFRAME 2
#define IDR_GROUPLIST 103
#define IDR_ARTICLELIST 104
#define IDR_ARTICLEVIEW 106

// Bitmaps
#define IDB_ITEMPICTURES 105
#define IDB_LAMP 107

// Dialogs
#define IDD_ABOUTBOX 100
#define IDD_INTERFACE_OPTIONS 103

// Controls of the Interface Options dialog
#define IDC_INTERFACE_GROUPBOX 103
#define IDC_GROUP_REUSE 104
#define IDC_GROUP_EXTSEL 105
#define IDC_ARTICLE_EXTSEL 106
#define IDC_ARTICLE_REUSE 107
#define IDC_VIEW_REUSE 108

// Strings
#define IDS_READING_LINE 4
#define IDS_LOAD_COMPLETE 5
#define IDS_DOUBLE_CLICK_HINT 6
#define IDS_SELECTED_GROUP 7
#define IDS_SEARCH_RESULTS 9
#define IDS_SUBSCRIBED 10
#define IDS_UNSUBSCRIBED 11
#define IDS_UNTITLED_ARTICLE 12
#define IDS_LOADED_ARTICLE_BY 13
#define IDS_NEWSRC_SYNTAX_ERROR 14
#define IDS_LOADED_ARTICLE_BY_FROM 15
#define IDS_HEADER_LINE_PATTERN 1000
#define IDS_FROM_PATTERN 1001
#define IDS_SUBJECT_PATTERN 1002
#define IDS_ORGANIZATION_PATTERN 1003

// The program's commands
#define ID_GROUP_SUBSCRIBE 32768
#define ID_GROUP_SCAN 32772
#define ID_VIEW_HIERARCHY 32773
#define ID_ARTICLE_FORWARD 32774
#define ID_ARTICLE_SKIP 32775
#define ID_ARTICLE_UNREAD 32776
#define ID_SORT_THREAD 32779
#define ID_SORT_SUBJECT 32780
#define ID_SORT_DATE 32781
#define ID_SORT_FROM 32782
#define ID_SORT_NUMBER 32783
#define ID_FIND_NEXT_MATCH 32784
#define ID_OPTIONS_INTERFACE 32785
#define ID_ARTICLE_NEXT 32786
#define ID_ARTICLE_PREV 32787
#define ID_GROUP_NEXT 32788
#define ID_GROUP_PREV 32789
#define ID_SORT_NAME 32790
#define ID_ARTICLE_FOLLOWUP 32791
#define ID_ARTICLE_REPLY 32792
#define ID_WINDOW_GROUPS 32793
#define ID_ARTICLE_FORWARD_MAIL 32796
#define ID_VIEW_EXPAND 32797
#define ID_VIEW_EXPAND_ALL 32798
#define ID_VIEW_COLLAPSE 32799
