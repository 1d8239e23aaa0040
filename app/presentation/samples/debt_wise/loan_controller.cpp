/*
 * Keeps the sample's state behind one gate: each setter and list operation runs its change through
 * set, which then emits changed, so listeners re-read the getters. The constructor seeds the list
 * before anything can connect. Loans are looked up by id through indexOf, which save, remove and
 * restore share. An undo passes the position from remove back to restore.
 */
#include "presentation/samples/debt_wise/loan_controller.h"

#include <algorithm>

namespace {

QDateTime localTime(std::chrono::system_clock::time_point at)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(qint64(ms));
}

// Midnight local time in the current month of an earlier year: with now at 20 March 2027,
// dayOf(now, 2, 5) gives 5 March 2025. The day must exist in each month, as 5 and 15 do; day 30
// would make an invalid date in February.
QDateTime dayOf(const QDateTime &now, int yearsBack, int day)
{
    return QDateTime(QDate(now.date().year() - yearsBack, now.date().month(), day), QTime(0, 0));
}

}  // namespace

LoanController::LoanController(Clock clock, QObject *parent)
    : QObject(parent), m_clock(clock ? std::move(clock) : Clock([] { return std::chrono::system_clock::now(); }))
{
    m_now = localTime(m_clock());
    m_saved = seed(m_now);
}

QDateTime LoanController::now() const
{
    return localTime(m_clock());
}

QList<SavedLoan> LoanController::seed(const QDateTime &now)
{
    return {
        SavedLoan(QStringLiteral("home"), QStringLiteral("Căn hộ Thủ Đức"),
                  LoanInput(2'400'000'000, 9.5, 25, LoanMethod::annuity, 12, 1, 3'500'000'000, dayOf(now, 2, 5))),
        SavedLoan(QStringLiteral("car"), QStringLiteral("Xe gia đình"),
                  LoanInput(650'000'000, 8.2, 7, LoanMethod::equalPrincipal, 0, 0, 0, dayOf(now, 1, 15))),
        SavedLoan(QStringLiteral("repair"), QStringLiteral("Sửa nhà"),
                  LoanInput(300'000'000, 7, 5, LoanMethod::flat, 0, 0, 0, now)),
    };
}

// Emits after the change has finished, so a slot sees the new state. It does not compare old and
// new: setting the same tab again still notifies.
void LoanController::set(const std::function<void()> &change)
{
    change();
    emit changed();
}

void LoanController::setInput(const LoanInput &input, bool external)
{
    set([&] {
        m_input = input;
        if (external)
            ++m_inputVersion;
    });
}

void LoanController::setTab(int tab)
{
    set([&] { m_tab = tab; });
}

void LoanController::setThemeMode(ThemeMode mode)
{
    set([&] { m_themeMode = mode; });
}

void LoanController::setPro(bool pro)
{
    set([&] { m_isPro = pro; });
}

void LoanController::setReminders(bool on)
{
    set([&] { m_reminders = on; });
}

void LoanController::setRateAlerts(bool on)
{
    set([&] { m_rateAlerts = on; });
}

qsizetype LoanController::indexOf(const QString &id) const
{
    for (qsizetype i = 0; i < m_saved.size(); ++i)
        if (m_saved[i].id() == id)
            return i;
    return -1;
}

void LoanController::save(const QString &name, const LoanInput &input)
{
    set([&] {
        // Two saves within one microsecond (or a clock that went back) must not share an id.
        long long micros =
            std::chrono::duration_cast<std::chrono::microseconds>(m_clock().time_since_epoch()).count();
        while (indexOf(QString::number(micros)) >= 0)
            ++micros;
        m_saved.prepend(SavedLoan(QString::number(micros), name, input));
    });
}

int LoanController::remove(const SavedLoan &loan)
{
    int position = -1;
    set([&] {
        // Looked up by id, so a stale copy of the loan still finds its entry.
        position = int(indexOf(loan.id()));
        if (position >= 0)
            m_saved.removeAt(position);
    });
    return position;
}

void LoanController::restore(const SavedLoan &loan, int position)
{
    set([&] {
        // Leaves the lambda alone; changed is still emitted.
        if (indexOf(loan.id()) >= 0)
            return;
        // With 2 loans left, position 5 becomes 2 and appends; -1 becomes 0.
        m_saved.insert(std::clamp<qsizetype>(position, 0, m_saved.size()), loan);
    });
}
