// Command ids of the menu and the accelerators; 1030 and up are the register's fields.
#pragma once

inline constexpr int IDM_ABOUT = 1000;
inline constexpr int IDM_QUIT = 1001;
inline constexpr int IDM_CREATE_ACCOUNT = 1002;
inline constexpr int IDM_OPEN_ACCOUNT = 1003;
inline constexpr int IDM_DELETE_ACCOUNT = 1004;
inline constexpr int IDM_PRINT = 1007;
inline constexpr int IDM_NEW_TRANSACTION = 1008;
inline constexpr int IDM_DELETE_TRANSACTION = 1009;
inline constexpr int IDM_BALANCE = 1010;
inline constexpr int IDM_VIEW_ALL = 1011;
inline constexpr int IDM_VIEW_CURRENT = 1012;
inline constexpr int IDM_HELP = 1016;
inline constexpr int IDM_INSERT_DATE = 1017;
inline constexpr int IDM_FIND = 1018;
inline constexpr int IDM_FIND_NEXT = 1019;  // the last text found again
inline constexpr int IDM_CALCULATOR = 1022;
inline constexpr int IDM_EXIT = 1023;
// Not on the menu: posted when the user keeps an account file changed outside the program, so
// it is read again once the event that asked is done.
inline constexpr int IDM_REOPEN_ACCOUNT = 1024;
inline constexpr int IDM_DATE_FORMAT_FIRST = 1026;  // 1026 to 1029, one per date format

inline constexpr int ACCEL_TABLE_ID = 1020;
