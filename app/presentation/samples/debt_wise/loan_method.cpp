/*
 * Maps a loan method to its Vietnamese name, a longer explanation and an untranslated identifier,
 * each through a switch without a default, so compiler switch warnings can point out an enumerator
 * that has no text yet.
 */
#include "loan_method.h"

QString label(LoanMethod method)
{
    switch (method) {
    case LoanMethod::annuity:
        return QStringLiteral("Trả góp đều");
    case LoanMethod::equalPrincipal:
        return QStringLiteral("Gốc đều");
    case LoanMethod::flat:
        return QStringLiteral("Lãi phẳng");
    }
    // Reached only when the value matches no case, such as a cast integer; the result is then a
    // null QString.
    return {};
}

QString description(LoanMethod method)
{
    switch (method) {
    case LoanMethod::annuity:
        return QStringLiteral("Mỗi kỳ trả cùng một số tiền; phần lãi giảm dần, phần gốc tăng dần.");
    case LoanMethod::equalPrincipal:
        return QStringLiteral("Gốc chia đều mỗi kỳ, lãi tính trên dư nợ còn lại nên số tiền trả giảm dần.");
    case LoanMethod::flat:
        return QStringLiteral("Lãi luôn tính trên số tiền vay ban đầu. Dễ tính nhưng tổng lãi cao hơn.");
    }
    return {};
}

QString toString(LoanMethod method)
{
    switch (method) {
    case LoanMethod::annuity:
        return QStringLiteral("LoanMethod.annuity");
    case LoanMethod::equalPrincipal:
        return QStringLiteral("LoanMethod.equalPrincipal");
    case LoanMethod::flat:
        return QStringLiteral("LoanMethod.flat");
    }
    return {};
}
