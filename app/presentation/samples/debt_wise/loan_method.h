#pragma once
// The three ways a loan can be repaid, with the names and explanations the loan sample shows for them.

#include <QString>
#include <array>

enum class LoanMethod {
    annuity,        // the same payment every month
    equalPrincipal, // the same principal every month, interest on what is still owed
    flat,           // the same principal every month, interest always on the amount borrowed
};

// Every method, in the order the method selector shows them.
inline constexpr std::array<LoanMethod, 3> loanMethodValues{LoanMethod::annuity, LoanMethod::equalPrincipal,
                                                            LoanMethod::flat};

// Short name for the method selector; loan summaries use it in lower case.
QString label(LoanMethod method);

// One sentence shown under the method selector.
QString description(LoanMethod method);

// "LoanMethod." followed by the value's name.
QString toString(LoanMethod method);
