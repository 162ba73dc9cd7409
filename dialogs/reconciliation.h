// Balancing the account against a bank statement: the marked transactions' total (the Opening
// Balance) against the statement's current balance. Nothing in the account changes.
#pragma once

#include <string>

inline constexpr const char* MARKED_QUESTION_TEXT =
    "Have you typed the letter \"R\" beside each transaction that is listed on your bank statement?";
inline constexpr const char* BALANCE_HELP_TEXT = "Select HELP for details on balancing your checking account.";
inline constexpr const char* BALANCED_TEXT = "Your account balanced.";
inline constexpr const char* TOO_LARGE_DIFFERENCE_TEXT =
    "Your account did not balance. The difference is too large to display correctly.";

enum class Reconciliation { Cancelled, Balanced, NotBalanced };

// The current-balance dialog; the difference (statement less marked total, within
// ZERO_TOLERANCE taken as 0) goes to `difference`.
Reconciliation AskCurrentBalance(double* difference);
// The whole command: the question, the dialog, and the message that ends it.
void ReconcileAccount();
// "Your account did not balance.\nThe difference is $  12.34."
std::string NotBalancedText(double difference);
